// The screen state machine: the current, requested and previous screen, the fade
// between screens, the per-frame music levels and brightness, and the transition
// picture.
#include "engine/app/screen_state.h"

#include <cmath>

#include "data/builtin_data.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/math_helpers.h"
#include "engine/edition.h"
#include "engine/input/input.h"
#include "engine/render/post_process.h"
#include "engine/render/sprite.h"
#include "engine/store/save_file.h"
#include "engine/imports/screens.h"
#include "engine/imports/stops.h"
#include "engine/imports/driving.h"

namespace {

int32_t g_current = ScreenState::Logo;
int32_t g_requested = ScreenState::Logo;
int32_t g_previous = ScreenState::Logo;
float g_fadeLevel = 0.0f;
ScreenCallbacks g_callbacks = {nullptr, nullptr, nullptr};
TextureRecord* g_transitionPicture = nullptr;
int g_transitionDraws = 0;

// Tests may replace the callbacks of single states.
bool g_hasOverride[ScreenState::LastState + 1] = {};
ScreenCallbacks g_override[ScreenState::LastState + 1] = {};

constexpr int kScreenChangeSound = 4;

bool IsRoadState(int32_t s) { return s == ScreenState::Driving || s == ScreenState::DrivingResume; }

// Screens that keep the music playing (and at its full option level).
bool IsMusicScreen(int32_t s) {
  switch (s) {
    case 3: case 4: case 5: case 6: case 12: case 13: case 22: case 23: case 25: case 27:
      return true;
    default:
      return false;
  }
}

// The callbacks of a state; false for a value that selects none.
bool CallbacksOf(int32_t state, ScreenCallbacks& out) {
  if (state >= 1 && state <= ScreenState::LastState && g_hasOverride[state]) {
    out = g_override[state];
    return true;
  }
  switch (state) {
    case 1: out = {EnterLogoScreen, UpdateLogoScreen, DrawLogoScreen}; return true;
    case 2: out = {EnterTitleScreen, UpdateTitleScreen, DrawTitleScreen}; return true;
    case 3: out = {EnterMainMenu, UpdateMainMenu, DrawMainMenu}; return true;
    case 4: out = {EnterOptionsScreen, UpdateOptionsScreen, DrawOptionsScreen}; return true;
    case 5: out = {EnterAchievementsScreen, UpdateAchievementsScreen, DrawAchievementsScreen}; return true;
    case 6: out = {EnterPictureSequence, UpdatePictureSequence, DrawPictureSequence}; return true;
    case 7: out = {EnterModeSelection, UpdateModeSelection, DrawModeSelection}; return true;
    case 8: out = {EnterCarSelection, UpdateCarSelection, DrawCarSelection}; return true;
    case 9: out = {EnterDriving, UpdateDriving, DrawDriving}; return true;
    case 10: out = {EnterDriving, UpdateDriving, DrawDriving}; return true;
    case 11: out = {EnterPictureScreen11, UpdatePictureScreen11, DrawPictureScreen11}; return true;
    case 12: out = {EnterPictureScreen12, UpdatePictureScreen12, DrawPictureScreen12}; return true;
    case 13: out = {EnterObituaryScreen, UpdateObituaryScreen, DrawObituaryScreen}; return true;
    case 14: out = {EnterShopScreen, UpdateShopScreen, DrawShopScreen}; return true;
    case 15: out = {EnterCredits, UpdateCredits, DrawCredits}; return true;
    case 16: out = {EnterBadEndingScreen, UpdateBadEndingScreen, DrawBadEndingScreen}; return true;
    case 17: out = {EnterGoodEndingScreen, UpdateGoodEndingScreen, DrawGoodEndingScreen}; return true;
    case 18: out = {EnterEndingPictureScreen, UpdateEndingPictureScreen, DrawEndingPictureScreen}; return true;
    case 19: out = {EnterSplash19, UpdateSplash19, DrawSplash19}; return true;
    case 20: out = {EnterSlotMachineScreen, UpdateSlotMachineScreen, DrawSlotMachineScreen}; return true;
    case 21: out = {EnterRussianRouletteStop, UpdateRussianRouletteStop, DrawRussianRouletteStop}; return true;
    case 22: out = {EnterSeatWalk, UpdateSeatWalk, DrawSeatWalk}; return true;
    case 23: out = {EnterTripStartShop, UpdateTripStartShop, DrawTripStartShop}; return true;
    case 24: out = {EnterPictureCardReveal, UpdatePictureCardReveal, DrawPictureCardReveal}; return true;
    case 25: out = {EnterSplash25, UpdateSplash25, DrawSplash25}; return true;
    case 26: out = {EnterVictimsList, UpdateVictimsList, DrawVictimsList}; return true;
    case 27: out = {EnterConfirmDialog, UpdateConfirmDialog, DrawConfirmDialog}; return true;
    case 28: out = {EnterLaboratory, UpdateLaboratory, DrawLaboratory}; return true;
    case 29: out = {EnterWsStop, UpdateWsStop, DrawWsStop}; return true;
    case 30: out = {EnterKeyBindings, UpdateKeyBindings, DrawKeyBindings}; return true;
    case 31: out = {EnterSwStop, UpdateSwStop, DrawSwStop}; return true;
    case 32: out = {EnterRerollStop, UpdateRerollStop, DrawRerollStop}; return true;
#if GV_EXTENDED_EDITION
    case 33: out = {EnterTextureBrowser, UpdateTextureBrowser, DrawTextureBrowser}; return true;
#endif
    default:
      return false;
  }
}

void Run(ScreenCallback f) {
  if (f) f();
}

void DrawTransitionAt(float x) {
  ++g_transitionDraws;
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
    const bool roadPair = IsRoadState(g_current) && IsRoadState(g_requested);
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
      if (IsRoadState(g_current)) g_fadeLevel = 1.0f;
    }
  } else {
    g_fadeLevel += 2.0f * GetFrameTime();
    if (IsRoadState(g_current)) {
      g_fadeLevel = 1.0f;
    } else if (g_fadeLevel > 1.0f) {
      g_fadeLevel = 1.0f;
    }
  }

  float level = g_fadeLevel;
  if (!HasWindowFocus()) level *= 0.5f;

  // Music level, decided on the requested screen.
  if (IsMusicScreen(g_requested)) {
    SetMusicVolume(GetMusicVolume());
  } else {
    const int track = GetMusicTrack();
    if (track >= 33 && track <= 38 && IsMusicPlaying()) {
      const int leadModel = GetCarSlotModel(0);
      const float factor = (leadModel == 101 || leadModel == 102) ? 1.0f : 1.5f;
      SetMusicVolume(GetMusicVolume() * factor * level);
    } else {
      SetMusicVolume(GetMusicVolume() * level);
    }
  }
  SetClipVolume(GetSoundVolume(1));

  // The playlist plays on the road (and all through the tutorial trip).
  if (IsRoadState(g_current)) {
    if (IsRoadState(g_requested)) {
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
    const bool keepMusic = IsMusicScreen(g_current) || (g_current == ScreenState::Shop && IsShopMusicEarly());
    if (!keepMusic) StopMusic();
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
  if (IsRoadState(g_current) && IsRoadState(g_requested) && g_current != g_requested) return;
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

void SaveScreenState() {
  const int32_t before[3] = {g_previous, g_current, g_requested};
  const float fadeBefore = g_fadeLevel;
  SerializeBytes(&g_previous, 4);
  SerializeBytes(&g_current, 4);
  SerializeBytes(&g_requested, 4);
  SerializeBytes(&g_fadeLevel, 4);
  if (IsLoadingSave()) {
    // The save is outside input: a state without a screen or a fade that no frame
    // can bring back fails the load, and the screen stays as it was.
    const auto known = [](int32_t s) { return s >= 1 && s <= ScreenState::LastState; };
    if (!known(g_previous) || !known(g_current) || !known(g_requested) || !std::isfinite(g_fadeLevel)) {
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
  g_transitionDraws = 0;
}

int GetTransitionDrawCountForTest() { return g_transitionDraws; }

void SetScreenStateForTest(int32_t current, int32_t requested, float fadeLevel) {
  g_current = current;
  g_requested = requested;
  g_fadeLevel = fadeLevel;
}
