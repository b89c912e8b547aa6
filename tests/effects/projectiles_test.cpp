// The projectile pool: spawning in slot order, the spawner table, motion,
// the damage table, hits, bounces, reflections and the one-frame types.
#include <cmath>

#include "effects/effects.h"
#include "trip/trip_state.h"
#include "road_objects/road_objects.h"
#include "road/projectile_flight.h"
#include "tests/support/projectile_fixture.h"
#include "effects/projectiles.h"
#include "actors/passenger.h"
#include "driving/driving_screen.h"
#include "road_objects/world_lists.h"
#include "tests/support/recording_observer.h"
#include "tuning/tuning.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace projectiles_test {
namespace {

using Fight = ProjectileFight;

// The loop must place kBulletPoolSize shots, and the count after it ties that constant to 512
// slots. The next Fire then has to answer null. Callers therefore have to expect a null shot when
// the pool is full.
TEST_F(Fight, SpawnTakesTheFirstFreeSlotAndAFullPoolSpawnsNothing) {
  for (int i = 0; i < kBulletPoolSize; ++i) ASSERT_NE(Fire(1, 0.5f, -0.05f, 0, 0, nullptr), nullptr);
  EXPECT_EQ(CountLiveBullets(), 512);
  EXPECT_EQ(Fire(1, 0.5f, 0.5f, 0, 0, nullptr), nullptr);
  // A full pool: the spawner neither spawns nor plays its sound.
  SpawnBulletType0(0.5f, 0.5f, 0, 1, 0, 1, &Enemy(), nullptr);
  // 118 is the id the spawner table expects from a type 0 shot that finds a slot, so a count of
  // zero shows that the sound depends on the spawn succeeding.
  EXPECT_EQ(ObservedEventCount("ProjectileSound", 118), 0);
  // A flame spawned into a full pool leaves the burst sounds and latch alone.
  Passenger& gunner = Enemy().crew[1];
  SpawnBulletType13(0.5f, 0.5f, 0, 1, 0, 1, &Enemy(), &gunner, 0);
  // stateBytes[5] is the burst latch on the shooter. If a failed spawn set it, the first flame
  // that did find a slot would count as a later shot of the burst and its start sound, 106, would
  // be lost.
  EXPECT_EQ(gunner.stateBytes[5], 0);
  EXPECT_EQ(ObservedEventCount("ProjectileSound", 106), 0);
  // Slots free up in place and are reused at once, lowest first.
  GetBulletSlot(300).widget.texture = nullptr;
  // A slot is free when its widget has no texture, so clearing the pointer is enough to release
  // it. Slot 300 is freed before slot 7 on purpose: a queue of freed slots would hand out 300
  // first, while the search from the bottom answers 7 and then 300.
  GetBulletSlot(7).widget.texture = nullptr;
  EXPECT_EQ(Fire(2, 0.1f, 0.1f, 0, 0, nullptr), &GetBulletSlot(7));
  EXPECT_EQ(Fire(2, 0.1f, 0.1f, 0, 0, nullptr), &GetBulletSlot(300));
}

// Slots are reused in place, so whatever the last shot left in one has to be overwritten by the
// spawn. The test plants stale values in slot 0 and then spawns into it.
TEST_F(Fight, SpawnClearsTheFlagsAndTintAndScalesByTheShootersDamageSteps) {
  Bullets& slot = GetBulletSlot(0);
  // These writes leave the texture alone, so the slot still counts as free and the spawn below
  // must pick it.
  slot.reflected = 1;
  slot.crewFlag = 1;
  slot.widget.colour[3] = 0.2f;
  Passenger& m = Enemy().crew[2];
  m.upgradeLevel = 4;  // four damage steps: x1.2
  Bullets* b = SpawnBullet(0.3f, 0.4f, 1.0f, 2.0f, 0.7f, 1, &Enemy(), 3, Shot(3), &m, 2.0f);
  ASSERT_EQ(b, &slot);
  EXPECT_EQ(b->reflected, 0);
  EXPECT_EQ(b->crewFlag, 0);
  EXPECT_FLOAT_EQ(b->widget.colour[3], 1.0f);
  // The scale passed in is multiplied by the shooter's steps of 0.05 each: 2.0 x (1 + 4 x 0.05) =
  // 2.4. Level 10 gives x1.5 in the model 107 test further down.
  EXPECT_FLOAT_EQ(b->damageScale, 2.4f);
  // The puff position starts at the muzzle, here 0.3, 0.4. A value left over from the slot's last
  // shot would put the start of the new trail somewhere else.
  EXPECT_FLOAT_EQ(b->puffX, 0.3f);
  EXPECT_FLOAT_EQ(b->puffY, 0.4f);
  EXPECT_FLOAT_EQ(b->widget.rotation, 0.7f);
  EXPECT_EQ(b->ownerCar, &Enemy());
  EXPECT_EQ(b->shooter, &m);
  // A shooter that is not a crew member brings no factor.
  Bullets* c = SpawnBullet(0.3f, 0.4f, 0, 0, 0, 1, &Enemy(), 3, Shot(3), &Enemy(), 1.5f);
  // The shooter here is the car itself, which the spawn has to tell apart from a crew member
  // before it looks for an upgrade level. The 1.5 passed in comes through unchanged.
  EXPECT_FLOAT_EQ(c->damageScale, 1.5f);
}

// ---- The spawner table ----

struct SpawnerRow {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing; owner and
  // shooter reach the spawner as arguments.
  void (*spawn)(AI* owner, AI* shooter);
  int type;
  int texture;  // projectile-set index, -1 for the effect texture of type 24
  // The damageScale expected on the spawned shot. Some variants change it, for example 1.2 for the
  // upgraded type 4 and 0.75 for the upgraded type 9.
  float scale;
  int sounds[2];  // the sounds asked for (-1 none); audio is off in the tests, so
                  // a burst's start counts as finished and its loop follows at once
};

// The call text is pasted into the lambda's body, so the o and s written in a row are the lambda's
// own parameters and must keep those names. The commas of a call do not split the macro's
// arguments because they stand inside parentheses. The second sound is filled with -1.
#define ROW(name, call, type, texture, scale, sound) \
  SpawnerRow{name, [](AI* o, AI* s) { call; }, type, texture, scale, {sound, -1}}
// For spawners that ask for two sounds on the first shot of a burst, the start and then the loop.
#define ROW2(name, call, type, texture, scale, sound, sound2) \
  SpawnerRow{name, [](AI* o, AI* s) { call; }, type, texture, scale, {sound, sound2}}

// Type and picture are separate columns because they do not always agree: type 22 borrows picture
// 0, types 14 and 16 use picture 11, and type 21 adds its frame argument, so frame 2 gives 21 + 2
// = 23. A row whose start and loop share an id, such as "13 looped", lists it twice so that two
// events are expected.
const SpawnerRow kSpawners[] = {
    ROW("0", SpawnBulletType0(0.5f, 0.5f, 0, 0, 0, 1, o, s), 0, 0, 1.0f, 118),
    ROW("0 silent", SpawnBulletType0Silent(0.5f, 0.5f, 0, 0, 0, 1, o, s), 0, 0, 1.0f, -1),
    ROW("22", SpawnBulletType22(0.5f, 0.5f, 0, 0, 0, 1, o, s), 22, 0, 1.0f, 118),
    ROW("1", SpawnBulletType1(0.5f, 0.5f, 0, 0, 0, 1, o, s, false), 1, 1, 1.0f, 116),
    ROW("1 upgraded", SpawnBulletType1(0.5f, 0.5f, 0, 0, 0, 1, o, s, true), 1, 1, 1.0f, 208),
    ROW("2", SpawnBulletType2(0.5f, 0.5f, 0, 0, 0, 1, o, s, false, false), 2, 2, 1.0f, 114),
    ROW("2 upgraded", SpawnBulletType2(0.5f, 0.5f, 0, 0, 0, 1, o, s, true, false), 2, 2, 1.0f, 207),
    ROW("2 quiet", SpawnBulletType2(0.5f, 0.5f, 0, 0, 0, 1, o, s, true, true), 2, 2, 1.0f, 215),
    ROW("2 quiet twin", SpawnBulletType2Quiet(0.5f, 0.5f, 0, 0, 0, 1, o, s), 2, 2, 1.0f, 215),
    ROW("3", SpawnBulletType3(0.5f, 0.5f, 0, 0, 0, 1, o, s), 3, 3, 1.0f, -1),
    ROW("4", SpawnBulletType4(0.5f, 0.5f, 0, 0, 0, 1, o, s, false), 4, 4, 1.0f, 117),
    ROW("4 upgraded", SpawnBulletType4(0.5f, 0.5f, 0, 0, 0, 1, o, s, true), 4, 4, 1.2f, 209),
    ROW("5", SpawnBulletType5(0.5f, 0.5f, 0, 0, 0, 1, o, s), 5, 5, 1.0f, -1),
    ROW("6", SpawnBulletType6(0.5f, 0.5f, 0, 0, 0, 1, o, s), 6, 6, 1.0f, -1),
    ROW("7", SpawnBulletType7(0.5f, 0.5f, 0, 0, 0, 1, o, s, false), 7, 7, 1.0f, 119),
    ROW("7 upgraded", SpawnBulletType7(0.5f, 0.5f, 0, 0, 0, 1, o, s, true), 7, 7, 1.0f, 210),
    ROW("8", SpawnBulletType8(0.5f, 0.5f, 0, 0, 0, 1, o, s, false), 8, 8, 1.0f, 121),
    ROW("8 option", SpawnBulletType8(0.5f, 0.5f, 0, 0, 0, 1, o, s, true), 8, 8, 0.75f, 212),
    ROW("9", SpawnBulletType9(0.5f, 0.5f, 0, 0, 0, 1, o, s, false), 9, 9, 1.0f, 120),
    ROW("9 upgraded", SpawnBulletType9(0.5f, 0.5f, 0, 0, 0, 1, o, s, true), 9, 9, 0.75f, 211),
    ROW("10", SpawnBulletType10(0.5f, 0.5f, 0, 0, 0, 1, o, s), 10, 10, 1.0f, 125),
    ROW("11", SpawnBulletType11(0.5f, 0.5f, 0, 0, 0, 1, o, s), 11, 11, 1.0f, -1),
    ROW("12", SpawnBulletType12(0.5f, 0.5f, 0, 0, 0, 1, o, s), 12, 12, 1.0f, -1),
    ROW2("13", SpawnBulletType13(0.5f, 0.5f, 0, 0, 0, 1, o, s, 0), 13, 13, 1.0f, 106, 104),
    ROW2("13 option", SpawnBulletType13(0.5f, 0.5f, 0, 0, 0, 1, o, s, 1), 13, 13, 1.0f, 200, 198),
    ROW2("13 looped", SpawnBulletType13Looped(0.5f, 0.5f, 0, 0, 0, 1, o, s, 0), 13, 13, 0.5f, 206, 206),
    ROW("13 silent", SpawnBulletType13Silent(0.5f, 0.5f, 0, 0, 0, 1, o, s, 0), 13, 13, 1.0f, -1),
    ROW("14", SpawnBulletType14(0.5f, 0.5f, 0, 0, 0, 1, o, s), 14, 11, 1.0f, -1),
    ROW("15", SpawnBulletType15(0.5f, 0.5f, 0, 0, 0, 2, o, s), 15, 17, 1.0f, -1),
    ROW("16", SpawnBulletType16(0.5f, 0.5f, 0, 0, 0, 1, o, s), 16, 11, 1.0f, 241),
    ROW("21 frame 2", SpawnBulletType21(0.5f, 0.5f, 0, 0, 0, 1, o, s, 2), 21, 23, 1.0f, -1),
    ROW("24", SpawnBulletType24(0.5f, 0.5f, 0, 0, 0, 1, o, s), 24, -1, 1.0f, -1),
    ROW("25", SpawnBulletType25(0.5f, 0.5f, 0, 0, 0, 1, o, s), 25, 25, 1.0f, 122),
    ROW("26", SpawnBulletType26(0.5f, 0.5f, 0, 0, 0, 1, o, s, 0.5f), 26, 26, 1.0f, -1),
    ROW("27", SpawnBulletType27(0.5f, 0.5f, 0, 0, 0, 1, o, s, 0.5f), 27, 27, 1.0f, -1),
    ROW("28", SpawnBulletType28(0.5f, 0.5f, 0, 0, 0, 1, o, s), 28, 28, 1.0f, -1),
    ROW("29", SpawnBulletType29(0.5f, 0.5f, 0, 0, 0, 1, o, s), 29, 29, 1.0f, -1),
    ROW("30", SpawnBulletType30(0.5f, 0.5f, 0, 0, 0, 1, o, s), 30, 30, 1.0f, 222),
    ROW("31", SpawnBulletType31(0.5f, 0.5f, 0, 0, 0, 1, o, s), 31, 31, 1.0f, 228),
    ROW("32", SpawnBulletType32(0.5f, 0.5f, 0, 0, 0, 1, o, s), 32, 32, 1.0f, -1),
    ROW("33", SpawnBulletType33(0.5f, 0.5f), 33, 33, 1.0f, -1),
    ROW("34", SpawnBulletType34(0.5f, 0.5f, 0, 0, 0, 1, o, s), 34, 34, 1.0f, 239),
    ROW2("35", SpawnBulletType35(0.5f, 0.5f, 0, 0, 0, 1, o, s), 35, 35, 1.0f, 244, 242),
    ROW("41", SpawnBulletType41(0.5f, 0.5f, 0, 0, 0, 1, o, s), 41, 41, 1.0f, -1),
};
#undef ROW
#undef ROW2

TEST_F(Fight, EverySpawnerMakesItsTypeWithItsTextureScaleAndSound) {
  for (const SpawnerRow& row : kSpawners) {
    // Both resets are needed for each row: the first puts the new shot in slot 0, where the checks
    // look, and the second keeps the sounds of earlier rows out of the counts.
    ResetProjectiles();
    ResetObservedEvents();
    Passenger& shooter = Enemy().crew[1];
    // The flame rows set this latch on the same gunner. Left at 1 after the row "13", it would
    // silence the start sound 200 that "13 option" expects.
    shooter.stateBytes[5] = 0;
    row.spawn(&Enemy(), &shooter);
    ASSERT_EQ(CountLiveBullets(), 1) << row.name;
    const Bullets& b = GetBulletSlot(0);
    EXPECT_EQ(b.type, row.type) << row.name;
    if (row.texture >= 0) {
      EXPECT_EQ(b.widget.texture, Shot(row.texture)) << row.name;
    } else {
      EXPECT_EQ(b.widget.texture, GetFxTexture20(0)) << row.name;
    }
    EXPECT_FLOAT_EQ(b.damageScale, row.scale) << row.name;
    int sounds = 0, expected = 0;
    // Adding up the whole range of ids catches a sound that the row does not name; checking the
    // listed ids alone would miss it.
    for (int id = 0; id < 271; ++id) sounds += ObservedEventCount("ProjectileSound", id);
    for (int id : row.sounds) {
      if (id < 0) continue;
      ++expected;
      // With the same id in both places, as in {206, 206}, one id collects both events and must
      // read 2 on each pass of the loop. Rows of {-1, -1} also compare equal but have been skipped
      // above.
      const int times = (row.sounds[0] == row.sounds[1]) ? 2 : 1;
      EXPECT_EQ(ObservedEventCount("ProjectileSound", id), times) << row.name << " sound " << id;
    }
    EXPECT_EQ(sounds, expected) << row.name;
  }
}

// The spawns fill slots 0 to 4 in the order they are written, and the expectations below are
// indexed by slot, so a new spawn belongs at the end or the indices have to move with it.
TEST_F(Fight, AnimatedSpawnersSetTheirFramesAndTheAmbientShotItsModeWord) {
  SpawnBulletType13(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), nullptr, 0);
  SpawnBulletType15(0.5f, 0.5f, 0, 0, 0, 2, nullptr, nullptr);
  SpawnBulletType35(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), nullptr);
  SpawnBulletType41(0.5f, 0.5f, 0, 0, 0.9f, 1, &Enemy(), nullptr);
  SpawnBulletType33(0.12f, 0.0f);
  struct Expect {
    int count;
    float rate;
    // Where the type's list starts in the one shared frame table. The lists lie end to end: 4
    // frames from 0, 4 from 4, 6 from 8 and 5 from 14, which makes 19 entries.
    int offset;
  } expect[4] = {{4, 16.0f, 0}, {4, 11.0f, 4}, {6, 8.0f, 8}, {5, 16.0f, 14}};
  for (int i = 0; i < 4; ++i) {
    const Bullets& b = GetBulletSlot(i);
    EXPECT_FLOAT_EQ(b.anim.count, static_cast<float>(expect[i].count)) << i;
    EXPECT_FLOAT_EQ(b.anim.rate, expect[i].rate) << i;
    // The animation points into the shared table and holds no list of its own, so inserting an
    // entry there shifts the later types and their offsets must follow.
    EXPECT_EQ(b.anim.table, GetBulletFrameTable() + expect[i].offset) << i;
    EXPECT_EQ(b.anim.loop, 0) << i;
  }
  EXPECT_FLOAT_EQ(GetBulletSlot(3).widget.rotation, 0.9f);  // type 41 keeps the angle
  const Bullets& ambient = GetBulletSlot(4);
  // The type 33 spawner takes a position and nothing else, so the side, the missing owner and the
  // zero speed all have to come from the spawner itself.
  EXPECT_EQ(ambient.shooterSide, 2);
  EXPECT_EQ(ambient.ownerCar, nullptr);
  EXPECT_FLOAT_EQ(ambient.vx, 0.0f);
  EXPECT_FLOAT_EQ(ambient.vy, 0.0f);
  // A table of frames: each list names the pictures of its type in order.
  const uint8_t* t = GetBulletFrameTable();
  // The checks take the start of each list and the last entry of the two longer ones: type 35 runs
  // from entry 8 to 13, type 41 from 14 to 18. A list that was too short or too long would show up
  // at these borders.
  EXPECT_EQ(t[0], 13);
  EXPECT_EQ(t[4], 17);
  EXPECT_EQ(t[8], 35);
  EXPECT_EQ(t[13], 40);
  EXPECT_EQ(t[14], 41);
  EXPECT_EQ(t[18], 45);
}

