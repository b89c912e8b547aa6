// Structure of the tuning registry and the application of the built-in values.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tuning/tuning.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace registry_test {
namespace {

// Read during static construction, as the start-up constructors do: these see
// the source defaults, not the built-in values.
const float gHullHealthAtStartup = kCarHullHealth();
// These initialisers run before main, and the language sets no order between them and those of
// other source files. Reading the default here therefore needs it to be in place without waiting
// for another file's constructors.
const float gCrewHealthAtStartup = kCrewHealth();
const float gArmourFactorAtStartup = kHullArmourFactor();
// Clocks 3 and 4 are read because both change later: 8 and 24 here become 4 and 12 once the
// built-in values are applied.
const float gClockRate3AtStartup = kCrewClockRate(3);
const float gClockRate4AtStartup = kCrewClockRate(4);
// The first record must be a group begin, so its kind shows whether the registry was already
// filled at this point.
const int gRecordKindAtStartup = TuningRegistry[0].kind;

// Float and int value counts of every group, in group order.
struct GroupKinds {
  int floats;
  int ints;
};
// The position in the table is the group number, ten groups to a row, so {111, 0} in the second
// row is group 17. The floats add up to 1740 and the ints to 305, the totals checked at the end of
// the registry walk. A value added to or removed from a group needs its entry here changed too.
const GroupKinds kExpectedGroups[142] = {
    {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {4, 0}, {2, 0}, {2, 0}, {44, 0}, {12, 0},
    {2, 1}, {3, 1}, {4, 1}, {3, 1}, {49, 0}, {4, 0}, {3, 0}, {111, 0}, {72, 1}, {9, 0},
    {1, 1}, {4, 0}, {27, 0}, {6, 0}, {3, 0}, {0, 36}, {2, 52}, {44, 8}, {6, 0}, {3, 45},
    {2, 0}, {3, 0}, {4, 0}, {5, 0}, {32, 0}, {44, 0}, {44, 0}, {44, 0}, {44, 0}, {44, 0},
    {6, 0}, {6, 0}, {6, 0}, {6, 0}, {6, 0}, {36, 0}, {36, 0}, {36, 0}, {36, 0}, {36, 0},
    {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {3, 0}, {3, 0}, {2, 0}, {5, 0}, {35, 0},
    {18, 0}, {10, 0}, {10, 0}, {0, 10}, {0, 40}, {0, 40}, {28, 0}, {22, 0}, {2, 0}, {23, 0},
    {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0},
    {24, 0}, {24, 0}, {24, 0}, {24, 0}, {24, 0}, {2, 0}, {18, 1}, {7, 0}, {20, 0}, {18, 10},
    {4, 0}, {4, 0}, {16, 1}, {16, 10}, {5, 10}, {12, 29}, {6, 0}, {9, 0}, {11, 0}, {0, 2},
    {6, 0}, {5, 0}, {24, 1}, {14, 0}, {10, 1}, {10, 0}, {12, 0}, {5, 0}, {10, 0}, {5, 0},
    {2, 0}, {3, 0}, {2, 0}, {1, 0}, {4, 0}, {3, 0}, {14, 0}, {27, 0}, {26, 0}, {5, 0},
    {3, 0}, {4, 0}, {4, 0}, {5, 0}, {8, 0}, {2, 0}, {4, 1}, {8, 0}, {5, 0}, {2, 0},
    {8, 0}, {1, 0}, {5, 0}, {5, 0}, {3, 0}, {4, 0}, {4, 0}, {4, 0}, {2, 2}, {2, 0},
    {4, 0}, {5, 0},
};

// Copies the four bytes instead of casting the pointer, which would break the aliasing rules for a
// float. Comparing words is also stricter than comparing floats: it tells -0 from 0 and lets a NaN
// equal itself.
uint32_t BitsOf(const void* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

}  // namespace

TEST(TuningRegistry, StaticConstructionSeesFilledRegistryAndSourceDefaults) {
  EXPECT_EQ(gRecordKindAtStartup, kTuningGroupBegin);
  EXPECT_FLOAT_EQ(gHullHealthAtStartup, 200.0f);
  EXPECT_FLOAT_EQ(gCrewHealthAtStartup, 100.0f);
  EXPECT_FLOAT_EQ(gArmourFactorAtStartup, 1.5f);
  EXPECT_FLOAT_EQ(gClockRate3AtStartup, 8.0f);
  EXPECT_FLOAT_EQ(gClockRate4AtStartup, 24.0f);
}

// Walks the registry as a flat list of begin, values, end. The record count follows from the rest:
// 2045 values plus two markers for each of the 142 groups, 2045 + 284 = 2329.
TEST(TuningRegistry, HasGroupsOfTheCatalogueSizesAndKinds) {
  ApplyBakedTuningValues();
  ASSERT_EQ(kTuningRecordCount, 2329);
  int group = -1;
  bool open = false;
  // floats and ints start again at each group begin, while values and the two totals run through
  // the whole registry.
  int floats = 0, ints = 0, values = 0, totalFloats = 0, totalInts = 0;
  for (int i = 0; i < kTuningRecordCount; ++i) {
    const TuningEntry& e = TuningRegistry[i];
    EXPECT_EQ(e.reserved0, 0) << i;
    EXPECT_EQ(e.reserved1, 0) << i;
    EXPECT_EQ(e.name, nullptr) << i;
    switch (e.kind) {
      case kTuningGroupBegin:
        ASSERT_FALSE(open) << "nested group at record " << i;
        EXPECT_EQ(e.value, nullptr);
        open = true;
        ++group;
        floats = ints = 0;
        break;
      case kTuningGroupEnd:
        ASSERT_TRUE(open) << "group end without begin at record " << i;
        EXPECT_EQ(e.value, nullptr);
        open = false;
        // Must come before the lookups below: a failed ASSERT leaves the test, so an extra group
        // can't read past the end of kExpectedGroups.
        ASSERT_LT(group, 142);
        EXPECT_EQ(floats, kExpectedGroups[group].floats) << "group " << group;
        EXPECT_EQ(ints, kExpectedGroups[group].ints) << "group " << group;
        EXPECT_GE(floats + ints, 1);
        // 111 is the size of the largest group, number 17.
        EXPECT_LE(floats + ints, 111);
        break;
      case kTuningFloat:
      case kTuningInt:
        ASSERT_TRUE(open) << "value outside a group at record " << i;
        ASSERT_NE(e.value, nullptr);
        ++values;
        if (e.kind == kTuningFloat) ++floats, ++totalFloats;
        else ++ints, ++totalInts;
        break;
      default:
        FAIL() << "unknown kind " << e.kind << " at record " << i;
    }
  }
  // Catches a last group that was begun but never ended, which no record inside the loop would
  // reveal.
  EXPECT_FALSE(open);
  EXPECT_EQ(group + 1, 142);
  EXPECT_EQ(values, 2045);
  EXPECT_EQ(totalFloats, 1740);
  EXPECT_EQ(totalInts, 305);
}

// Both variables hold 0, so only the pointer's type can tell the two kinds apart.
TEST(TuningRegistry, KindFollowsTheDeclaredType) {
  float f = 0;
  int n = 0;
  EXPECT_EQ(TuningKindOf(&f), kTuningFloat);
  EXPECT_EQ(TuningKindOf(&n), kTuningInt);
}

// insert reports false for a pointer already in the set. If two records shared a global, the later
// entry would overwrite the earlier one when the values are applied.
TEST(TuningRegistry, EveryValueHasItsOwnGlobal) {
  std::set<void*> seen;
  for (int i = 0; i < kTuningRecordCount; ++i)
    if (TuningRegistry[i].value) {
      EXPECT_TRUE(seen.insert(TuningRegistry[i].value).second) << i;
    }
  EXPECT_EQ(seen.size(), 2045u);
}

// Entries are matched to records by counting, and group markers use up no entry. Group 0 has two
// floats, so records 1 and 2 take entries 0 and 1, records 3 and 4 are its end and the next begin,
// and record 5 takes entry 2.
TEST(TuningApply, CopiesEntryKIntoTheKthValueRecordAsRawBits) {
  // Spoil every registered value, then apply: each must hold exactly its entry.
  for (int i = 0; i < kTuningRecordCount; ++i)
    if (TuningRegistry[i].value) std::memset(TuningRegistry[i].value, 0xA5, 4);
  ApplyBakedTuningValues();
  int k = 0;
  for (int i = 0; i < kTuningRecordCount; ++i) {
    if (!TuningRegistry[i].value) continue;
    // Keeps the lookup below inside BakedTuningValues if the registry ever holds more values than
    // there are entries.
    ASSERT_LT(k, kTuningValueCount);
    EXPECT_EQ(BitsOf(TuningRegistry[i].value), BakedTuningValues[k]) << "record " << i << " entry " << k;
    ++k;
  }
  EXPECT_EQ(k, 2045);
  // The last record of the registry is group 141's end; the last value record
  // takes the last entry.
  EXPECT_EQ(TuningRegistry[kTuningRecordCount - 1].kind, kTuningGroupEnd);
}

TEST(TuningApply, IntValuesTakeTheWordAsAnInteger) {
  ApplyBakedTuningValues();
  EXPECT_EQ(kEarlyStageCount(), 2);
  EXPECT_EQ(kSmokePuffCount(), 4);
  EXPECT_EQ(kStartMoney(), 120);
  // A negative value shows that the word is taken as signed: -33 is stored as 4294967263.
  EXPECT_EQ(kModel74SpecialFee(), -33);
  // The entry of an int value of 2 is the integer 2, not the float 2.0.
  // Registered rows of the value descriptions come first, in registry order.
  bool found = false;
  // One index serves both tables, which works only while the registered rows keep registry order
  // at the front. As a float, 2.0 would be the word 1073741824 and not 2.
  for (int k = 0; k < kTuningValueCount; ++k) {
    if (std::string(kTuningValueInfo[k].name) != "kEarlyStageCount") continue;
    found = true;
    EXPECT_EQ(BakedTuningValues[k], 2u);
  }
  // Without this, a renamed value would match no row and the loop would pass without checking
  // anything.
  EXPECT_TRUE(found);
}

TEST(TuningApply, UnregisteredValuesKeepTheirSourceDefaults) {
  ApplyBakedTuningValues();
  // Five minimums and five maximums make up the ten unregistered values counted below.
  const int mins[5] = {1, 1, 1, 1, 2};
  const int maxs[5] = {1, 2, 3, 4, 4};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(kForkSpawnKindCountMin(r), mins[r]) << r;
    EXPECT_EQ(kForkSpawnKindCountMax(r), maxs[r]) << r;
  }
  std::set<const void*> registered;
  for (int i = 0; i < kTuningRecordCount; ++i)
    if (TuningRegistry[i].value) registered.insert(TuningRegistry[i].value);
  int unregistered = 0;
  for (int j = 0; j < kTuningValueInfoCount; ++j) {
    // Group -1 marks a value the registry doesn't hold, so applying the built-in values can't
    // reach its global.
    if (kTuningValueInfo[j].group != -1) continue;
    ++unregistered;
    EXPECT_EQ(registered.count(kTuningValueInfo[j].global), 0u) << kTuningValueInfo[j].name;
  }
  EXPECT_EQ(unregistered, 10);
}

TEST(TuningApply, RunTimeValuesReplaceTheSourceDefaults) {
  ApplyBakedTuningValues();
  // The start-up test saw 200 and 1.5 for these two, so 125 and 1 can only come from the applied
  // values.
  EXPECT_FLOAT_EQ(kCarHullHealth(), 125.0f);
  EXPECT_FLOAT_EQ(kHullArmourFactor(), 1.0f);
  // Crew clocks 1..5 as the passengers read them.
  const float clocks[5] = {8, 8, 4, 12, 16};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(kCrewClockRate(i + 1), clocks[i]) << i + 1;
}

TEST(TuningAccessors, ThereAre1945AndEachReadsItsGlobal) {
  ApplyBakedTuningValues();
  ASSERT_EQ(kTuningAccessorCount, 1945);
  std::set<const void*> globals;
  std::set<std::string> names;
  for (int i = 0; i < kTuningAccessorCount; ++i) {
    const TuningAccessorInfo& a = kTuningAccessors[i];
    // No two rows may share a global or a name, so an alias such as weapon 19 for weapon 3 can't
    // appear as a row of its own.
    EXPECT_TRUE(globals.insert(a.global).second) << a.name;
    EXPECT_TRUE(names.insert(a.name).second) << a.name;
    // Exactly one of the two accessors is set, and the branch below relies on that to choose which
    // one to call.
    ASSERT_TRUE((a.floatAccessor == nullptr) != (a.intAccessor == nullptr)) << a.name;
    if (a.floatAccessor) {
      // BitsOf needs an address, so the result goes into a local first.
      float v = a.floatAccessor();
      EXPECT_EQ(BitsOf(&v), BitsOf(a.global)) << a.name;
    } else {
      int v = a.intAccessor();
      EXPECT_EQ(BitsOf(&v), BitsOf(a.global)) << a.name;
    }
  }
  // 1935 registered values (all but the 110 speed factors) and the ten unregistered ones.
  int registered = 0, unregistered = 0, withoutAccessor = 0;
  for (int j = 0; j < kTuningValueInfoCount; ++j) {
    const TuningValueInfo& v = kTuningValueInfo[j];
    if (!v.hasAccessor) {
      ++withoutAccessor;
      EXPECT_STREQ(v.name, "kCarModelSpeedFactor");
      // These 110 values come from the 111 of group 17, so one value of that group does have an
      // accessor.
      EXPECT_EQ(v.group, 17);
      continue;
    }
    if (v.group < 0) ++unregistered;
    else ++registered;
  }
  // The three counts tie the tables together: 1935 + 10 gives the 1945 accessors, and 1935 + 110
  // gives the 2045 registered values.
  EXPECT_EQ(registered, 1935);
  EXPECT_EQ(unregistered, 10);
  EXPECT_EQ(withoutAccessor, 110);
}

TEST(TuningAccessors, SpecialCrewDamageFactorHasItsOwnAccessor) {
  ApplyBakedTuningValues();
  EXPECT_FLOAT_EQ(kSpecialCrewDamageFactor(), 0.75f);
}

TEST(TuningAccessors, FamilyAccessorsFindMembersByIndexAndAlias) {
  ApplyBakedTuningValues();
  // Weapons 3 and 19 share one fire rate, as do 36 and 64, 7 and 23, 4 and 20, 62 and 66.
  EXPECT_FLOAT_EQ(kWeaponFireRate(3), 1.5f);
  EXPECT_FLOAT_EQ(kWeaponFireRate(19), 1.5f);
  // 64 is an alias of 36, so this must agree with kWeaponFireRate_36 below.
  EXPECT_FLOAT_EQ(kWeaponFireRate(64), 0.5f);
  EXPECT_FLOAT_EQ(kWeaponFireRate(23), 24.0f);
  EXPECT_FLOAT_EQ(kWeaponFireRate(20), 64.0f);
  EXPECT_FLOAT_EQ(kWeaponFireRate(66), 32.0f);
  EXPECT_FLOAT_EQ(kWeaponFireRate_36(), 0.5f);
  // An index that names no member reads 0.
  EXPECT_FLOAT_EQ(kWeaponFireRate(8), 0.0f);
  // Indexes below and far above the members read 0 as well, just like the gap at 8.
  EXPECT_FLOAT_EQ(kWeaponFireRate(-1), 0.0f);
  EXPECT_FLOAT_EQ(kWeaponFireRate(100000), 0.0f);
  // Two-level tables: [bracket][kind], [region][item position].
  EXPECT_FLOAT_EQ(kSeatModuleWeight(0, 1), 1.0f);
  EXPECT_FLOAT_EQ(kSeatModuleWeight(4, 44), 1.0f);
  EXPECT_FLOAT_EQ(kSeatModuleWeight(2, 18), 1.0f);
  // Bracket 4 still has members, but bracket 5 has none, so it reads 0 like an unknown single
  // index.
  EXPECT_FLOAT_EQ(kSeatModuleWeight(5, 1), 0.0f);
  EXPECT_FLOAT_EQ(kShelfChance(4, 33), 1.5f);
  // Three-level: [region][stat][low, high].
  EXPECT_EQ(kEnemyCarStatRange(1, 0, 0), 1);
  // The last index picks the end of the range: 0 gave the low end 1, and 1 gives the high end 3.
  EXPECT_EQ(kEnemyCarStatRange(1, 0, 1), 3);
  EXPECT_EQ(kEnemyCrewStatRange(2, 3, 1), 3);
}
}  // namespace registry_test
