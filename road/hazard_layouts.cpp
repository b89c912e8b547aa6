// The 48 hazard layouts: scripted arrangements of trucks, pot-hole runs,
// pedestrians, suicide bombers, gyrocopters, mines and junk laid out ahead of an
// ordinary lead car. Every layout runs the same frame: it sets the road layout
// code, sets the car wave up, clears the road pools (the lead car stays) and
// lays its own rows from a start distance until it passes its limit or its row
// cap. A placement whose pool is full is skipped and does not move the row on.
#include <algorithm>
#include <cmath>

#include "engine/core/game_observer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/trip_state.h"
#include "road_objects/global_objects.h"
#include "road_objects/road_objects.h"
#include "road/encounter_director.h"
#include "trip/encounter_state.h"
#include "trip/shuffle_bags.h"
#include "road/waves.h"
#include "road_objects/world_lists.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kLeftRoadside = 0.175f;
constexpr float kRightRoadside = 0.825f;

struct LayoutRow {
  float carOffset;
  bool centred;
  bool truck;
};

constexpr LayoutRow kLayouts[kHazardLayoutCount] = {
    {1, false, false},   {1.5f, false, false}, {1, false, false},   {2, true, true},    {1, false, false},
    {15, false, false},  {1, false, false},    {1, false, false},   {25, false, false}, {1, false, false},
    {1, false, false},   {0, false, false},    {2, true, true},     {5, false, false},  {10, true, true},
    {10, true, true},    {10, true, true},     {10, true, true},    {5, false, false},  {10, true, true},
    {5, false, false},   {2, true, true},      {0.5f, false, false}, {5, false, false}, {0.25f, false, false},
    {5, false, false},   {0, false, false},    {10, false, false},  {15, false, false}, {10, false, false},
    {5, true, true},     {10, false, false},   {5, false, false},   {5, false, false},  {18, false, false},
    {5, false, false},   {15, false, false},   {15, false, false},  {1, false, false},  {10, false, false},
    {10, false, false},  {2, true, true},      {5, false, true},    {8, false, false},  {0, false, false},
    {0, false, false},   {0, false, false},    {0, false, false},
};

float H(const AI* o) { return o && o->widget.texture ? o->widget.texture->scaledHeight : 0.0f; }
float W(const AI* o) { return o && o->widget.texture ? o->widget.texture->scaledWidth : 0.0f; }
float RandomX() { return (Random01() - 0.5f) * 0.8f + 0.5f; }
float Lane(int lane) { return kLaneCentres[std::clamp(lane, 0, 3)]; }

// ---- Placements: each takes the next record of its pool, null when full ----
AI* Ped(float x, float y, int motion, bool forceLook) {
  Pedestrian* p = TakePoolRecord(PedestrianPool);
  if (!p) return nullptr;
  p->Spawn(x, y, motion, forceLook);
  AppendToWorldListA(p);
  return p;
}
AI* Bomber(float x, float y, int runType, bool flag = false) {
  SuicideBomber* p = TakePoolRecord(SuicideBomberPool);
  if (!p) return nullptr;
  p->Spawn(x, y, runType, flag);
  AppendToWorldListA(p);
  return p;
}
AI* GyroAt(float x, float y, int pattern, bool flag) {
  Gyro* p = TakePoolRecord(GyroPool);
  if (!p) return nullptr;
  p->Spawn(x, y, pattern, flag);
  AppendToWorldListA(p);
  return p;
}
AI* MineAt(float x, float y) {
  Mine* p = TakePoolRecord(MinePool);
  if (!p) return nullptr;
  p->Spawn(x, y, false);
  AppendToWorldListA(p);
  return p;
}
AI* HarmlessJunk(float x, float y) {
  Junk* p = TakePoolRecord(JunkPool);
  if (!p) return nullptr;
  p->SpawnHarmless(x, y);
  AppendToWorldListA(p);
  return p;
}
AI* JunkAt(float x, float y) {
  Junk* p = TakePoolRecord(JunkPool);
  if (!p) return nullptr;
  p->SpawnRandom(x, y, 0, 0.0f, 0.0f);
  AppendToWorldListA(p);
  return p;
}
AI* RpgAt(float x, float y, int pattern) {
  RPG* p = TakePoolRecord(RpgPool);
  if (!p) return nullptr;
  p->Spawn(x, y, pattern);
  AppendToWorldListA(p);
  return p;
}
enum class TruckKind { Random, Crossing, Parked, Convoy };
AI* TruckAt(float x, float y, TruckKind kind) {
  Truck* p = TakePoolRecord(TruckPool);
  if (!p) return nullptr;
  switch (kind) {
    case TruckKind::Random: p->SpawnRandom(x, y); break;
    case TruckKind::Crossing: p->SpawnTurret(x, y); break;
    case TruckKind::Parked: p->SpawnLook15(x, y); break;
    case TruckKind::Convoy: p->SpawnLook16to19(x, y); break;
  }
  AppendToWorldListA(p);
  return p;
}
AI* Hole(float x, float y, int look) {
  PotHole* p = TakePoolRecord(PotHolePool);
  if (!p) return nullptr;
  p->Spawn(x, y, look);
  AppendToWorldListB(p);
  return p;
}

