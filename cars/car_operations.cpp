// The small car operations shared by the car code and the stops: seats, health
// tests, crew loss, debris, damage jitter, the vans' oil drip and the specials'
// reset, and the car slots.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/car_model_traits.h"
#include "cars/car_objects.h"
#include "cars/cars.h"
#include "effects/effects.h"
#include "trip/name_tables.h"
#include "cars/victims_list.h"
#include "cars/kill_register.h"
#include "trip/game_events.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "trip/sound_names.h"

namespace {

// The seats 0..3 each model has, as a bit mask (bit s: seat s), one row per
// model. The early specials from Dildora to the Commandator (37..40) list the
// seat they have on even stages; on odd stages seat 1 comes along.
constexpr unsigned char kSeatsByModel[kCarModelCount] = {
    /*   0 */ 0xF,  // kFamilySedanModel
    /*   1 */ 0xF,
    /*   2 */ 0xF,
    /*   3 */ 0xF,
    /*   4 */ 0xF,
    /*   5 */ 0x3,
    /*   6 */ 0x3,  // kMuscleCarModel
    /*   7 */ 0xF,
    /*   8 */ 0xF,  // kArmoredTruckModel
    /*   9 */ 0x3,
    /*  10 */ 0x3,  // kRocketCarModel
    /*  11 */ 0x7,
    /*  12 */ 0x7,  // kHarvesterModel
    /*  13 */ 0xF,
    /*  14 */ 0xF,
    /*  15 */ 0xF,
    /*  16 */ 0xF,
    /*  17 */ 0x7,  // kTurretCarModel
    /*  18 */ 0x7,
    /*  19 */ 0x7,
    /*  20 */ 0x7,
    /*  21 */ 0x7,
    /*  22 */ 0xF,
    /*  23 */ 0x3,
    /*  24 */ 0xF,
    /*  25 */ 0xF,
    /*  26 */ 0x7,
    /*  27 */ 0x2,  // kSawGroupiesModel
    /*  28 */ 0x3,  // kTankGroupiesModel
    /*  29 */ 0x3,  // kRoadTrainModel
    /*  30 */ 0x1,  // kSpaceGroupieModel
    /*  31 */ 0x1,  // kBrainGroupieModel
    /*  32 */ 0xF,  // kLandcruiserGroupiesModel
    /*  33 */ 0x3,  // kPella5Model
    /*  34 */ 0xF,  // kIronCoffinModel
    /*  35 */ 0xF,  // kClownsModel
    /*  36 */ 0x3,  // kRigidickModel
    /*  37 */ 0x1,  // kDildoraModel
    /*  38 */ 0x1,  // kMysteryVanModel
    /*  39 */ 0x1,  // kChuckBorisModel
    /*  40 */ 0x1,  // kCommandatorModel
    /*  41 */ 0xF,  // kKinkyWinkyModel
    /*  42 */ 0x3,  // kAssholoffModel
    /*  43 */ 0x3,  // kMaxMelModel
    /*  44 */ 0xF,  // kShotgunWagonModel
    /*  45 */ 0xF,  // kSniperCarModel
    /*  46 */ 0xF,  // kBrawlerCarModel
    /*  47 */ 0xF,  // kArmoredBrawlerModel
    /*  48 */ 0x7,  // kTurretCruiserModel
    /*  49 */ 0x7,  // kBuzzsawCruiserModel
    /*  50 */ 0xF,  // kArmoredGunnerModel
    /*  51 */ 0xF,  // kFlameWagonModel
    /*  52 */ 0xF,
    /*  53 */ 0xF,
    /*  54 */ 0xF,
    /*  55 */ 0xF,
    /*  56 */ 0xF,  // kAmbulanceModel
    /*  57 */ 0xF,  // kStreetCruiserModel
    /*  58 */ 0x3,  // kHearseModel
    /*  59 */ 0xF,  // kPunkVanModel
    /*  60 */ 0x3,  // kRageWagonModel
    /*  61 */ 0x3,  // kGothCoupeModel
    /*  62 */ 0x7,  // kSaucerCarModel
    /*  63 */ 0xF,  // kJalopyModel
    /*  64 */ 0x1,  // kHorseTrailerModel
    /*  65 */ 0xF,  // kWrestlingRigModel
    /*  66 */ 0xF,  // kDungeonVanModel
    /*  67 */ 0xF,  // kArmyJeepModel
    /*  68 */ 0x3,  // kTankModel
    /*  69 */ 0x3,  // kMechaVrellModel
    /*  70 */ 0xF,  // kFlowerBusModel
    /*  71 */ 0xF,  // kWarRigModel
    /*  72 */ 0xF,  // kBlackCoupeModel
    /*  73 */ 0x3,  // kLogTruckModel
    /*  74 */ 0x1,  // kShieldCarModel
    /*  75 */ 0xF,  // kTutorialCarModel
    /*  76 */ 0xF,
    /*  77 */ 0xF,
    /*  78 */ 0xF,
    /*  79 */ 0xF,
    /*  80 */ 0x3,
    /*  81 */ 0x3,
    /*  82 */ 0x3,
    /*  83 */ 0x3,
    /*  84 */ 0x3,
    /*  85 */ 0x3,
    /*  86 */ 0x3,
    /*  87 */ 0x3,
    /*  88 */ 0x3,
    /*  89 */ 0x3,
    /*  90 */ 0xF,
    /*  91 */ 0x1,
    /*  92 */ 0x3,
    /*  93 */ 0xF,
    /*  94 */ 0x1,
    /*  95 */ 0xF,
    /*  96 */ 0xF,
    /*  97 */ 0xF,
    /*  98 */ 0x3,  // kEscortCarModel
    /*  99 */ 0x1,  // kLootCarModel
    /* 100 */ 0xF,  // kPhredFelchModel
    /* 101 */ 0xF,  // kPrizePigModel
    /* 102 */ 0xF,  // kMechaCopModel
    /* 103 */ 0xF,  // kV666Model
    /* 104 */ 0xF,  // kPickupTruckModel
    /* 105 */ 0xF,  // kArmoredVanModel
    /* 106 */ 0x3,  // kBigMamaModel
    /* 107 */ 0x3,  // kWormyModel
    /* 108 */ 0x3,  // kSleazyRidersModel
    /* 109 */ 0x3,  // kFailedQuilloModel
};

// Dildora, the Mystery Van, Chuck Boris and the Commandator: seat 1 rides along
// on odd stages only.
bool GainsSeat1OnOddStages(int m) { return Between(m, kDildoraModel, kCommandatorModel); }

// The two bosses whose seat-1 crew record stays present although the car has
// no seat 1.
bool KeepsSeat1Record(int m) { return m == kSpaceGroupieModel || m == kBrainGroupieModel; }

// Seats 0..3 of a model as a bit mask; a number outside the models has none.
unsigned SeatMask(int m) {
  // The range test comes before the table read, so a number outside the models gives an empty mask
  // instead of reading past the table.
  if (!IsCarModelNumber(m)) return 0;
  // The Mystery Van (38) has mask 0x1 on stage 4 and 0x1 | 0x2 = 0x3 on stage 5, so the answer for
  // these four models can change when the stage does.
  if (GainsSeat1OnOddStages(m) && (GetStageNumber() & 1)) return kSeatsByModel[m] | 0x2u;
  return kSeatsByModel[m];
}

// Names built for the victims list live as long as the list keeps them.
char g_composedNames[2048][64];
// The 2048 slots are used in a ring: after slot 2047 the count goes back to 0, and the next name
// overwrites the oldest one. A pointer from ComposeName therefore holds its text for 2047 further
// calls.
int g_nextComposedName = 0;

// A null first name counts as empty, but the suffix must be a real string. A name longer than 63
// characters is cut, since the slot holds 64 bytes with the ending zero.
const char* ComposeName(const char* first, const char* suffix) {
  char* slot = g_composedNames[g_nextComposedName];
  g_nextComposedName = (g_nextComposedName + 1) % 2048;
  std::snprintf(slot, 64, "%s%s", first ? first : "", suffix);
  return slot;
}

// The group number handed to AddVictim for enemies with a name of their own. The other groups are
// written as plain numbers in AddCrewVictim.
constexpr int kVictimEnemy = 3;

// Whether a crew member killed in a car of this model can be torn apart: not in
// the boss cars (the Clowns aside) nor in the escort car, nor outside the models.
bool CrewCanBeTornApart(int m) {
  if (!IsCarModelNumber(m) || m == kEscortCarModel) return false;
  return !CarModelTraitsOf(m).boss || m == kClownsModel;
}

// The bosses of the regions' stages (Saw Groupies to the Clowns) and the
// special-run cars ride steady: damage never makes them wobble.
bool RidesSteady(int m) {
  return Between(m, kSawGroupiesModel, kClownsModel) || CarModelTraitsOf(m).specialRun;
}

}  // namespace

