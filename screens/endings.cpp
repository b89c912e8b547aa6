// The ending screens (states 16-19) and the post-ending splash (state 25).
//
// An ending plays its narration over a base picture while its overlay fades in;
// the player waits until the narration is over (or a clock limit passes, or
// Escape or Enter cuts it short). Then the ending's achievement is unlocked,
// and the next click or key leads on: the bad ending and the ending splash to
// the credits, the good ending and the ending picture to the seat walk of the
// survivors, or straight on when the player's own character rode alone or the
// trip was on the easy difficulty.
#include "screens/endings.h"

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/picture_draws.h"
#include "cars/car_objects.h"
#include "cars/achievements.h"
#include "driving/prompt_pictures.h"
#include "screens/seat_walk.h"
#include "screens/texture_loaders.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "screens/pictures_internal.h"

namespace {

constexpr int kKeyEnter = 13, kKeyEscape = 27;
constexpr int kLeftButton = 0;
constexpr int kFirstEnding = ScreenState::BadEnding;
constexpr int kEndingCount = 4;
constexpr float kGoodEndingSlideStart = -0.125f;
constexpr float kSplashClockRate = 0.55f;
constexpr float kSplashInputClock = 3.0f;

// Clock rates 0.55 and 0.5 make the limits 43.6 s, 38 s, 36 s and 42 s.
constexpr EndingRule kRules[kEndingCount] = {
    {ScreenState::BadEnding, 1, 41, true, -1, 0.55f, 24.0f, 3},
    {ScreenState::GoodEnding, 2, 43, false, 6, 0.5f, 19.0f, 2},
    {ScreenState::EndingPicture, 3, 44, false, 19, 0.5f, 18.0f, 4},
    {ScreenState::EndingSplash, 4, 42, true, -1, 0.5f, 21.0f, 5},
};

struct EndingScreen {
  float clock = 0.0f;
  bool waitOver = false;
};

// Everything the ending screens and the splash keep between frames.
struct EndingsState {
  EndingScreen screens[kEndingCount];
  float slide = kGoodEndingSlideStart;  // the good ending's overlay corner (x and y)
  float splashClock = 0.0f;
};
EndingsState g_state;

// Registered once at start-up; a reset keeps them.
struct EndingPictures {
  TextureRecord* base[kEndingCount] = {};
  TextureRecord* overlay[kEndingCount] = {};
  TextureRecord* splash = nullptr;
};
EndingPictures g_pictures;

int IndexOf(int state) {
  const int i = state - kFirstEnding;
  return i >= 0 && i < kEndingCount ? i : -1;
}

bool Proceeds() { return WasMouseButtonClicked(kLeftButton) || WasAnyKeyReleased() || WasKeyReleased(kKeyEscape) || WasKeyReleased(kKeyEnter); }

void EnterEnding(int state) {
  const int i = IndexOf(state);
  if (i < 0) return;
  g_state.screens[i] = EndingScreen{};
  if (state == ScreenState::GoodEnding) g_state.slide = kGoodEndingSlideStart;
  PlayClip(kRules[i].clip);
  PlayMusic(kRules[i].music, kRules[i].musicLoops);
}

// Where 17 and 18 go: straight on when the player's own character rode alone or
// on the easy difficulty, else through the seat walk of the survivors.
void LeaveToSurvivors(int state) {
  SetCarFinished();
  if (PlayerCarObject.IsLastCrewCharacter0() || CurrentTrip.difficulty == 0) {
    if (state == ScreenState::GoodEnding) {
      RequestScreen(CurrentTrip.difficulty == 0 ? ScreenState::Credits : ScreenState::PostEndingSplash);
    } else {
      RequestScreen(ScreenState::Credits);
    }
    return;
  }
  SetSeatWalkEnding(state);
  EnterSeatWalk();
  SwitchScreenNow(ScreenState::SeatWalk, false);
}

void UpdateEnding(int state) {
  const int i = IndexOf(state);
  if (i < 0) return;
  const EndingRule& rule = kRules[i];
  EndingScreen& screen = g_state.screens[i];
  screen.clock += rule.clockRate * GetFrameTime();
  if (IsScreenChangePending()) return;
  if (!screen.waitOver) {
    const bool narrating = screen.clock <= rule.waitLimit && IsClipPlaying();
    if (narrating && !WasKeyReleased(kKeyEscape) && !WasKeyReleased(kKeyEnter)) return;
    screen.waitOver = true;
  }
  if (rule.laterMusic >= 0 && !IsMusicPlaying()) PlayMusic(rule.laterMusic, true);
  UnlockAchievement(rule.achievement);
  if (state == ScreenState::BadEnding || state == ScreenState::EndingSplash) SetCarFinished();
  if (!Proceeds()) return;
  PlayUiSound(kUiConfirmSound);
  if (state == ScreenState::BadEnding || state == ScreenState::EndingSplash) {
    RequestScreen(ScreenState::Credits);
  } else {
    LeaveToSurvivors(state);
  }
}

}  // namespace

// ---- Rules and drawing ----
const EndingRule* GetEndingRule(int state) {
  const int i = IndexOf(state);
  return i < 0 ? nullptr : &kRules[i];
}