// The sound is limited by frame but the shots are not: five spawns in one frame give five live
// shots and one event.
TEST_F(Fight, TypeEightSoundsOncePerDrivingFrame) {
  for (int i = 0; i < 5; ++i) SpawnBulletType8(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), nullptr, false);
  EXPECT_EQ(CountLiveBullets(), 5);
  EXPECT_EQ(ObservedEventCount("ProjectileSound", 121), 1);
  // Moving the frame count on is what lets the sound play again; no update or reset is called in
  // between. The two shots that follow add one more event, making 2.
  CurrentRun.drivingFrameCount += 1;
  SpawnBulletType8(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), nullptr, false);
  SpawnBulletType8(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), nullptr, false);
  EXPECT_EQ(ObservedEventCount("ProjectileSound", 121), 2);
}

// For this model the quarter replaces the shooter's factor instead of multiplying it. A level 10
// gunner would otherwise give 1.5 x 0.25 = 0.375, and the test expects 0.25 with and without a
// shooter.
TEST_F(Fight, TheModel107BossFlamesDoAQuarterWhateverTheShooter) {
  Passenger& m = Enemy().crew[1];
  m.upgradeLevel = 10;  // x1.5
  SpawnBulletType35(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), &m);
  EXPECT_FLOAT_EQ(GetBulletSlot(0).damageScale, 1.5f);
  Enemy().model = 107;
  SpawnBulletType35(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), &m);
  EXPECT_FLOAT_EQ(GetBulletSlot(1).damageScale, 0.25f);
  SpawnBulletType35(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), nullptr);
  EXPECT_FLOAT_EQ(GetBulletSlot(2).damageScale, 0.25f);
}