// The running distance of a layout. Grow(m, o) moves it on by m times the
// height of the object just placed; a skipped placement (null) moves nothing.
struct Road {
  float d = 5.0f;
  int rows = 0;
  int cap = 768;
  float limit = 0.0f;
  bool More() const { return rows < cap && d <= limit; }
  void Grow(float m, const AI* o) {
    if (o) d += m * H(o);
  }
};

// A run of pot-hole pieces of one look, each moving the distance on by its height.
AI* Holes(Road& r, float x, int look, int count) {
  AI* last = nullptr;
  for (int i = 0; i < count; ++i) {
    AI* o = Hole(x, -r.d, look);
    r.Grow(1.0f, o);
    if (o) last = o;
  }
  return last;
}

// Up to three harmless pieces beside a pot-hole piece, a third of a piece apart.
void SideJunk(const Road& r, float x) {
  float y = r.d;
  for (int k = 0; k < 3; ++k) {
    if (!(Random01() <= 0.75f)) continue;
    AI* o = HarmlessJunk(x, -y);
    y += H(o) / 3.0f;
  }
}

AI* Last(AI* a, AI* b) { return b ? b : a; }

void GyroRow(Road& r, bool allPattern3) {
  AI* last = nullptr;
  for (int i = 0; i < 5; ++i) {
    const int pattern = allPattern3 ? 3 : (i == 2 ? 1 : 3);
    last = Last(last, GyroAt(0.25f + 0.125f * static_cast<float>(i), -(r.d + 0.2f * Random01()), pattern, true));
  }
  r.Grow(16.0f, last);
}

void Rings(Road& r, bool pedestrians) {
  for (; r.More(); ++r.rows) {
    const float c = 0.5f + 0.75f * (Random01() - 0.5f);
    for (int k = 0; k < 16; ++k) {
      const float x = c + 0.125f * std::cos(kTwoPi * static_cast<float>(k) / 8.0f);
      if (pedestrians) Ped(x, -r.d, 0, false);
      else JunkAt(x, 0.25f * std::sin(kTwoPi * Random01()) - r.d);
    }
    r.d += 2.0f;
  }
}

void Convoy(Road& r, int style) {
  r.d = 10.0f;
  r.limit = 60.0f;
  for (; r.More(); ++r.rows) {
    AI* t = TruckAt(0.5f, -r.d, TruckKind::Convoy);
    if (!t) break;
    switch (style) {
      case 0: r.Grow(1.0f, t); break;
      case 1: r.Grow(2.0f, t); break;
      case 2:
        r.Grow(1.0f, t);
        if (GameRand() & 1) r.Grow(1.0f, TruckAt(0.5f, -r.d, TruckKind::Convoy));
        r.Grow(2.0f, t);
        break;
      default:
        r.Grow(1.0f, t);
        r.Grow(1.0f, TruckAt(0.5f, -r.d, TruckKind::Convoy));
        r.Grow(2.0f, t);
        break;
    }
  }
}

