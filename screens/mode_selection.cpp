// The game-mode selection screen. Each change of the shown mode sets the trip's
// difficulty, game type, turbo and endurance at once, so Go only has to check the
// lock and move on to the car selection.
#include "screens/mode_selection.h"

#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/store/settings.h"
#include "screens/texture_loaders.h"
#include "economy/pending_seat_items.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "trip/sound_names.h"

const int ModeDisplayOrder[kModeDisplayCount] = {0, 1, 7, 2, 8, 3, 9, 4, 10, 5, 6, 11, 12};

namespace {

// The trip parameters of each mode (its name is the achievements' mode-name table).
struct GameModeRow {
  int difficulty, gameType;
  bool turbo, endurance;
};

// Random's row is never applied as it stands: it draws its difficulty and type.
constexpr GameModeRow kGameModes[13] = {
    {0, 0, false, false},  // Easy
    {1, 0, false, false},  // Medium
    {2, 0, false, false},  // Hard
    {1, 1, false, false},  // Arcade Medium
    {2, 1, false, false},  // Arcade Hard
    {1, 0, false, true},  // Endurance Medium
    {2, 0, false, true},  // Endurance Hard
    {1, 0, true, false},  // Turbo Medium
    {2, 0, true, false},  // Turbo Hard
    {1, 1, true, false},  // Arcade Turbo Medium
    {2, 1, true, false},  // Arcade Turbo Hard
    {1, 2, true, false},  // Boss Mode
    {1, 0, false, false},  // Random
};

constexpr ClipId kModeSelectionClip = 0;
constexpr MusicTrack kModeSelectionMusic = 45;
constexpr int kKeyEnter = 13, kKeyEscape = 27;
constexpr int kLeftButton = 0;
// Easy, Medium, Arcade Medium and Turbo Medium, always open once a settings file exists.
constexpr uint32_t kModesOpenWithSettings = 0x8b;

struct ModeSelectionScreen {
  int index = 1;
  float fade = 0.0f;
  BoxedSprite picture;
  BoxedSprite go;
  Sprite background, foreground, lock;
  TextureRecord* modePictures[13] = {};
};
ModeSelectionScreen g_screen;

// The registration of a picture of this screen (all are highlighted in the
// texture browser).
TextureRecord* Register() { return RegisterTextureHighlighted("mode selection", 0, 0); }

int ShownMode() { return ModeDisplayOrder[g_screen.index]; }

void Step(int delta) {
  g_screen.index = (g_screen.index + delta + kModeDisplayCount) % kModeDisplayCount;
  SelectShownMode(false);
}

}  // namespace

void ApplyGameMode(int mode) {
  SetTurbo(false);
  SetEndurance(false);
  if (mode < 0 || mode > 12) return;
  if (mode == kGameModeRandom) {
    SetDifficulty((GameRand() & 1) ? 1 : 2);
    SetGameType((GameRand() & 1) ? 0 : 1);
    return;
  }
  const GameModeRow& row = kGameModes[mode];
  SetDifficulty(row.difficulty);
  SetGameType(row.gameType);
  SetTurbo(row.turbo);
  SetEndurance(row.endurance);
}

void SelectShownMode(bool quiet) {
  int mode = ShownMode();
  if (mode == kGameModeRandom) {
    mode = ModeDisplayOrder[GameRand() % kModeDisplayCount];
    if (mode == 0) mode = 1;  // Random never starts an Easy trip
  }
  ApplyGameMode(mode);
  g_screen.picture.texture = g_screen.modePictures[ShownMode()];
  if (Settings* s = GetSettings()) s->lastGameMode = ShownMode();
  if (!quiet) PlayUiSound(kModeChangeSound);
}

int GetModeSelectionIndex() { return g_screen.index; }
void SetModeSelectionIndex(int index) {
  g_screen.index = ((index % kModeDisplayCount) + kModeDisplayCount) % kModeDisplayCount;
}

bool IsShownModeUnlocked() {
  const Settings* s = GetSettings();
  return s != nullptr && ((s->unlockedModes >> ShownMode()) & 1u) != 0;
}

namespace {
// When the texture table frees its records, the mode selection's pictures are
// forgotten until the loaders make them again.
void ForgetModeSelectionTextures() {
  ModeSelectionScreen& sc = g_screen;
  for (TextureRecord*& p : sc.modePictures) ForgetTextureRecord(p);
  ForgetTextureRecord(sc.picture.texture);
  ForgetTextureRecord(sc.go.texture);
  for (Sprite* s : {&sc.background, &sc.foreground, &sc.lock}) ForgetTextureRecord(s->texture);
}
const bool kModeSelectionTexturesHeld = RegisterTextureHolder(&ForgetModeSelectionTextures);
}  // namespace

