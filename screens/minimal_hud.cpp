// Stand-in for the HUD overlay until it is built: its loader takes the HUD's rows of
// the asset directory in the right number, with the variant each picture has; no shop
// item is held on the road, and the HUD state's save section holds no fields.
#include "engine/imports/screens.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kPlain = MinimalVariant::Plain;
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadHudTextures() {
  MinimalRegisterRuns({
      {149, kHigh},  // crew portraits 0-148
      {9, kHigh},    // the flash frames, the two special faces, the health bar fill and frame
      {20, kPlain},  // the two digit sets, in pairs
      {6, kPlain},   // HUD pictures 0-5
      {2, kHigh},    //   6, 7
      {4, kPlain},   //   8-11
      {2, kHigh},    //   12, 13
      {59, kHigh},   // crew class tiles and HUD icons
      {290, kHigh},  // hull gauges, route icons and signs, banner pictures
      {61, kPlain},  // the tutorial's step pictures
  });
}

TextureRecord* GetHeldItemCursor() { return nullptr; }

void SerializeHud() {}
