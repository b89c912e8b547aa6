// The texture loaders' rows of the asset directory, as the manifest
// (data/assets/loaders.tsv) lists them: the start-up loaders in their order with
// the first row each takes and how many, and the loaders they run inside
// themselves. The tables are generated at build time; the manifest is the one
// place the counts are written.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct LoaderRows {
  const char* name;
  int firstRow;
  int rows;            // every row taken while the loader runs
  const char* runsIn;  // the start-up loader that runs it; "" for a start-up loader
};

#include "loader_rows_data.h"

// The rows of the loader with this name. Evaluated while compiling, so a name
// the manifest does not list is a compile error.
consteval int LoaderRowCount(std::string_view name) {
  for (const LoaderRows& l : kStartUpLoaderRows)
    if (name == l.name) return l.rows;
  for (const LoaderRows& l : kInnerLoaderRows)
    if (name == l.name) return l.rows;
  throw "not a texture loader of the manifest";
}

// Checks the start-up loaders one after another against their rows: after each
// loader returns, the row the next registration takes must be the loader's first
// row plus its count. The first loader that is off (or that runs out of its
// place in the order) is named in fault(); the check then stays failed.
class StartUpLoaderCheck {
 public:
  explicit StartUpLoaderCheck(std::span<const LoaderRows> order = kStartUpLoaderRows) : order_(order) {}

  // The loader `name` has returned and the next registration takes nextRow.
  // False from the first loader that is off on.
  bool After(std::string_view name, int nextRow);
  // After the last loader: false (naming the first loader that did not run) unless
  // every loader of the order has run and none was off.
  bool Finish();
  // One line naming the first loader that was off; empty while none was.
  const std::string& fault() const { return fault_; }

 private:
  std::span<const LoaderRows> order_;
  size_t position_ = 0;
  std::string fault_;
};
