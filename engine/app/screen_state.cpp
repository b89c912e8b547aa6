// The screen state machine: the current, requested and previous screen, the fade
// between screens, the per-frame music levels and brightness, and the transition
// picture.
#include "engine/app/screen_state.h"

#include <cmath>

#include "data/builtin_data.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_observer.h"
#include "engine/core/math_helpers.h"
#include "engine/edition.h"
#include "engine/input/input.h"
#include "engine/render/post_process.h"
#include "engine/render/sprite.h"
#include "engine/store/save_file.h"
#include "engine/imports/screens.h"
#include "engine/imports/stops.h"
#include "engine/imports/driving.h"
#include "engine/imports/screen_table.h"

namespace {

int32_t g_current = ScreenState::Logo;
int32_t g_requested = ScreenState::Logo;
int32_t g_previous = ScreenState::Logo;
float g_fadeLevel = 0.0f;
ScreenCallbacks g_callbacks = {nullptr, nullptr, nullptr};
TextureRecord* g_transitionPicture = nullptr;
// When the texture table frees its records the screens let go of the transition
// picture until start-up makes it again.
void ForgetTransitionPicture() { ForgetTextureRecord(g_transitionPicture); }
const bool kTransitionPictureHeld = RegisterTextureHolder(&ForgetTransitionPicture);

// Tests may replace the callbacks of single states.
bool g_hasOverride[ScreenState::LastState + 1] = {};
ScreenCallbacks g_override[ScreenState::LastState + 1] = {};

constexpr int kScreenChangeSound = 4;

// The callbacks of a state; false for a value that selects none in this edition.
bool CallbacksOf(int32_t state, ScreenCallbacks& out) {
  if (state < 1 || state > ScreenState::LastState) return false;
  if (g_hasOverride[state]) {
    out = g_override[state];
    return true;
  }
  const ScreenEntry* entry = GetScreenEntry(state);
  if (entry == nullptr) return false;
  out = entry->callbacks;
  return true;
}

// The music plays at its full option level while this screen is requested.
bool IsMusicAtFullLevel(int32_t state) {
  const ScreenEntry* entry = state >= 1 && state <= ScreenState::LastState ? GetScreenEntry(state) : nullptr;
  return entry != nullptr && entry->musicAtFullLevel;
}

// The music goes on when this screen is entered.
bool DoesMusicGoOn(int32_t state) {
  const ScreenEntry* entry = state >= 1 && state <= ScreenState::LastState ? GetScreenEntry(state) : nullptr;
  return entry != nullptr && entry->musicGoesOn != nullptr && entry->musicGoesOn();
}

void Run(ScreenCallback f) {
  if (f) f();
}

void DrawTransitionAt(float x) {
  NoteGameEvent("TransitionDrawn");
  if (!g_transitionPicture) return;
  // Its size is its texture size in screen units, its top-left corner at (x, 0).
  Sprite sprite;
  sprite.texture = g_transitionPicture;
  sprite.flags = static_cast<uint8_t>((sprite.flags | kSpriteDrawn) & ~kSpriteCentred);
  sprite.x = x;
  sprite.y = 0.0f;
  DrawSprites(&sprite, 1, 0.0f, 0.0f);
}

}  // namespace

bool HasTextureBrowser() { return ScreenState::LastState >= ScreenState::TextureBrowser; }
void GetProgramVersion(int* major, int* minor) {
  if (major) *major = kVersionMajor;
  if (minor) *minor = kVersionMinor;
}

int32_t GetScreenState() { return g_current; }
int32_t GetPreviousScreenState() { return g_previous; }
int32_t GetRequestedScreenState() { return g_requested; }
bool IsScreenChangePending() { return g_current != g_requested; }
float GetFadeLevel() { return g_fadeLevel; }

void RequestScreen(int32_t state) {
  ResetDirectionMap();
  g_requested = state;
  PlaySound(kScreenChangeSound, nullptr);
}

void SwitchScreenNow(int32_t state, bool stopAudio) {
  ResetDirectionMap();
  g_previous = g_current;
  g_requested = state;
  g_current = state;
  if (stopAudio) {
    StopMusic();
    StopClip();
    StopAllSounds();
  }
}

void UpdateScreens() {
  bool changed = false;
  if (g_current != g_requested) {
    const bool roadPair = IsRoadScreen(g_current) && IsRoadScreen(g_requested);
    bool doSwitch = roadPair;
    if (!roadPair) {
      g_fadeLevel -= 2.0f * GetFrameTime();
      doSwitch = g_fadeLevel <= 0.0f;
    }
    if (doSwitch) {
      g_fadeLevel = 0.0f;
      g_previous = g_current;
      g_current = g_requested;
      changed = true;
      // The road always starts at full brightness.
      if (IsRoadScreen(g_current)) g_fadeLevel = 1.0f;
    }
  } else {
    g_fadeLevel += 2.0f * GetFrameTime();
    if (IsRoadScreen(g_current)) {
      g_fadeLevel = 1.0f;
    } else if (g_fadeLevel > 1.0f) {
      g_fadeLevel = 1.0f;
    }
  }

  float level = g_fadeLevel;
  if (!HasWindowFocus()) level *= 0.5f;

  // Music level, decided on the requested screen.
  if (IsMusicAtFullLevel(g_requested)) {
    SetMusicVolume(GetMusicVolume());
  } else {
    const float factor = IsMusicPlaying() ? GetMusicLevelFactor(GetMusicTrack()) : 1.0f;
    SetMusicVolume(GetMusicVolume() * factor * level);
  }
  SetClipVolume(GetSoundVolume(1));

  // The playlist plays on the road (and all through the tutorial trip).
  if (IsRoadScreen(g_current)) {
    if (IsRoadScreen(g_requested)) {
      SetPlaylistVolume(GetMusicVolume() * level);
    } else if (!IsTutorialTrip()) {
      SetPlaylistVolume(0.0f);
      PausePlaylist();
    }
  } else if (IsTutorialTrip()) {
    SetPlaylistVolume(GetMusicVolume() * level);
  } else {
    SetPlaylistVolume(0.0f);
    PausePlaylist();
  }

  SetPostBrightness((GetBrightness() + 0.5f) * g_fadeLevel);

  ScreenCallbacks chosen;
  if (CallbacksOf(g_current, chosen)) g_callbacks = chosen;

  if (changed) {
    if (!DoesMusicGoOn(g_current)) StopMusic();
    StopClip();
    StopAllSounds();
    ResetDirectionMap();
    Run(g_callbacks.enter);
  }
  Run(g_callbacks.update);
  CreatePendingTextures();
}

