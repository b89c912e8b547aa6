// Puts the AI table's count and entry 0 back after a test filled it, so objects
// built later in the process get the indices they would have had.
#pragma once

#include "actors/ai_table_state.h"

inline void RestoreAiTable(int count, AI* entry0) {
  for (int i = count; i < AiTable::kCapacity && i < AiTableEntries.count; ++i) AiTableEntries.entries[i] = nullptr;
  AiTableEntries.count = count;
  AiTableEntries.entries[0] = entry0;
}
