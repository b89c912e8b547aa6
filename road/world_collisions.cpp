// The physical side of the driving frame: world objects touching each other,
// cars wearing off screen (and the seat modules that pay for a car finished
// there), the stage-end seat rewards, and the sweep that pushes overlapping cars
// apart with weights by model.
#include "road/world_collisions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/car_model_traits.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "cars/cars.h"
#include "trip/rect_overlaps.h"
#include "enemies/enemy_driver.h"
#include "tuning/tuning.h"
#include "road_objects/world_objects.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

namespace {

// Resolves contact between world objects and between cars, and wears down cars that leave the
// screen. CollideCars finds touching pairs and RespondCarCollision repeats PushPass on each until
// the boxes part; PushPass gets its weights from DrawWeights and turns them into movement through
// Shares. The contact masks in CurrentRun carry over from pair to pair, so a car already pressed
// by a third one stops giving way. PushPass also sets carPairFlag when the player is involved;
// RespondCarCollision uses it for contact time, and UpdateEnemyOffscreen for seat payments before
// clearing it.
bool IsZeroRect(const Rect& r) { return r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f; }
// A car without a texture has size 0.
float Width(const CarTemplate& c) { return c.widget.texture ? c.widget.texture->scaledWidth : 0.0f; }
float Height(const CarTemplate& c) { return c.widget.texture ? c.widget.texture->scaledHeight : 0.0f; }

// Wear on every zone; a zone whose mount of the same index is fitted and has hit
// points left passes it to the mount.
void ShieldedWear(CarTemplate& c, float amount) {
  for (int i = 0; i < 4; ++i) c.HitZone(i, amount, MountHit::kWear);
}

bool IsOrdinaryCar(int m) { return m < kLootCarModel && !Between(m, kSawGroupiesModel, kClownsModel); }

bool EarlyStageRule(const CarTemplate& a, const CarTemplate& b) {
  const int stage = CurrentTrip.stageNumber;
  if (stage > kEarlyStageCount()) return false;
  // The first ordinary car of the pair decides, with a preferred; a pair with no ordinary car
  // never gets the rule.
  const CarTemplate* decider = IsOrdinaryCar(a.model) ? &a : IsOrdinaryCar(b.model) ? &b : nullptr;
  if (!decider) return false;
  return !(decider->model == kKinkyWinkyModel && PlayerCarObject.model == kTutorialCarModel && stage < 2);
}

// The model table of step 6, for one car (w its weight, o the other's).
void ApplyModelWeight(int model, bool alongX, bool isB, int& w, int& o, int otherWeightForModel31) {
  // Both weights are references because some models change the other car's weight as well as their
  // own. Timed cases read the game clock, so a car's strength pulses while contact lasts.
  const float t = GetGameTime();
  const float frac = t - std::floor(t);
  switch (model) {
    case kSawGroupiesModel: w = 8; break;
    case kTankGroupiesModel: w = 24; break;
    case kRoadTrainModel:
      // Just over twice the opponent: an o of 6 gives 12 or 13.
      w = (GameRand() & 1) + 2 * o;
      if (alongX) {
        // In sideways contact the weight drops to 0 for every other second and the opponent gains
        // 2 to 5, which gives lighter cars a turn to push it.
        if (std::fmod(t, 2.0f) > 1.0f) {
          w = 0;
          o += 2 + (GameRand() & 3);
        }
      } else if (frac < 0.125f) {
        // Lengthways the weak moment is only the first eighth of each second.
        w = 0;
        o = 1;
      }
      break;
    case kSpaceGroupieModel: w = alongX ? 5 : 4; break;
    case kBrainGroupieModel:
      // Copies the opponent's weight, and only when this car is B; as A it keeps its own.
      if (isB) w = otherWeightForModel31;
      break;
    case kLandcruiserGroupiesModel: case kPella5Model: case kV666Model: w = 100; break;
    case kIronCoffinModel: w = alongX ? (frac < 0.5f ? 8 : (GameRand() & 3)) : 8; break;
    case kClownsModel: w = GameRand() & 7; break;
    case kMysteryVanModel: w = 0; break;
    case kEscortCarModel: case kSleazyRidersModel:
      w = o >> 2;
      // A quarter equals the whole only when both are 0, and then the opponent is raised to 2 so
      // that one side wins.
      if (w == o) o += 2;
      break;
    // Against ordinary weights, 1000 leaves nearly all the movement to the other car.
    case kLootCarModel: case kWormyModel: w = 1000; break;
    case kPhredFelchModel: w = alongX ? 32 : 48; break;
    case kPrizePigModel: w = alongX ? 20 : 24; break;
    case kMechaCopModel: w = 32; break;
    case kBigMamaModel: w = 16; break;
    default: break;
  }
}

struct Weights {
  int a = 0, b = 0;
};

Weights DrawWeights(CarTemplate& A, CarTemplate& B, bool alongX, bool early) {
  // A higher weight means a car moves less. The steps below run in a fixed order, since later ones
  // overwrite or build on the results of earlier ones.
  const bool aPlayer = A.IsPlayerCar(), bPlayer = B.IsPlayerCar();
  const int stage = CurrentTrip.stageNumber;
  auto base = [&](const CarTemplate& c) {
    // Lengthways, a stats[3] above stats[2] is used as it is, without a boost bonus or a random
    // draw.
    if (!alongX && c.stats[3] > c.stats[2]) return c.stats[3];
    // Drawn even when the car isn't boosting, where it is multiplied by 0, so boosting doesn't
    // change how many random numbers are used.
    const int r = GameRand() % 4 + 1;
    return r * (c.boost ? 1 : 0) + (alongX ? c.stats[1] : c.stats[2]);
  };
  Weights w;
  w.a = base(A);
  w.b = base(B);
  if (A.model == kFamilySedanModel && B.model == kFamilySedanModel) w.a = w.b = 4;
  auto special = [&](const CarTemplate& c, int& weight) {
    if (c.model == kJalopyModel) {
      const int stat = alongX ? c.stats[1] : std::max(c.stats[2], c.stats[3]);
      const int r = GameRand() % 4 + 1;
      // This model weakens with damage: a stat of 8 at half health counts as 4, with the boost
      // bonus added in full.
      weight = r * (c.boost ? 1 : 0) + static_cast<int>(c.GetHealthFraction() * static_cast<float>(stat));
    } else if (CarModelTraitsOf(c.model).gunVehicle) {
      weight = alongX ? 24 : (GameRand() & 3) + 3;
    }
  };
  special(A, w.a);
  special(B, w.b);
  // An escort car gets a quarter of its opponent's weight, rounded down, so an opponent of 3 or
  // less leaves it at 0.
  if (B.model == kEscortCarModel) w.b = w.a >> 2;
  if (A.model == kEscortCarModel) w.a = w.b >> 2;
  // Special-run vehicles are close to immovable for other enemies but not for the player.
  if (CarModelTraitsOf(B.model).specialRun && !aPlayer) w.b = 1000;
  if (CarModelTraitsOf(A.model).specialRun && !bPlayer) w.a = 1000;
  // B goes first, and its case may alter A's weight before A's own case reads it. The last
  // argument is passed by value, so it holds the weight from before the call.
  ApplyModelWeight(B.model, alongX, true, w.b, w.a, w.a);
  ApplyModelWeight(A.model, alongX, false, w.a, w.b, w.b);
  if (early) {
    if (A.model == kTutorialCarModel && stage == 0) {
      w.a = 0;
      // The tutorial car has weight 0 here. Three times in four the opponent has 4 and the
      // tutorial car takes the whole push; otherwise both are 0 and share it equally.
      w.b = (GameRand() & 3) == 0 ? 0 : 4;
    } else if (B.model == kTutorialCarModel && stage == 0) {
      w.b = 0;
      w.a = (GameRand() & 3) == 0 ? 0 : 4;
    } else if (GameRand() & 1) {
      // In half of the other early contacts the player's car is made exactly 1 heavier than its
      // opponent. Between two enemies, B wins sideways and A lengthways.
      if (alongX) {
        if (aPlayer) {
          w.b = w.a;
          w.a += 1;
        } else {
          w.a = w.b;
          w.b += 1;
        }
      } else if (bPlayer) {
        w.a = w.b;
        w.b += 1;
      } else {
        w.b = w.a;
        w.a += 1;
      }
    }
  }
  const int tieFloor = alongX ? 1 : 2;
  // Breaks larger ties at random, so 4 against 4 becomes 5 against 4. Small ties stay and split
  // the push equally.
  if (w.a == w.b && w.a > tieFloor && w.b > tieFloor) {
    if (Random01() >= 0.5f)
      w.a += 1;
    else
      w.b += 1;
  }
  auto lightModel = [&](const CarTemplate& c, int& own, int& other) {
    if (c.model != kBlackCoupeModel && c.model != kLogTruckModel) return;
    // These models always yield. An opponent at 0 is usually raised to 1, so the push then falls
    // mainly on the light car.
    own = 0;
    const int r1 = (GameRand() & 7) == 0 ? 0 : 1;
    const int r2 = (GameRand() & 7) == 0 ? 0 : 1;
    if (other < r1) other = r2;
  };
  lightModel(A, w.a, w.b);
  lightModel(B, w.b, w.a);
  if (alongX) {
    // A car without a working crew resists sideways pushes with half its weight, rounded down.
    if (A.dead || A.IsCrewAllOut()) w.a >>= 1;
    if (B.dead || B.IsCrewAllOut()) w.b >>= 1;
  } else {
    // Set again because the steps since the model table may have changed it. A loot car in the
    // pair also rules out the edge bonus below.
    if (A.model == kLootCarModel) w.a = 1000;
    if (B.model == kLootCarModel) w.b = 1000;
    if (A.model != kLootCarModel && B.model != kLootCarModel) {
      auto edge = [&](const CarTemplate& c, int& own, int other) {
        const float h = Height(c);
        const bool centreOn = c.widget.y >= 0.0f && c.widget.y <= 1.0f;
        auto heavier = [&]() {
          // Helps a car at the top or bottom edge to hold its place. Against a weight of 8 it may
          // get 17 while its centre is on screen, or 33 once the centre is off, the latter with
          // three chances in four.
          if (centreOn) {
            if (GameRand() & 1) own = 2 * other + 1;
          } else if ((GameRand() & 3) != 0) {
            own = 4 * other + 1;
          }
        };
        if (c.widget.y - 0.45f * h < 0.0f) heavier();
        if (c.widget.y + 0.45f * h > 1.0f) heavier();
      };
      // B is handled first, so A's bonus is worked out from B's weight after any raise.
      edge(B, w.b, w.a);
      edge(A, w.a, w.b);
    }
  }
  return w;
}

void Shares(const Weights& w, bool alongX, float& shareA, float& shareB) {
  const int sum = w.a + w.b;
  // Two zero weights would divide by zero below, so they share the push equally.
  if (sum == 0) {
    shareA = shareB = 0.5f;
  } else if (alongX && w.a == 0 && w.b == 1) {
    // Sideways, 0 against 1 would otherwise move only the lighter car; here the heavier one still
    // takes a third.
    shareA = 2.0f / 3.0f;
    shareB = 1.0f / 3.0f;
  } else if (alongX && w.b == 0 && w.a == 1) {
    shareA = 1.0f / 3.0f;
    shareB = 2.0f / 3.0f;
  } else {
    // Each car moves by the other's share of the sum. Weights 3 and 1 move A by a quarter and B by
    // three quarters of the depth.
    shareA = static_cast<float>(w.b) / static_cast<float>(sum);
    shareB = static_cast<float>(w.a) / static_cast<float>(sum);
  }
}

int Sign(float v) { return (v > 0.0f) - (v < 0.0f); }

// One pass: returns false when it moved nothing (the pair then stays as it is).
bool PushPass(CarTemplate& A, CarTemplate& B) {
  RunState& run = CurrentRun;
  const int sA = CarSlotOf(&A), sB = CarSlotOf(&B);
  const int bits = (1 << sA) | (1 << sB);
  // Tests below use this to find contact with a third car, ignoring the bits of this pair.
  const int others = ~bits;
  const bool early = EarlyStageRule(A, B);

  const float aw = Width(A), ah = Height(A), bw = Width(B), bh = Height(B);
  auto smaller = [](float p, float q) { return std::fabs(p) <= std::fabs(q) ? p : q; };
  // Of the two signed overlaps, the one nearer to zero is the shorter way out along that axis.
  const float xPen = smaller((A.widget.x - aw / 2) - (B.widget.x + bw / 2), (A.widget.x + aw / 2) - (B.widget.x - bw / 2));
  const float yPen = smaller((A.widget.y - ah / 2) - (B.widget.y + bh / 2), (A.widget.y + ah / 2) - (B.widget.y - bh / 2));
  // The pair is parted along the axis with the least overlap; a tie goes sideways.
  const bool alongX = std::fabs(xPen) <= std::fabs(yPen);

  const float d = alongX ? A.widget.x - B.widget.x : A.widget.y - B.widget.y;
  const float reach = 0.45f * (alongX ? aw + bw : ah + bh);
  // Cars whose centres are a reach apart are not pushed: such a pass moves
  // nothing and draws no random numbers.
  if (std::fabs(d) >= reach) return false;
  // Signed so that A moves away from B. With A left of B, d = -0.1 and reach 0.18 give -0.08, so A
  // goes left and B goes right.
  const float depth = d >= 0.0f ? reach - d : -(reach - std::fabs(d));
  if (A.IsPlayerCar() || B.IsPlayerCar()) run.carPairFlag = 1;

  const Weights w = DrawWeights(A, B, alongX, early);
  float shareA = 0.5f, shareB = 0.5f;
  Shares(w, alongX, shareA, shareB);

  int32_t* masks = alongX ? run.carContactMaskA : run.carContactMaskB;
  if (alongX) {
    // An escort car squeezed sideways while a third car also touches it is wrecked instead of
    // moved. Against another escort car this doesn't apply.
    if (A.model == kEscortCarModel && B.model != kEscortCarModel && (masks[sA] & others)) {
      A.hull.Wreck();
      return false;
    }
    if (B.model == kEscortCarModel && A.model != kEscortCarModel && (masks[sB] & others)) {
      B.hull.Wreck();
      return false;
    }
  }
  float& aPos = alongX ? A.widget.x : A.widget.y;
  float& bPos = alongX ? B.widget.x : B.widget.y;
  // A car is blocked when it is touching something or its mask shows contact with a car outside
  // this pair.
  const bool aBlocked = A.touching != 0 || (masks[sA] & others) != 0;
  const bool bBlocked = B.touching != 0 || (masks[sB] & others) != 0;
  // With both cars free the depth is split by weight. Otherwise one car takes all of it: A if A is
  // free, else B, even when B is blocked too.
  if (!aBlocked && !bBlocked) {
    aPos += shareA * depth;
    bPos -= shareB * depth;
  } else {
    if (!aBlocked)
      aPos += depth;
    else
      bPos -= depth;
    masks[sA] |= bits;
    masks[sB] |= bits;
  }
  // After a free push an escort car's own mask stays unmarked, whereas the blocked branch above
  // marks both cars.
  if (A.model != kEscortCarModel) masks[sA] |= bits;
  if (B.model != kEscortCarModel) masks[sB] |= bits;

  if (alongX) {
    CarTemplate& L = B.widget.x <= A.widget.x ? B : A;
    CarTemplate& R = &L == &B ? A : B;
    if (L.widget.x < 0.155f) {
      const float gap = 0.155f - L.widget.x;
      // The left car is brought back by 95 percent of the gap and its neighbour moves the full
      // gap, so the correction doesn't press them together. At x = 0.135 the gap is 0.02 and the
      // car ends at 0.154.
      L.widget.x += 0.95f * gap;
      R.widget.x += gap;
      // Marking both cars makes them count as blocked for later pairs on this axis.
      masks[sA] |= bits;
      masks[sB] |= bits;
    }
    if (R.widget.x > 0.845f) {
      const float over = R.widget.x - 0.845f;
      R.widget.x -= 0.95f * over;
      L.widget.x -= over;
      masks[sA] |= bits;
      masks[sB] |= bits;
    }
  }
  const int axis = alongX ? 0 : 1;
  // If the push swapped the cars' order compared with their previous positions, both go back
  // there, so cars can't pass through each other.
  if (Sign(aPos - bPos) != Sign(A.prevPosition[axis] - B.prevPosition[axis])) {
    aPos = A.prevPosition[axis];
    bPos = B.prevPosition[axis];
  }
  return true;
}

// The car's box at nine tenths of its picture, about its centre.
Rect InnerCarBox(const CarTemplate& c) {
  const float hw = Width(c) * 0.45f, hh = Height(c) * 0.45f;
  // Without a texture the box is all zeros.
  if (!c.widget.texture) return Rect{0, 0, 0, 0};
  return Rect{c.widget.x - hw, c.widget.y - hh, c.widget.x + hw, c.widget.y + hh};
}

bool OnScreenVertically(const CarTemplate& c) {
  const float h = Height(c);
  return c.widget.y + h * 0.5f >= 0.0f && c.widget.y - h * 0.5f <= 1.0f;
}

bool IsLinkedModel(int m) { return CarModelTraitsOf(m).formation; }

}  // namespace

