// Stand-in for the picture-card screens (the sequence, the two picture screens and the
// card reveal) until they are built: plain callbacks that go on to the state each
// was told to return to (the card reveal leaves for the main menu on Escape or
// Enter) and loaders that take their rows of the asset directory in the right
// number, with the variant each picture has (the texture browser reads it).
#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/assets/loader_rows.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "engine/imports/screens.h"
#include "screens/hud_neighbours.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/picture_sequence.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadPictureSequenceTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadPictureSequenceTextures"), kHigh}}); }
void LoadPictureScreenTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadPictureScreenTextures"), kHigh}}); }
void LoadPictureScreen11Textures() { MinimalRegisterRuns({{LoaderRowCount("LoadPictureScreen11Textures"), kHigh}}); }
void LoadPictureCardTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadPictureCardTextures"), kHigh}}); }

// The sequence's pages are not built: a key released after a quarter of a second
// goes back to the screen it was told to return to (picture_screen_state.cpp).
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
void DrawPictureSequence() { MinimalDrawBackground(0xFF2A362Eu); }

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