// ---- Seats ----

bool CarTemplate::HasSeat(int s) const {
  // The range test also guards the shift below, which is undefined for a negative count.
  if (s < 0 || s > 3) return false;
  return (SeatMask(model) >> s) & 1u;
}

// Works on the crew records and only takes presence away. A seat that a later stage adds is not
// switched on again here, so the records must be set present before this runs.
void CarTemplate::ApplySeatLayout() {
  const int m = model;
  if (!IsCarModelNumber(m)) return;
  // The crew records (storage order) of the seats the car lacks lose their presence.
  unsigned clear = ~SeatMask(m) & 0xFu;
  // For the Space Groupie the mask is 0x1, so 0xE would be cleared; without bit 1 that leaves 0xC,
  // and only records 2 and 3 lose their presence.
  if (KeepsSeat1Record(m)) clear &= ~0x2u;
  for (int i = 0; i < 4; ++i)
    if ((clear >> i) & 1u) crew[i].active = 0;
}

// Only seat 2 can be a turret. For the Failed Quillo the answer depends on bossPhase, so it can
// change during a fight and should not be kept by the caller.
bool CarTemplate::IsTurretSeat(int s) const {
  if (s != 2) return false;
  const int m = model;
  if (CarModelTraitsOf(m).turretSeat) return true;
  return m == kFailedQuilloModel && bossPhase == 5;
}

