// Run-time values read back through their accessors, the car speed factors,
// and the value table as the single source of the program's values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cars/cars.h"
#include "cars/car_speed.h"
#include "tests/tuning/test_dirs.h"
#include "tuning/tuning.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace values_test {
namespace {

// One expected float reading. The read member is a plain function pointer filled by a captureless
// lambda, so building the table calls no accessor; the call happens inside the test, after the
// baked values are applied.
struct FloatCase {
  const char* what;
  float (*read)();
  float expected;
};

struct IntCase {
  const char* what;
  int (*read)();
  int expected;
};

// Values as the readers state them: engine, vehicles, driving, AI and effects,
// HUD and screens, road stops.
const FloatCase kFloatCases[] = {
    {"game speed easy", [] { return kGameSpeedEasy(); }, 1.33f},
    {"game speed medium", [] { return kGameSpeedMedium(); }, 1.5f},
    {"game speed medium turbo", [] { return kGameSpeedMediumTurbo(); }, 1.85f},
    {"game speed hard", [] { return kGameSpeedHard(); }, 1.65f},
    {"game speed hard turbo", [] { return kGameSpeedHardTurbo(); }, 2.0f},
    {"boost time factor", [] { return kBoostTimeFactor(); }, 1.05f},
    {"colour grade triple 5 green", [] { return kColourGrade(16); }, 0.65f},
    {"colour grade triple 0 red", [] { return kColourGrade(0); }, 0.85f},
    {"victims list grade blue", [] { return kVictimsListGrade(2); }, 0.9f},
    {"chroma offset y", [] { return kChromaOffsetY(); }, 1.5f},
    {"dust colour green", [] { return kDustColour(1); }, 0.65f},
    {"sound repeat damping", [] { return kSoundRepeatDamping(); }, 0.0225f},
    {"clip gain", [] { return kClipGain(); }, 16.0f},
    {"melee hull damage class 9", [] { return kMeleeHullDamage(9); }, 0.33f},
    {"melee crew damage class 11", [] { return kMeleeCrewDamage(11); }, 1.5f},
    {"melee class 13 push time", [] { return kMeleeClass13PushTime(); }, 0.1f},
    {"weapon 58 reach x", [] { return kWeapon58ReachX(); }, 0.033f},
    {"weapon 58 reach y", [] { return kWeapon58ReachY(); }, 0.075f},
    {"repair kit weapon 46", [] { return kRepairKitFraction(46); }, 0.5f},
    {"player hull model 69", [] { return kPlayerHullHealth(69); }, 500.0f},
    {"player hull model 17", [] { return kPlayerHullHealth(17); }, 90.0f},
    {"player hull model 105", [] { return kPlayerHullHealth(105); }, 45.0f},
    {"fire crew damage fast", [] { return kFireCrewDamageRateFast(); }, 20.0f},
    {"bullet hole alpha", [] { return kBulletHoleAlpha(); }, 0.5f},
    {"mount volley type 8 shot speed", [] { return kMountVolleyType8(3); }, 1.2f},
    {"truck speed", [] { return kTruckSpeed(); }, 0.85f},
    {"weapon fire rate 55", [] { return kWeaponFireRate(55); }, 128.0f},
    {"contact damage factor", [] { return kContactDamageFactor(); }, 0.05f},
    {"zone damage factor", [] { return kZoneDamageFactor(); }, 2.5f},
    {"off-screen damage rate", [] { return kOffscreenDamageRate(); }, 50.0f},
    {"car separation factor", [] { return kCarSeparationFactor(); }, 0.6f},
    {"spawn kind chance region 2 oil", [] { return kSpawnKindChance(2, 4); }, 4.0f},
    {"lab stop chance region 4", [] { return kLabStopChance(4); }, 0.015f},
    {"car model chance region 4 model 21", [] { return kCarModelChance(24 * 4 + 15); }, 1.2f},
    {"escort chance region 3 model 93", [] { return kEscortModelChance(3, 3); }, 0.33f},
    {"repeat wave endurance region 1", [] { return kEnduranceRepeatWaveChance(1); }, 2.0f},
    {"bullet damage type 2", [] { return kBulletDamageType2(); }, 37.5f},
    {"model 5 speed factor", [] { return kModel5SpeedFactor(); }, 6.0f},
    {"money digit advance", [] { return kMoneyDigitAdvance(); }, 0.0125f},
    {"main menu button 3 x", [] { return kMainMenuButtonX(3); }, 0.845171f},
    {"mode selection widget A x", [] { return kModeSelectionWidgetAX(); }, 0.340664f},
    {"options toggle 1 x", [] { return kOptionsToggle1X(); }, 0.818f},
    {"options toggle 1 y", [] { return kOptionsToggle1Y(); }, 0.625f},
    {"highlight colour green", [] { return kHighlightColourGreen(); }, 0.189f},
    {"versus name box seat 3 y", [] { return kVersusNamePos(3, 1); }, 0.525f},
    {"slot triple chance symbol 2", [] { return kSlotTripleChance(2); }, 0.003f},
    {"buy factor max region 1", [] { return kBuyFactorMax(1); }, 1.25f},
    {"combined upgrade price factor", [] { return kCombinedUpgradePriceFactor(); }, 1.25f},
    {"special weapon price item 72", [] { return kSpecialWeaponPrice(72); }, 1000.0f},
    {"shelf chance region 2 item 21", [] { return kShelfChance(2, 13); }, 0.05f},
    {"shelf weapon promote chance", [] { return kShelfWeaponPromoteChance(); }, 0.025f},
    {"service weight region 3 kind 0", [] { return kServiceKindWeight(3, 0); }, 0.0f},
    {"storage slot 3 x", [] { return kWsStorageSlotX(3); }, 0.83f},
    {"lab report y", [] { return kLabReportY(); }, 0.4125f},
};

// Zero is an expected reading here, not a gap in the table: weapon 41 and perk 15 must read as 0.
// The entries for weapon 21, item 49 and item 40 pin ids that take their number from an entry
// shared with other ids.
const IntCase kIntCases[] = {
    {"start money", [] { return kStartMoney(); }, 120},
    {"boss mode start money", [] { return kBossModeStartMoney(); }, 1500},
    {"repairman fee", [] { return kRepairmanFee(); }, 25},
    {"smoke puff count", [] { return kSmokePuffCount(); }, 4},
    {"seat module reward kind 31", [] { return kSeatModuleMoneyReward(31); }, 75},
    {"seat module stage reward kind 44", [] { return kSeatModuleStageReward(44); }, 150},
    {"weapon value of 21 (shared with 5)", [] { return kWeaponValue(21); }, 450},
    {"weapon value of 41 (none)", [] { return kWeaponValue(41); }, 0},
    {"item price 57", [] { return kItemPrice(57); }, 120},
    {"item price 18", [] { return kItemPrice(18); }, 75},
    {"twin item 49 uses item 33's base", [] { return kItemPrice(49); }, 900},
    {"item 40 base, shared with unlisted ids", [] { return kItemPrice(40); }, 150},
    {"service price kind 1", [] { return kServicePrice(1); }, 65},
    {"perk price 18", [] { return kPerkPrice(18); }, 6},
    {"perk price 28", [] { return kPerkPrice(28); }, 1000},
    {"perk 15 has no entry", [] { return kPerkPrice(15); }, 0},
    {"slot max bet", [] { return kSlotMaxBet(); }, 666},
    {"lab max tier", [] { return kLabMaxTier(); }, 8},
    {"mount count max region 4", [] { return kMountCountMax(4); }, 8},
    {"kind 14 cars max region 4", [] { return kKind14CarsMax(4); }, 8},
    {"extra car gunners min region 1", [] { return kExtraCarGunnersMin(1); }, 2},
    {"enemy crew stat range region 4 high", [] { return kEnemyCrewStatRange(4, 0, 1); }, 4},
    {"mount volley 7 least shots", [] { return kMountVolleyType7_2(); }, 32},
    {"weapon 60 trail links", [] { return kWeapon60TrailCount(); }, 16},
    {"dust layer split", [] { return kDustLayerSplit(); }, 1},
};

}  // namespace

