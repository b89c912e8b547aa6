// The crew weapons: which routine each WeaponId takes on each side, and what
// each routine asks the spawners for (which spawner, how many, where, with
// which spread, and how often the muzzle flashes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/trip_state.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/crew_weapons.h"
#include "cars/car_objects.h"
#include "tests/cars/crew_test_support.h"
#include "tests/support/recording_observer.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace crew_fire_test {
namespace {

using R = CrewFireRoutine;

// Each test gets a fresh fixture, but the car and its crew live in the global EnnemyCars table and
// outlast it, so whatever a test needs must be set in SetUp or in the test itself. The member
// stands at (0.4, 0.6) and the car at (0.5, 0.5), which lets a test tell from the start point
// alone whether a shot left the member or the car.
class CrewFire : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetObservedEffects();
    // The scroll is not zero, so screen and world y differ: a shot from the member starts near 0.6
    // - 2.0 = -1.4. A routine that forgot to take off the scroll would miss the position checks.
    CurrentTrip.roadScroll = 2.0f;
    car_ = &EnnemyCars[2];
    car_->model = 1;
    car_->bossPhase = 0;
    car_->sideFlag = 0;
    car_->side = 1;
    car_->widget.x = 0.5f;
    car_->widget.y = 0.5f;
    for (float& p : car_->pushB) p = 0.0f;
    m_ = &car_->crew[1];
    car_->seat[1] = m_;
    m_->Reset();
    m_->widget.x = 0.4f;
    m_->widget.y = 0.6f;
    m_->widget.texture = &sprite_.record;
    m_->SetHeading(0.0f);
    m_->shotCounter = 0;
  }
  void TearDown() override {
    // The texture points into sprite_, which dies with the fixture while the member lives on.
    // Without this the global member would keep a dangling pointer into the next test.
    m_->widget.texture = nullptr;
    car_->model = 0;
  }
  // The standard muzzle M(d) of the member.
  void Muzzle(float d, float* x, float* y) const {
    // The result is an offset from the member, not a position: callers add his widget position and
    // take off the road scroll. The angle d only turns the point on his edge from which the shot
    // leaves, not the direction in which it flies.
    m_->GetFrontEdgeOffset(x, y, m_->GetHeading() + d);
    *y += 0.03f;
  }
  SizedRecord sprite_{0.04f, 0.05f};
  EnnemyCar* car_ = nullptr;
  Passenger* m_ = nullptr;
};

struct PlayerRow {
  int model;
  int weapon;
  R routine;
  bool upgraded;
};

// Weapons 16..23 are the upgraded twins of 0..7: they give the routine of weapon - 16 with the
// upgraded flag set. The special routines for models 68 and 34 belong to the plain weapon only, so
// model 68 with weapon 1 takes kWeapon1Vehicle, but with 17 it takes the ordinary kWeapon1,
// upgraded.
TEST(CrewFireDispatch, PlayerTableByWeaponAndModel) {
  const PlayerRow rows[] = {
      {0, 0, R::kWeapon0, false},         {0, 1, R::kWeapon1, false},
      {0, 2, R::kWeapon2, false},         {0, 3, R::kWeapon3, false},
      {0, 4, R::kWeapon4, false},         {0, 5, R::kWeapon5, false},
      {0, 6, R::kWeapon6, false},         {0, 7, R::kWeapon7, false},
      {0, 16, R::kWeapon0, true},         {0, 17, R::kWeapon1, true},
      {0, 18, R::kWeapon2, true},         {0, 19, R::kWeapon3, true},
      {0, 20, R::kWeapon4, true},         {0, 21, R::kWeapon5, true},
      {0, 22, R::kWeapon6, true},         {0, 23, R::kWeapon7, true},
      {68, 1, R::kWeapon1Vehicle, false}, {68, 17, R::kWeapon1, true},
      {68, 4, R::kWeapon4Vehicle, false}, {68, 20, R::kWeapon4, true},
      {34, 5, R::kWeapon5Model34, false}, {34, 21, R::kWeapon5, true},
      {68, 5, R::kWeapon5, false},        {34, 1, R::kWeapon1, false},
      {0, 36, R::kWeapon36Heavy, false},  {69, 36, R::kWeapon36Spread, false},
      {0, 53, R::kWeapon53, false},       {0, 54, R::kWeapon54, false},
      {0, 55, R::kWeapon55, false},       {0, 56, R::kWeapon56, false},
      {0, 61, R::kWeapon61, false},       {0, 62, R::kWeapon62, false},
      {0, 63, R::kWeapon63, false},       {0, 64, R::kWeapon64, false},
      {0, 66, R::kWeapon66, false},       {102, 66, R::kWeapon66, false},
  };
  for (const PlayerRow& r : rows) {
    const CrewFireChoice c = SelectPlayerFireRoutine(r.model, r.weapon);
    EXPECT_EQ(c.routine, r.routine) << "model " << r.model << " weapon " << r.weapon;
    EXPECT_EQ(c.upgraded, r.upgraded) << "model " << r.model << " weapon " << r.weapon;
  }
  // Everything else fires nothing: melee, thrown, tools, 57..60, 65, none, bad ids.
  for (int w : {-1, 8, 15, 24, 31, 32, 35, 37, 47, 52, 57, 58, 59, 60, 65, 67, 68, 69, 1000})
    EXPECT_EQ(SelectPlayerFireRoutine(0, w).routine, R::kNone) << w;
}