// Trucks in the outer lanes, the right one six truck lengths further on.
void LayStaggeredTruckPairs(Road& r) {
  r.limit = 60;
  for (; r.More(); ++r.rows) {
    AI* a = TruckAt(Lane(0), -r.d, TruckKind::Random);
    AI* b = TruckAt(Lane(3), -(r.d + 6.0f * H(a)), TruckKind::Random);
    r.Grow(6.0f, Last(a, b));
  }
}

// A row of gyrocopters, then two mines, again and again.
void LayGyroRowsAndMines(Road& r) {
  r.limit = 20;
  for (; r.More(); ++r.rows) {
    GyroRow(r, false);
    AI* m = MineAt(RandomX(), -r.d);
    m = Last(m, MineAt(RandomX(), -r.d));
    r.Grow(15.0f, m);
  }
}

// Suicide bombers weaving across the road in a long curve, a gap after every eighth.
void LayWeavingBombers(Road& r) {
  r.limit = 30;
  for (; r.More(); ++r.rows) {
    AI* b = Bomber(0.5f + 0.25f * std::cos(kTwoPi * static_cast<float>(r.rows) / 36.0f), -r.d, 0);
    r.Grow(r.rows % 8 == 7 ? 17.0f : 2.0f, b);
  }
}

// Pedestrians scattered over the road.
void LayPedestrianCrowd(Road& r) {
  r.limit = 30;
  for (; r.More(); ++r.rows) r.Grow(3.0f, Ped(RandomX(), -r.d, GameRand() % 4, false));
}

// A column of trucks in one outer lane, the side set by the stage.
void LayTruckColumnOnOneSide(Road& r) {
  r.limit = 60;
  const float x = Lane((GetStageNumber() & 1) ? 0 : 3);
  for (; r.More(); ++r.rows) r.Grow(10.0f, TruckAt(x, -r.d, TruckKind::Random));
}

// A line of harmless junk across the road, then a crowd of pedestrians looking on.
void LayJunkLinesAndCrowds(Road& r) {
  r.limit = 45;
  for (; r.More(); ++r.rows) {
    AI* last = nullptr;
    for (int i = 0; i < 7; ++i)
      last = Last(last, HarmlessJunk(0.5f + 0.11f * static_cast<float>(i - 3), -(r.d - 0.2f * Random01())));
    r.Grow(10.0f, last);
    last = nullptr;
    for (int i = 0; i < 10; ++i)
      last = Last(last, Ped(RandomX(), -(r.d - 0.2f * Random01()), GameRand() % 4, true));
    r.Grow(10.0f, last);
  }
}

// Pot-hole runs in the outer lanes, side to side, a crossing truck after every second.
void LayPotHoleRunsAndCrossingTrucks(Road& r) {
  r.limit = 60;
  for (; r.More(); ++r.rows) {
    const float x = Lane((r.rows & 1) ? 3 : 0);
    AI* last = Holes(r, x, 7, 1);
    int eights = 1;
    if (GameRand() & 1) eights = std::max(1, GameRand() & 3);
    last = Last(last, Holes(r, x, 8, eights));
    last = Last(last, Holes(r, x, 9, 1));
    r.Grow(10.0f, last);
    if (r.rows & 1) TruckAt(Lane((GameRand() & 1) ? 2 : 1), -r.d, TruckKind::Crossing);
  }
}