// Reads through the accessors rather than the raw value array, so an index mapped to the wrong
// entry shows up as well as a wrong number. EXPECT checks carry on after a failure, so one run
// lists every mismatch.
TEST(TuningValues, QuotedValuesReadBackThroughAccessors) {
  // Must come before the first read, so that the cases see the baked values and not what an
  // earlier test left behind.
  ApplyBakedTuningValues();
  for (const FloatCase& c : kFloatCases) EXPECT_FLOAT_EQ(c.read(), c.expected) << c.what;
  for (const IntCase& c : kIntCases) EXPECT_EQ(c.read(), c.expected) << c.what;
}

// The speed factors by CarModel, as the speed-factor table states them.
TEST(TuningSpeedFactors, AllModelsThroughGetTuningByKind) {
  ApplyBakedTuningValues();
  // Models 41 and 63 also depend on the player's car: with model 75 driven, 41 would read 0.33
  // instead of 0.5, and 63 scales with health. Model 0 at full health leaves both at their plain
  // table values.
  SetPlayerCarModel(0);
  SetPlayerCarHealthFraction(1.0f);
  struct Range {
    int first, last;
    float value;
  };
  // Both ends of a range are included, and the ranges follow each other without a gap from model 0
  // to model 109. To change one model's factor, split its range so that the neighbours keep
  // theirs.
  const Range ranges[] = {
      {0, 4, 0.5f},     {5, 6, 0.65f},    {7, 8, 0.4f},     {9, 10, 0.75f},  {11, 12, 0.33f},  {13, 16, 0.5f},
      {17, 21, 0.4f},   {22, 25, 0.65f},  {26, 26, 0.5f},   {27, 27, 0.75f}, {28, 28, 0.65f},  {29, 30, 1.0f},
      {31, 32, 0.5f},   {33, 35, 1.0f},   {36, 43, 0.5f},   {44, 51, 0.666f}, {52, 55, 0.5f},  {56, 56, 0.33f},
      {57, 63, 0.5f},   {64, 64, 0.65f},  {65, 67, 0.5f},   {68, 69, 0.25f}, {70, 70, 0.45f},  {71, 71, 0.5f},
      {72, 73, 0.75f},  {74, 79, 0.5f},   {80, 84, 0.2f},   {85, 97, 0.333f}, {98, 98, 1.0f},  {99, 99, 0.2f},
      {100, 100, 1.25f}, {101, 101, 2.0f}, {102, 102, 1.5f}, {103, 103, 1.0f}, {104, 104, 0.3f}, {105, 105, 0.75f},
      {106, 106, 0.05f}, {107, 108, 1.0f}, {109, 109, 0.25f},
  };
  int covered = 0;
  for (const Range& r : ranges) {
    for (int m = r.first; m <= r.last; ++m) {
      // Two routes to the same figure: the lookup that takes the player's car into account, and
      // the bare table entry. In this neutral state they have to agree.
      EXPECT_FLOAT_EQ(GetTuningByKind(m), r.value) << "CarModel " << m;
      EXPECT_FLOAT_EQ(CarModelSpeedFactorEntry(m), r.value) << "CarModel " << m;
      ++covered;
    }
  }
  // Counts the models visited, 0 to 109. A range dropped from the list by mistake would lower the
  // sum and fail here, although every remaining check passed.
  EXPECT_EQ(covered, 110);
}