// An enemy's routine hangs on two more inputs than the player's: the phase, which counts for the
// boss models, and the aim pattern, which can swap the routine of a weapon.
struct EnemyRow {
  int model;
  int phase;
  int weapon;
  int aim;
  R routine;
};

// The aims that swap a routine differ by weapon: 79 turns weapon 1 into its vehicle form but
// leaves weapon 4 alone, and 80 does the reverse. For boss models the phase wins over weapon and
// aim: model 84 with weapon 7 in phase 1 takes kBossPhase1, and model 83 in phase 6 fires nothing
// although weapon 2 with aim 83 has a routine. Model 85 is no such boss and keeps kWeapon0.
TEST(CrewFireDispatch, EnemyTableByWeaponAimPatternModelAndPhase) {
  const EnemyRow rows[] = {
      {1, 0, 0, 0, R::kWeapon0},           {1, 0, 1, 0, R::kWeapon1},
      {1, 0, 1, 79, R::kWeapon1Vehicle},   {1, 0, 1, 84, R::kWeapon1Vehicle},
      {1, 0, 1, 86, R::kWeapon1Vehicle},   {1, 0, 1, 80, R::kWeapon1},
      {1, 0, 2, 0, R::kWeapon2},           {1, 0, 2, 83, R::kWeapon2Model83},
      {1, 0, 3, 0, R::kWeapon3},           {1, 0, 4, 0, R::kWeapon4},
      {1, 0, 4, 80, R::kWeapon4Vehicle},   {1, 0, 4, 84, R::kWeapon4Vehicle},
      {1, 0, 4, 87, R::kWeapon4Vehicle},   {1, 0, 4, 90, R::kWeapon4Vehicle},
      {1, 0, 4, 93, R::kWeapon4Vehicle},   {1, 0, 4, 79, R::kWeapon4},
      {1, 0, 5, 0, R::kWeapon5},           {34, 0, 5, 0, R::kWeapon5Model34},
      {1, 0, 6, 0, R::kWeapon6},           {1, 0, 7, 0, R::kWeapon7},
      {1, 0, 36, 0, R::kWeapon36},         {1, 0, 36, 78, R::kWeapon36Heavy},
      {1, 0, 36, 85, R::kWeapon36Heavy},   {1, 0, 36, 90, R::kWeapon36Heavy},
      {1, 0, 36, 93, R::kWeapon36Heavy},   {69, 0, 36, 0, R::kWeapon36},
      {1, 0, 53, 0, R::kWeapon53},         {1, 0, 56, 0, R::kWeapon56},
      {1, 0, 61, 0, R::kWeapon61},         {1, 0, 64, 0, R::kWeapon64},
      {1, 0, 66, 0, R::kWeapon66},         {102, 0, 66, 0, R::kWeapon66Model102},
      {80, 0, 0, 0, R::kBossPhase0},       {84, 1, 7, 0, R::kBossPhase1},
      {92, 2, 0, 0, R::kBossPhase2},       {109, 3, 0, 0, R::kBossPhase3},
      {81, 4, 0, 0, R::kBossPhase4},       {109, 5, 0, 0, R::kNone},
      {109, -1, 0, 0, R::kNone},           {83, 6, 2, 83, R::kNone},
      {85, 0, 0, 0, R::kWeapon0},
  };
  for (const EnemyRow& r : rows)
    EXPECT_EQ(SelectEnemyFireRoutine(r.model, r.phase, r.weapon, r.aim).routine, r.routine)
        << "model " << r.model << " phase " << r.phase << " weapon " << r.weapon << " aim " << r.aim;
  // The upgraded twins 16..23 have no enemy entry; nor have melee, 65 and bad ids.
  for (int w = 16; w <= 23; ++w) EXPECT_EQ(SelectEnemyFireRoutine(1, 0, w, 0).routine, R::kNone) << w;
  for (int w : {-5, 8, 24, 57, 58, 65, 67, 68, 69}) EXPECT_EQ(SelectEnemyFireRoutine(1, 0, w, 0).routine, R::kNone) << w;
}

