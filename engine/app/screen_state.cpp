// The screen state machine: the current, requested and previous screen, the fade
// between screens, the per-frame music levels and brightness, and the transition
// picture.
#include "engine/app/screen_state.h"

#include <cmath>

#include "data/builtin_data.h"
#include "engine/app/screen_state_record.h"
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
#include "engine/game_interface.h"

StateRecord<ScreenStateRecord> ScreenStates;

namespace {

TextureRecord* g_transitionPicture = nullptr;
// When the texture table frees its records the screens let go of the transition
// picture until start-up makes it again.
void ForgetTransitionPicture() { ForgetTextureRecord(g_transitionPicture); }
const bool kTransitionPictureHeld = RegisterTextureHolder(&ForgetTransitionPicture);

constexpr int kScreenChangeSound = 4;

// The callbacks of a state; false for a value that selects none in this edition.
bool CallbacksOf(int32_t state, ScreenCallbacks& out) {
  if (state < 1 || state > ScreenState::LastState) return false;
  if (ScreenStates.hasOverride[state]) {
    out = ScreenStates.override[state];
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

bool IsRoadScreen(int32_t state) { return state == ScreenState::Driving || state == ScreenState::DrivingResume; }

bool HasTextureBrowser() { return ScreenState::LastState >= ScreenState::TextureBrowser; }
void GetProgramVersion(int* major, int* minor) {
  if (major) *major = kVersionMajor;
  if (minor) *minor = kVersionMinor;
}

int32_t GetScreenState() { return ScreenStates.current; }
int32_t GetPreviousScreenState() { return ScreenStates.previous; }
int32_t GetRequestedScreenState() { return ScreenStates.requested; }
bool IsScreenChangePending() { return ScreenStates.current != ScreenStates.requested; }
float GetFadeLevel() { return ScreenStates.fadeLevel; }

void RequestScreen(int32_t state) {
  ResetDirectionMap();
  ScreenStates.requested = state;
  PlaySound(kScreenChangeSound, nullptr);
}

void SwitchScreenNow(int32_t state, bool stopAudio) {
  ResetDirectionMap();
  ScreenStates.previous = ScreenStates.current;
  ScreenStates.requested = state;
  ScreenStates.current = state;
  if (stopAudio) {
    StopMusic();
    StopClip();
    StopAllSounds();
  }
}

void RunScreenEnter(int32_t state) {
  ScreenCallbacks callbacks{};
  if (CallbacksOf(state, callbacks)) Run(callbacks.enter);
}

void UpdateScreens() {
  bool changed = false;
  if (ScreenStates.current != ScreenStates.requested) {
    const bool roadPair = IsRoadScreen(ScreenStates.current) && IsRoadScreen(ScreenStates.requested);
    bool doSwitch = roadPair;
    if (!roadPair) {
      ScreenStates.fadeLevel -= 2.0f * GetFrameTime();
      doSwitch = ScreenStates.fadeLevel <= 0.0f;
    }
    if (doSwitch) {
      ScreenStates.fadeLevel = 0.0f;
      ScreenStates.previous = ScreenStates.current;
      ScreenStates.current = ScreenStates.requested;
      changed = true;
      // The road always starts at full brightness.
      if (IsRoadScreen(ScreenStates.current)) ScreenStates.fadeLevel = 1.0f;
    }
  } else {
    ScreenStates.fadeLevel += 2.0f * GetFrameTime();
    if (IsRoadScreen(ScreenStates.current)) {
      ScreenStates.fadeLevel = 1.0f;
    } else if (ScreenStates.fadeLevel > 1.0f) {
      ScreenStates.fadeLevel = 1.0f;
    }
  }

  float level = ScreenStates.fadeLevel;
  if (!HasWindowFocus()) level *= 0.5f;

  // Music level, decided on the requested screen.
  if (IsMusicAtFullLevel(ScreenStates.requested)) {
    SetMusicVolume(GetMusicVolume());
  } else {
    const float factor = IsMusicPlaying() ? GetMusicLevelFactor(GetMusicTrack()) : 1.0f;
    SetMusicVolume(GetMusicVolume() * factor * level);
  }
  SetClipVolume(GetSoundVolume(1));

  // The playlist plays on the road (and all through the tutorial trip).
  if (IsRoadScreen(ScreenStates.current)) {
    if (IsRoadScreen(ScreenStates.requested)) {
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

  SetPostBrightness((GetBrightness() + 0.5f) * ScreenStates.fadeLevel);

  ScreenCallbacks chosen;
  if (CallbacksOf(ScreenStates.current, chosen)) ScreenStates.callbacks = chosen;

  if (changed) {
    if (!DoesMusicGoOn(ScreenStates.current)) StopMusic();
    StopClip();
    StopAllSounds();
    ResetDirectionMap();
    Run(ScreenStates.callbacks.enter);
  }
  Run(ScreenStates.callbacks.update);
  CreatePendingTextures();
}

void DrawScreens() {
  Run(ScreenStates.callbacks.draw);
  DrawAchievementBanners();
  if (IsRoadScreen(ScreenStates.current) && IsRoadScreen(ScreenStates.requested) && ScreenStates.current != ScreenStates.requested) return;
  if (ScreenStates.current != ScreenStates.requested) {
    // Slides in from the left as the fade falls, covering the screen at the switch.
    DrawTransitionAt(-2.0f * ScreenStates.fadeLevel);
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
  const int32_t before[3] = {ScreenStates.previous, ScreenStates.current, ScreenStates.requested};
  const float fadeBefore = ScreenStates.fadeLevel;
  SerializeBytes(&ScreenStates.previous, 4);
  SerializeBytes(&ScreenStates.current, 4);
  SerializeBytes(&ScreenStates.requested, 4);
  SerializeBytes(&ScreenStates.fadeLevel, 4);
  if (IsLoadingSave()) {
    // The save is outside input: screens no trip is saved on, or a fade that no
    // frame can bring back, fail the load, and the screen stays as it was. A
    // refused load putting back the screen it was started from (the main menu)
    // only needs screens that exist.
    const auto known = [](int32_t s) { return s >= 1 && s <= ScreenState::LastState; };
    const bool usable = IsRestoringStateBeforeLoad()
                            ? known(ScreenStates.previous) && known(ScreenStates.current) && known(ScreenStates.requested) && std::isfinite(ScreenStates.fadeLevel)
                            : IsSavedTripScreenState(ScreenStates.previous, ScreenStates.current, ScreenStates.requested, ScreenStates.fadeLevel);
    if (!usable) {
      ScreenStates.previous = before[0];
      ScreenStates.current = before[1];
      ScreenStates.requested = before[2];
      ScreenStates.fadeLevel = fadeBefore;
      FailSaveStream();
    }
  }
}