// Writes the plain index 0..3 into whoever sits there now, which also removes the extra bit of
// value 4 that PoseSeatMember sets. Call it after the seat links have changed, since the seats
// need not follow the storage order of the crew.
void CarTemplate::RenumberSeats() {
  for (int i = 0; i < 4; ++i)
    if (seat[i]) seat[i]->seatNumber = i;
}

bool CarTemplate::IsSelfOrCrew(const AI* object) const {
  // Null must be turned away first: an empty seat is null too, and the loop would take it for a
  // match.
  if (object == nullptr) return false;
  if (object == this) return true;
  for (const Passenger* member : seat)
    if (object == member) return true;
  return false;
}

void CarTemplate::RollCrewNames() {
  for (Passenger& member : crew) member.RollName();
}

// ---- Health ----

float CarTemplate::GetLowestZoneHealth() const { return *std::min_element(hull.Zones(), hull.Zones() + 4); }

// The weakest zone decides, not the average: zones of 80, 80, 20 and 80 with a maximum of 100 give
// 0.2.
float CarTemplate::GetHealthFraction() const {
  // A car without a positive maximum counts as wrecked rather than dividing by zero.
  if (!(hull.Maximum() > 0.0f)) return 0.0f;
  return GetLowestZoneHealth() / hull.Maximum();
}

// Skips empty seats, the dead and the absent. A member whose health is below zero but who is not
// yet marked dead lowers the sum.
float CarTemplate::SumCrewHealth() const {
  float sum = 0.0f;
  for (const Passenger* member : seat)
    if (member && !member->dead && member->active) sum += member->health;
  return sum;
}

// ---- Crew loss ----

