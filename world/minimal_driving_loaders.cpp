// Minimal start-up texture work of the road: InitDrivingTextures registers the
// road's own 195 pictures in their groups and then runs the loaders of the crews,
// vehicles, HUD, effects, tyre tracks, blood, projectiles and dust. Placing the
// player car and starting a run belong to the road code that replaces it.
#include "world/texture_loaders.h"

#include "ai/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"
#include "entities/texture_loaders.h"
#include "screens/texture_loaders.h"
#include "engine/imports/driving.h"

namespace {

constexpr MinimalVariant kPlain = MinimalVariant::Plain;
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
constexpr MinimalVariant kBackdrop = MinimalVariant::Backdrop;

}  // namespace

void InitDrivingTextures() {
  MinimalRegisterRuns({
      {30 * 5, kBackdrop},  // road tiles of the regions
      {14, kHigh},          // road overlay pieces
      {10, kHigh},          // road top pieces
      {1, kBackdrop},       // the tutorial road
      {4, kPlain},          // region transition tiles
      {6, kHigh},           // banners, pause panel, dim overlay
      {2, kHigh},           // pause panel buttons
      {2, kHigh},           // weapon-jam and fire tints
      {5, kPlain},          // signs and the lamp
      {1, kHigh},           // first-stage hint
  });
  Passenger::LoadTextures();
  LoadVehicleTextures();
  LoadHudTextures();
  LoadEffectTextures();
  LoadTyreTrackTextures();
  LoadBloodTextures();
  LoadBulletTextures();
  LoadDustTextures();
}
