// The value-table generator refuses a malformed table instead of producing a
// registry that would apply values to the wrong globals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tuning/test_dirs.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace generator_test {
namespace {

// A file that can't be opened gives an empty string and no error, so callers that need the file
// must check for that, as SetUp does.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Splits at newlines. A final newline adds no empty line at the end, so Join gives back a
// newline-ended text unchanged.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) out.push_back(line);
  return out;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Index of the first data row (after comments and the header line).
size_t FirstDataRow(const std::vector<std::string>& lines) {
  // Stops at the header, the first line that is neither empty nor a comment, and the result is one
  // past it. With two comment lines the header is at 2 and the data starts at 3.
  size_t i = 0;
  while (i < lines.size() && (lines[i].empty() || lines[i][0] == '#')) ++i;
  return i + 1;
}

// rfind with position 0 matches only at the start of the line. A prefix ending in a tab matches a
// whole cell: "1\t" finds group 1 but not group 10. Without a match the result is lines.size(),
// which is no valid row.
size_t RowOf(const std::vector<std::string>& lines, const std::string& prefix) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return i;
  return lines.size();
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> c;
  std::stringstream ss(line);
  std::string cell;
  while (std::getline(ss, cell, '\t')) c.push_back(cell);
  // getline drops an empty cell after a final tab. Adding it back keeps the column count, so
  // "a\tb\t" gives three cells and JoinTabs restores the same line.
  if (!line.empty() && line.back() == '\t') c.push_back("");
  return c;
}

std::string JoinTabs(const std::vector<std::string>& c) {
  std::string out;
  for (size_t i = 0; i < c.size(); ++i) out += (i ? "\t" : "") + c[i];
  return out;
}

// Each test gets its own temporary folder, which holds the table given to the generator and the
// two files it writes.
class TuningGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    tool_ = TuningTestBinaryDir() + "/tuninggen";
    table_ = ReadAll(TuningTestSourceDir() + "/data/tuning/tuning_values.tsv");
    ASSERT_FALSE(table_.empty());
    char tmpl[] = "/tmp/gv_tuninggen_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // dir_ is still empty if SetUp stopped before making the folder, and then there is nothing to
    // remove.
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  // Runs the generator on the given table text; returns its exit status.
  int Run(const std::string& text, bool writeTable = true) {
    const std::string in = dir_ + "/table.tsv";
    if (writeTable) {
      // The stream closes at the end of this block, so the whole table is on disk before the
      // generator starts.
      std::ofstream out(in, std::ios::binary | std::ios::trunc);
      out << text;
    }
    const std::string cmd = "'" + tool_ + "' '" + in + "' '" + dir_ + "/out.h' '" + dir_ + "/out.cpp' 2>/dev/null";
    int status = std::system(cmd.c_str());
    // A generator ended by a signal gives -1, so a crash can't pass for the refusal status 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string tool_, table_, dir_;
};

TEST_F(TuningGenerator, AcceptsTheCheckedInTable) {
  EXPECT_EQ(Run(table_), 0);
  const std::string header = ReadAll(dir_ + "/out.h");
  const std::string source = ReadAll(dir_ + "/out.cpp");
  // The two counts differ because 110 registered values have no accessor and ten unregistered ones
  // do: 2045 - 110 + 10 = 1945.
  EXPECT_NE(header.find("kTuningAccessorCount = 1945"), std::string::npos);
  EXPECT_NE(source.find("BakedTuningValues[2045]"), std::string::npos);
}

TEST_F(TuningGenerator, RefusesMalformedTables) {
  const std::vector<std::string> lines = Lines(table_);
  const size_t first = FirstDataRow(lines);
  ASSERT_LT(first, lines.size());
  // Each case edits one copy of the table.
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> edit;
  };
  // Columns count from 0. The row must already have the column, since the cell is replaced and
  // never added.
  auto setCell = [](std::vector<std::string>& l, size_t row, size_t col, const std::string& v) {
    std::vector<std::string> c = SplitTabs(l[row]);
    c[col] = v;
    l[row] = JoinTabs(c);
  };
  // Each edit should break one rule only. The float turned int also gets the value 1, so the value
  // itself is a valid int and just the kind is wrong. 4294967296 is 2 to the power 32, one more
  // than 32 bits can hold. "header only" keeps the lines before the first data row.
  const Case cases[] = {
      {"float value that is not a number", [&](auto& l) { setCell(l, first, 4, "abc"); }},
      {"int value with a fraction", [&](auto& l) { setCell(l, RowOf(l, "27\tkStartMoney"), 4, "2.5"); }},
      {"int value out of range", [&](auto& l) { setCell(l, RowOf(l, "27\tkStartMoney"), 4, "4294967296"); }},
      {"unknown kind", [&](auto& l) { setCell(l, first, 3, "double"); }},
      {"one value missing", [&](auto& l) { l.erase(l.begin() + first); }},
      {"one value twice", [&](auto& l) { l.insert(l.begin() + first, l[first]); }},
      {"a float turned int", [&](auto& l) { setCell(l, first, 3, "int"); setCell(l, first, 4, "1"); }},
      {"groups out of order", [&](auto& l) { std::swap(l[first], l[RowOf(l, "1\t")]); }},
      {"missing column", [&](auto& l) { l[first] = l[first].substr(0, l[first].rfind('\t')); }},
      {"stated value without its place", [&](auto& l) { setCell(l, first, 8, ""); }},
      {"unknown source", [&](auto& l) { setCell(l, first, 6, "guessed"); }},
      {"family index repeated", [&](auto& l) { setCell(l, RowOf(l, "9\tkWeaponFireRate\t1\t"), 2, "0"); }},
      {"bad family index", [&](auto& l) { setCell(l, RowOf(l, "9\tkWeaponFireRate\t1\t"), 2, "x"); }},
      {"unregistered value not kept at its default",
       [&](auto& l) { setCell(l, RowOf(l, "-\tkForkSpawnKindCountMin\t0"), 6, "stated"); }},
      {"header only", [&](auto& l) { l.resize(first); }},
      {"empty table", [&](auto& l) { l.clear(); }},
  };
  for (const Case& c : cases) {
    std::vector<std::string> copy = lines;
    c.edit(copy);
    EXPECT_EQ(Run(Join(copy)), 1) << c.what;
  }
}

TEST_F(TuningGenerator, RefusesAMissingTable) {
  EXPECT_EQ(Run("", false), 1);
}

}  // namespace
}  // namespace generator_test
