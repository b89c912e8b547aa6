// PNG writing for the build-time generators (libpng). Deterministic: no time or
// text chunks.
#pragma once

#include <cstdint>
#include <vector>

namespace tools {

// rgba: width * height pixels, 4 bytes each in R, G, B, A order. With withAlpha
// false an RGB image is written (the alpha bytes are dropped).
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height, bool withAlpha = true,
                               int compressionLevel = 6);

}  // namespace tools
