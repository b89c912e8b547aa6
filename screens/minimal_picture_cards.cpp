// Stand-in for the picture-card screens (the sequence, the two picture screens and the
// card reveal) until they are built: plain callbacks that go on to the state each
// was told to return to (the card reveal leaves for the main menu on Escape or
// Enter) and loaders that take their rows of the asset directory in the right
// number, with the variant each picture has (the texture browser reads it).
#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/assets/loader_rows.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/imports/screens.h"
#include "screens/hud_neighbours.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/picture_sequence.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

// The sequence's pages and the continue prompt are kept, so the stand-in can
// show the page a player is waiting on and the prompt that tells them to go on.
namespace {
constexpr int kPageCount = 16;
TextureRecord* g_pages[kPageCount] = {};
TextureRecord* g_sequencePrompt = nullptr;
}  // namespace

void LoadPictureSequenceTextures() {
  const int rows = LoaderRowCount("LoadPictureSequenceTextures");
  for (int i = 0; i < rows; ++i) {
    TextureRecord* page = RegisterTextureHighlighted("gvx", 0, 0);
    if (i < kPageCount) g_pages[i] = page;
  }
}
void LoadPictureScreenTextures() {
  const int rows = LoaderRowCount("LoadPictureScreenTextures");
  for (int i = 0; i < rows; ++i) {
    TextureRecord* picture = RegisterTextureHighlighted("gvx", 0, 0);
    if (i == 0) g_sequencePrompt = picture;  // the continue prompt comes first
  }
}
void LoadPictureScreen11Textures() { MinimalRegisterRuns({{LoaderRowCount("LoadPictureScreen11Textures"), kHigh}}); }
void LoadPictureCardTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadPictureCardTextures"), kHigh}}); }

// The sequence's page choice and page turning are not built: it shows the page
// it was told (the first for the how-to mode) with the continue prompt, and a key
// released after a quarter of a second goes back to the screen it was told to
// return to (picture_screen_state.cpp).
namespace {
float g_sequenceTimer = 0.0f;
}  // namespace

void EnterPictureSequence() { g_sequenceTimer = 0.0f; }
void UpdatePictureSequence() {
  g_sequenceTimer += GetFrameTime();
  if (IsScreenChangePending() || g_sequenceTimer <= 0.25f) return;
  if (WasAnyKeyReleased() || WasKeyReleased(13) || WasKeyReleased(27) || WasMouseButtonClicked(0))
    RequestScreen(GetPictureSequenceReturn());
}
void DrawPictureSequence() {
  MinimalDrawBackground(0xFF2A362Eu);
  const int asked = GetPictureSequencePage();
  TextureRecord* page = g_pages[asked >= 0 && asked < kPageCount ? asked : 0];
  if (page) {
    Sprite s;
    s.texture = page;
    s.flags &= static_cast<uint8_t>(~kSpriteCentred);
    s.x = s.y = 0.0f;
    DrawSprites(&s, 1, 0.0f, 0.0f);
  }
  // The prompt blinks in the bottom-right corner once a key would turn the page.
  if (g_sequencePrompt && !IsScreenChangePending() && g_sequenceTimer > 0.25f) {
    Sprite s;
    s.texture = g_sequencePrompt;
    s.flags &= static_cast<uint8_t>(~kSpriteCentred);
    s.x = 0.98f - g_sequencePrompt->scaledWidth;
    s.y = 0.98f - g_sequencePrompt->scaledHeight;
    s.colour[3] = std::fabs(std::sin(GetGameTime()));
    DrawSprites(&s, 1, 0.0f, 0.0f);
  }
}

// The two picture screens: after three seconds a click or a released key goes on
// to the state they were told to return to (the milestone picture) or to the
// road (the new-passenger picture). Their pictures are not built yet.
namespace {
float g_pictureClock[2] = {0.0f, 0.0f};

void UpdatePictureScreen(int which, int next) {
  g_pictureClock[which] += GetFrameTime();
  if (IsScreenChangePending() || g_pictureClock[which] <= 3.0f) return;
  if (WasAnyKeyReleased() || WasKeyReleased(13) || WasKeyReleased(27) || WasMouseButtonClicked(0)) {
    PlayUiSound(2);
    RequestScreen(next);
  }
}
}  // namespace

void EnterPictureScreen11() { g_pictureClock[0] = 0.0f; }
void UpdatePictureScreen11() { UpdatePictureScreen(0, GetPictureScreenReturn()); }
void DrawPictureScreen11() { MinimalDrawBackground(0xFF393F43u); }

void EnterPictureScreen12() { g_pictureClock[1] = 0.0f; }
void UpdatePictureScreen12() { UpdatePictureScreen(1, 9); }
void DrawPictureScreen12() { MinimalDrawBackground(0xFF3E424Au); }

void EnterPictureCardReveal() {}
void UpdatePictureCardReveal() { MinimalBackToMainMenu(); }
void DrawPictureCardReveal() { MinimalDrawBackground(0xFF665A02u); }