// What one routine asks for: the projectile spawner, the pellet range per call,
// the flash spawner and on which shots it flashes.
struct FireRow {
  bool player;
  int model;
  int weapon;
  const char* projectile;
  // Equal bounds mean a fixed count; different ones mean the routine draws the count anew on each
  // call.
  int minShots, maxShots;  // per call
  const char* flash;       // "" for none
  int flashEvery;          // flash on every n-th call (0: none)
};

// Every row makes twelve calls in a row on one member, so the flash cadence can be followed
// through his shot counter. The calls are made through the public dispatchers, so a wrong choice
// of routine fails here as well as a wrong spawn.
TEST_F(CrewFire, EachWeaponSpawnsItsProjectileAndFlashCadence) {
  const FireRow rows[] = {
      {true, 1, 0, "BulletType1", 1, 1, "MuzzleFlash6", 1},
      {true, 1, 1, "BulletType2", 1, 1, "MuzzleFlash11", 4},
      {true, 1, 2, "BulletType3", 8, 15, "MuzzleFlash7", 1},
      {true, 1, 18, "BulletType3", 16, 30, "MuzzleFlash7", 1},
      {true, 1, 3, "BulletType4", 1, 1, "MuzzleFlash12", 1},
      {true, 1, 4, "BulletType13", 1, 1, "", 0},
      {true, 1, 5, "BulletType8", 1, 1, "MuzzleFlash7", 1},
      {true, 34, 5, "BulletType25", 1, 1, "", 0},
      {true, 1, 6, "BulletType9", 1, 1, "MuzzleFlash12", 1},
      {true, 1, 7, "BulletType7", 1, 1, "MuzzleFlash6", 2},
      {true, 1, 23, "BulletType7", 1, 1, "MuzzleFlash6", 2},
      {true, 68, 4, "BulletType13", 8, 8, "", 0},
      {true, 1, 36, "BulletType0", 1, 1, "MuzzleFlash3", 1},
      {true, 69, 36, "BulletType0Silent", 4, 4, "MuzzleFlash3", 1},
      {true, 1, 53, "BulletType34", 1, 1, "", 0},
      {true, 1, 54, "BulletType16", 1, 1, "", 0},
      {true, 1, 55, "BulletType35", 1, 1, "", 0},
      {true, 1, 56, "BulletType41", 1, 1, "", 0},
      {true, 1, 61, "BulletType21", 225, 225, "", 0},
      {true, 1, 62, "BulletType2Quiet", 2, 2, "", 0},
      {true, 1, 63, "BulletType8", 1, 1, "MuzzleFlash9", 1},
      {true, 1, 64, "BulletType0", 1, 1, "MuzzleFlash3", 1},
      {true, 17, 64, "BulletType22", 1, 1, "MuzzleFlash3", 1},
      {false, 1, 0, "BulletType1", 1, 1, "MuzzleFlash6", 1},
      {false, 1, 36, "BulletType0", 1, 1, "MuzzleFlash3", 1},
      {false, 80, 0, "BulletType22", 1, 1, "MuzzleFlash3", 1},
  };
  for (const FireRow& r : rows) {
    SCOPED_TRACE(std::string(r.player ? "player" : "enemy") + " model " + std::to_string(r.model) + " weapon " +
                 std::to_string(r.weapon));
    car_->model = r.model;
    // The enemy entry point takes no weapon id and has to find it on the member, while the
    // player's is handed the id as an argument. Setting both lets one loop serve the two sides.
    m_->weapon = r.weapon;
    // The cadence is counted from this counter, so it must start at zero for each row. Weapon 1
    // then flashes on calls 4, 8 and 12; a value left over from the row before would shift those
    // calls.
    m_->shotCounter = 0;
    int flashes = 0;
    for (int call = 1; call <= 12; ++call) {
      // The recorder is emptied before each call, so the counts below are per call. The member's
      // shot counter is not touched here and carries the cadence on.
      ResetObservedEffects();
      if (r.player)
        car_->FirePlayerCrewWeapon(m_, 1.0f / 60.0f, r.weapon);
      else
        car_->FireEnemyCrewWeapon(m_, 1.0f / 60.0f, 0);
      const int n = CountCalls(r.projectile);
      EXPECT_GE(n, r.minShots) << "call " << call;
      EXPECT_LE(n, r.maxShots) << "call " << call;
      for (const SpawnCall& s : Shots()) {
        EXPECT_EQ(s.owner, car_);
        EXPECT_EQ(s.shooter, m_);
        EXPECT_EQ(s.side, car_->side);
      }
      int f = static_cast<int>(Flashes().size());
      // Weapon 62 flashes at random, so its row can hold no cadence; two barrels fire per call,
      // which caps the flashes at two. They are then set to zero to keep chance out of the total.
      if (r.weapon == 62) {
        // Each barrel flashes with chance 1/2.
        EXPECT_LE(f, 2);
        f = 0;
      } else if (r.flashEvery == 0) {
        EXPECT_EQ(f, 0) << "call " << call;
      } else {
        EXPECT_EQ(f, call % r.flashEvery == 0 ? 1 : 0) << "call " << call;
        if (f == 1) {
          EXPECT_STREQ(Flashes()[0].name, r.flash);
        }
      }
      flashes += f;
    }
    // Twelve is a multiple of every cadence in the table (1, 2 and 4), so the division is exact:
    // 12, 6 or 3 flashes.
    if (r.flashEvery > 0) {
      EXPECT_EQ(flashes, 12 / r.flashEvery);
    }
  }
}

