/*
 * Packs bytes in which 4-byte words repeat, and unpacks them again. The packed form is a mark, the
 * decoded size in four bytes, low byte first, and then blocks: a run count, the repeated word when
 * the count is not 0, a literal length and the literal bytes. Encode and Decode share this layout
 * through PutNumber and GetNumber, so a change to one needs the same change in the other.
 */
#include "tests/support/word_runs.h"

#include <algorithm>
#include <cstring>

namespace word_runs {
namespace {

constexpr char kMark[4] = {'G', 'V', 'W', 'R'};
// Three equal words stay in a literal; four, 16 bytes, become a run.
constexpr size_t kShortestRun = 4;  // words

// Seven bits to a byte, lowest first, the top bit set when more follow: 300 is written AC 02. Zero
// still takes one byte.
void PutNumber(std::vector<uint8_t>& out, uint64_t v) {
  do {
    uint8_t b = v & 0x7F;
    v >>= 7;
    if (v != 0) b |= 0x80;
    out.push_back(b);
  } while (v != 0);
}

bool GetNumber(const std::vector<uint8_t>& in, size_t& at, uint64_t& v) {
  v = 0;
  // Ten bytes at most, the last at shift 63. Input that ends inside a number, or a tenth byte that
  // asks for more, gives false.
  for (int shift = 0; shift < 64; shift += 7) {
    if (at >= in.size()) return false;
    const uint8_t b = in[at++];
    v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

// How many times the word at `at` repeats from there (whole words only).
size_t RepeatsFrom(const std::vector<uint8_t>& bytes, size_t at, size_t enough) {
  // `enough` ends the count early, so testing for a run at each byte of a literal does not walk a
  // long run to its end.
  if (at + 4 > bytes.size()) return 0;
  size_t n = 1;
  while (n < enough && at + 4 * (n + 1) <= bytes.size() && std::memcmp(&bytes[at], &bytes[at + 4 * n], 4) == 0) ++n;
  return n;
}

}  // namespace

// Sixteen bytes of 07 and then 41 give, after the header, 04 07 07 07 07 01 41. Empty input gives
// the header alone.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out(kMark, kMark + 4);
  // The header holds 32 bits of size, so the input must be shorter than 4 GiB.
  const auto size = static_cast<uint32_t>(bytes.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(size >> (8 * i)));
  size_t at = 0;
  while (at < bytes.size()) {
    size_t run = RepeatsFrom(bytes, at, kShortestRun);
    if (run >= kShortestRun) run = RepeatsFrom(bytes, at, SIZE_MAX);
    else run = 0;
    PutNumber(out, run);
    if (run > 0) out.insert(out.end(), &bytes[at], &bytes[at] + 4);
    at += 4 * run;
    // The literal runs to the next run or the end.
    size_t end = at;
    while (end < bytes.size() && RepeatsFrom(bytes, end, kShortestRun) < kShortestRun) ++end;
    // Zero when the input ends with a run. When the run was 0 the literal has at least one byte,
    // so each turn moves forward.
    PutNumber(out, end - at);
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(end));
    at = end;
  }
  return out;
}

// After a failure `out` holds what was decoded before the bad block or length, so it counts only
// when the result is true.
bool Decode(const std::vector<uint8_t>& encoded, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  if (encoded.size() < 8 || std::memcmp(encoded.data(), kMark, 4) != 0) {
    error = "not a word-run file (no GVWR mark)";
    return false;
  }
  uint64_t size = 0;
  for (int i = 0; i < 4; ++i) size |= static_cast<uint64_t>(encoded[4 + i]) << (8 * i);
  out.reserve(size);
  size_t at = 8;
  while (out.size() < size) {
    uint64_t run = 0, literal = 0;
    if (!GetNumber(encoded, at, run)) {
      error = "a block's lengths run past the end at byte " + std::to_string(at);
      return false;
    }
    // Dividing what is left, rather than multiplying the run, cannot overflow: 10 bytes left allow
    // a run of 2.
    if (run > (size - out.size()) / 4) {
      error = "a run overruns the decoded size at byte " + std::to_string(at);
      return false;
    }
    if (run > 0) {
      if (encoded.size() - at < 4) {
        error = "a run's word runs past the end at byte " + std::to_string(at);
        return false;
      }
      // The word once, then the run doubled from what is written: a save is
      // mostly a few long runs, which a word at a time took a fifth of a second.
      const size_t from = out.size(), bytes = static_cast<size_t>(run) * 4;
      out.resize(from + bytes);
      uint8_t* to = out.data() + from;
      std::memcpy(to, &encoded[at], 4);
      // For 5 words the filled part grows from 4 bytes to 8, 16 and 20. n is never more than
      // `done`, so source and target do not overlap, as memcpy requires.
      for (size_t done = 4; done < bytes;) {
        const size_t n = std::min(done, bytes - done);
        std::memcpy(to + done, to, n);
        done += n;
      }
      at += 4;
    }
    if (!GetNumber(encoded, at, literal)) {
      error = "a block's lengths run past the end at byte " + std::to_string(at);
      return false;
    }
    if (literal > size - out.size()) {
      error = "a literal overruns the decoded size at byte " + std::to_string(at);
      return false;
    }
    if (literal > encoded.size() - at) {
      error = "a literal runs past the end at byte " + std::to_string(at);
      return false;
    }
    out.insert(out.end(), encoded.begin() + static_cast<std::ptrdiff_t>(at),
               encoded.begin() + static_cast<std::ptrdiff_t>(at + literal));
    at += literal;
  }
  if (at != encoded.size()) {
    error = std::to_string(encoded.size() - at) + " bytes follow the last block";
    return false;
  }
  return true;
}

}  // namespace word_runs
