// The one helper the minimal texture loaders register with, in runs: each run makes a number
// of registrations with one variant (plain, highlighted, hidden or backdrop), under
// the placeholder name or, for the registrations that have no picture, an empty
// name (those take no row of the asset directory).
#pragma once

#include <initializer_list>

#include "engine/assets/texture_table.h"

enum class MinimalVariant { Plain, Highlighted, Hidden, Backdrop };

struct MinimalRun {
  int count;
  MinimalVariant variant;
  bool emptyName = false;
};

inline void MinimalRegister(MinimalVariant variant, bool emptyName) {
  const char* name = emptyName ? "" : "gvx";
  switch (variant) {
    case MinimalVariant::Plain:
      RegisterTexture(name, 0, 0);
      break;
    case MinimalVariant::Highlighted:
      RegisterTextureHighlighted(name, 0, 0);
      break;
    case MinimalVariant::Hidden:
      RegisterTextureHidden(name, 0, 0);
      break;
    case MinimalVariant::Backdrop:
      RegisterBackdropTexture(name, 0, 0);
      break;
  }
}

inline void MinimalRegisterRuns(std::initializer_list<MinimalRun> runs) {
  for (const MinimalRun& run : runs)
    for (int i = 0; i < run.count; ++i) MinimalRegister(run.variant, run.emptyName);
}