void CollideWorldObjects(float) {
  // Pairs are met in a fixed order: i outer, j inner, j's reaction first. The
  // candidate pairs come from a sweep over the boxes sorted by their left edge,
  // kept as one bit row per object so that each row is then walked in j order
  // exactly as the plain double loop would; every pair is tested again as it is
  // met, since a contact may kill an object or move it.
  static uint64_t rows[kWorldObjectCapacity][kWorldObjectCapacity / 64];
  static int16_t order[kWorldObjectCapacity];
  AI** objects = GetWorldObjects();
  // Objects beyond the capacity are ignored, since the static tables have no room for them.
  const int n = std::min(GetWorldObjectCount(), kWorldObjectCapacity);
  const int words = (n + 63) / 64;
  auto eligible = [](const AI* o) { return o && o->kind != kEntityGyro && !o->dead && !IsZeroRect(o->widget.box); };
  auto overlap = [](const Rect& p, const Rect& q) {
    return !(p.left > q.right || q.left > p.right || p.top > q.bottom || q.top > p.bottom);
  };
  int m = 0;
  for (int i = 0; i < n; ++i) {
    // The table is static and still holds the last call's bits, so each row in use must be
    // cleared.
    for (int w = 0; w < words; ++w) rows[i][w] = 0;
    if (eligible(objects[i])) order[m++] = static_cast<int16_t>(i);
  }
  std::sort(order, order + m, [&](int16_t a, int16_t b) {
    return objects[a]->widget.box.left < objects[b]->widget.box.left;
  });
  for (int p = 0; p < m; ++p) {
    const Rect& a = objects[order[p]]->widget.box;
    for (int q = p + 1; q < m; ++q) {
      const Rect& b = objects[order[q]]->widget.box;
      // Boxes are sorted by left edge, so once one starts beyond a's right edge, all later ones do
      // too.
      if (b.left > a.right) break;
      if (!overlap(a, b)) continue;
      const int i = order[p], j = order[q];
      // The pair is entered in both rows, so it is met twice, once from each object's side.
      rows[i][j >> 6] |= uint64_t{1} << (j & 63);
      rows[j][i >> 6] |= uint64_t{1} << (i & 63);
    }
  }
  for (int i = 0; i < n; ++i) {
    AI* a = objects[i];
    for (int w = 0; w < words; ++w) {
      uint64_t bits = rows[i][w];
      while (bits) {
        // Takes the lowest set bit, which keeps j ascending: bit 3 of word 1 is object 67. The
        // loop condition rules out zero, for which the builtin is undefined.
        const int j = w * 64 + __builtin_ctzll(bits);
        // Cleared before the tests, so that continue moves on to the next bit instead of repeating
        // this one.
        bits &= bits - 1;
        if (a->kind == kEntityGyro || a->dead) break;
        AI* b = objects[j];
        if (!eligible(b) || IsZeroRect(a->widget.box) || !overlap(a->widget.box, b->widget.box)) continue;
        b->OnContact(a);
        a->OnContact(b);
      }
      // The break inside the bit loop leaves only that loop; this one also skips the remaining
      // words of a dead object. Null objects have empty rows and never reach the reads above.
      if (a && (a->kind == kEntityGyro || a->dead)) break;
    }
  }
}

