// Minimal texture loader of the projectiles: it registers exactly the rows it
// takes, in its place in the start-up order, under the placeholder name. The
// projectile code replaces it with its real loader.
#include "ai/texture_loaders.h"

#include "engine/assets/loader_rows.h"
#include "world/minimal_placeholder_rows.h"

namespace {

void RegisterRun(int count) { MinimalRegisterRuns({{count, MinimalVariant::Highlighted}}); }

}  // namespace

void LoadBulletTextures() {
  // 46 projectile and glow pairs; eleven of the 92 registrations have no picture.
  RegisterRun(LoaderRowCount("LoadBulletTextures"));
  MinimalRegisterRuns({{11, MinimalVariant::Highlighted, true}});
}