// Roadworks in one outer lane: a junk barrier, then runs of pot-holes round a parked truck with junk beside them.
void LayRoadworksOnOneSide(Road& r) {
  r.limit = 60;
  const int lane = (GameRand() & 1) ? 3 : 0;
  const float x = Lane(lane);
  const float sideX = lane == 0 ? 0.343156f : 0.661966f;
  for (int row = 0; row < 4 && r.More(); ++row, ++r.rows) {
    AI* last = nullptr;
    for (int i = 0; i < 7; ++i) last = Last(last, HarmlessJunk(x + 0.05f * static_cast<float>(i - 3), -r.d));
    r.Grow(0.5f, last);
  }
  for (; r.More(); ++r.rows) {
    Holes(r, x, 7, 1);
    Holes(r, x, 8, (GameRand() & 7) + 1);
    Holes(r, x, 9, 1);
    TruckAt(x, -r.d, TruckKind::Parked);
    Holes(r, x, 4, 1);
    SideJunk(r, sideX);
    const int fives = (GameRand() & 7) + 1;
    for (int i = 0; i < fives; ++i) {
      Holes(r, x, 5, 1);
      SideJunk(r, sideX);
    }
    if (!Holes(r, x, 6, 1)) break;  // the pools are full: nothing more fits
  }
}

// Crossing trucks in random lanes.
void LayCrossingTrucks(Road& r) {
  r.limit = 60;
  for (; r.More(); ++r.rows) r.Grow(16.0f, TruckAt(Lane(GameRand() & 3), -r.d, TruckKind::Crossing));
}

// Crossing trucks in the outer lanes, two on each side in turn, a pedestrian on the far roadside after every second.
void LayCrossingTrucksAndRoadsidePedestrians(Road& r) {
  r.limit = 60;
  for (; r.More(); ++r.rows) {
    const bool left = (r.rows & 2) == 0;
    AI* last = TruckAt(Lane(left ? 0 : 3), -r.d, TruckKind::Crossing);
    if (r.rows & 1) last = Last(last, Ped(left ? kRightRoadside : kLeftRoadside, -r.d, GameRand() % 4, true));
    r.Grow(12.8f, last);
  }
}

// Pot-hole runs in random lanes, mostly behind a junk barrier, with pedestrians among them.
void LayPotHolesAmongPedestrians(Road& r) {
  r.limit = 30;
  for (; r.More(); ++r.rows) {
    const float x = Lane(GameRand() & 3);
    AI* last = nullptr;
    auto fivePeds = [&] {
      for (int i = 0; i < 5; ++i) last = Last(last, Ped(RandomX(), 0.5f * Random01() - r.d, GameRand() % 4, true));
    };
    if (Random01() > 0.75f) {
      last = Last(last, Holes(r, x, 7, 1));
      last = Last(last, Holes(r, x, 8, std::max(1, GameRand() & 3)));
      if (GameRand() & 1) fivePeds();
      last = Last(last, Holes(r, x, 9, 1));
    } else {
      AI* j = nullptr;
      for (int i = 0; i < 5; ++i) j = Last(j, HarmlessJunk(x + 0.05f * static_cast<float>(i - 2), -r.d));
      r.Grow(3.0f, j);
      last = Last(last, Holes(r, x, 4, 1));
      fivePeds();
      last = Last(last, Holes(r, x, 5, 1 + GameRand() % 3));
      last = Last(last, Holes(r, x, 6, 1));
    }
    r.Grow(10.0f, last);
  }
}

// Junk barriers, then pot-hole runs round a parked truck, in random lanes.
void LayBarriersAndPotHoleRuns(Road& r) {
  r.limit = 30;
  for (; r.More(); ++r.rows) {
    const float x = Lane(GameRand() & 3);
    for (int row = 0; row < 4; ++row) {
      AI* last = nullptr;
      for (int i = 0; i < 7; ++i) last = Last(last, HarmlessJunk(x + 0.033f * static_cast<float>(i - 3), -r.d));
      r.Grow(1.0f, last);
    }
    Holes(r, x, 7, 1);
    Holes(r, x, 8, (GameRand() & 7) + 2);
    Holes(r, x, 9, 1);
    TruckAt(x, -r.d, TruckKind::Parked);
    Holes(r, x, 4, 1);
    Holes(r, x, 5, (GameRand() & 7) + 1);
    if (!Holes(r, x, 6, 1)) break;  // the pools are full
  }
}

