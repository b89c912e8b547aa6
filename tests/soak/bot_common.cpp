/*
 * Turns a steering wish into posted key and mouse events, sending a key only when its held state
 * changes, and adds a hull total and an asset pack check.
 */
#include "tests/soak/bot_common.h"

#include <algorithm>
#include <cmath>

#include "actors/passenger.h"
#include "cars/car_objects.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "tests/app/trip_script.h"
#include "tests/replay/replay_player.h"
#include "trip/trip_state.h"

namespace botcommon {

void RoadHands::Hold(int vk, bool down) {
  if (held[vk] == down) return;
  held[vk] = down;
  replay::PostHandsKey(vk, down);
}

void RoadHands::ReleaseAll() {
  for (int vk : {kKeyW, kKeyA, kKeyS, kKeyD}) Hold(vk, false);
  if (firing) {
    replay::PostHandsMouse(0, 0, false, false, true);
    firing = false;
  }
}

float HullSum(const CarTemplate& c) {
  float sum = 0.0f;
  // A zone below zero counts as 0, so zones of 5 and -3 add up to 5, not 2.
  for (float z : c.hull.Zones()) sum += std::max(0.0f, z);
  return sum;
}

void Drive(RoadHands& h, const tripscript::RamWish& w) {
  // Mouse posts are at least six driving frames apart: after one at frame 100, the next can go out
  // at 106.
  if (w.fire && CurrentRun.drivingFrameCount - h.lastMouseFrame >= 6) {
    h.lastMouseFrame = CurrentRun.drivingFrameCount;
    replay::PostHandsMouse(w.fireX, w.fireY, true, !h.firing, false);
    h.firing = true;
  }
  h.Hold(kKeyA, w.left);
  h.Hold(kKeyD, w.right);
  h.Hold(kKeyW, w.up);
  h.Hold(kKeyS, w.down);
}

bool PrepareGame(const char* who) {
  // The final 0 keeps a value already set in the environment.
  setenv("GV_SOURCE_DIR", GV_SOAK_SOURCE_DIR, 0);
  setenv("GV_BINARY_DIR", GV_SOAK_BINARY_DIR, 0);
  if (tripscript::HasGamePack()) return true;
  std::fprintf(stderr, "%s: no asset pack in %s/game\n", who, std::getenv("GV_BINARY_DIR"));
  return false;
}

}  // namespace botcommon
