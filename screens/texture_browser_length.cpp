// The texture browser's scroll length over every registered texture, measured
// once at start-up (extended edition): each texture not hidden adds its height
// (a tenth of it for flag bit 0) and a gap of 0.02.
#include "engine/assets/texture_table.h"
#include "engine/imports/screens.h"

namespace {
float g_textureBrowserLength = 0.0f;
}  // namespace

void MeasureTextureBrowser() {
  g_textureBrowserLength = 0.0f;
  for (int i = 0; i < GetTextureCount(); ++i) {
    const TextureRecord* t = GetTexture(i);
    if (t->flags & kTextureFlagHidden) continue;
    g_textureBrowserLength += t->scaledHeight * ((t->flags & 1u) ? 0.1f : 1.0f) + 0.02f;
  }
}