void UpdateEnemyOffscreen() {
  RunState& run = CurrentRun;
  // Handles only the current enemy, so the caller must set the index for each car.
  const int slot = run.currentEnemyIndex;
  EnnemyCar& c = EnnemyCars[slot];
  if (CarModelTraitsOf(c.model).specialRun || c.CheckWrecked()) return;
  const float ft = GetFrameTime();
  const float h = Height(c);
  float y = c.widget.y;
  // A convoy car is judged by the position of the car before it, so a long convoy isn't worn down
  // just because its tail is off screen.
  if (c.IsConvoyCar() && slot >= 1) y = EnnemyCars[slot - 1].widget.y;
  const float rate = kOffscreenDamageRate() * ft;
  if (y > 1.0f) {
    if (run.enemyWasOnScreen[slot]) {
      // Wear is four times the base rate once the whole car is past the edge, but only an eighth
      // while part of it still shows.
      ShieldedWear(c, rate * (c.widget.y - h * 0.5f > 1.0f ? 4.0f : 0.125f));
    } else {
      // A car that has not been on screen yet takes no wear and is drawn slowly toward it.
      c.widget.y -= 0.05f * ft;
    }
  } else if (y >= 0.0f) {
    run.enemyWasOnScreen[slot] = 1;
  } else if (run.enemyWasOnScreen[slot]) {
    ShieldedWear(c, rate * (c.widget.y + h * 0.5f < 0.0f ? 2.0f : 0.125f));
  } else {
    c.widget.y += 0.05f * ft;
  }
  // Cars already wrecked returned at the top, so getting past this line means the wear above
  // finished the car; each such wreck is paid once.
  if (!c.CheckWrecked()) return;
  if (c.model == kEscortCarModel) {
    if (EnnemyCars[0].model != kBigMamaModel) PlayerCarObject.seats.PaySeatModuleKinds(21, &c, false);
    if (run.carPairFlag) PlayerCarObject.seats.PaySeatModuleKinds(1, &c, true);
  } else {
    const int m = c.model;
    // Mirror cars and models marked paysNoBounty give no seat payments.
    const bool pays = GetEnemyDrivePattern(&c) != kMirrorCarPattern && !CarModelTraitsOf(m).paysNoBounty;
    if (pays) {
      if (run.carPairFlag && !c.IsCrewAllOut()) PlayerCarObject.seats.PaySeatModuleKinds(1, &c, true);
      PlayerCarObject.seats.PaySeatModuleKinds(5, &c, true);
    }
  }
  run.carPairFlag = 0;
}

