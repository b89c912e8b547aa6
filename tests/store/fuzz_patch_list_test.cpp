// The save fuzzer's patch lists: each operation changes the base it picked as
// its format says, offsets wrap at the input's length, and a list cut short
// drops its last operation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_common.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace fuzz_patch_list_test {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

struct PatchCase {
  const char* what;
  std::vector<uint8_t> list;
  std::string expected;
};

TEST(FuzzPatchList, EachOperationChangesThePickedBaseAsItsFormatSays) {
  const std::vector<std::vector<uint8_t>> bases = {Bytes("ABCDEFGH"), Bytes("xy")};
  const PatchCase cases[] = {
      {"an empty list", {}, ""},
      {"the first base as it is", {0}, "ABCDEFGH"},
      {"the second base", {1}, "xy"},
      {"the base number wraps", {3}, "xy"},
      {"overwrite two bytes", {0, 0x01, 2, 0, 0, 'p', 'q'}, "ABpqEFGH"},
      {"an overwrite past the end lengthens", {1, 0x02, 1, 0, 0, 'a', 'b', 'c'}, "xabc"},
      {"an overwrite cut short by the list's end", {0, 0x05, 6, 0, 0, 'z'}, "ABCDEFzH"},
      {"cut", {0, 0x40, 3, 0, 0}, "ABC"},
      {"the offset wraps at the length + 1", {0, 0x40, 12, 0, 0}, "ABC"},
      {"the offset's third byte counts", {0, 0x40, 0, 0, 1}, "ABCDEFG"},
      {"insert", {0, 0x80, 1, 0, 0, 'k'}, "AkBCDEFGH"},
      {"erase two bytes", {0, 0xC1, 6, 0, 0}, "ABCDEF"},
      {"an erase past the end stops there", {0, 0xC9, 6, 0, 0}, "ABCDEF"},
      {"operations apply in order", {0, 0x40, 4, 0, 0, 0x80, 4, 0, 0, '!'}, "ABCD!"},
      {"an operation cut short is dropped", {0, 0x40, 3, 0}, "ABCDEFGH"},
      {"insert at the start", {0, 0x81, 0, 0, 0, 'k', 'l'}, "klABCDEFGH"},
      {"insert at the end", {0, 0x80, 8, 0, 0, '!'}, "ABCDEFGH!"},
      {"an insert cut short by the list's end", {0, 0x83, 2, 0, 0, 'k'}, "ABkCDEFGH"},
      {"erase at the start", {0, 0xC2, 0, 0, 0}, "DEFGH"},
      {"erase at the end erases nothing", {0, 0xC0, 8, 0, 0}, "ABCDEFGH"},
      {"erase everything", {1, 0xC7, 0, 0, 0}, ""},
      {"inserts and erases in turn",
       {0, 0x80, 2, 0, 0, '1', 0xC0, 0, 0, 0, 0x81, 7, 0, 0, '2', '3', 0xC1, 3, 0, 0},
       "B1CFG23H"},
  };
  std::vector<uint8_t> out = Bytes("left over from the last input");
  for (const PatchCase& c : cases) {
    ApplyPatchList(bases, c.list.data(), c.list.size(), out);
    EXPECT_EQ(std::string(out.begin(), out.end()), c.expected) << c.what;
  }
  // The bases themselves are left as they were.
  EXPECT_EQ(bases[0], Bytes("ABCDEFGH"));
  EXPECT_EQ(bases[1], Bytes("xy"));
}

}  // namespace
}  // namespace fuzz_patch_list_test
