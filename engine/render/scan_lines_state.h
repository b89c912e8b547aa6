// The scrolling scan lines' state: their phase in [0, 2), advanced each frame by
// the post-processing pass.
#pragma once

#include "engine/core/state_records.h"

struct ScanLineState {
  float phase = 0.0f;
};

extern StateRecord<ScanLineState> ScanLines;
