// Ogg Vorbis encoding for the build-time generators (libvorbisenc).
#pragma once

#include <cstdint>
#include <vector>

namespace tools {

// Encodes interleaved 16-bit samples (channels 1..6, Vorbis channel order) into a
// complete Ogg Vorbis stream held in memory. quality is libvorbis' VBR quality
// (-0.1 .. 1.0). The serial number is fixed so the output is deterministic.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& interleaved, int channels, int sampleRate,
                                     float quality = 0.2f, int serial = 0x47564F47);

}  // namespace tools
