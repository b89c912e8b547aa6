// The pad tables: each pad's last state and packet numbers, the edge bytes of
// the mapped controls, the left stick's four directions, the d-pad's two wheel
// flags, the stick-fire flag and the pad that last pressed a button.
#pragma once

#include <cstdint>

#include "engine/core/state_records.h"
#include "platform/pad.h"

// Edge bytes kept per pad, one per mapped control.
inline constexpr int kPadEdgeBytes = 20;

struct PadTables {
  plat::PadState state[plat::kPadSlotCount] = {};
  uint32_t stickPacket[plat::kPadSlotCount] = {};
  uint32_t buttonPacket[plat::kPadSlotCount] = {};
  uint8_t edge[plat::kPadSlotCount][kPadEdgeBytes] = {};
  uint8_t stickEdge[4] = {};
  uint8_t wheelFlag[2] = {};
  bool stickFire = false;
  int activePad = -1;
};

extern StateRecord<PadTables> Pads;

// Whether pad support came up at start-up: a fact of the machine, which the
// game's state reset leaves as it is.
extern bool PadsAvailable;
