// Minimal ending state: until the victims list and the endings exist, the state
// that follows the victims list is plain state, the main menu (3) by default.
#include "engine/imports/screens.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
int g_endingState = 3;
}

int GetEndingState() { return g_endingState; }
void SetEndingStateForTest(int state) { g_endingState = state; }

namespace {
constexpr MinimalVariant kPlain = MinimalVariant::Plain;
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

// Kill-credits and kilometre panels, the overlay, the 50 ending pictures.
void LoadVictimsListTextures() { MinimalRegisterRuns({{2, kPlain}, {1, kHigh}, {50, kPlain}}); }

void EnterVictimsList() {}
void UpdateVictimsList() { MinimalBackToMainMenu(); }
void DrawVictimsList() { MinimalDrawBackground(0xFF706010u); }

// Its entries are not built yet, so its save section holds no fields.
void SerializeVictimsList() {}
