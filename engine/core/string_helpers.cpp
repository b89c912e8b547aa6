/*
 * Copies, joins, measures, converts and searches zero-terminated text. One set of templates serves
 * both the narrow and the wide functions, so a change to a template alters both. The converting
 * functions first decode the whole source into a temporary wide string, then hand it to the wide
 * copy or append. No function knows the size of its destination, so the caller must provide the
 * room.
 */
#include "engine/core/string_helpers.h"

#include <cstdint>
#include <string>

namespace {

template <typename Ch>
Ch* CopyT(Ch* dst, const Ch* src) {
  if (dst == nullptr) return nullptr;
  Ch* d = dst;
  if (src != nullptr) {
    while ((*d = *src) != 0) {
      ++d;
      ++src;
    }
  } else {
    *d = 0;
  }
  return dst;
}

template <typename Ch>
Ch* CopyTN(Ch* dst, const Ch* src, int n) {
  if (dst == nullptr) return nullptr;
  static const Ch kEmpty[1] = {0};
  // A null source becomes an empty one, so all n characters are zeroed; with n zero or less
  // nothing is written.
  if (src == nullptr) src = kEmpty;
  int i = 0;
  for (; i < n && src[i] != 0; ++i) dst[i] = src[i];
  for (; i < n; ++i) dst[i] = 0;
  return dst;
}

template <typename Ch>
Ch* AppendT(Ch* dst, const Ch* src) {
  if (dst == nullptr) return nullptr;
  if (src == nullptr) {
    dst[0] = 0;
    return dst + 1;
  }
  Ch* d = dst;
  while (*d != 0) ++d;
  while ((*d = *src) != 0) {
    ++d;
    ++src;
  }
  return d + 1;
}

template <typename Ch>
int LengthT(const Ch* s) {
  if (s == nullptr) return 0;
  int n = 0;
  while (s[n] != 0) ++n;
  return n;
}

// Decodes UTF-8 into code points. A byte that does not start a valid sequence
// stands for itself, so single-byte text converts one to one.
std::wstring Widen(const char* src) {
  std::wstring out;
  if (src == nullptr) return out;
  const auto* s = reinterpret_cast<const unsigned char*>(src);
  while (*s != 0) {
    unsigned c = *s;
    int extra = 0;
    uint32_t cp = c;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    }
    bool valid = extra > 0;
    for (int i = 1; valid && i <= extra; ++i) {
      // The terminator is no continuation byte, so a sequence cut short by the end of the text
      // stops here before anything past it is read.
      if ((s[i] & 0xC0) != 0x80) valid = false;
      else cp = (cp << 6) | (s[i] & 0x3F);
    }
    if (valid) {
      // Rejects overlong forms, surrogates and values past the Unicode range. The bytes E2 82 AC
      // build 0x2, 0x82, then 0x20AC, which is above the three-byte minimum 0x800 and is kept.
      const uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
      if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) valid = false;
    }
    if (valid) {
      out.push_back(static_cast<wchar_t>(cp));
      s += extra + 1;
    } else {
      // Only the lead byte is consumed, so the bytes after it are decoded afresh.
      out.push_back(static_cast<wchar_t>(c));
      s += 1;
    }
  }
  return out;
}

}  // namespace

char* CopyText(char* dst, const char* src) { return CopyT(dst, src); }
char* CopyTextN(char* dst, const char* src, int n) { return CopyTN(dst, src, n); }
char* AppendText(char* dst, const char* src) { return AppendT(dst, src); }
int TextLength(const char* s) { return LengthT(s); }

wchar_t* CopyWideText(wchar_t* dst, const wchar_t* src) { return CopyT(dst, src); }
wchar_t* CopyWideTextN(wchar_t* dst, const wchar_t* src, int n) { return CopyTN(dst, src, n); }
wchar_t* AppendWideText(wchar_t* dst, const wchar_t* src) { return AppendT(dst, src); }
int WideTextLength(const wchar_t* s) { return LengthT(s); }

void AnsiToWide(wchar_t* dst, const char* src) {
  if (dst == nullptr) return;
  const std::wstring wide = Widen(src);
  // Each wide character uses up at least one source byte, so TextLength(src) + 1 wide characters
  // are always enough room.
  CopyWideText(dst, wide.c_str());
}

void AnsiToWideN(wchar_t* dst, const char* src, int n) {
  const std::wstring wide = Widen(src);
  CopyWideTextN(dst, wide.c_str(), n);
}

void AppendAnsiAsWide(wchar_t* dst, const char* src) {
  // A null src arrives at the append as an empty string, not as null, so dst keeps its text,
  // whereas AppendWideText with a null source empties it.
  const std::wstring wide = Widen(src);
  AppendWideText(dst, wide.c_str());
}

const char* FindChar(const char* s, char c) {
  if (s == nullptr) return nullptr;
  for (;; ++s) {
    // Tested before the terminator check, so that searching for zero finds the terminator.
    if (*s == c) return s;
    if (*s == 0) return nullptr;
  }
}

const char* FindText(const char* s, const char* t) {
  if (s == nullptr || t == nullptr) return nullptr;
  if (*t == 0) return s;
  for (; *s != 0; ++s) {
    int i = 0;
    while (t[i] != 0 && s[i] == t[i]) ++i;
    if (t[i] == 0) return s;
  }
  return nullptr;
}

int CompareTextNoCase(const char* a, const char* b) {
  static const char kEmpty[1] = {0};
  if (a == nullptr) a = kEmpty;
  if (b == nullptr) b = kEmpty;
  for (;; ++a, ++b) {
    // Going through unsigned char makes bytes from 0x80 up sort after ASCII even where char is
    // signed.
    unsigned ca = static_cast<unsigned char>(*a);
    unsigned cb = static_cast<unsigned char>(*b);
    if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
    if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

bool IsWindows7OrLater() { return true; }
