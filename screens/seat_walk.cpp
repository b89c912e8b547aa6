// The seat walk (state 22). One step per click or key: the next seat whose
// passenger is present, alive and one of the seventeen characters with a
// portrait; the player's own character (0) and empty seats are passed over.
// Past the last seat the walk ends on the post-ending splash (after the good
// ending) or the credits.
#include "screens/seat_walk.h"

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/picture_draws.h"
#include "cars/car_objects.h"
#include "cars/achievements.h"
#include "screens/endings.h"
#include "driving/prompt_pictures.h"
#include "screens/texture_loaders.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "screens/pictures_internal.h"
#include "trip/sound_names.h"

namespace {

constexpr int kLeftButton = 0;
constexpr int kKeyEscape = 27;
constexpr float kInputDelay = 3.0f;

// Achievements of characters 1..17 (17 is the hidden one).
constexpr int kAchievementOf[kSeatWalkPortraits] = {17, 26, 14, 18, 19, 25, 28, 15, 20,
                                                    23, 24, 27, 21, 29, 22, 16, 30};

struct SeatWalkState {
  int ending = ScreenState::BadEnding;
  int seat = -1;
  float clock = 0.0f;
  float flash = 0.0f;
};
SeatWalkState g_walk;

TextureRecord* g_portraits[kSeatWalkPortraits] = {};  // registered once

bool HasPortrait(int character) { return character >= 1 && character <= kSeatWalkPortraits; }

// A seat the walk stops at: a passenger sits there, alive, with a portrait.
// The spare-weapon hold byte has nothing to do with it.
bool Qualifies(int seat) {
  const Passenger* m = PlayerCarObject.seat[seat];
  return m != nullptr && m->active && !m->dead && m->health > 0.0f && HasPortrait(m->character);
}

void AdvanceSeat() {
  PlaySound(kPictureShownSound, nullptr);
  int next = g_walk.seat < -1 ? 0 : g_walk.seat + 1;
  while (next <= 3 && !Qualifies(next)) ++next;
  g_walk.seat = next <= 3 ? next : kSeatWalkDone;
}

}  // namespace

void SetSeatWalkEnding(int state) {
  g_walk.ending = state >= ScreenState::BadEnding && state <= ScreenState::EndingSplash ? state
                                                                                         : ScreenState::BadEnding;
}
int GetSeatWalkEnding() { return g_walk.ending; }

int GetSeatWalkAchievement(int character) {
  return HasPortrait(character) ? kAchievementOf[character - 1] : -1;
}

namespace {
// When the texture table frees its records, the survivors' portraits are forgotten
// until the loader registers them again.
void ForgetSeatWalkTextures() {
  for (TextureRecord*& p : g_portraits) ForgetTextureRecord(p);
}
const bool kSeatWalkTexturesHeld = RegisterTextureHolder(&ForgetSeatWalkTextures);
}  // namespace

void LoadSeatWalkTextures() {
  for (TextureRecord*& p : g_portraits) p = RegisterTextureHighlighted("survivor portrait", 0, 0);
}

void EnterSeatWalk() {
  g_walk.clock = 0.0f;
  g_walk.flash = 1.0f;
  g_walk.seat = -1;
  AdvanceSeat();
}

void UpdateSeatWalk() {
  g_walk.clock += GetFrameTime();
  if (IsScreenChangePending()) return;
  const bool good = g_walk.ending == ScreenState::GoodEnding;
  if (!IsMusicPlaying()) PlayMusic(good ? 6 : 19, true);
  if (g_walk.clock <= kInputDelay) return;
  if (!WasMouseButtonClicked(kLeftButton) && !WasAnyKeyReleased() && !WasKeyReleased(kKeyEscape)) return;
  AdvanceSeat();
  if (g_walk.seat > 3) {
    SetCarFinished();
    RequestScreen(good ? ScreenState::PostEndingSplash : ScreenState::Credits);
    PlayUiSound(kUiConfirmSound);
  } else {
    g_walk.clock = 0.0f;
    g_walk.flash = 1.0f;
  }
}

void DrawSeatWalk() {
  DrawEndingScreenFor(g_walk.ending);
  SetLinearFiltering(0);
  DrawPictureCentred(GetPauseFramePicture(), 0.5f, 0.5f, 0.0f);
  SetPointFiltering(0);
  if (g_walk.clock > kInputDelay) DrawContinuePrompt();
  if (g_walk.seat >= 0 && g_walk.seat <= 3) {
    const Passenger* m = PlayerCarObject.seat[g_walk.seat];
    const int character = m ? m->character : -1;
    if (HasPortrait(character)) {
      UnlockAchievement(kAchievementOf[character - 1]);
      DrawPictureCentred(g_portraits[character - 1], 0.5f, 0.5f, g_walk.flash);
    }
    g_walk.flash -= GetFrameTime();
    if (g_walk.flash < 0.0f) g_walk.flash = 0.0f;
    if (g_walk.flash > 1.0f) g_walk.flash = 1.0f;
  }
}

int GetSeatWalkSeat() { return g_walk.seat; }
float GetSeatWalkClock() { return g_walk.clock; }
float GetSeatWalkFlash() { return g_walk.flash; }

void SetSeatWalkPortrait(int character, TextureRecord* portrait) {
  if (HasPortrait(character)) {
    g_portraits[character - 1] = portrait;
  } else {
    for (TextureRecord*& p : g_portraits) p = portrait;
  }
}

void ResetSeatWalkState() { g_walk = SeatWalkState{}; }

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetSeatWalkStateRegistered = RegisterStateReset(&ResetSeatWalkState);
}  // namespace
