// Null-safe narrow (8-bit) and wide (wchar_t) string functions.
//
// Null-safe means: a null destination does nothing (the function returns null or
// 0); a null source writes an empty string into the destination. The destination
// must have room for the result, as with the C library's functions.
#pragma once

#include <cstddef>

// Copies src with its terminator; returns dst.
char* CopyText(char* dst, const char* src);
// Copies at most n characters. When the terminator comes before n characters, the
// rest of the n characters is filled with zeros; when it does not, no terminator
// is written. Returns dst.
char* CopyTextN(char* dst, const char* src, int n);
// Appends src to dst (a null source empties dst). Returns the position just after
// the written terminator.
char* AppendText(char* dst, const char* src);
// Length; 0 for null.
int TextLength(const char* s);

wchar_t* CopyWideText(wchar_t* dst, const wchar_t* src);
wchar_t* CopyWideTextN(wchar_t* dst, const wchar_t* src, int n);
wchar_t* AppendWideText(wchar_t* dst, const wchar_t* src);
// Length; 0 for null.
int WideTextLength(const wchar_t* s);

// Converts the 8-bit text src (UTF-8; plain ASCII converts one to one, a byte that
// is not valid UTF-8 converts to itself as a code point) into wide text and copies
// it with its terminator into dst when dst is not null. A null src gives "".
void AnsiToWide(wchar_t* dst, const char* src);
// The same conversion, then CopyWideTextN(dst, converted, n).
void AnsiToWideN(wchar_t* dst, const char* src, int n);
// The same conversion, then AppendWideText(dst, converted).
void AppendAnsiAsWide(wchar_t* dst, const char* src);

// Position of the first c in s; asking for the zero character returns the
// terminator's position; null when absent or s is null.
const char* FindChar(const char* s, char c);
// Position of the first occurrence of t in s; s itself when t is empty; null when
// absent (or either is null).
const char* FindText(const char* s, const char* t);
// Compares character by character after turning 'A'..'Z' into 'a'..'z' (no other
// folding; other bytes compare as unsigned values): -1, 0 or 1. Null sorts as "".
int CompareTextNoCase(const char* a, const char* b);

// The positional-audio test of the audio start-up: true on every system this
// game runs on.
bool IsWindows7OrLater();
