// The drive patterns: the lane check, the particular cases of the patterns, a
// sandbox that runs every pattern for 30 s against a scripted player car, and
// one traced-path picture per pattern group under test-output/.
#include "tests/enemies/driver_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "effects/projectiles.h"
#include "road/projectile_flight.h"
#include "trip/game_state.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "tests/support/road_object_fixture.h"
#include "tests/support/test_pictures.h"
#include "driving/driving_screen.h"
#include "road_objects/world_lists.h"
#include "cars/pictures_internal.h"
#include "enemies/enemy_car.h"

using namespace driver_test;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace drive_patterns_test {
namespace {

// ---- A small road scene for the lane check ----

struct RoadThing {
  int kind;  // 0 truck, 1 rough pot-hole, 2 plain pot-hole
  float x;
};

void BuildRoad(const std::vector<RoadThing>& things) {
  std::vector<TextureRecord*> records;
  for (TestRecord& r : RoadObjectPictures()) records.push_back(&r.record);
  SetRoadObjectTextures(records.data());
  ResetWorldLists();
  ClearDrivingLists();
  for (const RoadThing& t : things) {
    AI* o = nullptr;
    if (t.kind == 0) {
      Truck& truck = TruckPool.items[TruckPool.used++];
      truck.SpawnLook15(t.x, 0.3f);
      truck.widget.x = t.x;
      o = &truck;
    } else {
      PotHole& hole = PotHolePool.items[PotHolePool.used++];
      hole.Spawn(t.x, 0.3f, t.kind == 1 ? 4 : 0);
      hole.widget.x = t.x;
      o = &hole;
    }
    o->widget.flags |= kSpriteDrawn;
    o->widget.FitBoxToTexture();
    AppendToWorldListA(o);
  }
  BuildWorldObjectList();
  ASSERT_EQ(GetWorldObjectCount(), static_cast<int>(things.size()));
}

float ScriptedPlayerX(float t) { return 0.5f + 0.25f * std::sin(0.7f * t); }
float ScriptedPlayerY(float t) { return 0.65f + 0.15f * std::sin(1.3f * t + 0.5f); }

// The car model each pattern is given to in the game.
int ModelFor(int pattern) {
  switch (pattern) {
    case 49: return 99;
    case 50: return 27;
    case 51: case 52: case 53: return 28;
    case 54: return 29;
    case 55: return 30;
    case 56: return 31;
    case 57: return 32;
    case 58: case 59: case 60: return 33;
    case 61: return 34;
    case 63: return 100;
    case 64: return 101;
    case 65: return 102;
    case 66: return 103;
    case 67: return 107;
    default: return 0;
  }
}

bool StepAllowed(int pattern, int s) {
  auto in = [s](int lo, int hi) { return s >= lo && s <= hi; };
  switch (pattern) {
    case 50: case 51: case 56: return in(0, 4);
    case 52: case 53: case 59: case 60: return in(0, 5);
    case 58: return in(0, 4);
    case 54: return in(0, 3);
    case 55: return in(0, 12);
    case 57: return in(0, 6);
    case 61: return in(0, 8);
    case 63: return in(0, 10) || in(15, 20) || s == 117 || s == 119 || in(30, 40) || in(45, 48);
    case 64: return in(0, 14) || in(20, 34);
    case 65: return in(0, 6) || in(10, 14) || in(20, 26) || in(30, 34);
    case 66: return in(0, 13);
    default: return s == 0;
  }
}

// The boss phase of a step (-1 where the pattern has none).
int BossPhase(const AIDriver& d) {
  const int s = d.subState;
  switch (d.pattern) {
    case 63: return s == 117 || s == 119 ? 1 : s >= 45 ? 3 : s >= 30 ? 2 : s >= 15 ? 1 : 0;
    case 64: return s >= 30 ? 3 : s >= 20 ? 2 : s >= 4 ? 1 : 0;
    case 65: return s >= 30 ? 3 : s >= 20 ? 2 : s >= 10 ? 1 : 0;
    case 66: return d.lastChoice;
    default: return -1;
  }
}

class DrivePatterns : public DriverTest {
 protected:
  // Runs the car for the given time against the scripted player; the boss's
  // health falls from 1 to 0.1 over `healthSpan` seconds when it is above 0.
  template <typename Each>
  void Run(EnnemyCar& car, float seconds, float healthSpan, Each each) {
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int f = 0; f < frames; ++f) {
      const float t = static_cast<float>(f) * kFrame;
      PlacePlayer(ScriptedPlayerX(t), ScriptedPlayerY(t));
      if (healthSpan > 0.0f) SetHealth(car, std::max(0.1f, 1.0f - 0.9f * t / healthSpan));
      Frame(car);
      each(f, t);
    }
  }
};

// ---- Lane check ----

TEST_F(DrivePatterns, LaneCheckTable) {
  // A point exactly as far from two neighbouring lanes in float arithmetic
  // (searched ulp by ulp around each midpoint).
  int tieLane = -1;
  float mid12 = 0.0f;
  for (int l = 0; l < 3 && tieLane < 0; ++l) {
    float m = (kLaneX[l] + kLaneX[l + 1]) * 0.5f;
    for (int i = 0; i < 400; ++i) m = std::nextafter(m, 0.0f);
    for (int i = 0; i < 800 && tieLane < 0; ++i, m = std::nextafter(m, 1.0f))
      if (std::fabs(m - kLaneX[l]) == std::fabs(m - kLaneX[l + 1])) {
        tieLane = l;
        mid12 = m;
      }
  }
  ASSERT_GE(tieLane, 0) << "no exact tie found";
  const float tieLower = kLaneX[tieLane], tieUpper = kLaneX[tieLane + 1];
  const float tieOther = tieLane == 0 ? kLaneX[2] : kLaneX[tieLane - 1];
  struct Case {
    const char* what;
    std::vector<RoadThing> things;
    int layout;
    float carX, carY;
    bool steers;
    float target;
  } cases[] = {
      {"nothing", {}, 48, 0.43f, 0.5f, false, 0},
      {"truck in my lane", {{0, kLaneX[1]}}, 48, 0.43f, 0.5f, true, kLaneX[2]},
      {"truck in another lane", {{0, kLaneX[3]}}, 48, 0.43f, 0.5f, false, 0},
      {"rough pot-hole", {{1, kLaneX[0] + 0.01f}}, 48, 0.27f, 0.5f, true, kLaneX[1]},
      {"plain pot-hole", {{2, kLaneX[0]}}, 48, 0.27f, 0.5f, false, 0},
      {"tie keeps the lower lane", {{0, mid12}}, 48, tieLower + 0.005f, 0.5f, true,
       std::fabs(tieLower + 0.005f - tieUpper) < std::fabs(tieLower + 0.005f - tieOther) ? tieUpper : tieOther},
      {"tie leaves the upper lane free", {{0, mid12}}, 48, tieUpper - 0.005f, 0.5f, false, 0},
      {"two blocked", {{0, kLaneX[1]}, {0, kLaneX[2]}}, 48, 0.45f, 0.5f, true, kLaneX[0]},
      {"all four blocked", {{0, kLaneX[0]}, {0, kLaneX[1]}, {1, kLaneX[2]}, {0, kLaneX[3]}}, 48, 0.45f, 0.5f, false, 0},
      {"above the screen", {{0, kLaneX[1]}}, 48, 0.43f, -0.01f, false, 0},
      {"convoy band, left", {{0, kLaneX[3]}}, 44, 0.45f, 0.5f, true, 0.33f},
      {"convoy band, right", {{0, kLaneX[0]}}, 47, 0.55f, 0.5f, true, 0.66f},
      {"convoy, outside the band", {{0, kLaneX[0]}}, 45, 0.25f, 0.5f, false, 0},
      {"convoy needs an object", {}, 46, 0.45f, 0.5f, false, 0},
  };
  for (const Case& c : cases) {
    BuildRoad(c.things);
    CurrentTrip.roadLayoutCode = c.layout;
    EnnemyCar& car = MakeCar(0, 48, c.carX, c.carY);
    car.aiDriver.laneTargetX = -1.0f;
    EXPECT_EQ(CheckLanes(car.aiDriver, &car), c.steers) << c.what;
    if (c.steers) {
      EXPECT_NEAR(car.aiDriver.laneTargetX, c.target, 1e-6f) << c.what;
    }
  }
}

TEST_F(DrivePatterns, BlockedCarsSteerToTheLaneTarget) {
  BuildRoad({{0, kLaneX[1]}});
  CurrentTrip.roadLayoutCode = 48;
  EnnemyCar& car = MakeCar(0, 12, kLaneX[1], 0.5f);
  PlacePlayer(kLaneX[1], 0.8f);  // the chase pulls it straight down its lane
  UpdateDriver(car.aiDriver, &car, kFrame);
  EXPECT_EQ(car.aiDriver.flags[kDriverFlagLaneSteering], 1);
  for (int f = 0; f < 240; ++f) UpdateDriver(car.aiDriver, &car, kFrame);
  EXPECT_GT(car.widget.x, kLaneX[1] + 0.05f);  // moved toward the free lane at 0.58
  // The lane step of a car not yet arrived moves it sideways only.
  EnnemyCar& waiting = MakeCar(0, 12, kLaneX[1] + 0.01f, 0.5f);
  const float y = waiting.widget.y;
  for (int f = 0; f < 60; ++f) SteerToLaneTarget(waiting.aiDriver, &waiting, kFrame);
  EXPECT_GT(waiting.widget.x, kLaneX[1] + 0.02f);
  EXPECT_EQ(waiting.widget.y, y);
  // Not while the player is wrecked.
  PlayerCarObject.hull.SetZone(0, 0.0f);
  const float x = waiting.widget.x;
  SteerToLaneTarget(waiting.aiDriver, &waiting, kFrame);
  EXPECT_EQ(waiting.widget.x, x);
}

// ---- Particular cases ----

TEST_F(DrivePatterns, PatternZeroWithOneWaypointCirclesIt) {
  int found = 0;
  for (uint32_t seed = 1; seed < 4000 && found < 3; ++seed) {
    EnnemyCar& car = MakeCar(0, 48, 0.5f, 0.4f);
    GameSrand(seed);
    SetDrivePattern(&car.aiDriver, 0);
    if (car.aiDriver.waypointCount != 1) continue;
    ++found;
    const float px = car.aiDriver.target[0], py = car.aiDriver.target[1];
    car.aiDriver.stalematePeriod = 1000.0f;
    for (int f = 0; f < 600; ++f) {
      Frame(car);
      ASSERT_EQ(car.aiDriver.waypointCursor, 0);
      ASSERT_EQ(car.aiDriver.target[0], px);
      ASSERT_EQ(car.aiDriver.target[1], py);
    }
    EXPECT_NEAR(car.widget.x, px, 0.05f);
    EXPECT_NEAR(car.widget.y, py, 0.05f);
  }
  EXPECT_EQ(found, 3);
}

TEST_F(DrivePatterns, Pattern35TargetsTheLeftClampAndPattern13ItsLeftDash) {
  for (float px : {0.2f, 0.5f, 0.8f}) {
    for (float py : {0.0f, 0.3f, 0.6f, 1.0f}) {
      EnnemyCar& car = MakeCar(0, 35, 0.5f, 0.25f);
      PlacePlayer(px, py);
      Frame(car);  // at its first target: arrives and re-targets
      EXPECT_EQ(car.aiDriver.target[0], 0.22f) << px << " " << py;
      EXPECT_EQ(car.aiDriver.target[1], 1.0f - px) << px << " " << py;
    }
  }
  EnnemyCar& car = MakeCar(0, 13, 0.5f, 0.1f);
  car.aiDriver.stalematePeriod = 1000.0f;
  PlacePlayer(0.5f, 0.9f);
  std::set<float> xs;
  for (int f = 0; f < 200; ++f) {
    car.widget.x = 0.7f;  // never arrives
    Frame(car);
    xs.insert(car.aiDriver.target[0]);
  }
  EXPECT_EQ(xs, (std::set<float>{0.22f, 0.5f}));
}

TEST_F(DrivePatterns, Pattern67BombersComeAfterTheClockPassesOneThenEverySecond) {
  EnnemyCar& car = MakeCar(107, 67, 0.5f, 0.2f);
  ASSERT_EQ(car.aiDriver.patternClock, -1.0f);
  ResetObservedSpawns();
  std::vector<int> bomberFrames;
  int shotsAt4_5 = -1;
  for (int f = 1; f <= 9 * 60; ++f) {
    const int before = SuicideBomberPool.used;
    const int logBefore = ObservedSpawnCount();
    Frame(car);
    if (SuicideBomberPool.used > before) bomberFrames.push_back(f);
    if (f == 331) {  // clock 4.5 s
      shotsAt4_5 = 0;
      for (int i = logBefore; i < ObservedSpawnCount(); ++i)
        shotsAt4_5 += std::string(ObservedSpawn(i).name) == "BulletType35" ? 1 : 0;
    }
  }
  // The clock starts at -1: the first bomber once it passes 1.0 (2 s in), the
  // next at 2.0, none at 3.0 or later; the next cycle (clock back to 0 at 6 s)
  // sends one at once and then at 1.0 and 2.0.
  ASSERT_EQ(bomberFrames.size(), 5u);
  EXPECT_NEAR(bomberFrames[0], 121, 1);
  EXPECT_NEAR(bomberFrames[1], 181, 1);
  EXPECT_NEAR(bomberFrames[2], 361, 1);
  EXPECT_NEAR(bomberFrames[3], 421, 1);
  EXPECT_NEAR(bomberFrames[4], 481, 1);
  EXPECT_EQ(shotsAt4_5, 24);
}

// The pattern-67 fight against the shared 512 shot slots: its flame bursts
// try 24 shots a frame for a second, each living half a second. Every frame the
// player's crew also fires one shot; the test measures the highest live count
// and how many of the player's shots found no slot.
TEST_F(DrivePatterns, Pattern67FlameBurstsAgainstThePlayersShots) {
  EnnemyCar& car = MakeCar(107, 67, 0.5f, 0.2f);
  ResetProjectiles();
  TextureRecord* shots[kBulletTextureCount];
  for (TextureRecord*& t : shots) t = &DriverCarPicture();
  SetBulletTextures(shots, shots);
  int most = 0, playerShots = 0, playerRefused = 0;
  for (int f = 1; f <= 9 * 60; ++f) {
    Frame(car);
    const int before = CountLiveBullets();
    SpawnBulletType1(0.5f, 0.7f, 0.0f, -1.0f, 0.0f, 0, &PlayerCarObject, &PlayerCarObject.crew[1], false);
    ++playerShots;
    if (CountLiveBullets() == before) ++playerRefused;
    UpdateBullets(kFrame, GetRoadScroll());
    most = std::max(most, CountLiveBullets());
  }
  SetBulletTextures(nullptr, nullptr);
  RecordProperty("most_live_shots", most);
  RecordProperty("player_shots_refused", playerRefused);
  std::printf("pattern 67: at most %d live shots; %d of %d player shots found no slot\n", most, playerRefused,
              playerShots);
  EXPECT_LE(most, 512);
  EXPECT_GT(most, 24);  // the bursts really fill slots
}

TEST_F(DrivePatterns, Boss63HitToQuarterHealthGoesStraightToTheBlades) {
  EnnemyCar& car = MakeCar(100, 63, 0.5f, 0.2f);
  car.seat[2]->weapon = 0;
  car.seat[3]->weapon = 0;
  ResetObservedCarEffects();
  Frame(car);
  EXPECT_EQ(car.aiDriver.subState, 0);
  SetHealth(car, 0.24f);
  std::set<int> steps;
  bool swapped = false;
  float widest = 0.0f;
  for (int f = 0; f < 240; ++f) {
    Frame(car);
    steps.insert(car.aiDriver.subState);
    widest = std::max(widest, car.aiDriver.mountExtension[0]);
    if (f == 0) {
      EXPECT_EQ(car.aiDriver.subState, 45);
      EXPECT_EQ(car.aiDriver.flags[kDriverFlagWeaponSwap], 1);
      EXPECT_LT(car.aiDriver.weaponSwapBlend, 1.0f);
    }
    if (!swapped && car.seat[2]->weapon == 36) {
      swapped = true;
      EXPECT_NEAR(f * kFrame, 2.0f, 0.05f);  // the blend falls by 0.5 per second
      EXPECT_EQ(car.seat[3]->weapon, 36);
      EXPECT_EQ(car.aiDriver.flags[kDriverFlagWeaponSwap], 0);
    }
  }
  EXPECT_TRUE(swapped);
  for (int s : steps) EXPECT_GE(s, 45) << s;
  EXPECT_EQ(widest, 1.0f);  // the blades came out
}

TEST_F(DrivePatterns, Boss35TakesUpToFourSteeringStepsAFrame) {
  for (int model : {0, 35}) {
    for (int p = 44; p <= 47; ++p) {
      EnnemyCar& car = MakeCar(model, p, 0.5f, 0.1f);
      car.aiDriver.target[0] = 0.3f;
      car.aiDriver.target[1] = 0.9f;
      // A ring full of the long move: the mean is far from arrival.
      for (float(&r)[2] : car.aiDriver.moveRing) {
        r[0] = -0.2f;
        r[1] = 0.8f;
      }
      PlacePlayer(0.5f, 0.9f);
      Frame(car);
      const int expected = model == 35 ? 48 - p : 1;
      EXPECT_EQ(car.aiDriver.ringCursor, expected) << model << " " << p;
    }
  }
}

TEST_F(DrivePatterns, DirectMotionFollowsTheSpeedAndGain) {
  EnnemyCar& car = MakeCar(27, 62, 0.3f, 0.3f);
  PlacePlayer(0.5f, 0.5f);  // mirror point (0.5, 0.5)
  const float k = GetTuningByKind(27) * 16.0f * 0.01f * 0.5f;
  UpdateDriver(car.aiDriver, &car, 0.01f);
  EXPECT_NEAR(car.widget.x, 0.3f + k * 0.2f, 1e-5f);
  EXPECT_NEAR(car.widget.y, 0.3f + k * 0.2f, 1e-5f);
}

// A wreck below the screen in a slot: a reinforcement call sets a new car up
// there, model 9 when light and model 4 when heavy.
void WreckBelowTheScreen(int slot) {
  EnnemyCar& c = EnnemyCars[slot];
  c.hull.SetAllZones(0.0f);
  c.model = 0;
  c.widget.y = 1.5f;
}

TEST_F(DrivePatterns, Boss66CallsReinforcementsByHealth) {
  // The boss leads from slot 0; its reinforcements come in slots 1 and 2.
  EnnemyCar& car = MakeCar(103, 66, 0.5f, 0.5f, 1, 0);
  WreckBelowTheScreen(1);
  WreckBelowTheScreen(2);
  SetHealth(car, 0.7f);
  for (int f = 0; f < 60 * 7; ++f) Frame(car);
  EXPECT_EQ(car.aiDriver.subState, 12);
  EXPECT_EQ(EnnemyCars[1].model, 9);
  EXPECT_EQ(EnnemyCars[2].model, 9);
  WreckBelowTheScreen(1);
  WreckBelowTheScreen(2);
  SetHealth(car, 0.2f);  // the sweep is skipped: 0.25 calls again at strength 1
  for (int f = 0; f < 60 * 5; ++f) Frame(car);
  EXPECT_EQ(car.aiDriver.lastChoice, 3);
  EXPECT_GE(car.aiDriver.subState, 10);
  EXPECT_TRUE(EnnemyCars[1].model == 4 || EnnemyCars[2].model == 4);
}

// ---- Sandbox: every pattern, several seeds, 30 s ----

TEST_F(DrivePatterns, SandboxEveryPatternStaysSane) {
  long framesRun = 0;
  for (int p = 0; p < kDrivePatternCount; ++p) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      ResetGameState();
      HealPlayer();
      PlayerCarObject.widget.texture = &DriverCarPicture();
      const int model = (p >= 44 && p <= 46 && seed == 3) ? 35 : ModelFor(p);
      const bool boss = p >= 63 && p <= 66;
      // A boss leads from slot 0: its escorts and reinforcements fill the others.
      EnnemyCar& car = MakeCar(model, p, 0.5f, 0.3f, seed, boss ? 0 : 1);
      ASSERT_EQ(car.aiDriver.pattern, p);
      int lastPhase = 0;
      std::vector<int> phases;
      bool ok = true;
      Run(car, 30.0f, boss ? 25.0f : 0.0f, [&](int f, float) {
        ++framesRun;
        if (!ok) return;
        const float x = car.widget.x, y = car.widget.y;
        const bool finite = std::isfinite(x) && std::isfinite(y) && std::isfinite(car.aiDriver.target[0]) &&
                            std::isfinite(car.aiDriver.target[1]);
        const bool inBox = x > -0.5f && x < 1.5f && (p == 49 ? y > -0.5f : (y > -0.5f && y < 1.5f));
        const bool step = StepAllowed(p, car.aiDriver.subState);
        if (!finite || !inBox || !step) {
          ADD_FAILURE() << "pattern " << p << " seed " << seed << " frame " << f << " x " << x << " y " << y
                        << " step " << car.aiDriver.subState;
          ok = false;
        }
        if (boss) {
          const int phase = BossPhase(car.aiDriver);
          if (phase < lastPhase) {
            ADD_FAILURE() << "pattern " << p << " phase went back to " << phase;
            ok = false;
          }
          if (phase > lastPhase) phases.push_back(phase);
          lastPhase = std::max(lastPhase, phase);
        }
      });
      if (boss) {
        EXPECT_EQ(phases, (std::vector<int>{1, 2, 3})) << "pattern " << p << " seed " << seed;
      }
    }
  }
  EXPECT_EQ(framesRun, 68L * 3 * 1800);
}