void UpdatePlayerOffscreen() {
  if (CurrentTrip.stageOver) return;
  // Cleared on each call and set again below, so it describes the current frame; once the stage is
  // over it keeps its last value.
  CurrentTrip.playerOffscreen = false;
  PlayerCar& p = PlayerCarObject;
  if (p.CheckWrecked()) return;
  const float h = Height(p);
  const float rate = kOffscreenDamageRate() * GetFrameTime();
  if (p.widget.y > 1.0f) {
    ShieldedWear(p, rate * (p.widget.y - h * 0.5f > 1.0f ? 2.0f : 0.125f));
    CurrentTrip.playerOffscreen = true;
  } else if (p.widget.y < 0.0f) {
    ShieldedWear(p, rate * (p.widget.y + h * 0.5f < 0.0f ? 2.0f : 0.125f));
    CurrentTrip.playerOffscreen = true;
  }
}

void PaySeatBounties() {
  PlayerCar& player = PlayerCarObject;
  for (int s = 0; s < 4; ++s) {
    const int k = player.seats.seatModule[s];
    // Only modules 41 to 44 pay a reward at the end of a stage.
    if (k < 41 || k > 44) continue;
    player.seats.PaySeatModule(s, kSeatModuleStageReward(k), player.seat[s], true);
  }
}