void DrawScreens() {
  Run(g_callbacks.draw);
  DrawAchievementBanners();
  if (IsRoadScreen(g_current) && IsRoadScreen(g_requested) && g_current != g_requested) return;
  if (g_current != g_requested) {
    // Slides in from the left as the fade falls, covering the screen at the switch.
    DrawTransitionAt(-2.0f * g_fadeLevel);
  }
  if (IsRerollAnimating()) {
    for (int i = 0; i < 8; ++i) DrawTransitionAt(Random01() - 1.0f);
  }
}

void TransitionSprite() {
  g_transitionPicture = CreateEmbeddedTexture(kTransitionImage.data, kTransitionImage.size, 1);
}

namespace {
// Where the road hands the trip over to: the other road state, a route sign's
// stop (with the picture sequence some stops show first), the victims list at
// the trip's end and the main menu after Quit.
bool IsScreenTheRoadRequests(int32_t s) {
  switch (s) {
    case ScreenState::Driving:
    case ScreenState::DrivingResume:
    case ScreenState::PictureSequence:
    case ScreenState::Shop:
    case ScreenState::SlotMachine:
    case ScreenState::RussianRoulette:
    case ScreenState::Laboratory:
    case ScreenState::WsStop:
    case ScreenState::SwStop:
    case ScreenState::RerollStop:
    case ScreenState::VictimsList:
    case ScreenState::MainMenu:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool IsSavedTripScreenState(int32_t previous, int32_t current, int32_t requested, float fadeLevel) {
  // Every save is made on the road: from the pause panel, at a device reset, or
  // at shut-down, where a stop that saves (the stops SaveAtExit names) switches
  // to the road first and leaves the road's resume requested. So the current
  // screen is a road screen, the requested one the road or a screen the road was
  // fading to, and the fade a level a frame can reach. The previous screen is
  // whichever led to the road; the road's entry only reads it to refill the
  // driver's seat.
  const bool known = previous >= 1 && previous <= ScreenState::LastState;
  const bool onRoad = current == ScreenState::Driving || current == ScreenState::DrivingResume;
  const bool fade = std::isfinite(fadeLevel) && fadeLevel >= 0.0f && fadeLevel <= 1.0f;
  return known && onRoad && IsScreenTheRoadRequests(requested) && fade;
}

void SaveScreenState() {
  const int32_t before[3] = {g_previous, g_current, g_requested};
  const float fadeBefore = g_fadeLevel;
  SerializeBytes(&g_previous, 4);
  SerializeBytes(&g_current, 4);
  SerializeBytes(&g_requested, 4);
  SerializeBytes(&g_fadeLevel, 4);
  if (IsLoadingSave()) {
    // The save is outside input: screens no trip is saved on, or a fade that no
    // frame can bring back, fail the load, and the screen stays as it was. A
    // refused load putting back the screen it was started from (the main menu)
    // only needs screens that exist.
    const auto known = [](int32_t s) { return s >= 1 && s <= ScreenState::LastState; };
    const bool usable = IsRestoringStateBeforeLoad()
                            ? known(g_previous) && known(g_current) && known(g_requested) && std::isfinite(g_fadeLevel)
                            : IsSavedTripScreenState(g_previous, g_current, g_requested, g_fadeLevel);
    if (!usable) {
      g_previous = before[0];
      g_current = before[1];
      g_requested = before[2];
      g_fadeLevel = fadeBefore;
      FailSaveStream();
    }
  }
}

void SetScreenCallbacksForTest(int32_t state, const ScreenCallbacks* callbacks) {
  if (state < 1 || state > ScreenState::LastState) return;
  g_hasOverride[state] = callbacks != nullptr;
  if (callbacks) g_override[state] = *callbacks;
}

void ResetScreenStateForTest() {
  g_current = g_requested = g_previous = ScreenState::Logo;
  g_fadeLevel = 0.0f;
  g_callbacks = {nullptr, nullptr, nullptr};
  for (int i = 0; i <= ScreenState::LastState; ++i) g_hasOverride[i] = false;
}


void SetScreenStateForTest(int32_t current, int32_t requested, float fadeLevel) {
  g_current = current;
  g_requested = requested;
  g_fadeLevel = fadeLevel;
}
