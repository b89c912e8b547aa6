/*
 * Walks the manifest's order with one cursor: each After call holds a loader's name and the row
 * reached against the current entry, and a closing Finish call catches entries the cursor never
 * got to.
 */
#include "engine/assets/loader_rows.h"

bool StartUpLoaderCheck::After(std::string_view name, int nextRow) {
  // A surplus or missing row shifts the end of each later loader too, so only the first message
  // points at the cause.
  if (!fault_.empty()) return false;
  const std::string who(name);
  // This bound must be tested before order_ is indexed; with an empty order the first call already
  // fails here.
  if (position_ >= order_.size()) {
    fault_ = "texture loaders: " + who + " runs after the last start-up loader of the manifest";
    return false;
  }
  const LoaderRows& want = order_[position_];
  if (name != want.name) {
    fault_ = "texture loaders: " + who + " runs where the manifest has " + want.name;
    return false;
  }
  ++position_;
  // With firstRow 10 and rows 4, end is 14: nextRow 14 passes, while 12 is reported as 2 rows
  // taken where rows 10 to 13 were due.
  const int end = want.firstRow + want.rows;
  if (nextRow != end) {
    // Every loader before it was right, so it started at its first row.
    fault_ = "texture loaders: " + who + " took " + std::to_string(nextRow - want.firstRow) + " rows from row " +
             std::to_string(want.firstRow) + "; the manifest gives it " + std::to_string(want.rows) + " (rows " +
             std::to_string(want.firstRow) + " to " + std::to_string(end - 1) + ")";
    return false;
  }
  return true;
}

bool StartUpLoaderCheck::Finish() {
  if (!fault_.empty()) return false;
  if (position_ < order_.size()) {
    fault_ = std::string("texture loaders: the start-up sequence ends before ") + order_[position_].name +
             ", which the manifest lists next";
    return false;
  }
  return true;
}