void CollideCars(int parity) {
  RunState& run = CurrentRun;
  CarTemplate* list[9];
  int n = 0;
  list[n++] = &PlayerCarObject;
  // The clamp keeps the player and up to eight enemies within the nine-entry list.
  const int count = std::clamp(run.enemyCarCount, 0, 8);
  for (int i = 0; i < count; ++i) list[n++] = &EnnemyCars[i];
  if (n < 2) return;
  for (int p = 0; p < n; ++p) {
    for (int i = 0; i < n; ++i) {
      const float xp = list[p]->widget.x, xi = list[i]->widget.x;
      // Comparing every position with every other leaves the list ascending in x for parity 0 and
      // descending otherwise. Alternating parity changes which pairs are pushed first.
      if (parity == 0 ? xp < xi : xi < xp) std::swap(list[p], list[i]);
    }
  }
  const float sep = kCarSeparationFactor();
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      CarTemplate& A = *list[a];
      CarTemplate& B = *list[b];
      if (!OnScreenVertically(A) || !OnScreenVertically(B)) continue;
      if (!RectOverlaps(InnerCarBox(A), InnerCarBox(B))) continue;
      const bool ta = IsLinkedModel(A.model), tb = IsLinkedModel(B.model);
      // Only a pair that isn't linked on both sides is pushed; two linked parts are realigned
      // further down.
      if (!(ta && tb)) {
        RespondCarCollision(&A, &B);
        // Here equal flags mean that neither car is linked, so no partner has to follow.
        if (ta == tb) continue;
        const int sa = CarSlotOf(&A), sb = CarSlotOf(&B);
        // Both cars take over each other's contacts, so pressure on one also blocks the other in
        // later pairs.
        const int32_t ma = run.carContactMaskA[sa] | run.carContactMaskA[sb];
        run.carContactMaskA[sa] = run.carContactMaskA[sb] = ma;
        const int32_t mb = run.carContactMaskB[sa] | run.carContactMaskB[sb];
        run.carContactMaskB[sa] = run.carContactMaskB[sb] = mb;
        const CarTemplate* linked = ta ? &A : &B;
        EnnemyCar& lead = EnnemyCars[0];
        EnnemyCar& second = EnnemyCars[1];
        // After a push moved one half of a linked vehicle, the other is placed behind or ahead of
        // it by sep times the moved car's height. A wrecked half, or a follower whose crew is out,
        // ends the link.
        if (linked == &lead && !lead.CheckWrecked() && !second.CheckWrecked() && !second.IsCrewAllOut()) {
          second.widget.x = lead.widget.x;
          second.widget.y = lead.widget.y + sep * Height(lead);
          second.widget.FitBoxToTexture();
        } else if (linked == &second && !lead.CheckWrecked() && !second.CheckWrecked() && !lead.IsCrewAllOut()) {
          lead.widget.x = second.widget.x;
          lead.widget.y = second.widget.y - sep * Height(second);
          lead.widget.FitBoxToTexture();
        }
      } else if (!A.CheckWrecked() && !B.CheckWrecked()) {
        // Two parts of one vehicle never push: the rear part follows the front.
        if (CarModelTraitsOf(A.model).coupledEscort) {
          B.widget.x = A.widget.x;
          B.widget.y = A.widget.y + sep * Height(A);
          B.widget.FitBoxToTexture();
        } else {
          A.widget.x = B.widget.x;
          A.widget.y = B.widget.y + sep * Height(B);
          A.widget.FitBoxToTexture();
        }
      }
    }
  }
}

void RespondCarCollision(CarTemplate* a, CarTemplate* b) {
  if (!a || !b || a == b) return;
  // At most 64 passes, so a pair held in place by blocks or road edges can't stall the frame.
  for (int pass = 0; pass < 64; ++pass) {
    const bool moved = PushPass(*a, *b);
    // PushPass changes only the positions, so the boxes must be refitted before the overlap test
    // reads them.
    a->widget.FitBoxToTexture();
    b->widget.FitBoxToTexture();
    if (!moved || !a->widget.Overlaps(b->widget)) break;
  }
  // Added once per call, however many passes ran.
  if (CurrentRun.carPairFlag) CurrentRun.playerContactTime += GetFrameTime();
}