// The latch lives on the shooter and not on the shot, so it carries over from one spawn to the
// next until something outside the spawner clears it.
TEST_F(Fight, BurstSoundsStartOnTheFirstShotOfABurstOnly) {
  Passenger& m = Enemy().crew[1];
  SpawnBulletType13(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), &m, 0);
  SpawnBulletType13(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), &m, 0);
  EXPECT_EQ(m.stateBytes[5], 1);
  EXPECT_EQ(ObservedEventCount("ProjectileSound", 106), 1);
  EXPECT_EQ(ObservedEventCount("ProjectileSound", 104), 2);  // the loop is asked for on every shot
  m.stateBytes[5] = 0;  // the crew code ends the burst
  SpawnBulletType13(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), &m, 0);
  EXPECT_EQ(ObservedEventCount("ProjectileSound", 106), 2);
  // Without a shooter no sound plays.
  SpawnBulletType35(0.5f, 0.5f, 0, 0, 0, 1, &Enemy(), nullptr);
  EXPECT_EQ(ObservedEventCount("ProjectileSound", 244), 0);
}

// ---- The damage table ----

struct RuleRow {
  int type;
  BulletTarget target;
  // Changes the amount for type 0 against the player: 8000 in mode 0 and 1500 in mode 1, both at
  // scale 2.
  int mode;
  // The model number of the firing side's lead car. 100 and 103 cut type 0 to 0.33 of its amount
  // when the target is the player; the enemy and roadside rows keep the full amount with the same
  // leads.
  int lead;
  BulletHitKind kind;
  float amount;  // with damage scale 2
  // Whether the shot lives on after the hit. Flames and beams do, which is why their amounts are
  // small: they hurt again on later steps.
  bool stays;
  int weaponKind;
};