// Model 63's factor is 0.5 times the player's health fraction, with a floor of 0.01. The cases
// cover full health, the floor itself and products under it, down to a negative fraction.
TEST(TuningSpeedFactors, Model63FollowsThePlayerCarHealth) {
  ApplyBakedTuningValues();
  struct Case {
    float health;
    float expected;
  };
  // Traced: 0.5 x 0.5 gives 0.25, and 0.02 x 0.5 lands on the floor, 0.01. For the last three
  // cases the product is smaller (0.005, 0 and -0.25), so the floor is returned.
  const Case cases[] = {
      {1.0f, 0.5f}, {0.5f, 0.25f}, {0.02f, 0.01f}, {0.01f, 0.01f}, {0.0f, 0.01f}, {-0.5f, 0.01f},
  };
  SetPlayerCarModel(3);
  for (const Case& c : cases) {
    SetPlayerCarHealthFraction(c.health);
    EXPECT_FLOAT_EQ(GetTuningByKind(63), c.expected) << "health fraction " << c.health;
  }
  // At 1 % the product is 0.005, floored to 0.01; just above the floor it is kept.
  SetPlayerCarHealthFraction(0.03f);
  EXPECT_FLOAT_EQ(GetTuningByKind(63), 0.015f);
  // Other models ignore the player car's health.
  SetPlayerCarHealthFraction(0.0f);
  EXPECT_FLOAT_EQ(GetTuningByKind(62), 0.5f);
  // The player's car state outlives the test, so full health is put back for whatever runs next in
  // the same process.
  SetPlayerCarHealthFraction(1.0f);
}

// The slowdown hangs on one exact pair of models. The checks step to a neighbour on each side:
// model 40 with the player still in 75, and model 41 with the player in 74, both giving the plain
// 0.5. An off-by-one in either comparison would fail.
TEST(TuningSpeedFactors, Model41IsSlowedWhileThePlayerDrivesModel75) {
  ApplyBakedTuningValues();
  SetPlayerCarHealthFraction(1.0f);
  SetPlayerCarModel(75);
  EXPECT_FLOAT_EQ(GetTuningByKind(41), 0.33f);
  EXPECT_FLOAT_EQ(GetTuningByKind(40), 0.5f);
  SetPlayerCarModel(74);
  EXPECT_FLOAT_EQ(GetTuningByKind(41), 0.5f);
  SetPlayerCarModel(0);
}

