// The texture browser's state: how far the column has scrolled, the pause, and
// the road backdrop's phase and tile.
#pragma once

#include "engine/core/state_records.h"

struct TextureBrowserState {
  float scroll = 0.0f;
  bool paused = false;
  float backdropPhase = 0.0f;  // 0..2
  int backdropIndex = 0;
};

extern StateRecord<TextureBrowserState> TextureBrowserView;