// The rule is worked out from its arguments alone, so this test needs no fixture, pool or cars.
// The amounts are the base values doubled by the scale of 2: type 1 has 80 and gives 160, type 4
// has 125 and gives 250.
TEST(BulletDamageTable, AmountsKindsAndSurvivalByTypeTargetModeAndLead) {
  using K = BulletHitKind;
  using T = BulletTarget;
  // The same type can act differently by target: type 16 explodes on the player but is a plain
  // impact at the roadside, and type 10 does 30 to the player and 60 to the roadside. A pair
  // without effect answers kNone with amount 0 and does not stay.
  const RuleRow rows[] = {
      {0, T::kPlayer, 0, 0, K::kExplode, 8000.0f, false, 68},
      {0, T::kPlayer, 1, 0, K::kExplode, 1500.0f, false, 68},
      {0, T::kPlayer, 0, 100, K::kExplode, 8000.0f * 0.33f, false, 68},
      {0, T::kPlayer, 1, 103, K::kExplode, 1500.0f * 0.33f, false, 68},
      {0, T::kEnemy, 0, 100, K::kExplode, 8000.0f, false, 68},
      {0, T::kRoadside, 1, 103, K::kExplode, 1500.0f, false, 68},
      {24, T::kPlayer, 1, 100, K::kExplode, 1500.0f, false, 68},
      {1, T::kEnemy, 0, 0, K::kImpact, 160.0f, false, 68},
      {2, T::kPlayer, 0, 0, K::kImpact, 75.0f, false, 68},
      {3, T::kRoadside, 0, 0, K::kImpact, 50.0f, false, 68},
      {4, T::kPlayer, 0, 0, K::kImpact, 250.0f, false, 68},
      {5, T::kPlayer, 0, 0, K::kExplode, 6500.0f, false, 68},
      {5, T::kRoadside, 0, 0, K::kNone, 0.0f, false, 68},
      {6, T::kEnemy, 0, 0, K::kJam, 0.0f, false, 68},
      {28, T::kPlayer, 0, 0, K::kJam, 0.0f, false, 68},
      {28, T::kRoadside, 0, 0, K::kNone, 0.0f, false, 68},
      {7, T::kPlayer, 0, 0, K::kImpact, 30.0f, false, 68},
      {8, T::kEnemy, 0, 0, K::kImpact, 300.0f, false, 68},
      {9, T::kPlayer, 0, 0, K::kImpact, 3000.0f, false, 68},
      {10, T::kPlayer, 0, 0, K::kImpact, 30.0f, false, 68},
      {10, T::kRoadside, 0, 0, K::kImpact, 60.0f, false, 68},
      {11, T::kEnemy, 0, 0, K::kExplode, 3000.0f, false, 68},
      {11, T::kRoadside, 0, 0, K::kNone, 0.0f, false, 68},
      {12, T::kPlayer, 0, 0, K::kFire, 0.0f, false, 68},
      {13, T::kPlayer, 0, 0, K::kImpact, 1.3f, true, 68},
      {13, T::kRoadside, 0, 0, K::kImpact, 1.3f, true, 68},
      {15, T::kEnemy, 0, 0, K::kImpact, 7.0f, true, 68},
      {16, T::kPlayer, 0, 0, K::kExplode, 2500.0f, false, 68},
      {16, T::kRoadside, 0, 0, K::kImpact, 2500.0f, false, 68},
      {21, T::kPlayer, 0, 0, K::kImpact, 2.0f, true, 68},
      {21, T::kEnemy, 0, 0, K::kImpact, 5.0f, true, 68},
      {22, T::kRoadside, 0, 0, K::kExplode, 2000.0f, false, 68},
      {25, T::kPlayer, 0, 0, K::kImpact, 1000.0f, false, 68},
      {25, T::kRoadside, 0, 0, K::kImpact, 2000.0f, false, 68},
      {30, T::kEnemy, 0, 0, K::kImpact, 200.0f, true, 68},
      {30, T::kRoadside, 0, 0, K::kImpact, 400.0f, true, 68},
      {31, T::kPlayer, 0, 0, K::kExplode, 4000.0f * 0.66f, false, 68},
      {32, T::kRoadside, 0, 0, K::kExplode, 4000.0f * 0.0125f, false, 68},
      {33, T::kPlayer, 0, 0, K::kImpact, 15.0f, true, 68},
      {33, T::kRoadside, 0, 0, K::kNone, 0.0f, false, 68},
      {34, T::kPlayer, 0, 0, K::kImpact, 24.0f, true, 53},
      {34, T::kEnemy, 0, 0, K::kImpact, 24.0f, true, 59},
      {35, T::kEnemy, 0, 0, K::kImpact, 2.0f, true, 55},
      {41, T::kPlayer, 0, 0, K::kImpact, 1.75f, true, 56},
      {14, T::kPlayer, 0, 0, K::kNone, 0.0f, false, 68},
      {26, T::kEnemy, 0, 0, K::kNone, 0.0f, false, 68},
      {38, T::kRoadside, 0, 0, K::kNone, 0.0f, false, 68},
  };
  for (const RuleRow& r : rows) {
    const BulletHitRule got = GetBulletHitRule(r.type, r.target, r.mode, 2.0f, r.lead);
    EXPECT_EQ(got.kind, r.kind) << "type " << r.type << " target " << static_cast<int>(r.target);
    EXPECT_NEAR(got.amount, r.amount, 1e-3f) << "type " << r.type << " target " << static_cast<int>(r.target);
    EXPECT_EQ(got.stays, r.stays) << "type " << r.type;
    EXPECT_EQ(got.weaponKind, r.weaponKind) << "type " << r.type;
  }
  // Bouncing and the fire source are not columns of the table, so they are checked here. The fire
  // source separates types 12 and 29: both start a fire timer, but in the timer test below type 12
  // also sets onFire and type 29 leaves it at 0.
  EXPECT_TRUE(GetBulletHitRule(11, BulletTarget::kPlayer, 0, 1, 0).bounces);
  EXPECT_TRUE(GetBulletHitRule(16, BulletTarget::kEnemy, 0, 1, 0).bounces);
  EXPECT_EQ(GetBulletHitRule(12, BulletTarget::kEnemy, 0, 1, 0).fireSource, 1);
  EXPECT_EQ(GetBulletHitRule(29, BulletTarget::kEnemy, 0, 1, 0).fireSource, 0);
}