void CarTemplate::AddCrewVictim(Passenger* member) {
  // The mask drops the bit of value 4 that PoseSeatMember may have added, so a seatNumber of 5
  // reads as seat 1. It also keeps the index into kNames within its four entries.
  const int seatNo = member->seatNumber & 3;
  const bool oddStage = (GetStageNumber() & 1) != 0;
  // Models with a cast of their own are settled here and return. Only a model that reaches the
  // default goes on to the character test below, so a new special model needs its own case to
  // avoid being listed by character.
  switch (model) {
    case kMuscleCarModel: AddVictim("Brutal Nick", nullptr, kVictimEnemy); return;
    case kSawGroupiesModel: case kTankGroupiesModel: case kRoadTrainModel: case kSpaceGroupieModel:
    case kLandcruiserGroupiesModel:
      AddVictim(RandomFemaleFirstName(), RandomSurname(), 12);
      return;
    case kBrainGroupieModel:
      if (seatNo == 0) AddVictim("Briana", nullptr, 12);
      return;
    case kPella5Model: case kIronCoffinModel: case kEscortCarModel: return;
    case kClownsModel: AddVictim(nullptr, nullptr, 13); return;
    case kRigidickModel: AddVictim("Rigidick", nullptr, kVictimEnemy); return;
    case kDildoraModel: AddVictim("Dildora", nullptr, kVictimEnemy); return;
    case kMysteryVanModel: AddVictim("Scotty Dooch and the meddling kids", nullptr, kVictimEnemy); return;
    case kChuckBorisModel:
      // On an even stage either seat gives Chuck Boris; on an odd one seat 0 gives Vex and seat 1
      // Brusk.
      AddVictim(!oddStage ? "Chuck Boris" : ((seatNo & 1) ? "Brusk" : "Vex"), nullptr, kVictimEnemy);
      return;
    case kCommandatorModel: AddVictim(oddStage ? "Metal Canyon" : "Commandator", nullptr, kVictimEnemy); return;
    case kKinkyWinkyModel: {
      static const char* const kNames[4] = {"Kinky Winky", "Tipsy", "Caca", "Poo"};
      AddVictim(kNames[seatNo], nullptr, kVictimEnemy);
      return;
    }
    case kAssholoffModel: AddVictim("Assholoff", nullptr, kVictimEnemy); return;
    case kMaxMelModel: AddVictim("Max Mel", nullptr, kVictimEnemy); return;
    case kTutorialCarModel: AddVictim("Quillo", nullptr, kVictimEnemy); return;
    case kLootCarModel:
      // The loot car's member is listed only once the health is really used up, whatever other
      // reason led to this call.
      if (member->health <= 0.0f) AddVictim("Stinky", nullptr, kVictimEnemy);
      return;
    case kPhredFelchModel: case kPrizePigModel: case kMechaCopModel: case kV666Model: case kBigMamaModel:
    case kWormyModel: case kFailedQuilloModel: {
      if (seatNo != 0) return;
      const char* name = model == kPhredFelchModel ? "Phred Felch"
                         : model == kPrizePigModel  ? "Prize Pig"
                         : model == kMechaCopModel  ? "Mecha Cop"
                         : model == kV666Model      ? "V666"
                         : model == kBigMamaModel   ? "Big Mama"
                         : model == kWormyModel     ? "Wormy"
                                                    : "Failed Quillo";
      AddVictim(name, nullptr, kVictimEnemy);
      return;
    }
    case kSleazyRidersModel: AddVictim(ComposeName(RandomMaleFirstName(), " (Sleazy Rider)"), nullptr, kVictimEnemy); return;
    default:
      break;
  }
  // The group follows the character number: character 20 goes to group 8 + 2 = 10 and character 34
  // to 14 + 1 = 15. A character outside 18..22 and 33..35 adds no victim.
  const int c = member->character;
  if (Between(c, 18, 21)) AddVictim(member->firstName, member->secondName, 8 + (c - 18));
  else if (c == 22) AddVictim(RandomFemaleFirstName(), RandomSurname(), 12);
  else if (Between(c, 33, 35)) AddVictim(member->firstName, member->secondName, 14 + (c - 33));
}

