// Minimal texture loaders of the effects, tyre tracks, blood, projectiles and dust:
// each registers exactly the rows it takes, in its place in the start-up order,
// under the placeholder name. The effects code replaces them with its real loaders.
#include "ai/texture_loaders.h"

#include "engine/assets/loader_rows.h"
#include "world/minimal_placeholder_rows.h"

namespace {

void RegisterRun(int count) { MinimalRegisterRuns({{count, MinimalVariant::Highlighted}}); }

}  // namespace

void LoadEffectTextures() { RegisterRun(LoaderRowCount("LoadEffectTextures")); }
void LoadTyreTrackTextures() { RegisterRun(LoaderRowCount("LoadTyreTrackTextures")); }
void LoadBloodTextures() { RegisterRun(LoaderRowCount("LoadBloodTextures")); }
void LoadDustTextures() { RegisterRun(LoaderRowCount("LoadDustTextures")); }
