// Stand-in for the S.W.! stop until it is built: plain callbacks (Escape, Enter or a
// click goes on to the road) and a loader that takes the stop's rows of the asset
// directory in the right number, with the variant each picture has (the texture browser
// reads it); nothing dragged.
#include "engine/assets/loader_rows.h"
#include "engine/imports/stops.h"
#include "screens/minimal_screen_helpers.h"
#include "stops/stop_cursors.h"
#include "stops/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadSwStopTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadSwStopTextures"), kHigh}}); }

void EnterSwStop() {}
void UpdateSwStop() { MinimalLeaveStop(); }
void DrawSwStop() { MinimalDrawBackground(0xFF5A322Eu); }

TextureRecord* GetSwDragTexture() { return nullptr; }
bool IsSwOfferTexture(const TextureRecord*) { return false; }
