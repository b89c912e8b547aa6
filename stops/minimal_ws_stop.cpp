// Stand-in for the W.S! stop until it is built: plain callbacks (Escape, Enter or a
// click goes on to the road) and a loader that takes the stop's rows of the asset
// directory in the right number, with the variant each picture has (the texture browser
// reads it); nothing dragged.
#include "engine/imports/stops.h"
#include "screens/minimal_screen_helpers.h"
#include "stops/stop_cursors.h"
#include "stops/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kPlain = MinimalVariant::Plain;
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

// The background, then the frame, the two buttons and the 40 bonus weapon pictures.
void LoadWsStopTextures() { MinimalRegisterRuns({{1, kPlain}, {43, kHigh}}); }

void EnterWsStop() {}
void UpdateWsStop() { MinimalLeaveStop(); }
void DrawWsStop() { MinimalDrawBackground(0xFF532F29u); }

TextureRecord* GetWsDragIcon() { return nullptr; }
// No weapons are stored yet, so there are none to give back before a save at exit.
void ReturnStoredWeapons() {}