// ---- Hits ----

TEST_F(Fight, AShotHurtsByItsRatePerHalfStepAndIsFreed) {
  // The enemy's front zones lie around y 0.23: the same shot hurts twice as much
  // in a step twice as long, and type 4 by 125 where type 1 hurts by 80.
  auto loss = [this](int type, float dt) {
    // Health goes back to the same figures before each shot, so the losses being compared are
    // taken from the same starting state.
    Enemy().SetHealth(100000.0f, 100.0f);
    const float before = ZoneSum(Enemy());
    Bullets* b = Fire(type, 0.5f, 0.23f, 0, 0, &Player());
    CheckBulletHits(dt, true);
    // The hit also empties the slot, so the next call of the lambda starts without a leftover shot
    // that could add to its loss.
    EXPECT_FALSE(b->IsLive()) << type;
    return before - ZoneSum(Enemy());
  };
  const float one = loss(1, 0.01f);
  EXPECT_GT(one, 0.0f);
  // Ratios are compared instead of amounts because whatever the zones share or absorb is the same
  // above and below the line and cancels out. The second ratio is 125 / 80 = 1.5625.
  EXPECT_NEAR(loss(1, 0.02f) / one, 2.0f, 0.01f);
  EXPECT_NEAR(loss(4, 0.01f) / one, 125.0f / 80.0f, 0.01f);
}

TEST_F(Fight, AShotNeverHitsItsOwnerEvenAfterLeavingAndComingBack) {
  const float before = ZoneSum(Player());
  // The motion step is not run here, so the speed has no part in the outcome and the shot is
  // placed by hand. What protects the car is ownerCar, not whether the shot has yet cleared the
  // car's outline.
  Bullets* b = Fire(3, 0.5f, 0.75f, 0, -2.0f, &Player());
  CheckBulletHits(0.01f, true);
  EXPECT_TRUE(b->IsLive());
  b->widget.y = 0.1f;  // far away, then back on the car
  CheckBulletHits(0.01f, true);
  b->widget.y = 0.75f;
  CheckBulletHits(0.01f, true);
  EXPECT_TRUE(b->IsLive());
  EXPECT_FLOAT_EQ(ZoneSum(Player()), before);
}

TEST_F(Fight, TypeZeroHurtsThePlayerAThirdBehindLeads100And103) {
  float loss[3];
  const int leads[3] = {10, 100, 103};
  for (int i = 0; i < 3; ++i) {
    // The player is refilled for each lead, so the three losses start from equal zones. The first
    // lead, 10, has no special rule and serves as the measure for the other two.
    Player().SetHealth(100000.0f, 100000.0f);
    Enemy().model = leads[i];
    Enemy().widget.x = 0.2f;  // out of the way
    const float before = ZoneSum(Player());
    Fire(0, 0.5f, 0.68f, 0, 0, &Enemy(), 0, 0);  // on the player's front zones
    CheckBulletHits(0.001f, true);
    loss[i] = before - ZoneSum(Player());
  }
  EXPECT_GT(loss[0], 0.0f);
  EXPECT_NEAR(loss[1] / loss[0], 0.33f, 0.01f);
  EXPECT_NEAR(loss[2] / loss[0], 0.33f, 0.01f);
}

