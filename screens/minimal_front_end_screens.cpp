// Stand-in for the logo, the title and the main menu until they are built: they
// keep the program's flow alive (logo -> title -> main menu, whose Escape quits)
// with their built-in pictures and the loading percentage; the share button
// loader takes its rows of the asset directory in the right number.
#include <cstdint>
#include <cstdio>

#include "data/builtin_data.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/loader_rows.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/imports/screens.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/sprite.h"
#include "screens/achievements.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/name_tables.h"

namespace {

float g_logoClock = 0.0f;
const char* g_tagline = nullptr;
// The records the loaders made (the screens would keep them in their widgets).
TextureRecord* g_logoPictures[2] = {};
TextureRecord* g_titlePicture = nullptr;
TextureRecord* g_mainMenuPictures[17] = {};

constexpr int kEscape = 27;
constexpr int kEnter = 13;

bool Confirmed() {
  return WasKeyReleased(kEnter) || WasKeyReleased(' ') || WasMouseButtonClicked(0);
}

// Draws a built-in picture at natural size, centred at (x, y).
void DrawPictureCentred(TextureRecord* picture, float x, float y) {
  if (!picture) return;
  Sprite sprite;
  sprite.texture = picture;
  sprite.x = x;
  sprite.y = y;
  DrawSprites(&sprite, 1, 0.0f, 0.0f);
}

// One line of text centred on x.
void DrawCentredText(float x, float y, const char* text, float scale, float r, float g, float b) {
  DrawTextBold(x - TextWidthBold(text) * scale * 0.5f, y, text, scale, r, g, b, 1.0f);
}

}  // namespace

// ---- Loaders ----
void LoadLogoTextures() {
  for (int i = 0; i < 2; ++i) g_logoPictures[i] = CreateEmbeddedTexture(kLogoImages[i].data, kLogoImages[i].size, ScreenState::Logo);
}
void LoadTitleTextures() {
  g_titlePicture = CreateEmbeddedTexture(kTitleImage.data, kTitleImage.size, ScreenState::Title);
  g_tagline = RandomTagline();
}
void LoadMainMenuTextures() {
  for (int i = 0; i < 17; ++i) {
    g_mainMenuPictures[i] =
        CreateEmbeddedTexture(kMainMenuImages[i].data, kMainMenuImages[i].size, ScreenState::MainMenu);
  }
  // The three share buttons.
  for (int i = 0; i < LoaderRowCount("LoadMainMenuTextures"); ++i) RegisterTextureHighlighted("gvx", 0, 0);
}

// ---- Screens ----
void EnterLogoScreen() { g_logoClock = 0.0f; }
void UpdateLogoScreen() {
  g_logoClock += GetFrameTime();
  if (IsScreenChangePending()) return;
  if (g_logoClock > 3.0f || Confirmed() || WasKeyReleased(kEscape)) RequestScreen(ScreenState::Title);
}
void DrawLogoScreen() {
  MinimalDrawBackground(0xFF101010u);
  DrawPictureCentred(g_logoPictures[0], 0.5f, 0.5f);
}

void EnterTitleScreen() {}
void UpdateTitleScreen() {
  if (IsScreenChangePending()) return;
  if (Confirmed() || WasKeyReleased(kEscape)) RequestScreen(ScreenState::MainMenu);
}
void DrawTitleScreen() {
  MinimalDrawBackground(0xFF401010u);
  DrawPictureCentred(g_titlePicture, 0.5f, 0.5f);
  DrawCentredText(0.5f, 0.9f, "Press Enter", 1.0f, 1.0f, 0.9f, 0.6f);
}

// Entering the main menu checks the completion achievement.
void EnterMainMenu() { CheckCompletionAchievement(); }
void UpdateMainMenu() {
  if (IsScreenChangePending()) return;
  if (WasKeyReleased(kEscape)) RequestQuit();
}
void DrawMainMenu() {
  MinimalDrawBackground(0xFF102040u);
  DrawPictureCentred(g_mainMenuPictures[0], 0.5f, 0.5f);
  char line[64];
  if (IsAssetPackLoaded() && GetPendingTextureCount() == 0) {
    std::snprintf(line, sizeof(line), "Escape: quit");
  } else {
    std::snprintf(line, sizeof(line), "Loading %d%%", static_cast<int>(GetAssetPackProgress() * 100.0f));
  }
  DrawCentredText(0.5f, 0.92f, line, 1.0f, 1.0f, 1.0f, 1.0f);
}

