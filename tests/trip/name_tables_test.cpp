// The built-in name tables: the fixed counts, the taglines and obituary phrases
// word for word, each generator drawing GameRand() % count, the place words by
// index with every out-of-range index giving none, the mascot species, the
// tooltip handles and the generated tables staying the same from build to build.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "trip/name_table_data.h"
#include "trip/name_tables.h"
#include "tests/support/trip_end_test_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace name_tables_test {
namespace {

struct GeneratorCase {
  const char* name;
  const char* (*draw)();
  const char* const* table;
  int count;
  int tableSize;
};

const GeneratorCase kGenerators[] = {
    {"male first names", RandomMaleFirstName, kMaleFirstNameTable, 1219, kMaleFirstNameTableSize},
    {"female first names", RandomFemaleFirstName, kFemaleFirstNameTable, 4277, kFemaleFirstNameTableSize},
    {"surnames", RandomSurname, kSurnameTable, 6000, kSurnameTableSize},
    {"male nicknames", RandomMaleNickname, kMaleNicknameTable, 206, kMaleNicknameTableSize},
    {"female nicknames", RandomFemaleNickname, kFemaleNicknameTable, 201, kFemaleNicknameTableSize},
    {"clown names", RandomClownName, kClownNameTable, 120, kClownNameTableSize},
};

TEST(NameTables, GeneratedTablesHoldTheirCountsOfUniqueNonEmptyNames) {
  struct Table {
    const char* name;
    const char* const* table;
    int count;
    int size;
  };
  const Table tables[] = {
      {"male first names", kMaleFirstNameTable, 1219, kMaleFirstNameTableSize},
      {"female first names", kFemaleFirstNameTable, 4277, kFemaleFirstNameTableSize},
      {"surnames", kSurnameTable, 6000, kSurnameTableSize},
      {"male nicknames", kMaleNicknameTable, 206, kMaleNicknameTableSize},
      {"female nicknames", kFemaleNicknameTable, 201, kFemaleNicknameTableSize},
      {"clown names", kClownNameTable, 120, kClownNameTableSize},
      {"mascots", kMascotNameTable, 120, kMascotNameTableSize},
      {"place adjectives", kPlaceAdjectiveTable, 91, kPlaceAdjectiveTableSize},
      {"place nouns", kPlaceNounTable, 282, kPlaceNounTableSize},
      {"place suffixes", kPlaceSuffixTable, 127, kPlaceSuffixTableSize},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    ASSERT_GE(t.size, t.count);
    std::set<std::string> seen;
    for (int i = 0; i < t.size; ++i) {
      ASSERT_NE(t.table[i], nullptr) << i;
      const size_t n = std::strlen(t.table[i]);
      EXPECT_GT(n, 1u) << i;
      EXPECT_LT(n, 48u) << i;  // fits the 64-byte name fields with room to spare
      EXPECT_TRUE(seen.insert(t.table[i]).second) << "repeated: " << t.table[i];
    }
  }
  EXPECT_EQ(kMaleFirstNameTableSize, 1219);
  EXPECT_EQ(kFemaleFirstNameTableSize, 4277);
  EXPECT_EQ(kSurnameTableSize, 6000);
  EXPECT_EQ(kMascotNameTableSize, 120);
  EXPECT_EQ(kPlaceNounTableSize, 282);
  EXPECT_GT(kPlaceSuffixTableSize, 127);  // the table holds more than the 127 drawn
}

TEST(NameTables, StartUpCountsAreTheFixedValues) {
  SetTaglineCount();
  SetObituaryCount();
  SetNameTableCounts();
  SetPlaceNameCounts();
  EXPECT_EQ(GetTaglineCount(), 66);
  EXPECT_EQ(GetObituaryCount(), 47);
}

TEST(NameTables, TaglinesAndObituaryPhrasesWordForWord) {
  EXPECT_STREQ(TaglineAt(0), "It's better than my breakfast this morning.");
  EXPECT_STREQ(TaglineAt(4), "It's better than a meeting at work.");
  EXPECT_STREQ(TaglineAt(65), "It's better than ebola.");
  EXPECT_EQ(TaglineAt(66), nullptr);
  EXPECT_EQ(TaglineAt(-1), nullptr);
  for (int i = 0; i < 66; ++i) EXPECT_EQ(std::strncmp(TaglineAt(i), "It's better than ", 17), 0) << i;
  EXPECT_STREQ(ObituaryPhraseAt(0), "died from erotic asphyxiation at");
  EXPECT_STREQ(ObituaryPhraseAt(8), "passed away at");
  EXPECT_STREQ(ObituaryPhraseAt(39), "PAIN!!!");
  EXPECT_STREQ(ObituaryPhraseAt(40), "last words: AAAAGGHHH!, ");
  EXPECT_STREQ(ObituaryPhraseAt(45), "dead, Jim,");
  EXPECT_STREQ(ObituaryPhraseAt(46), "bit the dust at");
  EXPECT_EQ(ObituaryPhraseAt(47), nullptr);
  // All but those three end in " at".
  int notAt = 0;
  for (int i = 0; i < 47; ++i) {
    const std::string p = ObituaryPhraseAt(i);
    notAt += !(p.size() > 3 && p.compare(p.size() - 3, 3, " at") == 0);
  }
  EXPECT_EQ(notAt, 3);
}

// Each generator takes GameRand() % count once and returns that entry.
TEST(NameTables, GeneratorsDrawOneRandomNumberModuloTheirCount) {
  for (const GeneratorCase& c : kGenerators) {
    SCOPED_TRACE(c.name);
    for (uint32_t seed : {1u, 77u, 4242u, 99999u}) {
      GameSrand(seed);
      const int r = GameRand();
      const int next = GameRand();
      GameSrand(seed);
      EXPECT_EQ(c.draw(), c.table[r % c.count]);
      EXPECT_EQ(GameRand(), next);  // exactly one number used
    }
  }
  GameSrand(5);
  const int r = GameRand();
  GameSrand(5);
  EXPECT_EQ(RandomTagline(), TaglineAt(r % 66));
  GameSrand(5);
  EXPECT_EQ(RandomObituaryPhrase(), ObituaryPhraseAt(r % 47));
}

TEST(NameTables, PlaceWordsByIndexGiveNoneOutsideTheirCounts) {
  struct Case {
    const char* (*at)(int);
    const char* const* table;
    int count;
  };
  const Case cases[] = {{PlaceAdjectiveAt, kPlaceAdjectiveTable, 91},
                        {PlaceNounAt, kPlaceNounTable, 282},
                        {PlaceSuffixAt, kPlaceSuffixTable, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(c.at(0), c.table[0]);
    EXPECT_EQ(c.at(c.count - 1), c.table[c.count - 1]);
    EXPECT_NE(c.at(c.count - 1), nullptr);
    for (int bad : {c.count, c.count + 1, -1, -2, -1000, INT_MIN, INT_MAX}) EXPECT_EQ(c.at(bad), nullptr) << bad;
  }
  // The suffix table holds entries past 126, but they are never handed out.
  EXPECT_GT(kPlaceSuffixTableSize, 127);
  EXPECT_EQ(PlaceSuffixAt(127), nullptr);
  EXPECT_EQ(PlaceNounAt(281), kPlaceNounTable[281]);
}

TEST(NameTables, RandomPlaceWordsReportTheirIndex) {
  for (uint32_t seed = 1; seed < 200; seed += 13) {
    GameSrand(seed);
    int a = -5, n = -5, s = -5;
    const char* adj = RandomPlaceAdjective(&a);
    const char* noun = RandomPlaceNoun(&n);
    const char* suffix = RandomPlaceSuffix(&s);
    ASSERT_TRUE(a >= 0 && a < 91 && n >= 0 && n < 282 && s >= 0 && s < 127);
    EXPECT_EQ(adj, PlaceAdjectiveAt(a));
    EXPECT_EQ(noun, PlaceNounAt(n));
    EXPECT_EQ(suffix, PlaceSuffixAt(s));
  }
  EXPECT_NE(RandomPlaceNoun(nullptr), nullptr);  // the index may be left out
}

TEST(NameTables, MascotNamesComeFromTheSpeciesModuloTwenty) {
  struct Case {
    int species;
    int drawnFrom;
    const char* animal;
  };
  const Case cases[] = {{23, 3, " the Whale"}, {3, 3, " the Whale"}, {0, 0, " the Crocodile"},
                        {19, 19, " the Penguin"}, {40, 0, " the Crocodile"}, {-1, 19, " the Penguin"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    std::set<std::string> seen;
    for (uint32_t seed = 0; seed < 300; ++seed) {
      GameSrand(seed);
      const int r = GameRand();
      GameSrand(seed);
      const char* name = RandomMascotName(c.species);
      ASSERT_EQ(name, kMascotNameTable[c.drawnFrom * 6 + r % 6]);
      const std::string s = name;
      EXPECT_EQ(s.substr(s.size() - std::strlen(c.animal)), c.animal);
      EXPECT_EQ(s[0], c.animal[5]);  // alliterative: the name starts with the animal's letter
      seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 6u);
  }
}

TEST(NameTables, PlayerCharacterName) { EXPECT_STREQ(GetPlayerCharacterName(), "Mark Vrell"); }

TEST(NameTables, TooltipsAre241HandlesOfWhichSixAreNull) {
  const tripend::LoaderCount n = tripend::CountLoader(LoadTooltipTextures);
  EXPECT_EQ(n.rows, 235);  // the six without a picture take no row
  EXPECT_EQ(n.entries, 235);
  std::set<TextureRecord*> distinct;
  int nulls = 0;
  for (int i = 0; i < 241; ++i) {
    TextureRecord* t = GetTooltipTexture(i);
    if (!t) {
      ++nulls;
      continue;
    }
    distinct.insert(t);
  }
  EXPECT_EQ(nulls, 6);
  EXPECT_EQ(distinct.size(), 235u);
  EXPECT_EQ(GetTooltipTexture(241), GetTooltipTexture(0));
  EXPECT_NE(GetTooltipTexture(241), nullptr);
  EXPECT_EQ(GetTooltipTexture(241 * 3 + 17), GetTooltipTexture(17));
  EXPECT_EQ(GetTooltipTexture(-241), GetTooltipTexture(0));
  EXPECT_EQ(GetTooltipTexture(-1), GetTooltipTexture(240));
  EXPECT_EQ(GetTooltipTexture(INT_MIN), GetTooltipTexture(INT_MIN % 241 + 241));
  tripend::EndLoaderCount();
}

// A fingerprint of every generated entry: the tables are part of the save format
// (place words are saved by index), so a change to the generator that reorders or
// renames anything shows here.
uint64_t Fingerprint() {
  uint64_t h = 1469598103934665603ull;
  auto add = [&](const char* const* table, int size) {
    for (int i = 0; i < size; ++i) {
      for (const char* p = table[i]; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 1099511628211ull;
      h = (h ^ 0xFFu) * 1099511628211ull;
    }
  };
  add(kMaleFirstNameTable, kMaleFirstNameTableSize);
  add(kFemaleFirstNameTable, kFemaleFirstNameTableSize);
  add(kSurnameTable, kSurnameTableSize);
  add(kMaleNicknameTable, kMaleNicknameTableSize);
  add(kFemaleNicknameTable, kFemaleNicknameTableSize);
  add(kClownNameTable, kClownNameTableSize);
  add(kMascotNameTable, kMascotNameTableSize);
  add(kPlaceAdjectiveTable, kPlaceAdjectiveTableSize);
  add(kPlaceNounTable, kPlaceNounTableSize);
  add(kPlaceSuffixTable, kPlaceSuffixTableSize);
  return h;
}

TEST(NameTables, GeneratedTablesAreTheSameFromBuildToBuild) {
  EXPECT_EQ(Fingerprint(), 0xc1b7d3d902e161ebull) << std::hex << Fingerprint();
  // Running the generator again writes the very file this build compiled.
  // One file per process: both editions' tests may run at once.
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("gv_namegen_again_" + std::to_string(::getpid()) + ".cpp");
  std::filesystem::remove(out);
  const std::string command = std::string("\"") + GV_NAMEGEN_PATH + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto read = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  const std::string again = read(out);
  EXPECT_FALSE(again.empty());
  EXPECT_EQ(again, read(GV_NAMEDATA_PATH));
  std::filesystem::remove(out);
}

}  // namespace
}  // namespace name_tables_test