void LoadModeSelectionTextures() {
  ModeSelectionScreen& sc = g_screen;
  sc.background.texture = Register();
  sc.foreground.texture = Register();
  for (int mode = 0; mode <= 6; ++mode) sc.modePictures[mode] = Register();
  sc.go.texture = Register();
  sc.modePictures[11] = Register();
  sc.modePictures[12] = Register();
  for (int mode = 7; mode <= 10; ++mode) sc.modePictures[mode] = Register();
  sc.lock.texture = Register();
  sc.index = 1;
  // The full-screen layers are drawn from the top-left corner.
  sc.background.flags &= static_cast<uint8_t>(~kSpriteCentred);
  sc.foreground.flags &= static_cast<uint8_t>(~kSpriteCentred);
}

void EnterModeSelection() {
  PlayClip(kModeSelectionClip);
  PlayMusic(kModeSelectionMusic, true);
  g_screen.fade = 0.0f;
  if (IsSettingsLoaded()) {
    Settings* s = GetSettings();
    g_screen.index = 1;
    for (int i = 0; i < kModeDisplayCount; ++i)
      if (ModeDisplayOrder[i] == s->lastGameMode) {
        g_screen.index = i;
        break;
      }
    s->unlockedModes |= kModesOpenWithSettings;
  }
  SelectShownMode(true);
}

void UpdateModeSelection() {
  ModeSelectionScreen& sc = g_screen;
  sc.fade = std::fmin(sc.fade + 0.5f * GetFrameTime(), 1.0f);
  sc.picture.x = kModeSelectionWidgetAX();
  sc.picture.y = kModeSelectionWidgetAY();
  sc.picture.FitBoxToTexture();
  sc.go.x = kModeSelectionWidgetBX();
  sc.go.y = kModeSelectionWidgetBY();
  sc.go.FitBoxToTexture();
  if (IsScreenChangePending()) return;

  if (WasKeyReleased(kKeyEscape)) RequestScreen(ScreenState::MainMenu);

  const float cx = GetCursorX(), cy = GetCursorY();
  if (WasDirectionReleased(kDirectionUp) || WasDirectionReleased(kDirectionLeft)) Step(-1);
  if (WasDirectionReleased(kDirectionDown) || WasDirectionReleased(kDirectionRight)) Step(+1);
  if (const int32_t wheel = GetMouseWheel(); wheel != 0) {
    SetMouseWheel(0);
    Step(wheel < 0 ? +1 : -1);
  }
  const bool clicked = WasMouseButtonClicked(kLeftButton);
  if (clicked && sc.picture.ContainsPoint(cx, cy, 0.0f, 0.0f)) Step(+1);

  if ((clicked && sc.go.ContainsPoint(cx, cy, 0.0f, 0.0f)) || WasKeyReleased(kKeyEnter)) {
    if (IsShownModeUnlocked()) {
      PlayUiSound(kUiConfirmSound);
      if (GetGameType() == 1) DealPendingSeatItems(1);
      RequestScreen(ScreenState::CarSelection);
    } else {
      PlayUiSound(kRefusedSound);
    }
  }

  const bool overGo = sc.go.ContainsPoint(cx, cy, 0.0f, 0.0f);
  sc.go.colour[0] = overGo ? kHighlightColourRed() : 1.0f;
  sc.go.colour[1] = overGo ? kHighlightColourGreen() : 1.0f;
  sc.go.colour[2] = overGo ? kHighlightColourBlue() : 1.0f;
}

void DrawModeSelection() {
  ModeSelectionScreen& sc = g_screen;
  DrawSprites(&sc.background, 1, 0.0f, 0.0f);
  DrawSprites(&sc.picture, 1, 0.0f, 0.0f);
  if (!IsShownModeUnlocked() && sc.picture.texture != nullptr) {
    sc.lock.x = sc.picture.x;
    sc.lock.y = sc.picture.y;
    DrawSpritesSized(&sc.lock, 1, 0.0f, 0.0f, sc.picture.texture->scaledWidth, sc.picture.texture->scaledHeight);
  }
  sc.go.colour[3] = std::fabs(std::sin(GetGameTime()));
  DrawSprites(&sc.go, 1, 0.0f, 0.0f);
  sc.foreground.colour[3] = sc.fade;
  DrawSprites(&sc.foreground, 1, 0.0f, 0.0f);
}

// The game's state reset puts the shown mode back on the second entry, as the
// screen first shows it; the pictures registered at start-up stay.
namespace {
void ResetModeSelectionFocus() { SetModeSelectionIndex(1); }
const bool kModeSelectionRegistered = RegisterStateReset(&ResetModeSelectionFocus);
}  // namespace
