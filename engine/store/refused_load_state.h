// What the last refused load left behind: whether every owner got the fresh
// trip back from the snapshot taken before the load (false: the snapshot itself
// did not load, and a new trip was set up instead), and where the load stopped:
// the index of the section whose fields it refused (0..16), kSaveSectionCount
// when every section loaded but the stream's length did not match, -1 for the
// header.
#pragma once

#include "engine/core/state_records.h"

struct RefusedLoadState {
  bool restoredFromSnapshot = false;
  int section = -1;
};

extern StateRecord<RefusedLoadState> RefusedLoad;
