// The start-up check of the texture loaders' rows (debug builds run it after each
// loader): the first loader that takes a row too many or too few, or that runs
// out of its place in the order, is named, and only that one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/loader_rows.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace loader_check_test {
namespace {

// A small start-up order: A takes rows 0-1, Nothing none, B rows 2-4, C row 5.
const LoaderRows kOrder[] = {
    {"A", 0, 2, ""},
    {"Nothing", 2, 0, ""},
    {"B", 2, 3, ""},
    {"C", 5, 1, ""},
};

struct Ran {
  const char* name;
  int rows;  // rows it takes
};

struct Case {
  const char* what;
  std::vector<Ran> ran;
  const char* named;  // the loader the fault names; null: no fault
  const char* says;   // a part of the fault's line
};

TEST(StartUpLoaderCheck, NamesTheFirstLoaderThatIsOff) {
  const Case cases[] = {
      {"every loader takes its rows", {{"A", 2}, {"Nothing", 0}, {"B", 3}, {"C", 1}}, nullptr, ""},
      {"one row too many", {{"A", 2}, {"Nothing", 0}, {"B", 4}, {"C", 1}}, "B", "B took 4 rows from row 2; the manifest gives it 3 (rows 2 to 4)"},
      {"one row too few", {{"A", 1}, {"Nothing", 0}, {"B", 3}, {"C", 1}}, "A", "A took 1 rows from row 0; the manifest gives it 2"},
      {"a loader of no rows takes one", {{"A", 2}, {"Nothing", 1}, {"B", 2}, {"C", 1}}, "Nothing", "Nothing took 1 rows"},
      {"the last loader is off", {{"A", 2}, {"Nothing", 0}, {"B", 3}, {"C", 2}}, "C", "C took 2 rows from row 5"},
      {"two loaders swapped", {{"A", 2}, {"B", 3}, {"Nothing", 0}, {"C", 1}}, "B", "B runs where the manifest has Nothing"},
      {"a loader left out", {{"A", 2}, {"Nothing", 0}, {"B", 3}}, "C", "ends before C"},
      {"a loader too many", {{"A", 2}, {"Nothing", 0}, {"B", 3}, {"C", 1}, {"D", 0}}, "D", "D runs after the last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartUpLoaderCheck check(kOrder);
    int next = 0;
    bool ok = true;
    for (const Ran& r : c.ran) {
      next += r.rows;
      const bool fine = check.After(r.name, next);
      // Once a loader was off, every later call reports the fault again.
      if (!ok) {
        EXPECT_FALSE(fine) << r.name;
      }
      ok = ok && fine;
    }
    ok = check.Finish() && ok;
    if (!c.named) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(check.fault(), "");
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(check.fault().find(c.says), std::string::npos) << check.fault();
    // One line, naming that loader and no later one.
    EXPECT_EQ(check.fault().find('\n'), std::string::npos) << check.fault();
    if (std::string(c.named) != "C") {
      EXPECT_EQ(check.fault().find(" C "), std::string::npos) << check.fault();
    }
  }
}

}  // namespace
}  // namespace loader_check_test
