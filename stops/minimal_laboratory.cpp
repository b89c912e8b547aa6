// Stand-in for the laboratory until it is built: plain callbacks (Escape, Enter or a
// click goes on to the road) and a loader that takes the stop's rows of the asset
// directory in the right number, with the variant each picture has (the texture browser
// reads it); nothing dragged, no subject laid in (laboratory_state.cpp keeps
// whether one lies there).
#include "engine/assets/loader_rows.h"
#include "engine/imports/stops.h"
#include "screens/minimal_screen_helpers.h"
#include "stops/stop_cursors.h"
#include "stops/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"
#include "world/trip_start_neighbours.h"

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadLaboratoryTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadLaboratoryTextures"), kHigh}}); }

void EnterLaboratory() {}
void UpdateLaboratory() { MinimalLeaveStop(); }
void DrawLaboratory() { MinimalDrawBackground(0xFF4C2C24u); }

TextureRecord* GetLabDragIcon() { return nullptr; }
// The laboratory's state is not built yet, so its save section holds no fields.
void SerializeLaboratory() {}
