// The word-run encoding of the golden saves: every kind of input comes back
// byte for byte, a save-like image shrinks to a small file, and a damaged
// encoding is refused with a reason instead of giving wrong bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/seeded_lcg.h"
#include "tests/support/word_runs.h"

namespace word_runs_test {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// A save-like image: 4 MB of zeros with a few islands of data, a stretch of
// white pixels and one of a single colour, some runs starting off the word grid.
std::vector<uint8_t> SaveLike() {
  std::vector<uint8_t> image(4u << 20, 0);
  test_pictures::Lcg lcg{7};
  for (size_t island : {16u, 5001u, 70000u, 1000003u, 4194000u})
    for (size_t i = 0; i < 400 && island + i < image.size(); ++i)
      image[island + i] = static_cast<uint8_t>(lcg.Below(256));
  for (size_t i = 2000001; i < 2500001; ++i) image[i] = 0xFF;
  const uint8_t colour[4] = {0x37, 0x37, 0xB8, 0xFF};
  for (size_t i = 3000002; i < 3300002; ++i) image[i] = colour[(i - 3000002) % 4];
  return image;
}

std::vector<uint8_t> Noise(size_t n) {
  std::vector<uint8_t> out(n);
  test_pictures::Lcg lcg{99};
  for (uint8_t& b : out) b = static_cast<uint8_t>(lcg.Below(4) == 0 ? 0 : lcg.Below(256));
  return out;
}

TEST(WordRunsTest, EveryInputComesBackByteForByte) {
  std::vector<uint8_t> longRun(1000, 0);
  longRun[501] = 9;  // runs longer than one LEB128 byte on each side, off the grid
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"nothing", {}},
      {"one zero", Bytes({0})},
      {"three bytes", Bytes({5, 0, 5})},
      {"only zeros", std::vector<uint8_t>(100000, 0)},
      {"only zeros, not whole words", std::vector<uint8_t>(100003, 0)},
      {"no runs", Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
      {"three repeats stay literal", Bytes({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 9})},
      {"exactly four repeats", Bytes({9, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 9})},
      {"two runs back to back", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                       1, 1, 1, 1, 1})},
      {"trailing run and tail", Bytes({1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"long runs", longRun},
      {"noise", Noise(5000)},
      {"a save-like image", SaveLike()},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> encoded = word_runs::Encode(c.bytes);
    std::vector<uint8_t> decoded{0xEE};
    std::string error;
    ASSERT_TRUE(word_runs::Decode(encoded, decoded, error)) << c.what << ": " << error;
    EXPECT_EQ(decoded, c.bytes) << c.what;
  }
}

TEST(WordRunsTest, ASaveLikeImageShrinksToItsData) {
  const std::vector<uint8_t> encoded = word_runs::Encode(SaveLike());
  // Five islands of 400 bytes, a few bytes where runs start off the grid, the
  // blocks' headers and the file header.
  EXPECT_LT(encoded.size(), 2200u);
  EXPECT_GE(encoded.size(), 1900u);
}

TEST(WordRunsTest, ADamagedEncodingIsRefusedWithAReason) {
  // A run of 4 zero words, then the literal 4 5 6.
  const std::vector<uint8_t> good = word_runs::Encode(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 5, 6}));
  ASSERT_EQ(good, Bytes({'G', 'V', 'W', 'R', 19, 0, 0, 0, 4, 0, 0, 0, 0, 3, 4, 5, 6}));
  std::vector<uint8_t> badMark = good;
  badMark[0] = 'X';
  std::vector<uint8_t> cutLiteral(good.begin(), good.end() - 1);
  std::vector<uint8_t> extra = good;
  extra.push_back(1);
  std::vector<uint8_t> runOverrun = good;
  runOverrun[4] = 12;  // the decoded size says 12, the run alone makes 16
  std::vector<uint8_t> literalOverrun = good;
  literalOverrun[4] = 18;
  std::vector<uint8_t> shortfall = good;
  shortfall[4] = 30;  // the blocks end before 30 bytes
  const struct {
    const char* what;
    std::vector<uint8_t> encoded;
    const char* reason;
  } cases[] = {
      {"a wrong mark", badMark, "no GVWR mark"},
      {"a header cut short", Bytes({'G', 'V', 'W'}), "no GVWR mark"},
      {"a literal cut short", cutLiteral, "literal runs past the end"},
      {"bytes after the last block", extra, "follow the last block"},
      {"a run past the decoded size", runOverrun, "run overruns the decoded size"},
      {"a literal past the decoded size", literalOverrun, "literal overruns the decoded size"},
      {"blocks that fall short", shortfall, "lengths run past the end"},
      {"a run without its word", Bytes({'G', 'V', 'W', 'R', 16, 0, 0, 0, 4, 0, 0}), "word runs past the end"},
      {"a length that never ends", Bytes({'G', 'V', 'W', 'R', 1, 0, 0, 0, 0x80}), "lengths run past the end"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(word_runs::Decode(c.encoded, out, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace word_runs_test
