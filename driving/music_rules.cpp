// The trip's music rules that the engine's music code asks for: the louder boss
// tracks, and the tutorial trip's own playlist track.
#include "engine/app/screen_state.h"
#include "cars/cars.h"
#include "cars/car_slots.h"
#include "enemies/enemy_car.h"
#include "engine/game_interface.h"
#include "trip/trip_state.h"
#include "trip/car_model_traits.h"

namespace {
constexpr int kFirstBossTrack = 33;
constexpr int kLastBossTrack = 38;
constexpr int kTutorialTrack = 48;
}  // namespace

// The boss tracks play at 1.5 times the level, except under the lead cars of
// models 101 and 102.
float GetMusicLevelFactor(int track) {
  if (track < kFirstBossTrack || track > kLastBossTrack) return 1.0f;
  const int leadModel = GetCarSlotModel(0);
  return CarModelTraitsOf(leadModel).voiceOverMusic ? 1.0f : 1.5f;
}

// The tutorial trip (the player drives model 75, stages 0 and 1) plays its own
// track, except on the road in stage 1 once the lead enemy car is wrecked.
int GetPlaylistTrackOverride() {
  const int stage = GetStageNumber();
  if (GetPlayerCarModel() != kTutorialCarModel || stage >= 2) return -1;
  if (IsRoadScreen(GetScreenState()) && stage == 1 && IsCarSlotWrecked(0)) return -1;
  return kTutorialTrack;
}
