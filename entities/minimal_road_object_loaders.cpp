// Minimal texture loaders of the road objects:
// each makes its registrations in its place in the start-up order, with the
// variant each picture has (the texture browser reads it) and with empty names
// where a position has no picture (those take no row). The entity classes replace
// them with their real loaders, which also keep the records.
#include "entities/texture_loaders.h"

#include "engine/assets/loader_rows.h"
#include "world/minimal_placeholder_rows.h"

namespace {

constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;

}  // namespace

void Moto::LoadTextures() { MinimalRegisterRuns({{LoaderRowCount("Moto::LoadTextures"), kHigh}}); }
void Junk::LoadTextures() { MinimalRegisterRuns({{LoaderRowCount("Junk::LoadTextures"), kHigh}}); }
void Truck::LoadTextures() { MinimalRegisterRuns({{LoaderRowCount("Truck::LoadTextures"), kHigh}}); }
void Oil::LoadTextures() { MinimalRegisterRuns({{LoaderRowCount("Oil::LoadTextures"), kHigh}}); }
void Pedestrian::LoadTextures() { MinimalRegisterRuns({{LoaderRowCount("Pedestrian::LoadTextures"), kHigh}}); }
void PotHole::LoadTextures() { MinimalRegisterRuns({{LoaderRowCount("PotHole::LoadTextures"), kHigh}}); }
void RPG::LoadTextures() { MinimalRegisterRuns({{LoaderRowCount("RPG::LoadTextures"), kHigh}}); }
void SuicideBomber::LoadTextures() { MinimalRegisterRuns({{LoaderRowCount("SuicideBomber::LoadTextures"), kHigh}}); }
void Mine::LoadTextures() { MinimalRegisterRuns({{LoaderRowCount("Mine::LoadTextures"), kHigh}}); }
void Gyro::LoadTextures() { MinimalRegisterRuns({{LoaderRowCount("Gyro::LoadTextures"), kHigh}}); }
