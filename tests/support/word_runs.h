// A small encoding for files made mostly of runs of one repeated 4-byte word:
// saved trips, whose image is zeros past the stream and whose paint surfaces are
// long stretches of one colour. The golden files of the replay tests are kept in
// it so that they stay small.
//
//   "GVWR"                      4 bytes, the mark of the encoding
//   decoded size                4 bytes, little-endian
//   blocks, until the decoded size is reached:
//     run length in words       unsigned LEB128 (7 bits a byte, low bits first)
//     the word                  4 bytes, present only when the run length is not 0
//     literal length in bytes   unsigned LEB128
//     literal bytes             that many bytes, copied as they are
//
// The encoder starts a run where a word repeats at least 4 times (16 bytes) and
// ends it at the first word that differs; everything between runs is literal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace word_runs {

std::vector<uint8_t> Encode(const std::vector<uint8_t>& bytes);
// False, with a reason in `error`, when the input is not a whole, consistent
// encoding (wrong mark, a length past the end, blocks that overrun or fall
// short of the decoded size, bytes left over).
bool Decode(const std::vector<uint8_t>& encoded, std::vector<uint8_t>& out, std::string& error);

}  // namespace word_runs
