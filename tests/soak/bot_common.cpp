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

float CarWidth(const CarTemplate& c) { return c.widget.texture ? c.widget.texture->scaledWidth : 0.1f; }
float CarHeight(const CarTemplate& c) { return c.widget.texture ? c.widget.texture->scaledHeight : 0.2f; }

bool HasGunner(const PlayerCar& p) {
  for (int s = 1; s < 4; ++s) {
    const Passenger* m = p.seat[s];
    if (m && m->active && !m->dead && m->health > 0.0f && m->weapon != 68) return true;
  }
  return false;
}

float HullSum(const CarTemplate& c) {
  float sum = 0.0f;
  for (float z : c.hull.Zones()) sum += std::max(0.0f, z);
  return sum;
}

void SteerAtEnemy(RoadHands& h, int target) {
  const PlayerCar& p = PlayerCarObject;
  EnnemyCar& e = EnnemyCars[target];
  const float px = p.widget.x, py = p.widget.y;
  const float pw = CarWidth(p), ph = CarHeight(p);
  bool left = false, right = false, up = false, down = false;
  const bool enemyThere =
      CurrentRun.enemyArrived[target] && !e.CheckWrecked() && e.widget.y > -0.2f && e.widget.y < 1.2f;
  if (!enemyThere) {
    // Wait in the middle of the road, low on the screen.
    left = px > 0.52f;
    right = px < 0.48f;
    up = py > 0.72f;
    down = py < 0.62f;
  } else {
    const float ex = e.widget.x, ey = e.widget.y;
    const float ew = CarWidth(e);
    const bool towardLeft = ex < 0.5f;
    const float touch = 0.5f * (pw + ew);
    // Level with the enemy car, within the car's reach of the screen.
    const float top = ph * 0.25f + 0.01f, bottom = 1.0f - ph * 0.25f - 0.01f;
    const float wantY = std::clamp(ey, top, bottom);
    up = py > wantY + 0.015f;
    down = py < wantY - 0.015f;
    const bool level = std::fabs(py - ey) < 0.5f * ph;
    const bool onInnerSide = towardLeft ? px > ex + 0.25f * touch : px < ex - 0.25f * touch;
    if (!onInnerSide) {
      // On the wrong side: back to the inner side, clear of the car.
      const float wantX = towardLeft ? ex + touch + 0.03f : ex - touch - 0.03f;
      left = px > wantX + 0.01f;
      right = px < wantX - 0.01f;
      if (level) {
        // Side by side on the wrong side: drop back before crossing over.
        down = py < bottom;
        up = false;
      }
    } else if (level) {
      // Side by side: push it toward the edge.
      left = towardLeft;
      right = !towardLeft;
    } else {
      // Line up beside it, a little clear of its side.
      const float wantX = towardLeft ? ex + touch + 0.01f : ex - touch - 0.01f;
      left = px > wantX + 0.01f;
      right = px < wantX - 0.01f;
    }
    // Never off the road ourselves.
    if (px < 0.23f) left = false;
    if (px > 0.77f) right = false;
    if (HasGunner(p)) {
      if (CurrentRun.drivingFrameCount - h.lastMouseFrame >= 6) {
        h.lastMouseFrame = CurrentRun.drivingFrameCount;
        replay::PostHandsMouse(ex, ey, true, !h.firing, false);
        h.firing = true;
      }
    }
  }
  h.Hold(kKeyA, left && !right);
  h.Hold(kKeyD, right && !left);
  h.Hold(kKeyW, up && !down);
  h.Hold(kKeyS, down && !up);
}

bool PrepareGame(const char* who) {
  setenv("GV_SOURCE_DIR", GV_SOAK_SOURCE_DIR, 0);
  setenv("GV_BINARY_DIR", GV_SOAK_BINARY_DIR, 0);
  if (tripscript::HasGamePack()) return true;
  std::fprintf(stderr, "%s: no asset pack in %s/game\n", who, std::getenv("GV_BINARY_DIR"));
  return false;
}

}  // namespace botcommon