// The result depends on what was hit. Off the player 0.4, 1.0 becomes -0.2, 0.0; off an enemy 0.4,
// 2.0 becomes -0.1, -1.5.
TEST_F(Fight, ABombBouncesOffThePlayerSidewaysAndOffAnEnemyBackUp) {
  Enemy().widget.x = 0.2f;
  Bullets* bomb = Fire(11, 0.5f, 0.75f, 0.4f, 1.0f, &Enemy(), 1, 11);
  CheckBulletHits(0.001f, true);
  // The bomb's slot is freed first, so the shard takes it.
  ASSERT_EQ(bomb, &GetBulletSlot(0));
  // The pointer still names slot 0, but the slot now holds the shard. Code that keeps a shot's
  // pointer across CheckBulletHits can find another shot behind it.
  EXPECT_EQ(bomb->type, 14);
  EXPECT_EQ(bomb->ownerCar, nullptr);
  EXPECT_FLOAT_EQ(bomb->vx, -0.2f);
  EXPECT_FLOAT_EQ(bomb->vy, 0.0f);
  EXPECT_EQ(bomb->widget.texture, Shot(11));
  // The first shard is still live in slot 0 and would push the second bomb into slot 1, so the
  // pool is emptied between the two halves.
  ResetProjectiles();
  ResetObservedEvents();
  Enemy().widget.x = 0.5f;
  Bullets* up = Fire(11, 0.5f, 0.3f, 0.4f, 2.0f, &Player(), 0, 11);
  CheckBulletHits(0.001f, false);
  EXPECT_EQ(up->type, 14);
  EXPECT_FLOAT_EQ(up->vx, -0.1f);
  EXPECT_FLOAT_EQ(up->vy, -1.5f);
}

TEST_F(Fight, ABounceDuringTheWalkIsNotTestedInTheSameWalk) {
  // An earlier free slot takes the shard; it is behind the walk and waits.
  Enemy().widget.x = 0.2f;
  // This shot's one job is to hold slot 0 while the bomb is spawned, which forces the bomb into
  // slot 1. Freeing it afterwards leaves a gap below the bomb.
  Bullets* gapFiller = Fire(3, 0.1f, 0.1f, 0, 0, nullptr);
  Bullets* bomb = Fire(11, 0.5f, 0.68f, 0.4f, 1.0f, &Enemy(), 1, 11);
  ASSERT_EQ(bomb, &GetBulletSlot(1));
  gapFiller->widget.texture = nullptr;  // slot 0 free again
  const float before = ZoneSum(Player());
  CheckBulletHits(0.001f, true);
  EXPECT_EQ(GetBulletSlot(0).type, 14);
  EXPECT_TRUE(GetBulletSlot(0).IsLive());
  EXPECT_FALSE(GetBulletSlot(1).IsLive());
  // The bomb does its damage before it turns into a shard. The loss cannot come from the shard,
  // since type 14 has no effect on the player in the damage table.
  EXPECT_GT(before - ZoneSum(Player()), 0.0f);
}

// The exemption needs both sides in the range: the target is model 88 and the shot's owner model
// 90.
TEST_F(Fight, ModelsOf85To97ShootThroughTheirOwnFamily) {
  EnnemyCar& other = EnnemyCars[1];
  other.model = 90;
  Enemy().model = 88;
  const float before = ZoneSum(Enemy());
  Bullets* b = Fire(1, 0.5f, 0.3f, 0, 0, &other);
  CheckBulletHits(0.01f, false);
  EXPECT_TRUE(b->IsLive());
  EXPECT_FLOAT_EQ(ZoneSum(Enemy()), before);
  // The shot in flight is the same one as before; changing its owner's model is enough to make it
  // hit. The family is therefore read from the owner at the moment of the hit and not stored in
  // the shot at its spawn.
  other.model = 10;  // anyone else hits
  CheckBulletHits(0.01f, false);
  EXPECT_FALSE(b->IsLive());
  other.model = 0;
}

TEST_F(Fight, Model30ReflectsWhileItsSeatOneGunnerHoldsFire) {
  Enemy().model = 30;
  Enemy().gunner[1].fireAllowed = 0;
  const float before = ZoneSum(Enemy());
  // Two identical shots lie on the same point, so that one call shows both the reflection and the
  // fact that the walk stops after it.
  Bullets* b = Fire(1, 0.5f, 0.3f, 0.2f, -1.0f, &Player());
  Bullets* later = Fire(1, 0.5f, 0.3f, 0.2f, -1.0f, &Player());
  CheckBulletHits(0.01f, false);
  EXPECT_TRUE(b->IsLive());
  // Handing the shot to the enemy is what keeps it from striking this car on the next step,
  // because a shot passes through its owner.
  EXPECT_EQ(b->ownerCar, &Enemy());
  EXPECT_EQ(b->reflected, 1);
  // The two parts are scaled differently as they turn: 0.2 x -2 = -0.4 and -1.0 x -0.5 = 0.5.
  EXPECT_FLOAT_EQ(b->vx, -0.4f);
  EXPECT_FLOAT_EQ(b->vy, 0.5f);
  EXPECT_FLOAT_EQ(b->widget.rotation, kPi);
  EXPECT_FLOAT_EQ(ZoneSum(Enemy()), before);
  // The reflection ends the step: the next shot waits for the next one.
  EXPECT_EQ(later->ownerCar, &Player());
  // A gunner that may fire drops the shield.
  Enemy().gunner[1].fireAllowed = 1;
  // The reflected shot is now the enemy's own and is passed over, so the loss checked below comes
  // from the second shot.
  CheckBulletHits(0.01f, false);
  EXPECT_FALSE(later->IsLive());
  EXPECT_LT(ZoneSum(Enemy()), before);
}

