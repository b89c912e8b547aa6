// Shared by the save fuzz target, its seed maker and the seed test: how a fuzz
// input becomes a section stream, and what runs after a load the game accepts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/store/save_file.h"
#include "engine/store/store_test_seams.h"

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

// A patch list over base inputs held in memory (the save fuzzer's GV_FUZZ_BASES
// mode): one byte picks the base (modulo their number), then operations of an
// op byte h and a 24-bit little-endian offset (modulo the length + 1):
//   h >> 6 == 0: overwrite with the (h & 63) + 1 bytes that follow (the list's
//                end cuts them short; past the end they lengthen the input),
//   h >> 6 == 1: cut the input at the offset,
//   h >> 6 == 2: insert the (h & 63) + 1 bytes that follow (cut short alike),
//   h >> 6 == 3: erase (h & 63) + 1 bytes (fewer at the end).
// An operation whose offset the list's end cuts short is dropped. An empty list
// gives an empty input; `bases` must not be empty.
// Inserts and erases copy into a second buffer with memcpy instead of moving the
// tail in place: under the address sanitizer a move is a byte-by-byte loop, and
// the bases run to hundreds of kilobytes.
// memcpy of n bytes that may be none (a null pointer is then allowed).
inline void CopyBytes(uint8_t* to, const uint8_t* from, size_t n) {
  if (n > 0) std::memcpy(to, from, n);
}

inline void ApplyPatchList(const std::vector<std::vector<uint8_t>>& bases, const uint8_t* data, size_t size,
                           std::vector<uint8_t>& out) {
  static std::vector<uint8_t> scratch;
  out.clear();
  if (size == 0) return;
  const std::vector<uint8_t>& base = bases[data[0] % bases.size()];
  out.assign(base.begin(), base.end());
  size_t at = 1;
  while (at + 4 <= size) {
    const uint8_t h = data[at];
    const size_t offset = (data[at + 1] | (data[at + 2] << 8) | (data[at + 3] << 16)) % (out.size() + 1);
    at += 4;
    const size_t n = (h & 63u) + 1;
    const auto where = [&out](size_t i) { return out.begin() + static_cast<std::ptrdiff_t>(i); };
    switch (h >> 6) {
      case 0: {
        const size_t m = std::min(n, size - at);
        if (offset + m > out.size()) out.resize(offset + m);
        std::copy(data + at, data + at + m, where(offset));
        at += m;
        break;
      }
      case 1:
        out.resize(offset);
        break;
      case 2: {
        const size_t m = std::min(n, size - at);
        scratch.resize(out.size() + m);
        CopyBytes(scratch.data(), out.data(), offset);
        CopyBytes(scratch.data() + offset, data + at, m);
        CopyBytes(scratch.data() + offset + m, out.data() + offset, out.size() - offset);
        out.swap(scratch);
        at += m;
        break;
      }
      default: {
        const size_t end = std::min(offset + n, out.size());
        scratch.resize(out.size() - (end - offset));
        CopyBytes(scratch.data(), out.data(), offset);
        CopyBytes(scratch.data() + offset, out.data() + end, out.size() - end);
        out.swap(scratch);
        break;
      }
    }
  }
}
