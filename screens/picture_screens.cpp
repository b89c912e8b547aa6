// The picture screens: the picture sequence (state 6), the milestone picture
// over the road (11) and the new-passenger picture over the shop (12), with
// their loaders. The continue prompt and the frame they draw are registered
// here too, by driving/prompt_pictures.cpp's registration.
#include "screens/picture_screens.h"

#include <algorithm>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/state_records.h"
#include "driving/driving_frame.h"
#include "stops/shop_screen_draw.h"
#include "trip/trip_state.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/picture_draws.h"
#include "cars/car_objects.h"
#include "driving/prompt_pictures.h"
#include "stops/shop_screen.h"
#include "stops/shop_stop.h"
#include "economy/shop_stock.h"
#include "driving/trip_end.h"
#include "screens/texture_loaders.h"
#include "trip/sound_names.h"

namespace {

constexpr int kMilestoneMusic = 31;
constexpr int kShopPage = 3;
constexpr float kSequenceInputDelay = 0.25f;
constexpr float kPictureInputDelay = 3.0f;

struct PicturePictures {
  TextureRecord* pages[kPicturePageCount] = {};
  TextureRecord* passengers[kPassengerPictureCount] = {};
  TextureRecord* milestones[kMilestonePictureCount] = {};
};
PicturePictures g_pictures;

// One picture screen's clock and its white flash (states 11 and 12).
struct PictureClock {
  float clock = 0.0f;
  float flash = 1.0f;
};

struct PictureScreensState {
  float sequenceClock = 0.0f;
  PictureClock milestone;
  PictureClock passenger;
};
PictureScreensState g_screens;

PictureClock* ClockOf(int state) {
  if (state == ScreenState::PictureScreenReturn) return &g_screens.milestone;
  if (state == ScreenState::PictureScreenToRoad) return &g_screens.passenger;
  return nullptr;
}

bool PlayerTurnedPage() { return WasMouseButtonClicked(0) || WasAnyKeyReleased(); }

void EnterPictureScreen(PictureClock& c) {
  c = PictureClock{};
  PlaySound(kPictureShownSound, nullptr);
}

// The frame over the screen beneath, the prompt once a key would go on, then
// the picture with its flash, which fades by the frame time.
void DrawPictureOverScreen(PictureClock& c, TextureRecord* picture) {
  SetLinearFiltering(0);
  DrawPictureCentred(GetPauseFramePicture(), 0.5f, 0.5f, 0.0f);
  SetPointFiltering(0);
  if (c.clock > kPictureInputDelay) DrawContinuePrompt();
  DrawPictureCentred(picture, 0.5f, 0.5f, c.flash);
  c.flash = std::clamp(c.flash - GetFrameTime(), 0.0f, 1.0f);
}

// After three seconds, a click or a released key goes on.
bool PictureScreenDone(PictureClock& c) {
  c.clock += GetFrameTime();
  return c.clock > kPictureInputDelay && !IsScreenChangePending() && PlayerTurnedPage();
}

}  // namespace

// ---- Page choice ----
int ChoosePicturePage(int page, bool howTo, int gameType, int carModel, bool azerty, bool padActive) {
  if (page < 0 || page > 4) page = 0;
  const bool tutorialCar = carModel == kTutorialCarModel && !howTo;
  if (page != 0) return tutorialCar ? 8 + page : page;
  if (gameType == 1) return azerty ? (padActive ? 7 : 13) : (padActive ? 7 : 6);
  if (padActive) return azerty ? 14 : 5;
  if (tutorialCar) return azerty ? 15 : 8;
  return 0;
}

int GetShownPicturePage() {
  return ChoosePicturePage(GetPictureSequencePage(), IsPictureSequenceHowTo(), GetGameType(), PlayerCarObject.model,
                           IsAzertyLayout(), IsPadActive());
}

// ---- Pictures ----
namespace {
// When the texture table frees its records, the picture screens' pages are
// forgotten until the loader registers them again.
void ForgetPictureScreenTextures() {
  for (TextureRecord*& p : g_pictures.pages) ForgetTextureRecord(p);
  for (TextureRecord*& p : g_pictures.passengers) ForgetTextureRecord(p);
  for (TextureRecord*& p : g_pictures.milestones) ForgetTextureRecord(p);
}
const bool kPictureScreenTexturesHeld = RegisterTextureHolder(&ForgetPictureScreenTextures);
}  // namespace

