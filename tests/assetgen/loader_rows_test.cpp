// The loader rows the generator takes from loaders.tsv: a table that does not fit
// the picture rows stops the build naming the loader, and the header gives each
// start-up loader the rows of the loaders it runs too.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/assetgen/assetgen_test_support.h"
#include "tools/assetgen/loader_rows.h"
#include "driving/texture_loaders.h"
#include "road_objects/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace loader_rows_test {
namespace {

using assetgen::LoaderRange;
using assetgen::Manifest;

// Picture rows 0-5: A takes 0-1, Outer 2, Inner 3-5 (run by Outer); Empty none.
Manifest Small() {
  Manifest m;
  const char* owners[] = {"A", "A", "Outer", "Inner", "Inner", "Inner"};
  const int places[] = {0, 1, 0, 0, 1, 2};
  for (int i = 0; i < 6; ++i) {
    assetgen::PictureRow p;
    p.row = i;
    p.loader = owners[i];
    p.place = places[i];
    m.pictures.push_back(p);
  }
  m.loaders = {{"A", 0, 2, "-"}, {"Empty", 2, 0, "-"}, {"Outer", 2, 1, "-"}, {"Inner", 3, 3, "Outer"}};
  return m;
}

TEST(LoaderRows, TheCheckedInManifestFits) { EXPECT_NO_THROW(assetgen::ValidateLoaders(assetgen_test::TheManifest())); }

TEST(LoaderRows, ATableThatDoesNotFitIsRefusedNamingTheLoader) {
  struct Case {
    const char* what;
    void (*damage)(Manifest&);
    const char* mentions;
  };
  const Case cases[] = {
      {"a gap", [](Manifest& m) { m.loaders[2].firstRow = 3; }, "Outer: starts at row 3 where the loader before it ends at 2"},
      {"one row too many", [](Manifest& m) { m.loaders[0].rows = 3; }, "A: picture row 2 names Outer place 0"},
      {"past the last row", [](Manifest& m) { m.loaders[3].rows = 4; }, "Inner: takes row 6, past the last picture row"},
      {"rows left over", [](Manifest& m) { m.loaders[3].rows = 2; }, "the loaders take 5 rows of 6 picture rows"},
      {"a row of another loader", [](Manifest& m) { m.pictures[4].loader = "A"; }, "Inner: picture row 4 names A"},
      {"a row at the wrong place", [](Manifest& m) { m.pictures[5].place = 1; }, "Inner: picture row 5 names Inner place 1"},
      {"run by a loader it does not follow", [](Manifest& m) { m.loaders[3].runsIn = "A"; }, "Inner: run by A"},
      {"listed twice", [](Manifest& m) { m.loaders[1].loader = "A"; }, "A: listed twice"},
      {"not a name", [](Manifest& m) { m.loaders[1].loader = "Em\"pty"; }, "not a loader name"},
      {"negative rows", [](Manifest& m) { m.loaders[1].rows = -1; }, "Empty: a negative row count"},
  };
  EXPECT_NO_THROW(assetgen::ValidateLoaders(Small()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Manifest m = Small();
    c.damage(m);
    try {
      assetgen::ValidateLoaders(m);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

TEST(LoaderRows, TheHeaderGivesStartUpLoadersTheRowsOfTheLoadersTheyRun) {
  const std::string h = assetgen::LoaderRowsHeader(Small());
  EXPECT_NE(h.find("kStartUpLoaderRows[] = {\n    {\"A\", 0, 2, \"\"},\n    {\"Empty\", 2, 0, \"\"},\n    {\"Outer\", 2, 4, \"\"},\n};"),
            std::string::npos)
      << h;
  EXPECT_NE(h.find("kInnerLoaderRows[] = {\n    {\"Inner\", 3, 3, \"Outer\"},\n};"), std::string::npos) << h;
  // The same manifest gives the same bytes (the output is rewritten only when it changes).
  EXPECT_EQ(h, assetgen::LoaderRowsHeader(Small()));

  // The checked-in manifest: the driving screen's loader takes 3484 rows from 290
  // with the loaders it runs, the car-model decks 148 from 4068.
  const std::string real = assetgen::LoaderRowsHeader(assetgen_test::TheManifest());
  EXPECT_NE(real.find("{\"InitDrivingTextures\", 290, 3484, \"\"},"), std::string::npos);
  EXPECT_NE(real.find("{\"BuildCarModelDecks\", 4068, 148, \"\"},"), std::string::npos);
  EXPECT_NE(real.find("{\"Passenger::LoadTextures\", 485, 1428, \"InitDrivingTextures\"},"), std::string::npos);
}

}  // namespace
}  // namespace loader_rows_test
