// Stand-in for the !@#$ stop until it is built: plain callbacks (Escape, Enter or a
// click goes on to the road) and a loader that takes the stop's rows of the asset
// directory in the right number, with the variant each picture has (the texture browser
// reads it); nothing dragged, no re-roll.
#include "engine/assets/loader_rows.h"
#include "engine/imports/stops.h"
#include "screens/minimal_screen_helpers.h"
#include "stops/stop_cursors.h"
#include "stops/stop_tooltips.h"
#include "stops/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadRerollStopTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadRerollStopTextures"), kHigh}}); }

void EnterRerollStop() {}
void UpdateRerollStop() { MinimalLeaveStop(); }
void DrawRerollStop() { MinimalDrawBackground(0xFF613533u); }

TextureRecord* GetRerollDragTexture() { return nullptr; }
bool IsRerollAnimating() { return false; }

const SeatColumnWidgets& GetRerollSeatColumn() {
  static const SeatColumnWidgets kNone{};
  return kNone;
}
