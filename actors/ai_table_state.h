// The AI table: every AI object registers itself here as it is constructed,
// and its index is its handle. The table is constant-initialised (it has no
// default member initialisers), so it is empty before any constructor
// registers, and the game's state reset leaves it alone: the objects stay.
#pragma once

#include <cstdint>

#include "actors/ai.h"

struct AiTableRecord {
  AI* entries[AiTable::kCapacity];
  int32_t count;
};

extern AiTableRecord AiTableEntries;
