// Minimal start-up texture work of the road: InitDrivingTextures registers the
// road's own 195 pictures in their groups and then runs the loaders of the crews,
// vehicles, HUD, effects, tyre tracks, blood, projectiles and dust. Placing the
// player car and starting a run belong to the road code that replaces it.
#include "world/texture_loaders.h"

#include "ai/texture_loaders.h"
#include "engine/assets/texture_table.h"
#include "entities/texture_loaders.h"
#include "screens/texture_loaders.h"
#include "engine/imports/driving.h"

namespace {

using RegisterFn = TextureRecord* (*)(const char*, int, int);

void RegisterRun(RegisterFn fn, int count) {
  for (int i = 0; i < count; ++i) fn("gvx", 0, 0);
}

}  // namespace

void InitDrivingTextures() {
  RegisterRun(RegisterBackdropTexture, 30 * 5);    // road tiles of the regions
  RegisterRun(RegisterTextureHighlighted, 14);     // road overlay pieces
  RegisterRun(RegisterTextureHighlighted, 10);     // road top pieces
  RegisterRun(RegisterBackdropTexture, 1);         // the tutorial road
  RegisterRun(RegisterTexture, 4);                 // region transition tiles
  RegisterRun(RegisterTextureHighlighted, 6);      // banners, pause panel, dim overlay
  RegisterRun(RegisterTextureHighlighted, 2);      // pause panel buttons
  RegisterRun(RegisterTextureHighlighted, 2);      // weapon-jam and fire tints
  RegisterRun(RegisterTexture, 5);                 // signs and the lamp
  RegisterRun(RegisterTextureHighlighted, 1);      // first-stage hint
  Passenger::LoadTextures();
  LoadVehicleTextures();
  LoadHudTextures();
  LoadEffectTextures();
  LoadTyreTrackTextures();
  LoadBloodTextures();
  LoadBulletTextures();
  LoadDustTextures();
}