// ---- Pictures: a traced path per group ----

TEST_F(DrivePatterns, TracedPathsPerGroupArePictured) {
  struct Group {
    const char* name;
    int first, last;
  } groups[] = {{"paths_0_3", 0, 3},          {"curves_4_10", 4, 10},      {"chase_11_19", 11, 19},
                {"mirror_20_27", 20, 27},     {"mirror_axis_28_31", 28, 31}, {"swapped_32_39", 32, 39},
                {"head_for_40_47", 40, 47},   {"scripted_48_55", 48, 55},  {"scripted_56_62", 56, 62},
                {"bosses_63_67", 63, 67}};
  constexpr int W = 480, H = 300;
  const std::filesystem::path dir = test_pictures::OutputFolder();
  for (const Group& g : groups) {
    std::vector<uint8_t> rgba(W * H * 4, 0);
    auto plot = [&](float x, float y, uint8_t r, uint8_t gg, uint8_t b) {
      // Screen units -0.1..1.1 across the picture.
      const int px = static_cast<int>((x + 0.1f) / 1.2f * W), py = static_cast<int>((y + 0.1f) / 1.2f * H);
      if (px < 0 || py < 0 || px >= W || py >= H) return;
      uint8_t* q = &rgba[(py * W + px) * 4];
      q[0] = r;
      q[1] = gg;
      q[2] = b;
      q[3] = 255;
    };
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        uint8_t* q = &rgba[(y * W + x) * 4];
        const float sx = (x + 0.5f) / W * 1.2f - 0.1f;
        const bool road = sx >= 0.175f && sx <= 0.825f;
        q[0] = q[1] = q[2] = road ? 40 : 15;
        q[3] = 255;
      }
    for (float lane : kLaneX)
      for (int y = 0; y < H; y += 4) plot(lane, (y + 0.5f) / H * 1.2f - 0.1f, 70, 70, 70);
    for (int f = 0; f < 20 * 60; ++f) {
      const float t = f * kFrame;
      plot(ScriptedPlayerX(t), ScriptedPlayerY(t), 255, 255, 255);
    }
    int painted = 0;
    for (int p = g.first; p <= g.last; ++p) {
      ResetGameState();
      HealPlayer();
      PlayerCarObject.widget.texture = &DriverCarPicture();
      EnnemyCar& car = MakeCar(ModelFor(p), p, 0.5f, 0.3f, 5);
      const int k = p - g.first;
      const uint8_t r = static_cast<uint8_t>(80 + (k * 97) % 176), gg = static_cast<uint8_t>(80 + (k * 53 + 90) % 176),
                    b = static_cast<uint8_t>(80 + (k * 151 + 30) % 176);
      Run(car, 20.0f, (p >= 63 && p <= 66) ? 18.0f : 0.0f, [&](int, float) {
        plot(car.widget.x, car.widget.y, r, gg, b);
        ++painted;
      });
    }
    EXPECT_GT(painted, 0);
    if (dir.empty()) continue;
    const std::filesystem::path path = dir / (std::string("drive_patterns_") + g.name + ".png");
    test_pictures::WritePng(path, rgba, W, H);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
}

}  // namespace