// Counts the death once, then decides whether the body is torn apart, and returns true only in
// that case. It may be called again for the same member: the counting is skipped then, but the
// tearing is rolled anew.
bool CarTemplate::OnCrewMemberKilled(Passenger* member) {
  if (member == nullptr) return false;
  const bool player = IsPlayerCar();
  if (!member->counted) {
    member->counted = 1;
    if (player) {
      RegisterKill(7, member);
      AddVictim(member->firstName, member->secondName, 7);
    } else {
      AddCrewVictim(member);
      if (CrewKillScores(model, member->seatNumber)) RegisterKill(3, member);
      // A member lost in the Mystery Van registers four more kills under the car itself, on top of
      // the member's own.
      if (model == kMysteryVanModel)
        for (int i = 0; i < 4; ++i) RegisterKill(3, this);
    }
  }
  const int m = model;
  // This comes after the counting, so a death in a boss car still scores and is listed although
  // the body stays whole.
  if (!CrewCanBeTornApart(m)) return false;
  bool gib;
  // These three models tear apart without a roll. Clearing remains sends them down the branch with
  // the killed effect and loose parts, not the one with a single flying piece.
  if (m == kClownsModel || m == kDildoraModel || m == kKinkyWinkyModel) {
    member->gibbed = 1;
    member->remains = 0;
    gib = true;
  } else {
    const int w = member->lastHitWeapon;
    if (member->remains) {
      float chance = kGibChanceDefault();
      // Remains already lying there are rolled by weapon: 8..15, 24..31 and 65 have a chance of
      // their own, the others use the default.
      if (Between(w, 8, 15) || Between(w, 24, 31) || w == 65) chance = kGibChanceByWeapon(w);
      gib = Random01() <= chance;
    } else {
      // A body without remains needs a hit that overshoots: fabs turns a health of -40 into 40 for
      // the comparison. The random number is drawn only when that test passes.
      gib = std::fabs(member->health) > kGibOverkillHealth() && Random01() <= kGibOverkillChance();
    }
    // Order matters in these two lines. Weapons 53..60 override a failed roll, and the boss-phase
    // rule then overrides the weapons.
    if (Between(w, 53, 60)) gib = true;
    if (CarModelTraitsOf(m).bossPhases && m != kFailedQuilloModel) gib = false;
  }
  if (!gib) return false;
  member->gibbed = 1;
  PlayerCar::PayKillBonuses();
  const float x = member->widget.x;
  // The widget's y counts along the road; taking the scroll off gives the screen position the
  // effects are spawned at.
  const float y = member->widget.y - GetRoadScroll();
  if (member->remains) {
    if (CharacterHasPose(member->character, 47))
      SpawnFlyingPiece(GetCharacterSprite(47, member->character, member), x, y, player, member->widget.chromaU,
                       member->widget.chromaV);
    else
      SpawnCrewKilledEffect(member);
  } else {
    SpawnCrewKilledEffect(member);
    // Each of the nine parts has an even chance to fly, so a body gives between none and nine.
    // Weapon 56 uses the crew's own version of the parts.
    for (int part = 0; part < 9; ++part) {
      if ((GameRand() & 1) == 0) continue;
      if (member->lastHitWeapon == 56)
        SpawnCrewDebrisPart(x, y, part, player);
      else
        SpawnDebrisPart(x, y, part, player);
    }
  }
  PlaySound(member->remains ? kRemainsGibSound : kGibSound, this);
  return true;
}

void CarTemplate::PlayReactionSound() {
  if (model == kBrainGroupieModel)
    PlaySound(kFirstBossReactionSound + (GameRand() & 1), this);
  else
    PlaySound(kFirstReactionSound + GameRand() % kReactionSoundCount, this);
}

// ---- Debris, jitter and drips ----

void CarTemplate::ResetDebris() {
  // This also clears the seats' crewDiesWithWreck flag, so a reset of the debris is more than a
  // matter of looks.
  seats.crewDiesWithWreck = 0;
  // A part of -1 alone frees a slot. The other fields keep old values, which does no harm because
  // LaunchDebris writes every one of them.
  for (Debris& d : looks.debris) d.part = -1;
}

void CarTemplate::LaunchDebris(int zone, int part) {
  if (zone == -1) return;
  Debris* d = nullptr;
  for (Debris& candidate : looks.debris)
    if (candidate.part == -1) {
      d = &candidate;
      break;
    }
  // With all 20 slots in use the new part is dropped, and those already hanging stay.
  if (d == nullptr) return;
  const Rect& r = hull.zoneRect[zone & 3];
  const float w = r.right - r.left;
  const float h = r.bottom - r.top;
  d->part = std::clamp(part, 0, 8);
  d->angle = Random01() * kTwoPi;
  // Keeps 15% of the width clear on one side. For a zone from 0.4 to 0.5, an odd zone gives
  // 0.4..0.485 and an even one 0.415..0.5.
  const float px = (zone & 1) ? r.left + Random01() * w * 0.85f : r.left + w * (0.15f + 0.85f * Random01());
  const float py = r.top + h * (0.05f + 0.9f * Random01());
  // Stored relative to the car's centre on screen, so the part moves along with the car while it
  // hangs.
  d->x = px - widget.x;
  d->y = py - (widget.y - GetRoadScroll());
  d->hangTime = 10.0f + 30.0f * Random01();
  d->timeHung = 0.0f;
  d->fallSpeed = 0.0f;
  const float a = Random01();
  // With an acceleration of exactly 0 the part would never drop and would hold its slot for good.
  d->fallAcceleration = a == 0.0f ? 0.1f : a;
}

