// Shared by the save fuzz target, its seed maker and the seed test: how a fuzz
// input becomes a section stream, and what runs after a load the game accepts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/store/save_file.h"

// A section target fuzzes one section's fields: every other section streams
// nothing (its owner is replaced by an empty one), so the stream is the header,
// the seventeen tags and that one section's fields after its tag. The input is
// the fields alone; the harness puts the length word and the tags around them.
// Returns the stream in its fuzz-input form (the image from offset 12 on).
inline void BuildSectionStream(int section, const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  const SaveSection* sections = GetSaveSections();
  out.clear();
  auto word = [&out](uint32_t w) {
    const size_t at = out.size();
    out.resize(at + 4);
    std::memcpy(&out[at], &w, 4);
  };
  word(static_cast<uint32_t>(16 + 4 * kSaveSectionCount + size));
  for (int i = 0; i <= section; ++i) word(sections[i].tag);
  out.insert(out.end(), data, data + size);
  for (int i = section + 1; i < kSaveSectionCount; ++i) word(sections[i].tag);
}

// Replaces every owner but `section`'s by an empty one (-1: every owner streams).
inline void StreamNothing() {}
inline void StreamOnlySection(int section) {
  for (int i = 0; i < kSaveSectionCount; ++i)
    SetSaveSectionOverrideForTest(i, section < 0 || i == section ? nullptr : StreamNothing);
}

// The section index of a tag's letters ("RGEN"), -1 for none.
inline int FindSaveSection(const char* name) {
  if (name == nullptr) return -1;
  for (int i = 0; i < kSaveSectionCount; ++i)
    if (std::strcmp(GetSaveSections()[i].name, name) == 0) return i;
  return -1;
}