// The upgraded weapon doubles the plain draw of 8..15, which is why only even counts from 16 to 30
// may appear. Comparing whole sets checks both that no other count turns up and that each expected
// one does, and 400 calls leave practically no chance of missing one of eight evenly drawn values.
TEST_F(CrewFire, Weapon2PelletCountsCoverTheirRangesAndOnlyTheFirstPelletFlashes) {
  for (const bool upgraded : {false, true}) {
    std::set<int> counts;
    for (int i = 0; i < 400; ++i) {
      ResetObservedEffects();
      car_->FireWeapon2(m_, 0.016f, upgraded);
      counts.insert(CountCalls("BulletType3"));
      ASSERT_EQ(Flashes().size(), 1u);
      // The flash comes right after the first pellet.
      EXPECT_STREQ(SpawnCalls()[1].name, "MuzzleFlash7");
    }
    if (upgraded)
      EXPECT_EQ(counts, (std::set<int>{16, 18, 20, 22, 24, 26, 28, 30}));
    else
      EXPECT_EQ(counts, (std::set<int>{8, 9, 10, 11, 12, 13, 14, 15}));
  }
}

// The spread of a routine read back from the shots' velocity (heading 0: the
// direction is (sin s, -cos s) and the velocity is that less 1 in y).
struct SpreadRow {
  int weapon;
  bool upgraded;
  // The largest turn to either side of the heading, in radians; zero means that the shot flies
  // exactly along it.
  float halfWidth;
};

TEST_F(CrewFire, SpreadOfEachWeaponStaysWithinItsWidthAndUsesIt) {
  const SpreadRow rows[] = {
      {0, false, kPi / 32.0f}, {1, false, kPi / 16.0f}, {3, false, 0.0f},      {5, false, kPi / 32.0f},
      {6, false, 0.0f},        {7, false, kPi / 8.0f},  {7, true, kPi / 16.0f}, {36, false, 0.0f},
  };
  for (const SpreadRow& r : rows) {
    SCOPED_TRACE("weapon " + std::to_string(r.weapon) + (r.upgraded ? " upgraded" : ""));
    float widest = 0.0f;
    for (int i = 0; i < 300; ++i) {
      ResetObservedEffects();
      // The upgraded twin is reached by adding 16, so weapon 7 upgraded goes in as 23.
      car_->FirePlayerCrewWeapon(m_, 0.016f, r.weapon + (r.upgraded ? 16 : 0));
      const std::vector<SpawnCall> shots = Shots();
      ASSERT_EQ(shots.size(), 1u);
      // At heading 0 vx is the sine of the spread angle, and the widths here stay far below a
      // quarter turn, so asin gives the angle back without ambiguity. The clamp keeps a rounding
      // error just past 1 from turning into NaN.
      const float s = std::asin(std::clamp(shots[0].vx, -1.0f, 1.0f));
      EXPECT_NEAR(shots[0].vy, -std::cos(s) - 1.0f, 1e-5f);
      widest = std::max(widest, std::fabs(s));
    }
    EXPECT_LE(widest, r.halfWidth + 1e-5f);
    // The upper bound alone would also pass for a routine with no spread at all. Asking that the
    // widest of 300 shots reach nine tenths of the width shows that the whole range is used; for a
    // width of zero this holds trivially.
    EXPECT_GE(widest, r.halfWidth * 0.9f);
  }
}

// Weapon 3 has no spread, so the shot's angle must equal the heading of 0.7 exactly, although the
// muzzle point is taken a further kPi / 8 round. The shot is placed in the world, but the flash is
// owned by the member and placed relative to him: 1.8 times the edge offset, without the extra
// 0.03.
TEST_F(CrewFire, ShotsStartAtTheStandardMuzzleInWorldCoordinates) {
  m_->SetHeading(0.7f);
  car_->FirePlayerCrewWeapon(m_, 0.016f, 3);
  float mx, my;
  Muzzle(kPi / 8.0f, &mx, &my);
  const std::vector<SpawnCall> shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0].x, 0.4f + mx, 1e-6f);
  EXPECT_NEAR(shots[0].y, 0.6f - 2.0f + my, 1e-6f);
  EXPECT_FLOAT_EQ(shots[0].angle, 0.7f);
  const std::vector<SpawnCall> flashes = Flashes();
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0].owner, m_);
  EXPECT_NEAR(flashes[0].x, 1.8f * mx, 1e-6f);
  EXPECT_NEAR(flashes[0].y, 1.8f * (my - 0.03f), 1e-6f);
}