TEST_F(Fight, ABeamOnTheActiveModel74DrainsTheEnemysFourZonesWithASoundEach) {
  Player().model = 74;
  Player().specialActive = 1;
  // Without this state the beam would simply hurt the player, and the checks below would fail for
  // a reason that is hard to read.
  ASSERT_TRUE(Player().IsModel74Active());
  float enemyBefore[4], playerBefore[4];
  for (int z = 0; z < 4; ++z) {
    // The zones get 100, 90, 80 and 70, so a drain that levelled them or picked out one of them
    // could not pass for an equal loss in each.
    Enemy().hull.SetZone(z, 100.0f - 10.0f * static_cast<float>(z));
    enemyBefore[z] = Enemy().hull.Zone(z);
    playerBefore[z] = Player().hull.Zone(z);
  }
  ResetObservedEvents();
  const float dt = 0.01f;
  Bullets* beam = Fire(21, 0.5f, 0.68f, 0.0f, 0.0f, &Enemy(), 1, 21);  // on the player's front zones
  CheckBulletHits(dt, true);
  // Every enemy zone loses the beam's share, unshielded; the player loses nothing.
  for (int z = 0; z < 4; ++z) {
    // The comparison is exact, so the expected value has to be computed in the same order as in
    // the hit code; regrouping the product can change the last bit. Before the zone factor the
    // share is 0.01 x 20 = 0.2.
    EXPECT_EQ(Enemy().hull.Zone(z), enemyBefore[z] - kZoneDamageFactor() * dt * 20.0f) << z;
    EXPECT_EQ(Player().hull.Zone(z), playerBefore[z]) << z;
  }
  // A sound for each zone and one for the reflection.
  EXPECT_EQ(ObservedEventCount("ProjectileSound", 136) + ObservedEventCount("ProjectileSound", 137), 5);
  EXPECT_TRUE(IsBeamTouchingPlayer());
  // The beam now belongs to the player and is not turned round.
  EXPECT_EQ(beam->ownerCar, &Player());
  EXPECT_EQ(beam->reflected, 0);
  EXPECT_FLOAT_EQ(beam->vx, 0.0f);
  // Another shot type is turned round instead, and the enemy's zones keep.
  const float kept = ZoneSum(Enemy());
  Bullets* shot = Fire(1, 0.5f, 0.68f, 0.0f, 0.0f, &Enemy());
  CheckBulletHits(dt, true);
  EXPECT_EQ(shot->reflected, 1);
  EXPECT_EQ(ZoneSum(Enemy()), kept);
  // The special state belongs to the player's car and not to a shot, so the test switches it off
  // again itself.
  Player().specialActive = 0;
}

TEST_F(Fight, Models25_38And70TakeNoCrewDamageFromShots) {
  for (int model : {10, 25, 38, 70}) {
    SetUpDamageCar(Enemy(), model, 0.5f, 0.3f, false);
    const Rect& seat = Enemy().seats.seatRect[1];
    // An empty rectangle would still have a middle to aim at, but a shot there would prove nothing
    // about the crew.
    ASSERT_GT(seat.right, seat.left) << model;
    const float x = 0.5f * (seat.left + seat.right), y = 0.5f * (seat.top + seat.bottom);
    float crewBefore = 0.0f;
    // Health is added up over the crew because the test does not depend on which member the shot
    // reaches.
    for (const Passenger& m : Enemy().crew) crewBefore += m.health;
    Fire(9, x, y, 0, 0, &Player(), 0, 9);
    CheckBulletHits(0.01f, false);
    float crewAfter = 0.0f;
    for (const Passenger& m : Enemy().crew) crewAfter += m.health;
    // Model 10 is the control. Its crew must lose health, which shows that a shot at the middle of
    // a seat does reach people; without it, three unchanged crews might just mean that the shots
    // missed.
    if (model == 10)
      EXPECT_LT(crewAfter, crewBefore) << model;
    else
      EXPECT_FLOAT_EQ(crewAfter, crewBefore) << model;
  }
}

TEST_F(Fight, JamAndFireSetTheCarsTimers) {
  Fire(6, 0.5f, 0.3f, 0, 0, &Player(), 0, 6);
  CheckBulletHits(0.01f, false);
  EXPECT_FLOAT_EQ(Enemy().weaponJamTimer, 3.0f);
  Fire(12, 0.5f, 0.3f, 0, 0, &Player(), 0, 12);
  CheckBulletHits(0.01f, false);
  EXPECT_FLOAT_EQ(Enemy().fireTimer, 5.0f);
  EXPECT_EQ(Enemy().onFire, 1);
  Fire(29, 0.5f, 0.75f, 0, 0, &Enemy(), 1, 29);
  Enemy().widget.x = 0.2f;
  CheckBulletHits(0.01f, true);
  EXPECT_FLOAT_EQ(Player().fireTimer, 5.0f);
  // The timer runs for type 29 as it does for type 12, but onFire stays 0, in step with the fire
  // source of 0 in the damage rule. The two fields must not be taken for one another.
  EXPECT_EQ(Player().onFire, 0);
}

TEST_F(Fight, AFlameAtARoadsideEntityStaysAndDriftsUpTheRoad) {
  Pedestrian& ped = PedestrianPool.items[0];
  ped.Spawn(0.7f, 0.5f, 1, false);
  // The pedestrian borrows a shot's picture, and its box is then fitted to it. The texture has to
  // be set first, since the box takes its size from it.
  ped.widget.texture = Shot(0);
  ped.widget.FitBoxToTexture();
  AppendToWorldListA(&ped);
  // The object list is built from the world lists, so the append must come before it. Without the
  // build, the flame would have nothing to meet.
  BuildWorldObjectList();
  ASSERT_GE(GetWorldObjectCount(), 1);
  Bullets* flame = Fire(35, 0.7f, 0.5f, 0.3f, 0.6f, &Enemy(), 1, 35);
  // Sixty steps of 0.02 make 1.2 seconds of contact, enough for the speed to settle. It changes
  // inside the hit check, since the motion step is not called. Clearing dead on each pass keeps
  // the pedestrian a target after the flame has hurt it.
  for (int i = 0; i < 60; ++i) {
    ped.dead = 0;
    CheckBulletHits(0.02f, true);
  }
  ASSERT_TRUE(flame->IsLive());
  // The flame started with 0.3 and 0.6, so both values have been drawn to fixed ends, 0 and -1,
  // whatever they were at the spawn.
  EXPECT_NEAR(flame->vx, 0.0f, 1e-3f);
  EXPECT_NEAR(flame->vy, -1.0f, 1e-3f);
}

// ---- Motion ----