// Harmless junk, now and then a pedestrian, then one random hazard: a bomber, a pot-hole, a mine or junk.
void LayMixedHazards(Road& r) {
  r.limit = 45;
  for (; r.More(); ++r.rows) {
    const float x = Random01() + 0.325f;
    AI* first = HarmlessJunk(x, -r.d);
    if ((GameRand() & 1) == 0) {
      r.Grow(5.0f, first);
    } else {
      r.Grow(2.5f, first);
      AI* second = HarmlessJunk(x + 0.1f * (Random01() - 0.5f), -r.d);
      r.Grow(2.5f, second);
    }
    if (GameRand() & 1) Ped(RandomX(), 0.2f * Random01() - r.d, GameRand() % 4, true);
    AI* o = nullptr;
    switch (GameRand() & 3) {
      case 0: o = Bomber(x, -r.d, 1); break;
      case 1: o = Hole(x, -r.d, GameRand() & 3); break;
      case 2: o = MineAt(x, -r.d); break;
      default: o = JunkAt(x, -r.d); break;
    }
    r.Grow(1.0f, o);
    r.Grow(5.0f, o);
  }
}

// One long pot-hole in an outer lane, the side set by the stage.
void LayLongPotHole(Road& r) {
  r.limit = 40;
  const float x = Lane((GetStageNumber() & 1) ? 3 : 0);
  if (!Holes(r, x, 4, 1)) return;
  for (; r.More(); ++r.rows)
    if (!Holes(r, x, 5, 1)) break;
  Holes(r, x, 6, 1);
}

// Walls of junk across the road with one lane free, the gap moving a lane each row.
void LayJunkWallsWithAGap(Road& r) {
  r.limit = 30;
  int free = GameRand() & 3;
  for (; r.More(); ++r.rows) {
    AI* last = nullptr;
    for (int j = 0; j < 4; ++j)
      if (j != free) last = Last(last, JunkAt(Lane(j) + 0.1f * (Random01() - 0.5f), 0.4f * Random01() - r.d));
    r.Grow(20.0f, last);
    free = std::clamp(free + ((GameRand() & 1) ? 1 : -1), 0, 3);
  }
}

// Pedestrians one after another at random places.
void LayPedestrianStream(Road& r) {
  r.limit = 30;
  for (; r.More(); ++r.rows) {
    AI* p = Ped(RandomX(), -r.d, GameRand() % 4, false);
    r.Grow(Random01() + 2.5f, p);
  }
}

// Mines far apart.
void LaySparseMines(Road& r) {
  r.d = 10;
  r.limit = 30;
  for (; r.More(); ++r.rows) r.Grow(30.0f, MineAt(RandomX(), -r.d));
}

// Rows of gyrocopters, each followed by a rocket man on alternate roadsides.
void LayGyroRowsAndRoadsideRpgs(Road& r) {
  r.limit = 20;
  for (; r.More(); ++r.rows) {
    GyroRow(r, true);
    r.Grow(16.0f, RpgAt((r.rows & 1) ? kRightRoadside : kLeftRoadside, -r.d, GameRand() % 4));
  }
}

// Suicide bombers in one or two random lanes.
void LayBomberPairs(Road& r) {
  r.limit = 30;
  for (; r.More(); ++r.rows) {
    const int a = GameRand() & 3;
    const int b = GameRand() & 3;
    AI* last = Bomber(Lane(a), -r.d, 0);
    if (b != a) last = Last(last, Bomber(Lane(b), -r.d, 0));
    r.Grow(20.0f, last);
  }
}

// Trucks side by side in the outer lanes.
void LayTruckPairs(Road& r) {
  r.limit = 60;
  for (; r.More(); ++r.rows) {
    AI* a = TruckAt(Lane(0), -r.d, TruckKind::Random);
    r.Grow(12.0f, Last(a, TruckAt(Lane(3), -r.d, TruckKind::Random)));
  }
}