TEST_F(CrewFire, Weapon5RecoilsOnlyWhenNotUpgraded) {
  // The upgraded call has to come first: pushB is still zero from SetUp, so a zero afterwards
  // proves that it left the car alone. In the other order the 0.05 of the plain shot would still
  // be there.
  car_->FireWeapon5(m_, 0.016f, true);
  EXPECT_EQ(car_->pushB[0], 0.0f);
  car_->FireWeapon5(m_, 0.016f, false);
  EXPECT_FLOAT_EQ(car_->pushB[0], 0.05f);
  // Nothing was reset between the two calls, so the last shot is the plain one. The recoil is -8
  // times its direction, and adding 1 to vy undoes the 1 taken off it: a shot straight up has
  // velocity (0, -2) and pushes the car by (0, 8).
  const SpawnCall shot = Shots().back();
  EXPECT_FLOAT_EQ(car_->pushB[1], -8.0f * shot.vx);
  EXPECT_FLOAT_EQ(car_->pushB[2], -8.0f * (shot.vy + 1.0f));
}

TEST_F(CrewFire, Weapon62NeverFiresTheSameBarrelTwiceInOneCall) {
  std::set<std::pair<int, int>> pairs;
  m_->SetHeading(0.3f);
  for (int i = 0; i < 500; ++i) {
    ResetObservedEffects();
    car_->FireWeapon62(m_, 0.016f);
    const std::vector<SpawnCall> shots = Shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FALSE(std::fabs(shots[0].x - shots[1].x) < 1e-7f && std::fabs(shots[0].y - shots[1].y) < 1e-7f)
        << "call " << i;
    // The key holds only the x of each shot, in steps of 1e-5, so the count of 4 * 3 = 12 pairs
    // relies on the four barrels having different x at this heading.
    pairs.insert({static_cast<int>(shots[0].x * 1e5f), static_cast<int>(shots[1].x * 1e5f)});
  }
  // Every ordered pair of distinct barrels shows up: 12 of them.
  EXPECT_EQ(pairs.size(), 12u);
}

TEST_F(CrewFire, Weapon63AlternatesBarrelThreeAndBarrelZero) {
  // The routine flips the toggle before it picks the barrel, so starting at 1 makes barrel 3 fire
  // first.
  m_->stateByte2 = 1;
  car_->FireWeapon63(m_, 0.016f);  // toggle becomes 0: barrel 3 (g = 0.375)
  EXPECT_EQ(m_->stateByte2, 0);
  float fx, fy;
  AngleToVector(&fx, &fy, 0.375f);
  EXPECT_NEAR(Shots()[0].x, 0.4f + 0.055f * fx, 1e-6f);
  ResetObservedEffects();
  car_->FireWeapon63(m_, 0.016f);  // toggle becomes 1: barrel 0 (g = -0.375)
  EXPECT_EQ(m_->stateByte2, 1);
  AngleToVector(&fx, &fy, -0.375f);
  EXPECT_NEAR(Shots()[0].x, 0.4f + 0.055f * fx, 1e-6f);
  // With model 1 the flash follows the car; the entry point table below has model 32, where the
  // same routine puts it on the member.
  EXPECT_EQ(Flashes()[0].owner, car_);
}

TEST_F(CrewFire, Model109GunnersFireNothingInPhaseFive) {
  car_->model = 109;
  car_->bossPhase = 5;
  m_->weapon = 0;
  car_->FireEnemyCrewWeapon(m_, 0.016f, 0);
  EXPECT_EQ(ObservedSpawnCount(), 0);
  // The same car and member fire in phase 1, which shows that the silence above came from the
  // phase and not from the setup.
  car_->bossPhase = 1;
  car_->FireEnemyCrewWeapon(m_, 0.016f, 0);
  EXPECT_EQ(CountCalls("BulletType13"), 3);
}

TEST_F(CrewFire, EnemyMembersWithUpgradedTwinsFireNothing) {
  for (int w = 16; w <= 23; ++w) {
    m_->weapon = w;
    car_->FireEnemyCrewWeapon(m_, 0.016f, 0);
  }
  EXPECT_EQ(ObservedSpawnCount(), 0);
}