TEST(TuningFamilies, MembersAreRegisteredInTheCatalogueOrder) {
  // Indices of some families in registry order, against the orders their readers use.
  auto indicesOf = [](const char* name, int group) {
    std::vector<std::string> out;
    // A linear scan that keeps registry order, so the comparisons below test the order of the rows
    // as well as their presence. A negative group accepts the name in any group. An unknown name
    // gives an empty list.
    for (int k = 0; k < kTuningValueCount; ++k)
      if (std::string(kTuningValueInfo[k].name) == name && (group < 0 || kTuningValueInfo[k].group == group))
        out.push_back(kTuningValueInfo[k].index);
    return out;
  };
  using V = std::vector<std::string>;
  // Index labels are compared as text. A label such as 3/19 is a single row for two ids, so these
  // eleven rows cover sixteen ids. The order is not numeric: 63 stands before 7/23.
  EXPECT_EQ(indicesOf("kWeaponFireRate", 9), (V{"0", "1", "2", "3/19", "36/64", "5", "63", "7/23", "6", "4/20", "62/66"}));
  EXPECT_EQ(indicesOf("kMeleeHullDamage", -1), (V{"8", "10", "9", "11", "12", "13", "14", "15"}));
  EXPECT_EQ(indicesOf("kMeleeSwingSoundFrame", -1), (V{"8", "10", "11", "12", "13"}));
  // Nineteen consecutive models, 56 to 74, then four that stand apart: 23 labels in all. The tail
  // starts with 17, so a numerically sorted registry would not match.
  V hull;
  for (int m = 56; m <= 74; ++m) hull.push_back(std::to_string(m));
  for (const char* m : {"17", "75", "104", "105"}) hull.push_back(m);
  EXPECT_EQ(indicesOf("kPlayerHullHealth", 14), hull);
  // Melee classes by group: 8, 10, 9, 11, 12, 13, 14, 15 in groups 0..7.
  const int classes[8] = {8, 10, 9, 11, 12, 13, 14, 15};
  // Each group must hold exactly one row of this name. Two classes are out of numeric order: group
  // 1 carries class 10 and group 2 carries class 9.
  for (int g = 0; g < 8; ++g) EXPECT_EQ(indicesOf("kMeleeHullDamage", g), (V{std::to_string(classes[g])})) << g;
  // Shelf chances: positions 0..35 in every region group 45..49.
  for (int g = 45; g <= 49; ++g) {
    // A label is region, dot, position, with the region taken as group minus 45: group 47,
    // position 13 is "2.13". The size is asserted first because the loop then indexes pos up to
    // 35.
    V pos = indicesOf("kShelfChance", g);
    ASSERT_EQ(pos.size(), 36u);
    for (int p = 0; p < 36; ++p) EXPECT_EQ(pos[p], std::to_string(g - 45) + "." + std::to_string(p));
  }
  // Car-model deck chances: entry 24 x region + j.
  V deck = indicesOf("kCarModelChance", -1);
  // Five regions of 24 entries make 120. Region 4 with j = 15 is entry 24 x 4 + 15 = 111, the one
  // the float cases read for model 21.
  ASSERT_EQ(deck.size(), 120u);
  for (int i = 0; i < 120; ++i) EXPECT_EQ(deck[i], std::to_string(i));
  // The interleaved minimum/maximum runs of group 61.
  std::vector<std::string> names;
  for (int k = 0; k < kTuningValueCount; ++k)
    if (kTuningValueInfo[k].group == 61) names.push_back(kTuningValueInfo[k].name);
  ASSERT_EQ(names.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(names[i], i % 2 ? "kExtraCarCrewHealthMax" : "kExtraCarCrewHealthMin");
}

// Sorts each row into one of three kinds, and the order of the tests matters: spares are
// recognised by name first, then rows with a negative group, and whatever is left must say stated
// or chosen.
TEST(TuningTable, EveryValueHasAStatedOrChosenSource) {
  const std::set<std::string> spares = {
      "kSpareGroup14Value1",  "kSpareGroup18Value1",  "kSpareGroup18Value2",  "kSpareGroup18Value3",
      "kSpareGroup18Value4",  "kSpareGroup18Value5",  "kSpareGroup26Value1",  "kSpareGroup34Value1",
      "kSpareGroup59Value1",  "kSpareGroup59Value2",  "kSpareGroup59Value3",  "kSpareGroup59Value4",
      "kSpareGroup59Value5",  "kSpareGroup66Value1",  "kSpareGroup66Value2",  "kSpareGroup86Value1",
      "kSpareGroup95Value1",  "kSpareGroup97Value1",  "kSpareGroup97Value2",  "kSpareGroup98Value1",
      "kSpareGroup98Value2",  "kSpareGroup98Value3",  "kSpareGroup98Value4",  "kSpareGroup98Value5",
      "kSpareGroup98Value6",  "kSpareGroup98Value7",  "kSpareGroup98Value8",  "kSpareGroup98Value9",
      "kSpareGroup98Value10", "kSpareGroup98Value11", "kSpareGroup141Value1", "kSpareGroup141Value2",
      "kSpareGroup141Value3", "kSpareGroup141Value4", "kSpareGroup141Value5"};
  // A set drops duplicates, so a name typed twice in the list above would leave fewer than 35 and
  // stop the test here.
  ASSERT_EQ(spares.size(), 35u);
  int spareRows = 0, chosenRows = 0;
  for (int k = 0; k < kTuningValueInfoCount; ++k) {
    const TuningValueInfo& v = kTuningValueInfo[k];
    const std::string source = v.source;
    if (spares.count(v.name)) {
      EXPECT_EQ(source, "spare") << v.name;
      ++spareRows;
      continue;
    }
    if (v.group < 0) {
      EXPECT_EQ(source, "default") << v.name;
      EXPECT_EQ(v.valueBits, v.defaultBits) << v.name;
      continue;
    }
    EXPECT_TRUE(source == "stated" || source == "chosen") << v.name << " " << v.index;
    EXPECT_GT(std::strlen(v.where), 5u) << v.name << " " << v.index;
    if (source == "chosen") {
      ++chosenRows;
      // Chosen is reserved for a single name. Together with the total of five below, a further
      // chosen row fails even if it reuses that name.
      EXPECT_STREQ(v.name, "kRegionEdgeValue");
    }
  }
  EXPECT_EQ(spareRows, 35);
  EXPECT_EQ(chosenRows, 5);
}

// The checked-in table is what the program holds: every row's value, kind and
// default are those of the generated globals.
TEST(TuningTable, GeneratedValuesMatchTheCheckedInTable) {
  std::ifstream in(TuningTestSourceDir() + "/data/tuning/tuning_values.tsv");
  ASSERT_TRUE(in.good());
  std::string line;
  bool header = false;
  int row = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The first line that is neither blank nor a comment holds the column titles. It is dropped
    // without being counted, so row stays in step with kTuningValueInfo.
    if (!header) {
      header = true;
      continue;
    }
    std::vector<std::string> c;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) c.push_back(cell);
    ASSERT_GE(c.size(), 5u) << line;
    // Guards the index on the next line when the file has more rows than the program; a file with
    // fewer is caught by the count after the loop.
    ASSERT_LT(row, kTuningValueInfoCount);
    const TuningValueInfo& v = kTuningValueInfo[row];
    EXPECT_EQ(c[1], v.name) << row;
    EXPECT_EQ(c[2], v.index) << row;
    EXPECT_EQ(c[3] == "int", v.isInt != 0) << row;
    // The text is parsed as the kind the program gives the row, then copied bit for bit, so that
    // both kinds can be compared with valueBits exactly. An int 120 becomes 0x78 and a float 1.5
    // becomes 0x3FC00000. Using memcpy avoids breaking the aliasing rules.
    uint32_t bits;
    if (v.isInt) {
      int32_t n = static_cast<int32_t>(std::strtol(c[4].c_str(), nullptr, 10));
      std::memcpy(&bits, &n, 4);
    } else {
      float f = std::strtof(c[4].c_str(), nullptr);
      std::memcpy(&bits, &f, 4);
    }
    EXPECT_EQ(bits, v.valueBits) << v.name << " " << v.index;
    if (v.group >= 0) {
      EXPECT_EQ(bits, BakedTuningValues[row]) << v.name << " " << v.index;
    }
    ++row;
  }
  EXPECT_EQ(row, kTuningValueInfoCount);
  // Pins the absolute size as well: adding or removing a row in both the file and the program
  // still fails until this number is changed.
  EXPECT_EQ(row, 2055);
}
}  // namespace values_test