// The dispatch rows give every pattern its enter and update, and the patterns
// that share functions share them.
TEST(DrivePatternDispatch, EveryPatternHasAnEnterAndAnUpdate) {
  for (int p = 0; p < kDrivePatternCount; ++p) {
    EXPECT_NE(GetDrivePatternEnter(p), nullptr) << p;
    EXPECT_NE(GetDrivePatternUpdate(p), nullptr) << p;
  }
}

TEST(DrivePatternDispatch, PatternsShareTheFunctionsOfTheirGroup) {
  struct Case {
    int a, b;
    bool sameEnter, sameUpdate;
  };
  static constexpr Case kCases[] = {
      {0, 3, false, true},    // the paths: own enters, one update
      {4, 6, true, true},     // curves on both axes
      {6, 7, true, false},    // the curves' two updates
      {11, 31, true, false},  // chases and mirrors enter alike
      {32, 39, true, true},   // swapped axes
      {40, 47, true, true},   // heading for the player
      {51, 58, true, false},  // 58-60 enter as 51-53 and step twice
      {52, 59, true, false},
      {53, 60, true, false},
      {48, 49, false, false},
      {63, 64, true, false},  // the bosses' common enter
      {63, 65, false, false},
      {66, 67, false, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(GetDrivePatternEnter(c.a) == GetDrivePatternEnter(c.b), c.sameEnter) << c.a << " " << c.b;
    EXPECT_EQ(GetDrivePatternUpdate(c.a) == GetDrivePatternUpdate(c.b), c.sameUpdate) << c.a << " " << c.b;
  }
}

}  // namespace drive_patterns_test