TEST_F(CrewFire, Model83FiresChargedSpotsAndKeepsTheOthersInOrder) {
  HitSpot* spots = HitSpotList::GetItems();
  // A charge of 1.0 fires and one of 0.9 does not, so spots 1 and 3 go off. The other three close
  // up to the front of the list in their old order: 0.2, 0.9, 0.0.
  const float charges[5] = {0.2f, 1.0f, 0.9f, 3.0f, 0.0f};
  for (int i = 0; i < 5; ++i) spots[i] = HitSpot{0.01f * static_cast<float>(i), -0.02f, 2.0f, charges[i]};
  HitSpotList::SetCount(5);
  car_->FireWeapon2Model83(m_, 0.016f);
  const std::vector<SpawnCall> shots = Shots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_STREQ(shots[0].name, "BulletType24");
  EXPECT_NEAR(shots[0].x, 0.5f + 0.01f, 1e-6f);
  EXPECT_NEAR(shots[0].y, 0.5f - 2.0f - 0.02f, 1e-6f);
  EXPECT_NEAR(shots[0].vx, 0.02f, 1e-6f);
  EXPECT_NEAR(shots[0].vy, -0.04f - 1.0f, 1e-6f);
  ASSERT_EQ(HitSpotList::Count(), 3);
  EXPECT_EQ(spots[0].spare, 0.2f);
  EXPECT_EQ(spots[1].spare, 0.9f);
  EXPECT_EQ(spots[2].spare, 0.0f);
  // Nothing charged: nothing fired, the list kept.
  ResetObservedEffects();
  car_->FireWeapon2Model83(m_, 0.016f);
  EXPECT_EQ(Shots().size(), 0u);
  EXPECT_EQ(HitSpotList::Count(), 3);
  // The left button scatters the shots.
  spots[0].spare = 1.0f;
  // The button state is global, so it is released right after the call and before the ASSERT,
  // which could leave the test early and pass a held button on to later tests. The spot that fires
  // lies at x offset 0, so any sideways speed comes from the scatter.
  SetMouseButtonState(0, true);
  car_->FireWeapon2Model83(m_, 0.016f);
  SetMouseButtonState(0, false);
  ASSERT_EQ(Shots().size(), 1u);
  EXPECT_LE(std::fabs(Shots()[0].vx), 0.125f);
  EXPECT_EQ(HitSpotList::Count(), 2);
}

// Whatever count is set, the one read back lies in 0..kCapacity, so a loop over the spots cannot
// run past the array or take a negative length.
TEST_F(CrewFire, Model83ReadsAtMostTheListsCapacityFromACorruptCount) {
  HitSpotList::SetCount(100000);
  EXPECT_EQ(HitSpotList::Count(), HitSpotList::kCapacity);
  HitSpotList::SetCount(-1);
  EXPECT_EQ(HitSpotList::Count(), 0);
  HitSpotList::SetCount(-7);
  EXPECT_EQ(HitSpotList::Count(), 0);
  car_->FireWeapon2Model83(m_, 0.016f);
  EXPECT_EQ(Shots().size(), 0u);
}

TEST_F(CrewFire, Weapon61BeamAdvancesItsSharedFrameWithThePhase) {
  EXPECT_EQ(GetBeamFrame(), 0);
  car_->FireWeapon61(m_, 0.05f);  // phase 0.8
  EXPECT_EQ(GetBeamFrame(), 0);
  car_->FireWeapon61(m_, 0.05f);  // 1.6: one step
  EXPECT_EQ(GetBeamFrame(), 1);
  // The phase gains 16 per second, so 0.2 s adds 3.2 to the 0.6 left over. The three whole steps
  // take the frame from 1 to 4, which wraps to 0. The number of segments does not depend on the
  // time step: each call spawns 225.
  car_->FireWeapon61(m_, 0.2f);  // 0.6 + 3.2 = 3.8: three steps
  EXPECT_EQ(GetBeamFrame(), 0);
  EXPECT_EQ(SpawnCalls().back().flagA, 0);
  EXPECT_EQ(CountCalls("BulletType21"), 3 * 225);
}

// The 96 segments lose 1/96 of their value from one to the next, from 1 down to 1/96. They have no
// velocity at all, unlike bullets, whose vy has 1 taken off.
TEST_F(CrewFire, BeamSegmentsFadeAlongTheBeam) {
  car_->FireBeam(m_, 0.2f);
  const std::vector<SpawnCall> shots = Shots();
  ASSERT_EQ(shots.size(), 96u);
  EXPECT_FLOAT_EQ(shots[0].value, 1.0f);
  EXPECT_NEAR(shots[95].value, 1.0f / 96.0f, 1e-6f);
  EXPECT_EQ(shots[10].vx, 0.0f);
  EXPECT_EQ(shots[10].vy, 0.0f);
  // Heading 0: the beam runs up the screen.
  EXPECT_LT(shots[95].y, shots[0].y);
}

