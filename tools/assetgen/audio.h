// Synthesised streams of the pack's sound rows: looping music tracks and
// speech-like voice clips, encoded as Ogg Vorbis.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace assetgen {

// Interleaved 16-bit samples of one sound row (channels and rate from the row).
std::vector<int16_t> SynthesiseSound(const SoundRow& row);
std::vector<uint8_t> EncodeSound(const SoundRow& row);

}  // namespace assetgen