void DrawEndingScreenFor(int state) {
  const int i = IndexOf(state);
  if (i < 0) return;
  const EndingScreen& screen = g_state.screens[i];
  DrawPictureTopLeft(g_pictures.base[i], 0.0f, 0.0f, 1.0f);
  const float alpha = screen.clock < 1.0f ? screen.clock : 1.0f;
  if (state == ScreenState::GoodEnding) {
    // The overlay slides in from above left and comes to rest at the corner.
    g_state.slide = Lerp(g_state.slide, 0.1f, GetFrameTime() / 8.0f);
    if (g_state.slide > 0.0f) g_state.slide = 0.0f;
    DrawPictureTopLeft(g_pictures.overlay[i], g_state.slide, g_state.slide, alpha);
  } else {
    DrawPictureTopLeft(g_pictures.overlay[i], 0.0f, 0.0f, alpha);
  }
  if (GetScreenState() == ScreenState::SeatWalk) return;
  if (screen.waitOver || screen.clock > kRules[i].waitLimit || !IsClipPlaying()) DrawContinuePrompt();
}

// ---- Start-up ----
namespace {
// When the texture table frees its records, the endings' pictures are forgotten
// until the loader registers them again.
void ForgetEndingTextures() {
  for (TextureRecord*& p : g_pictures.base) ForgetTextureRecord(p);
  for (TextureRecord*& p : g_pictures.overlay) ForgetTextureRecord(p);
  ForgetTextureRecord(g_pictures.splash);
}
const bool kEndingTexturesHeld = RegisterTextureHolder(&ForgetEndingTextures);
}  // namespace

void LoadSplash25Texture() { g_pictures.splash = RegisterTextureHighlighted("post-ending splash", 0, 0); }

namespace {
void LoadEndingPair(int state, const char* base, const char* overlay) {
  const int i = IndexOf(state);
  g_pictures.base[i] = RegisterTextureHighlighted(base, 0, 0);
  g_pictures.overlay[i] = RegisterTextureHighlighted(overlay, 0, 0);
}
}  // namespace

void LoadBadEndingTextures() { LoadEndingPair(ScreenState::BadEnding, "bad ending", "bad ending overlay"); }
void LoadGoodEndingTextures() { LoadEndingPair(ScreenState::GoodEnding, "good ending", "good ending overlay"); }
void LoadSplash19Textures() { LoadEndingPair(ScreenState::EndingSplash, "ending splash", "ending splash overlay"); }
void LoadEndingPictureTextures() {
  LoadEndingPair(ScreenState::EndingPicture, "ending picture", "ending picture overlay");
}

// ---- States 16-19 ----
void EnterBadEndingScreen() { EnterEnding(ScreenState::BadEnding); }
void UpdateBadEndingScreen() { UpdateEnding(ScreenState::BadEnding); }
void DrawBadEndingScreen() { DrawEndingScreenFor(ScreenState::BadEnding); }

void EnterGoodEndingScreen() { EnterEnding(ScreenState::GoodEnding); }
void UpdateGoodEndingScreen() { UpdateEnding(ScreenState::GoodEnding); }
void DrawGoodEndingScreen() { DrawEndingScreenFor(ScreenState::GoodEnding); }

void EnterEndingPictureScreen() { EnterEnding(ScreenState::EndingPicture); }
void UpdateEndingPictureScreen() { UpdateEnding(ScreenState::EndingPicture); }
void DrawEndingPictureScreen() { DrawEndingScreenFor(ScreenState::EndingPicture); }

void EnterSplash19() { EnterEnding(ScreenState::EndingSplash); }
void UpdateSplash19() { UpdateEnding(ScreenState::EndingSplash); }
void DrawSplash19() { DrawEndingScreenFor(ScreenState::EndingSplash); }

// ---- State 25 ----
void EnterSplash25() { g_state.splashClock = 0.0f; }

void UpdateSplash25() {
  if (!IsMusicPlaying()) PlayMusic(6, true);
  g_state.splashClock += kSplashClockRate * GetFrameTime();
  if (IsScreenChangePending()) return;
  if (g_state.splashClock <= kSplashInputClock && IsClipPlaying()) return;
  if (WasMouseButtonClicked(kLeftButton) || WasAnyKeyReleased() || WasKeyReleased(kKeyEscape)) {
    RequestScreen(ScreenState::Credits);
    PlayUiSound(kUiConfirmSound);
  }
}

void DrawSplash25() {
  DrawPictureTopLeft(g_pictures.splash, 0.0f, 0.0f, 1.0f);
  if (g_state.splashClock > kSplashInputClock) DrawContinuePrompt();
}

// ---- State ----
float GetEndingClock(int state) {
  const int i = IndexOf(state);
  return i < 0 ? 0.0f : g_state.screens[i].clock;
}
bool IsEndingWaitOver(int state) {
  const int i = IndexOf(state);
  return i >= 0 && g_state.screens[i].waitOver;
}
float GetGoodEndingSlide() { return g_state.slide; }
float GetPostEndingSplashClock() { return g_state.splashClock; }

void SetEndingPictures(int state, TextureRecord* base, TextureRecord* overlay) {
  const int i = IndexOf(state);
  if (i < 0) return;
  g_pictures.base[i] = base;
  g_pictures.overlay[i] = overlay;
}
void SetPostEndingSplashPicture(TextureRecord* picture) { g_pictures.splash = picture; }

void ResetEndingsState() { g_state = EndingsState{}; }

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetEndingsStateRegistered = RegisterStateReset(&ResetEndingsState);
}  // namespace
