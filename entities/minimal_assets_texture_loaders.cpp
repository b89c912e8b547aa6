// Minimal texture loaders of the road objects:
// each makes its registrations in its place in the start-up order, with the
// variant each picture has (the texture browser reads it) and with empty names
// where a position has no picture (those take no row). The entity classes replace
// them with their real loaders, which also keep the records.
#include "entities/texture_loaders.h"

#include "world/minimal_assets_register_runs.h"

namespace {

constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;

}  // namespace

void Moto::LoadTextures() { MinimalRegisterRuns({{2, kHigh}}); }
void Junk::LoadTextures() { MinimalRegisterRuns({{60, kHigh}}); }
void Truck::LoadTextures() { MinimalRegisterRuns({{25, kHigh}}); }
void Oil::LoadTextures() { MinimalRegisterRuns({{4, kHigh}}); }
void Pedestrian::LoadTextures() { MinimalRegisterRuns({{31, kHigh}}); }
void PotHole::LoadTextures() { MinimalRegisterRuns({{10, kHigh}}); }
void RPG::LoadTextures() { MinimalRegisterRuns({{5, kHigh}}); }
void SuicideBomber::LoadTextures() { MinimalRegisterRuns({{7, kHigh}}); }
void Mine::LoadTextures() { MinimalRegisterRuns({{2, kHigh}}); }
void Gyro::LoadTextures() { MinimalRegisterRuns({{2, kHigh}}); }
