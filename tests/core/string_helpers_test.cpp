/*
 * Checks the narrow and wide text helpers against buffers the test owns, along with one platform
 * version query. Buffers are often filled with 'x' first, so a byte that was written, or wrongly
 * left alone, shows up. Bounded copies are compared as raw memory because they may end without a
 * terminator, while unbounded ones are read back as strings. The null sources tried here act as
 * empty text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/string_helpers.h"

TEST(StringHelpers, CopyTextIsNullSafe) {
  char dst[16];
  std::memset(dst, 'x', sizeof dst);
  EXPECT_EQ(CopyText(dst, "abc"), dst);
  EXPECT_STREQ(dst, "abc");
  // The buffer still holds "abc" here, so an empty result proves that a null source writes a
  // terminator instead of leaving the old text.
  EXPECT_EQ(CopyText(dst, nullptr), dst);
  EXPECT_STREQ(dst, "");
  EXPECT_EQ(CopyText(nullptr, "abc"), nullptr);
}

TEST(StringHelpers, CopyTextNPadsOrLeavesTheTerminatorOut) {
  struct Case {
    const char* src;
    int n;
    const char* expected;  // the first 8 bytes of the destination afterwards
  } cases[] = {
      {"abc", 6, "abc\0\0\0xx"},      // short: zero-filled up to n
      {"abcdef", 3, "abcxxxxx"},      // long: no terminator written
      {"abc", 3, "abcxxxxx"},         // exactly n: no terminator
      {nullptr, 3, "\0\0\0xxxxx"},    // null source: empty
      {"abc", 0, "xxxxxxxx"},         // nothing
  };
  for (const Case& c : cases) {
    char dst[8];
    std::memset(dst, 'x', sizeof dst);
    EXPECT_EQ(CopyTextN(dst, c.src, c.n), dst);
    // Compares all 8 bytes, since a string compare would stop at the first zero and miss both the
    // padding and the untouched tail.
    EXPECT_EQ(std::memcmp(dst, c.expected, 8), 0) << (c.src ? c.src : "(null)") << " n=" << c.n;
  }
  EXPECT_EQ(CopyTextN(nullptr, "abc", 3), nullptr);
}

TEST(StringHelpers, AppendTextReturnsThePositionAfterTheTerminator) {
  char dst[16] = "ab";
  // "abcd" takes four characters and its terminator sits at index 4, so the result is dst + 5.
  // Appending at that pointer would leave the new text hidden behind the terminator.
  EXPECT_EQ(AppendText(dst, "cd"), dst + 5);
  EXPECT_STREQ(dst, "abcd");
  // A null source empties the destination.
  EXPECT_EQ(AppendText(dst, nullptr), dst + 1);
  EXPECT_STREQ(dst, "");
  EXPECT_EQ(AppendText(nullptr, "x"), nullptr);
}

TEST(StringHelpers, Lengths) {
  EXPECT_EQ(TextLength(nullptr), 0);
  EXPECT_EQ(TextLength(""), 0);
  EXPECT_EQ(TextLength("gorevane"), 8);
  EXPECT_EQ(WideTextLength(nullptr), 0);
  EXPECT_EQ(WideTextLength(L"road"), 4);
}

TEST(StringHelpers, WideCopiesMatchTheNarrowOnes) {
  wchar_t dst[8];
  std::wmemset(dst, L'x', 8);
  CopyWideTextN(dst, L"ab", 4);
  EXPECT_EQ(std::wmemcmp(dst, L"ab\0\0xxxx", 8), 0);
  std::wmemset(dst, L'x', 8);
  CopyWideTextN(dst, L"abcdef", 2);
  EXPECT_EQ(std::wmemcmp(dst, L"abxxxxxx", 8), 0);

  wchar_t text[16];
  CopyWideText(text, L"car");
  // Same rule as the narrow version, counted in wide characters: five letters and the terminator
  // give text + 6.
  EXPECT_EQ(AppendWideText(text, L"go"), text + 6);
  EXPECT_EQ(std::wstring(text), L"cargo");
  CopyWideText(text, nullptr);
  EXPECT_EQ(std::wstring(text), L"");
}

TEST(StringHelpers, AnsiToWideConvertsWholeTexts) {
  struct Case {
    const char* src;
    std::wstring expected;
  } cases[] = {
      {"Boost time", L"Boost time"},
      {nullptr, L""},
      {"", L""},
      {"caf\xC3\xA9", L"caf\u00E9"},       // UTF-8
      {"caf\xE9", L"caf\u00E9"},           // a stray byte stands for itself
      {"\xE2\x82\xAC 5", L"\u20AC 5"},
  };
  for (const Case& c : cases) {
    wchar_t dst[32];
    std::wmemset(dst, L'x', 32);
    AnsiToWide(dst, c.src);
    EXPECT_EQ(std::wstring(dst), c.expected);
  }
  // Longer than any fixed buffer the text might once have gone through.
  const std::string long_text(600, 'q');
  // Room for 600 characters and the terminator. The check below goes through c_str() because wide
  // itself keeps a size of 601, terminator included.
  std::wstring wide(601, L'x');
  AnsiToWide(wide.data(), long_text.c_str());
  EXPECT_EQ(std::wstring(wide.c_str()), std::wstring(600, L'q'));
  AnsiToWide(nullptr, "ignored");  // no destination: nothing happens

  wchar_t dst[8];
  std::wmemset(dst, L'x', 8);
  AnsiToWideN(dst, "abcdef", 3);
  EXPECT_EQ(std::wmemcmp(dst, L"abcxxxxx", 8), 0);
  // The bounded conversion left dst without a terminator, so this copy must come first to give the
  // append an end to find.
  CopyWideText(dst, L"k=");
  AppendAnsiAsWide(dst, "12");
  EXPECT_EQ(std::wstring(dst), L"k=12");
}

TEST(StringHelpers, FindCharAndFindText) {
  const char* s = "hello";
  EXPECT_EQ(FindChar(s, 'l'), s + 2);
  EXPECT_EQ(FindChar(s, 'z'), nullptr);
  // The terminator counts as part of the searched text, so looking for it yields the end of the
  // string.
  EXPECT_EQ(FindChar(s, '\0'), s + 5);
  EXPECT_EQ(FindChar(nullptr, 'a'), nullptr);

  struct Case {
    const char* t;
    int at;  // -1: absent
  } cases[] = {{"ll", 2}, {"", 0}, {"hello", 0}, {"lo!", -1}, {"o", 4}, {"hello!", -1}, {"x", -1}};
  for (const Case& c : cases) {
    const char* found = FindText(s, c.t);
    if (c.at < 0) {
      EXPECT_EQ(found, nullptr) << c.t;
    } else {
      EXPECT_EQ(found, s + c.at) << c.t;
    }
  }
  const char* aab = "aab";
  EXPECT_EQ(FindText(aab, "ab"), aab + 1);  // restarts after a partial match
  EXPECT_EQ(FindText("", "a"), nullptr);
}

TEST(StringHelpers, CompareTextNoCaseFoldsOnlyAsciiLetters) {
  // Results are matched exactly as -1, 0 or 1, so returning a raw byte difference would fail: "b"
  // against "A" must give 1.
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"abc", "ABC", 0},
      {"abc", "abd", -1},
      {"b", "A", 1},
      {"ab", "abc", -1},
      {"abc", "ab", 1},
      {"A", "[", 1},          // 'A' folds to 'a' (0x61), above '[' (0x5B)
      {"\xC9", "\xE9", -1},   // no folding beyond ASCII; unsigned compare
      {"\xE9", "z", 1},
      {nullptr, "", 0},
      {nullptr, "a", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareTextNoCase(c.a, c.b), c.expected) << (c.a ? c.a : "(null)") << " vs " << c.b;
  }
}

TEST(SystemTests, PositionalAudioIsAvailable) { EXPECT_TRUE(IsWindows7OrLater()); }
