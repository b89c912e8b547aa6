// Minimal texture loaders of the effects, tyre tracks, blood, projectiles and dust:
// each registers exactly the rows it takes, in its place in the start-up order,
// under the placeholder name. The effects code replaces them with its real loaders.
#include "ai/texture_loaders.h"

#include "engine/assets/texture_table.h"

namespace {

void RegisterRun(int count) {
  for (int i = 0; i < count; ++i) RegisterTextureHighlighted("gvx", 0, 0);
}

}  // namespace

void LoadEffectTextures() { RegisterRun(249); }
void LoadTyreTrackTextures() { RegisterRun(2); }
void LoadBloodTextures() { RegisterRun(13); }
void LoadBulletTextures() {
  // 46 projectile and glow pairs; eleven of the 92 registrations have no picture.
  RegisterRun(81);
  for (int i = 0; i < 11; ++i) RegisterTextureHighlighted("", 0, 0);
}
void LoadDustTextures() { RegisterRun(24); }
