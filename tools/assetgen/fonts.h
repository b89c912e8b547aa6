// The four font sheets and glyph tables A and B, drawn with FreeType from the
// DejaVu fonts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

using GlyphTable = std::array<std::array<uint32_t, 5>, 96>;  // {code, x, y, w, h} in half-size pixels

struct FontSheets {
  GlyphTable tableA{}, tableB{};
  // Index = font number 0..3; [0] extended edition size, [1] base edition size.
  Image sheets[4][2];
};

// fontFolder holds DejaVuSans.ttf, DejaVuSansCondensed-Bold.ttf and
// DejaVuSansMono-Bold.ttf. Throws std::runtime_error when a font is missing or
// the glyphs cannot be fitted on their sheet.
FontSheets BuildFontSheets(const std::string& fontFolder);

}  // namespace assetgen