TEST_F(CrewFire, Weapon66FiresSidewaysByTheSideFlag) {
  for (const bool flagged : {false, true}) {
    car_->sideFlag = flagged ? 1 : 0;
    int total = 0;
    for (int i = 0; i < 50; ++i) {
      ResetObservedEffects();
      car_->FireWeapon66(m_, 0.016f);
      for (const SpawnCall& s : Shots()) {
        EXPECT_STREQ(s.name, "BulletType10");
        EXPECT_FLOAT_EQ(s.angle, flagged ? -kPi / 2.0f : kPi / 2.0f);
        EXPECT_LT(flagged ? s.vx : -s.vx, 0.0f);
        ++total;
      }
      EXPECT_LE(Shots().size(), 4u);
    }
    // Over 50 calls these bounds mean an average between 1.2 and 2.8 shots out of at most four, so
    // the routine may neither stay silent nor fire everything each time.
    EXPECT_GT(total, 60);
    EXPECT_LT(total, 140);
  }
}

// Ten seconds of frames cover several reloads even at the longest wait. Only mount 1 can give the
// x checked below, so a shot from the dead mount 2 would fail the test.
TEST_F(CrewFire, MountVolleysFireFromLiveTimedMountsOnly) {
  car_->hull.SetMaximum(100.0f);
  for (int j = 0; j < 8; ++j) {
    car_->mounts.mountType[j] = 0;
    car_->mounts.mountHealth[j] = 0.0f;
    car_->mounts.mountTimer[j] = 0.0f;
  }
  car_->mounts.mountType[1] = 5;  // live, odd: shots drift right
  car_->mounts.mountHealth[1] = 100.0f;
  car_->mounts.mountType[2] = 6;  // dead: never fires
  car_->mounts.mountHealth[2] = 0.0f;
  int shots = 0;
  for (int frame = 0; frame < 600; ++frame) {
    ResetObservedEffects();
    car_->FireMountVolleys(1.0f / 60.0f);
    for (const SpawnCall& s : Shots()) {
      EXPECT_STREQ(s.name, "BulletType35");
      EXPECT_FLOAT_EQ(s.vx, 0.5f * 1.0f * 0.5f);
      EXPECT_FLOAT_EQ(s.vy, -1.0f);
      EXPECT_NEAR(s.x, 0.5f + 0.04f, 1e-6f);
      EXPECT_NEAR(s.y, 0.5f - 2.0f - 0.15f + 0.025f, 1e-6f);
      ++shots;
    }
  }
  // A volley lasts one threshold (1 s) after each reload of 1.5..2.5 s.
  EXPECT_GT(shots, 60);
  EXPECT_LT(shots, 600);
  // SetUp and TearDown do not touch the mounts, so the live one is emptied here before the shared
  // car goes on to the next test.
  car_->mounts.mountType[1] = 0;
}

// For this mount the timer is a store of hull loss, counted downwards, and not a clock. With a
// hull of 100 a tenth is 10: -9.9 does nothing, while -10.5 sets off a burst and gives 10 back,
// leaving -0.5 towards the next one. Each pellet starts somewhere inside the zone's world
// rectangle and brings one Blast.
TEST_F(CrewFire, RetaliationBurstAnswersEachTenthOfTheHull) {
  car_->hull.SetMaximum(100.0f);
  for (int j = 0; j < 8; ++j) car_->mounts.mountType[j] = 0;
  car_->mounts.mountType[0] = 7;
  car_->mounts.mountHealth[0] = 50.0f;
  car_->hull.zoneRect[0] = Rect{0.4f, -1.6f, 0.5f, -1.4f};
  car_->mounts.mountTimer[0] = -9.9f;
  car_->FireMountVolleys(0.016f);
  EXPECT_EQ(ObservedSpawnCount(), 0);
  car_->mounts.mountTimer[0] = -10.5f;
  car_->FireMountVolleys(0.016f);
  EXPECT_NEAR(car_->mounts.mountTimer[0], -0.5f, 1e-5f);
  const int n = CountCalls("BulletType3");
  EXPECT_GE(n, 32);
  EXPECT_LE(n, 96);
  EXPECT_EQ(CountCalls("Blast"), n);
  for (const SpawnCall& s : Shots()) {
    EXPECT_GE(s.x, 0.4f);
    EXPECT_LE(s.x, 0.5f);
    EXPECT_GE(s.y, -1.6f);
    EXPECT_LE(s.y, -1.4f);
  }
  car_->mounts.mountType[0] = 0;
}

// The entry points outside the dispatch tables: the player's built-in guns, the
// looped weapon 4 of melee weapon 30, the enemy drivers' weapons and the boss
// phases; who the flash follows, and how many shots.
struct EntryRow {
  const char* label;
  int model;
  // The lambdas capture nothing and so convert to a plain function pointer. Each calls its routine
  // directly, past the dispatch tables, so neither the member's weapon nor the car's phase is set
  // for these rows.
  void (*fire)(CarTemplate* car, Passenger* m);
  const char* projectile;
  int shots;
  const char* flash;  // "" for none
  bool flashOnCar;
};

