// Stand-in for the picture-card screens (the sequence, the two picture screens and the
// card reveal) until they are built: plain callbacks (Escape or Enter leaves for the
// main menu) and loaders that take their rows of the asset directory in the right
// number, with the variant each picture has (the texture browser reads it).
#include "engine/app/screen_state.h"
#include "engine/assets/loader_rows.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "engine/imports/screens.h"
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

// The sequence keeps its page and the screen it returns to; until its pages are
// built, a key released after a quarter of a second goes back there.
namespace {
int g_sequencePage = -1;
int g_sequenceReturn = 3;
float g_sequenceTimer = 0.0f;
}  // namespace

void SetPictureSequencePage(int page) { g_sequencePage = page; }
void SetPictureSequenceReturn(int state) { g_sequenceReturn = state; }
int GetPictureSequencePage() { return g_sequencePage; }
int GetPictureSequenceReturn() { return g_sequenceReturn; }

void EnterPictureSequence() { g_sequenceTimer = 0.0f; }
void UpdatePictureSequence() {
  g_sequenceTimer += GetFrameTime();
  if (IsScreenChangePending() || g_sequenceTimer <= 0.25f) return;
  if (WasAnyKeyReleased() || WasKeyReleased(13) || WasKeyReleased(27) || WasMouseButtonClicked(0))
    RequestScreen(g_sequenceReturn);
}
void DrawPictureSequence() { MinimalDrawBackground(0xFF2A362Eu); }

void EnterPictureScreen11() {}
void UpdatePictureScreen11() { MinimalBackToMainMenu(); }
void DrawPictureScreen11() { MinimalDrawBackground(0xFF393F43u); }

void EnterPictureScreen12() {}
void UpdatePictureScreen12() { MinimalBackToMainMenu(); }
void DrawPictureScreen12() { MinimalDrawBackground(0xFF3E424Au); }

void EnterPictureCardReveal() {}
void UpdatePictureCardReveal() { MinimalBackToMainMenu(); }
void DrawPictureCardReveal() { MinimalDrawBackground(0xFF665A02u); }
