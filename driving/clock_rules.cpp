// The game's clock rules, asked by the engine's frame timer each frame.
//
// On the road (screen states 9 and 10) the game runs faster than real time by a
// factor of the difficulty and the turbo setting, and the player car slows or
// speeds the frame time: half while its weapon is jammed or it burns, the boost
// factor while it boosts. Elsewhere both factors are 1.
#include "engine/app/screen_state.h"
#include "engine/game_interface.h"
#include "cars/cars.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

namespace {

bool IsOnTheRoad() { return IsRoadScreen(GetScreenState()); }

}  // namespace

float GameSpeedFactor() {
  if (!IsOnTheRoad()) return 1.0f;
  switch (GetDifficulty()) {
    case 0:
      return kGameSpeedEasy();
    case 1:
      return IsTurbo() ? kGameSpeedMediumTurbo() : kGameSpeedMedium();
    case 2:
      return IsTurbo() ? kGameSpeedHardTurbo() : kGameSpeedHard();
    default:
      return 1.0f;
  }
}

float FrameTimeFactor() {
  if (!IsOnTheRoad()) return 1.0f;
  const PlayerCar& car = *GetPlayerCar();
  if (car.weaponJamTimer > 0.0f || car.fireTimer > 0.0f) return 0.5f;
  if (car.boost != 0) return kBoostTimeFactor();
  return 1.0f;
}