TEST_F(CrewFire, OtherEntryPointsSpawnTheirProjectilesAndFlashes) {
  const EntryRow rows[] = {
      {"1Side", 1, [](CarTemplate* c, Passenger* m) { c->FireWeapon1Side(m, 0.016f, true, true); }, "BulletType8", 1,
       "MuzzleFlash7", false},
      {"ModelCannon", 60, [](CarTemplate* c, Passenger* m) { c->FireModelCannon(m, 0.016f); }, "BulletType30", 1,
       "MuzzleFlash4", true},
      {"4Looped", 1, [](CarTemplate* c, Passenger* m) { c->FireWeapon4Looped(m, 0.016f, false); },
       "BulletType13Looped", 1, "", false},
      {"DriverA", 64, [](CarTemplate* c, Passenger* m) { c->FireDriverWeaponA(m, 0.016f); }, "BulletType32", 1,
       "MuzzleFlash2", false},
      {"DriverB", 64, [](CarTemplate* c, Passenger* m) { c->FireDriverWeaponB(m, 0.016f); }, "BulletType31", 1,
       "MuzzleFlash2", false},
      {"Boss0", 80, [](CarTemplate* c, Passenger* m) { c->FireBossPhase0(m, 0.016f); }, "BulletType22", 1,
       "MuzzleFlash3", true},
      {"Boss2", 80, [](CarTemplate* c, Passenger* m) { c->FireBossPhase2(m, 0.016f); }, "BulletType2Quiet", 2, "",
       true},
      {"Boss3", 80, [](CarTemplate* c, Passenger* m) { c->FireBossPhase3(m, 0.016f); }, "BulletType8", 1,
       "MuzzleFlash9", true},
      {"Boss4", 80, [](CarTemplate* c, Passenger* m) { c->FireBossPhase4(m, 0.016f); }, "BulletType22", 1,
       "MuzzleFlash3", true},
      {"36Heavy103", 103, [](CarTemplate* c, Passenger* m) { c->FireWeapon36Heavy(m, 0.016f); }, "BulletType0", 1,
       "MuzzleFlash2", false},
      {"36Heavy100", 100, [](CarTemplate* c, Passenger* m) { c->FireWeapon36Heavy(m, 0.016f); }, "BulletType0", 1,
       "MuzzleFlash2", false},
      {"63Model32", 32, [](CarTemplate* c, Passenger* m) { c->FireWeapon63(m, 0.016f); }, "BulletType8", 1,
       "MuzzleFlash9", false},
      {"64Model32", 32, [](CarTemplate* c, Passenger* m) { c->FireWeapon64(m, 0.016f); }, "BulletType0", 1,
       "MuzzleFlash3", false},
  };
  for (const EntryRow& r : rows) {
    SCOPED_TRACE(r.label);
    ResetObservedEffects();
    car_->model = r.model;
    r.fire(car_, m_);
    EXPECT_EQ(CountCalls(r.projectile), r.shots);
    // Together with the count by name, this shows that no other kind of projectile was fired as
    // well.
    EXPECT_EQ(static_cast<int>(Shots().size()), r.shots);
    const std::vector<SpawnCall> flashes = Flashes();
    if (std::string(r.flash).empty()) {
      for (const SpawnCall& f : flashes) EXPECT_EQ(f.owner, car_);  // boss 2: per barrel, on the car
    } else {
      ASSERT_EQ(flashes.size(), 1u);
      EXPECT_STREQ(flashes[0].name, r.flash);
      // The car and the member have unrelated pointer types, so one arm is cast to const void* to
      // give the conditional a common type.
      EXPECT_EQ(flashes[0].owner, r.flashOnCar ? static_cast<const void*>(car_) : m_);
    }
  }
}

// The member stands at x 0.4, so a shot at 0.5 can only have been placed from the car. In y it
// starts 0.112 ahead of the car's centre and 0.025 back, at -1.587.
TEST_F(CrewFire, BossPhasesFireFromTheCarsCentre) {
  car_->model = 80;
  car_->FireBossPhase4(m_, 0.016f);  // heading 0: straight up from the car
  const SpawnCall shot = Shots()[0];
  EXPECT_NEAR(shot.x, 0.5f, 1e-6f);
  EXPECT_NEAR(shot.y, 0.5f - 2.0f - 0.112f + 0.025f, 1e-6f);
}

// The speed factor climbs by a quarter per shot, so vy runs from -3 for the first to -6.5 for the
// eighth, and the volley draws apart as it flies.
TEST_F(CrewFire, Weapon4VehicleSpeedsItsEightShotsUp) {
  car_->FireWeapon4Vehicle(m_, 0.016f);
  const std::vector<SpawnCall> shots = Shots();
  ASSERT_EQ(shots.size(), 8u);
  // Heading 0: v.y is near -1, and shot i leaves with 2 (1 + 0.25 i) v.y - 1.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(shots[i].vy, -2.0f * (1.0f + 0.25f * i) - 1.0f, 0.05f) << i;
}

}  // namespace
}  // namespace crew_fire_test