// A part first hangs until timeHung reaches hangTime, then gains speed and slides down the car. At
// the lower edge it becomes a free effect on the road and its slot opens again.
void CarTemplate::UpdateDebris(float dt) {
  for (Debris& d : looks.debris) {
    if (d.part == -1) continue;
    if (d.timeHung < d.hangTime) {
      d.timeHung += dt;
    } else {
      d.fallSpeed += d.fallAcceleration * dt;
      d.y += d.fallSpeed * dt;
    }
    // The position counts from the centre, so half the height is the lower edge: 0.1 for a car 0.2
    // high. Without a texture there is no edge to test, and the part keeps its slot.
    if (widget.texture != nullptr && d.y >= widget.texture->scaledHeight * 0.5f) {
      SpawnDebrisPartSlow(widget.x + d.x, widget.y + d.y - GetRoadScroll(), d.part, IsPlayerCar());
      d.part = -1;
    }
  }
}

void CarTemplate::ApplyDamageWobble() {
  // Cleared before the early return, because QueueShadow adds these values for steady cars too.
  jitter[0] = jitter[1] = 0.0f;
  if (RidesSteady(model)) return;
  // An undamaged car gives 0.1 and so a shift of at most 0.0003125 either way. From a health
  // fraction of 0.1 down the strength is 1 and the shift reaches 0.003125.
  const float e = std::clamp(1.0f - GetHealthFraction() + 0.1f, 0.0f, 1.0f);
  jitter[0] = (Random01() - 0.5f) * e * 0.00625f;
  jitter[1] = (Random01() - 0.5f) * e * 0.00625f;
  widget.x += jitter[0];
  widget.y += jitter[1];
}

// The timer runs only while oilDripping is set. When it reaches the interval the slick falls and
// the flag is cleared, but the timer stays at or above the interval, which starts the next round
// on the following call. A timer below the interval with the flag clear stays idle.
void CarTemplate::UpdateModelTimer(float dt) {
  if (!CarModelTraitsOf(model).dripsOil) return;
  const float interval = kOilDripInterval();
  if (oilDripTimer >= interval) {
    oilDripTimer = Random01() * 0.01f;
    oilDripping = 1;
  }
  if (!oilDripping) return;
  oilDripTimer += dt;
  if (oilDripTimer >= interval) {
    oilDripping = 0;
    const float width = widget.texture ? widget.texture->scaledWidth : 0.0f;
    // The slick lands within 0.375 of the car's width on either side of the centre; without a
    // texture the width is 0 and it lands right at the centre.
    Events().spawnOilSlickAt(widget.x + (Random01() - 0.5f) * 0.75f * width, widget.y - GetRoadScroll() + 0.2f);
  }
}

void CarTemplate::ResetSpecials() {
  // A target of -1 stands for none, since 0 would be a valid index.
  specialTarget[0] = specialTarget[1] = -1;
  for (float& s : specialState) s = 0.0f;
  looks.drawTimer = 0.0f;
  looks.drawLevel = 0.0f;
  looks.drawOn = 0;
  builtInWeapon = kNoWeapon;
  bossPhase = 0;
  specialCount = 4;
}

void EnemyCarRecord::FallBack(float dt) {
  // Past 1.5 the car is left alone, sideways clamp included.
  if (widget.y > 1.5f) return;
  // A car near the road's edge drops back more slowly. At x = 0.2 and dt = 0.1 it moves 0.025
  // down, or 0.00625 while the screen state is 26.
  float v = (widget.x < 0.22f || widget.x > 0.78f) ? 0.25f : 0.6f;
  if (GetScreenState() == 26) v *= 0.25f;
  widget.y += v * dt;
  widget.x = std::clamp(widget.x, 0.175f, 0.825f);
}

CarTemplate* GetCarSlot(int slot) {
  // EnemyCarAt dereferences the record without a test, so the enemy slots may be asked for only
  // after their records have been handed over.
  if (slot >= 0 && slot < 8) return &EnemyCarAt(slot);
  if (slot == 8) return &PlayerCarObject;
  return nullptr;
}

// Compares addresses, so a copy of an enemy car is not found and null matches no slot. Through
// CarSlotOf both then come out as 8.
int EnemySlotOf(const CarTemplate* car) {
  for (int i = 0; i < 8; ++i)
    if (car == &EnemyCarAt(i)) return i;
  return -1;
}

int CarSlotOf(const CarTemplate* car) {
  const int slot = EnemySlotOf(car);
  return slot < 0 ? 8 : slot;
}