// Rings of pedestrians with bombers at their centre.
void LayPedestrianRingsWithBombers(Road& r) {
  r.limit = 30;
  for (; r.More(); ++r.rows) {
    const float c = 0.5f + 0.75f * (Random01() - 0.5f);
    for (int j = 0; j < 16; ++j) {
      AI* p = Ped(c + 0.125f * std::cos(kTwoPi * static_cast<float>(j) / 8.0f), -r.d, 0, false);
      if (j == 7 || j == 15) Bomber(c, -r.d, 2);
      r.Grow(2.0f, p);
    }
  }
}

// Pedestrians close together, all running.
void LayRunningPedestrians(Road& r) {
  r.limit = 30;
  for (; r.More(); ++r.rows) r.Grow(1.5f, Ped(RandomX(), -r.d, 1, false));
}

// Pedestrians one after another, every eighth with a bomber beside him.
void LayPedestriansWithBombers(Road& r) {
  r.limit = 30;
  for (; r.More(); ++r.rows) {
    const float x = RandomX();
    AI* last = Ped(x, -r.d, GameRand() % 4, false);
    if (r.rows % 8 == 7) last = Last(last, Bomber(x + W(last), -r.d, 1));
    r.Grow(3.0f, last);
  }
}

// Gyrocopters, each with a suicide bomber behind it.
void LayGyrosAndBombers(Road& r) {
  r.limit = 20;
  for (; r.More(); ++r.rows) {
    AI* g = GyroAt((Random01() + 0.5f) * 0.5f, -(r.d + 0.2f * Random01()), GameRand() % 4, true);
    r.Grow(4.0f, g);
    Bomber(RandomX(), -r.d, 1);
  }
}

// Pairs of bombers close together in random lanes.
void LayBomberTwins(Road& r) {
  r.d = 10;
  r.limit = 30;
  for (; r.More(); ++r.rows) {
    const float l = Lane(GameRand() & 3);
    AI* a = Bomber(l - 0.1f * Random01(), -r.d, 2);
    AI* b = Bomber(l + 0.1f * Random01(), 0.025f - r.d, 2);
    r.Grow(16.0f, Last(a, b));
  }
}

// Trucks in the outer lanes, the right one a row behind the left.
void LayTruckRows(Road& r) {
  r.limit = 60;
  for (; r.More(); ++r.rows) {
    AI* a = TruckAt(Lane(0), -r.d, TruckKind::Random);
    r.Grow(6.0f, a);
    AI* b = TruckAt(Lane(3), -r.d, TruckKind::Random);
    r.Grow(6.0f, b);
    if (!a && !b) break;
  }
}

// Trucks across two random lanes, then junk in one of the lanes left free.
void LayTruckWallsWithJunk(Road& r) {
  r.limit = 60;
  for (; r.More(); ++r.rows) {
    int a = GameRand() & 3;
    const int b = GameRand() & 3;
    if (a == b) a = 3 - b;
    bool any = false;
    for (int lane = 0; lane < 4; ++lane) {
      if (lane == a || lane == b) continue;
      AI* t = TruckAt(Lane(lane), -r.d, TruckKind::Random);
      any = any || t;
      r.Grow(16.0f, t);
    }
    AI* j = JunkAt(Lane(a), -r.d);
    j = Last(j, JunkAt(Lane((a + 1) & 3), -r.d));
    r.Grow(8.0f, j);
    if (!any && !j) break;
  }
}

// Bombers from the roadsides, two on each side in turn.
void LayRoadsideBombers(Road& r) {
  static constexpr float kSides[4] = {kRightRoadside, kLeftRoadside, kLeftRoadside, kRightRoadside};
  r.d = 10;
  r.limit = 60;
  for (; r.More(); ++r.rows) r.Grow(32.0f, Bomber(kSides[r.rows & 3], -r.d, 0));
}

// Suicide bombers one after another at random places.
void LayBomberColumn(Road& r) {
  r.limit = 30;
  for (; r.More(); ++r.rows) r.Grow(16.0f, Bomber(RandomX(), -r.d, 1));
}

// The same bomber column, starting further on.
void LayLateBomberColumn(Road& r) {
  r.d = 10;
  LayBomberColumn(r);
}

void LayJunkRings(Road& r) {
  r.limit = 30;
  Rings(r, false);
}

