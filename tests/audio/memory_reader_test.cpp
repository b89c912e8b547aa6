#include <gtest/gtest.h>

#include <cstdio>

#include "engine/audio/audio_internal.h"

using audio_internal::MemoryReader;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace memory_reader_test {
namespace {

MemoryReader Over(const uint8_t* data, size_t length, size_t at) {
  MemoryReader r;
  r.start = data;
  r.length = length;
  r.position = data + at;
  return r;
}

}  // namespace

TEST(MemoryReader, ReadCopiesAndStopsAtTheEnd) {
  const uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  MemoryReader r = Over(data, sizeof(data), 6);
  uint8_t out[8] = {};
  EXPECT_EQ(MemoryReader::Read(out, 1, 8, &r), 4u);
  EXPECT_EQ(out[0], 6);
  EXPECT_EQ(out[3], 9);
  EXPECT_EQ(MemoryReader::Tell(&r), 10);
  EXPECT_EQ(MemoryReader::Read(out, 1, 8, &r), 0u);
  // size x count is the byte count asked for.
  r = Over(data, sizeof(data), 0);
  EXPECT_EQ(MemoryReader::Read(out, 2, 3, &r), 6u);
  EXPECT_EQ(MemoryReader::Tell(&r), 6);
}

TEST(MemoryReader, SeekFollowsTheOriginsAndClamps) {
  const uint8_t data[100] = {};
  struct Case {
    size_t from;
    long long offset;
    int origin;
    int result;
    long tell;
  };
  const Case cases[] = {
      {50, 10, SEEK_SET, 0, 10},   {50, 10, SEEK_CUR, 0, 60},   {50, -10, SEEK_END, 0, 90},
      {50, 0, SEEK_END, 0, 100},   {50, -60, SEEK_CUR, -1, 0},  {50, 51, SEEK_CUR, -1, 100},
      {50, -1, SEEK_SET, -1, 0},   {50, 1, SEEK_END, -1, 100},  {50, 5, 7, -1, 50},
      {50, 5, -1, -1, 50},
  };
  for (const Case& c : cases) {
    MemoryReader r = Over(data, sizeof(data), c.from);
    EXPECT_EQ(MemoryReader::Seek(&r, c.offset, c.origin), c.result) << c.offset << " from origin " << c.origin;
    EXPECT_EQ(MemoryReader::Tell(&r), c.tell) << c.offset << " from origin " << c.origin;
  }
  MemoryReader r = Over(data, sizeof(data), 3);
  EXPECT_EQ(MemoryReader::Close(&r), 0);
  EXPECT_EQ(MemoryReader::Tell(&r), 3);
}
}  // namespace memory_reader_test
