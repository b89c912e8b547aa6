// The confirm dialog: a click answers it once it has shown for a moment (so the
// click that opened it does not), Yes with the reset flag erases the progress,
// and the options come back a moment after the answer.
#include "screens/confirm_dialog.h"

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/state_records.h"
#include "engine/game_interface.h"
#include "screens/options_screen.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/picture_draws.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "driving/prompt_pictures.h"
#include "tuning/tuning.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"
#include "screens/texture_loaders.h"

namespace {

constexpr int kLeftButton = 0;
// The dialog takes no answer before this, and leaves this long after one.
constexpr float kAnswerDelay = 0.25f;
constexpr float kLeaveDelay = 0.125f;

struct ConfirmPictures {
  TextureRecord* resetQuestion = nullptr;
  TextureRecord* otherQuestion = nullptr;
  TextureRecord* yes = nullptr;
  TextureRecord* no = nullptr;
};
ConfirmPictures g_pictures;

struct ConfirmState {
  bool resetFlag = false;
  bool answer = false;
  bool answered = false;
  float clock = 0.0f;
  BoxedSprite yes;
  BoxedSprite no;
};
StateRecord<ConfirmState> g_dialog;

void ForgetConfirmTextures() {
  for (TextureRecord** r : {&g_pictures.resetQuestion, &g_pictures.otherQuestion, &g_pictures.yes, &g_pictures.no})
    ForgetTextureRecord(*r);
  ForgetTextureRecord(g_dialog.yes.texture);
  ForgetTextureRecord(g_dialog.no.texture);
}
const bool kConfirmTexturesHeld = RegisterTextureHolder(&ForgetConfirmTextures);

void Place(BoxedSprite& b, TextureRecord* picture, float x, float y) {
  b.texture = picture;
  b.x = x;
  b.y = y;
  b.FitBoxToTexture();
}

bool Over(const BoxedSprite& b, float cx, float cy) { return b.ContainsPoint(cx, cy, 0.0f, 0.0f); }

void Tint(BoxedSprite& b, bool lit) {
  b.colour[0] = lit ? kHighlightColourRed() : 1.0f;
  b.colour[1] = lit ? kHighlightColourGreen() : 1.0f;
  b.colour[2] = lit ? kHighlightColourBlue() : 1.0f;
}

// Everything the player has won or collected, in this order.
void EraseProgress() {
  ClearSavedGame();
  ClearAchievements();
  ClearKillStats();
  ResetProgressSettings();
}

}  // namespace

// The settings' progress reset ends here: the running copies of the cards seen
// and the play time are cleared too, or the next settings save would write them
// back into the record.
void ResetProgressHook() {
  CurrentOptions.cardsSeenMask = 0;
  ClearPlayTime();
}

void SetConfirmResetFlag(bool reset) { g_dialog.resetFlag = reset; }
bool GetConfirmAnswer() { return g_dialog.answer; }
bool IsConfirmAnswered() { return g_dialog.answered; }
float GetConfirmClock() { return g_dialog.clock; }
const BoxedSprite& GetConfirmYesButton() { return g_dialog.yes; }
const BoxedSprite& GetConfirmNoButton() { return g_dialog.no; }

// The reset question, the other question (both plain), Yes, No.
void LoadConfirmDialogTextures() {
  g_pictures.resetQuestion = RegisterTexture("confirm reset question", 0, 0);
  g_pictures.otherQuestion = RegisterTexture("confirm question", 0, 0);
  g_pictures.yes = RegisterTextureHighlighted("confirm yes", 0, 0);
  g_pictures.no = RegisterTextureHighlighted("confirm no", 0, 0);
}

void EnterConfirmDialog() {
  g_dialog.answer = false;
  g_dialog.answered = false;
  g_dialog.clock = 0.0f;
}

void UpdateConfirmDialog() {
  ConfirmState& d = g_dialog;
  d.clock += GetFrameTime();
  const float cx = GetCursorX(), cy = GetCursorY();
  if (d.answered) {
    if (d.clock >= kLeaveDelay) SwitchScreenNow(ScreenState::Options, false);
  } else if (d.clock >= kAnswerDelay && !IsScreenChangePending() && WasMouseButtonClicked(kLeftButton)) {
    // Anywhere but Yes counts as No.
    d.answer = Over(d.yes, cx, cy);
    if (d.answer && d.resetFlag) EraseProgress();
    d.answered = true;
    d.clock = 0.0f;
  }
  Place(d.yes, g_pictures.yes, kConfirmYesX(), kConfirmYesY());
  Place(d.no, g_pictures.no, kConfirmNoX(), kConfirmNoY());
  const bool overYes = Over(d.yes, cx, cy);
  Tint(d.yes, overYes);
  Tint(d.no, !overYes && Over(d.no, cx, cy));
}

void DrawConfirmDialog() {
  DrawOptionsScreen();
  SetLinearFiltering(-1);
  DrawPictureCentred(GetPauseFramePicture(), 0.5f, 0.5f, 0.0f);
  // The question of the reset (the only way the options open the dialog), or
  // the plain one.
  DrawPictureCentred(g_dialog.resetFlag ? g_pictures.resetQuestion : g_pictures.otherQuestion, kConfirmDialogX(),
                     kConfirmDialogY(), 0.0f);
  if (g_dialog.yes.texture) DrawSprites(&g_dialog.yes, 1, 0.0f, 0.0f);
  if (g_dialog.no.texture) DrawSprites(&g_dialog.no, 1, 0.0f, 0.0f);
  SetPointFiltering(-1);
}