void LayPedestrianRings(Road& r) {
  r.limit = 30;
  Rings(r, true);
}

// The convoys: trucks nose to tail, a truck's length apart, now and then two
// close together, always two close together.
void LayCloseConvoy(Road& r) { Convoy(r, 0); }
void LaySpacedConvoy(Road& r) { Convoy(r, 1); }
void LayConvoyWithSomePairs(Road& r) { Convoy(r, 2); }
void LayConvoyOfPairs(Road& r) { Convoy(r, 3); }

// Each layout with the objects it lays; a layout not listed lays none of its own.
struct LayoutObjects {
  int layout;
  void (*lay)(Road&);
};

constexpr LayoutObjects kLayoutObjects[] = {
    {3, LayStaggeredTruckPairs},
    {5, LayGyroRowsAndMines},
    {8, LayWeavingBombers},
    {11, LayPedestrianCrowd},
    {12, LayTruckColumnOnOneSide},
    {13, LayJunkLinesAndCrowds},
    {14, LayPotHoleRunsAndCrossingTrucks},
    {15, LayRoadworksOnOneSide},
    {16, LayCrossingTrucks},
    {17, LayCrossingTrucksAndRoadsidePedestrians},
    {18, LayPotHolesAmongPedestrians},
    {19, LayBarriersAndPotHoleRuns},
    {20, LayMixedHazards},
    {21, LayLongPotHole},
    {23, LayJunkWallsWithAGap},
    {25, LayPedestrianStream},
    {27, LaySparseMines},
    {28, LayGyroRowsAndRoadsideRpgs},
    {29, LayBomberPairs},
    {30, LayTruckPairs},
    {31, LayBomberColumn},
    {32, LayJunkRings},
    {33, LayPedestrianRings},
    {34, LayPedestrianRingsWithBombers},
    {35, LayRunningPedestrians},
    {36, LayPedestriansWithBombers},
    {37, LayGyrosAndBombers},
    {39, LayLateBomberColumn},
    {40, LayBomberTwins},
    {41, LayTruckRows},
    {42, LayTruckWallsWithJunk},
    {43, LayRoadsideBombers},
    {44, LayCloseConvoy},
    {45, LaySpacedConvoy},
    {46, LayConvoyWithSomePairs},
    {47, LayConvoyOfPairs},
};

// Lays layout n's own objects from the start distance, up to its row cap.
void LayObjects(int n) {
  Road r;
  r.cap = GetHazardLayoutRowCap(n);
  for (const LayoutObjects& row : kLayoutObjects)
    if (row.layout == n) row.lay(r);
  if (GameObserver* o = ActiveGameObserver()) o->OnHazardLayoutLaid(n, r.rows);
}

}  // namespace

bool IsTruckLayout(int layout) { return layout >= 0 && layout < kHazardLayoutCount && kLayouts[layout].truck; }

int GetHazardLayoutRowCap(int layout) {
  switch (layout) {
    case 13: case 18: case 20: case 23: case 29: return 512;
    case 21: return 600;
    case 32: case 33: case 34: return 24;
    default: return 768;
  }
}

void RunHazardLayoutRoutine(int n) {
  if (n < 0 || n >= kHazardLayoutCount) return;
  const LayoutRow& row = kLayouts[n];
  // 1.
  CurrentTrip.roadLayoutCode = n;
  if (row.truck) CurrentEncounter.truckWave = 1;
  // 2. The lead car (it sees the truck wave) and the next fork plan.
  SetUpCarWave(row.carOffset, row.centred, false);
  // 3. The wave's road objects and extra cars go again; the lead stays.
  ClearWorldPools();
  // 4.
  LayObjects(n);
}

void RunHazardLayout(int n, bool direct) {
  CurrentTrip.roadLayoutCode = kOrdinaryStageCode;
  CurrentEncounter.repeatCount = 0;
  if (n < 0 || n >= kHazardLayoutCount) return;
  RunHazardLayoutRoutine(direct ? n : HazardLayoutOrder[n]);
}