void LoadPictureSequenceTextures() {
  for (TextureRecord*& page : g_pictures.pages) page = RegisterTextureHighlighted("picture page", 0, 0);
}

void LoadPictureScreenTextures() {
  RegisterPromptPictures();
  for (TextureRecord*& p : g_pictures.passengers) p = RegisterTextureHighlighted("passenger picture", 0, 0);
}

void LoadPictureScreen11Textures() {
  for (TextureRecord*& p : g_pictures.milestones) p = RegisterTextureHighlighted("milestone picture", 0, 0);
}

TextureRecord* GetPassengerPicture(int character) {
  return character >= 1 && character <= kPassengerPictureCount ? g_pictures.passengers[character - 1] : nullptr;
}
TextureRecord* GetMilestonePictureTexture(int index) {
  return index >= 0 && index < kMilestonePictureCount ? g_pictures.milestones[index] : nullptr;
}
TextureRecord* GetPicturePage(int picture) {
  return picture >= 0 && picture < kPicturePageCount ? g_pictures.pages[picture] : nullptr;
}

// ---- Picture sequence (state 6) ----
void EnterPictureSequence() {
  g_screens.sequenceClock = 0.0f;
  if (GetPictureSequencePage() == kShopPage) StartShopMusicEarly(true);
}

void UpdatePictureSequence() { g_screens.sequenceClock += GetFrameTime(); }

void DrawPictureSequence() {
  DrawPictureTopLeft(GetPicturePage(GetShownPicturePage()), 0.0f, 0.0f);
  if (IsScreenChangePending() || g_screens.sequenceClock <= kSequenceInputDelay) return;
  DrawContinuePrompt();
  if (!PlayerTurnedPage()) return;
  g_screens.sequenceClock = 0.0f;
  const int page = GetPictureSequencePage();
  if (IsPictureSequenceHowTo()) {
    if (page + 1 < 5) {
      SetPictureSequencePage(page + 1);
      PlayUiSound(kUiConfirmSound);
      return;
    }
    RequestScreen(GetPictureSequenceReturn());
    SetPictureSequenceHowTo(false);
    SetPictureSequencePage(4);
    return;
  }
  if (PlayerCarObject.model == kTutorialCarModel && page == 0) {
    SetPictureSequencePage(1);
    PlayUiSound(kUiConfirmSound);
    return;
  }
  RequestScreen(GetPictureSequenceReturn());
}

// ---- Milestone picture (state 11) ----
void EnterPictureScreen11() {
  EnterPictureScreen(g_screens.milestone);
  PlayMusic(kMilestoneMusic, false);
}

void UpdatePictureScreen11() {
  if (!PictureScreenDone(g_screens.milestone)) return;
  RequestScreen(GetPictureScreenReturn());
  PlayUiSound(kUiConfirmSound);
}

void DrawPictureScreen11() {
  DrawDriving();
  DrawPictureOverScreen(g_screens.milestone, GetMilestonePictureTexture(GetMilestonePicture()));
}

// ---- New-passenger picture (state 12) ----
void EnterPictureScreen12() { EnterPictureScreen(g_screens.passenger); }

void UpdatePictureScreen12() {
  // The clock runs as the milestone picture's does, so the picture can be left.
  if (!PictureScreenDone(g_screens.passenger)) return;
  PlayUiSound(kUiConfirmSound);
  if (PlayerCarObject.model == kTutorialCarModel && GetStageNumber() == 1) {
    SetPictureSequenceReturn(ScreenState::Driving);
    SetPictureSequencePage(4);
    RequestScreen(ScreenState::PictureSequence);
  } else {
    RequestScreen(ScreenState::Driving);
  }
}

void DrawPictureScreen12() {
  DrawShopScreen();
  DrawPictureOverScreen(g_screens.passenger, GetPassengerPicture(GetOfferedCharacter()));
}

// ---- Tests ----
float GetPictureSequenceClock() { return g_screens.sequenceClock; }
float GetPictureScreenClock(int state) {
  const PictureClock* c = ClockOf(state);
  return c ? c->clock : 0.0f;
}
float GetPictureScreenFlash(int state) {
  const PictureClock* c = ClockOf(state);
  return c ? c->flash : 0.0f;
}

void ResetPictureScreens() { g_screens = PictureScreensState{}; }

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetPictureScreensRegistered = RegisterStateReset(&ResetPictureScreens);
}  // namespace