TEST_F(Fight, ShotsMoveExpireAndLeaveTheScreenBand) {
  Bullets* a = Fire(1, 0.5f, 0.5f, 0.1f, 0.2f, nullptr);
  Bullets* out = Fire(1, 0.5f, 1.09f, 0, 0.1f, nullptr);
  // Half a second at 0.1 and 0.2 moves the first shot to 0.55, 0.6. The second goes from 1.09 to
  // 1.14, but the band is tested before the move, so it lasts one step longer than its position
  // suggests.
  UpdateBullets(0.5f, 0.0f);
  EXPECT_FLOAT_EQ(a->widget.x, 0.55f);
  EXPECT_FLOAT_EQ(a->widget.y, 0.6f);
  EXPECT_TRUE(out->IsLive());  // still inside at the start of the step
  UpdateBullets(0.5f, 0.0f);
  EXPECT_FALSE(a->IsLive());  // type 1 expires at 1 s
  EXPECT_FALSE(out->IsLive());
  // World y plus the scroll is the screen y.
  Bullets* w = Fire(1, 0.5f, -1.5f, 0, 0, nullptr);
  // The same world y is inside or outside depending on the scroll: -1.5 + 2.0 = 0.5 is on the
  // screen, and -1.5 + 0 is not.
  UpdateBullets(0.01f, 2.0f);
  EXPECT_TRUE(w->IsLive());
  UpdateBullets(0.01f, 0.0f);
  EXPECT_FALSE(w->IsLive());
}

// The motion step must leave these types alone, or they would be gone before they were drawn. The
// overlay pass releases them, so a loop that spawns them and skips that pass goes on filling the
// pool.
TEST_F(Fight, OneFrameTypesLiveUntilTheOverlayDraw) {
  for (int type : {21, 26, 27}) Fire(type, 0.5f, 0.5f, 0, 0, nullptr, 1, type);
  Fire(1, 0.5f, 0.5f, 0, 0, nullptr);
  UpdateBullets(0.01f, 0.0f);
  EXPECT_EQ(CountLiveBullets(), 4);
  DrawBulletsOverlay(0.0f, 0.0f);
  EXPECT_EQ(CountLiveBullets(), 1);
  EXPECT_EQ(GetBulletSlot(3).type, 1);
}

TEST_F(Fight, HazardLayoutsDriftShotsByStageParity) {
  struct Case {
    // The layout decides whether there is drift and the stage which way: odd stages push toward
    // larger x, even ones toward smaller. Layouts 21 and 48 stay still on stages 3 and 4, which do
    // drift under layouts 22 and 23.
    int layout, stage;
    float dx;
  } cases[] = {{22, 3, 0.01f}, {23, 4, -0.01f}, {41, 5, 0.01f}, {21, 3, 0.0f}, {48, 4, 0.0f}};
  for (const Case& c : cases) {
    ResetProjectiles();
    ResetObservedEvents();
    CurrentTrip.roadLayoutCode = c.layout;
    CurrentTrip.stageNumber = c.stage;
    Bullets* b = Fire(24, 0.5f, 0.5f, 0, 0, nullptr, 1, 0);
    // The age is set by hand so that the drift is at its full strength at once: 2.0 x 0.5 = 1, and
    // a step of 0.01 moves the shot by 0.01.
    b->age = 2.0f;  // drift clamp(age x 0.5) = 1 per second
    UpdateBullets(0.01f, 0.0f);
    EXPECT_NEAR(b->widget.x - 0.5f, c.dx, 1e-5f) << c.layout;
  }
}

TEST_F(Fight, AnimatedTypesStepTheirFramesAndTheShardFades) {
  SpawnBulletType15(0.5f, 0.5f, 0, 0, 0, 2, nullptr, nullptr);
  Bullets& drop = GetBulletSlot(0);
  // The rate is 11 frames a second and the list starts at picture 17, so 0.1 s gives 1.1, frame 1,
  // picture 18. At 0.3 s it is 3.3, frame 3, picture 20. At 0.4 s it is 4.4, past the 4 frames,
  // and since the list does not loop the shot is freed.
  UpdateBullets(0.1f, 0.0f);  // 1.1 frames
  EXPECT_EQ(drop.widget.texture, Shot(18));
  UpdateBullets(0.2f, 0.0f);  // 3.3
  EXPECT_EQ(drop.widget.texture, Shot(20));
  UpdateBullets(0.1f, 0.0f);  // finished
  EXPECT_FALSE(drop.IsLive());
  Bullets* shard = Fire(14, 0.5f, 0.5f, 0, 0, nullptr, 0, 11);
  // The shard's alpha falls from 1 to 0.5 in a quarter of a second. At that pace it is used up at
  // 0.5 s, so the next step, to 0.55 s, must find the slot free.
  UpdateBullets(0.25f, 0.0f);
  EXPECT_NEAR(shard->widget.colour[3], 0.5f, 1e-5f);
  UpdateBullets(0.3f, 0.0f);
  EXPECT_FALSE(shard->IsLive());
}

// Live effects of the airburst's set, 24.
int CountAirburstPieces() {
  int n = 0;
  // Filtering by effect set keeps the trail puffs of the rocket out of the count, and dead slots
  // are skipped before their set is looked at.
  for (const EffectParticle& e : Effects.items)
    if (e.IsLive() && GetEffectSet(e) == 24) ++n;
  return n;
}

TEST_F(Fight, TrailsPuffEveryTwentiethOfASecond) {
  Bullets* rocket = Fire(0, 0.5f, 0.5f, 0, -0.1f, nullptr, 0, 0);
  const int before = CountAirburstPieces();
  // Ten steps of 0.03 move the rocket by 0.03 in all. Between puffs it covers 0.05 x 0.1 = 0.005,
  // so the last puff position has to lie within the 0.01 allowed below; had it stayed at the spawn
  // point, it would be 0.03 away.
  for (int i = 0; i < 10; ++i) UpdateBullets(0.03f, 0.0f);
  EXPECT_TRUE(rocket->IsLive());
  EXPECT_NEAR(rocket->puffY, rocket->widget.y, 0.01f);
  EXPECT_EQ(CountAirburstPieces(), before);
  // Shells burst in the air after a second.
  Bullets* shell = Fire(25, 0.5f, 0.5f, 0, 0, nullptr, 0, 25);
  // The first step brings the shell to 0.6 s, short of the limit, and the second to 1.2 s, past
  // it. The burst frees the shell and leaves one new piece of set 24.
  UpdateBullets(0.6f, 0.0f);
  UpdateBullets(0.6f, 0.0f);
  EXPECT_FALSE(shell->IsLive());
  EXPECT_EQ(CountAirburstPieces(), before + 1);
}

}  // namespace
}  // namespace projectiles_test
