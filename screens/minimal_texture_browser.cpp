// Stand-in for the texture browser of the extended edition until it is built: its
// scroll length over every registered texture is measured at start-up, and its
// callbacks are plain (Escape or Enter leaves for the main menu).
#include "engine/assets/texture_table.h"
#include "engine/imports/screens.h"
#include "screens/minimal_screen_helpers.h"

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

void EnterTextureBrowser() {}
void UpdateTextureBrowser() { MinimalBackToMainMenu(); }
void DrawTextureBrowser() { MinimalDrawBackground(0xFF7F6925u); }
