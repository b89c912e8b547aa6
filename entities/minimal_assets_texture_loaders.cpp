// Minimal texture loaders of the crews, the vehicle bank and the road objects:
// each registers exactly the rows it takes, in its place in the start-up order,
// under the placeholder name (the registrations with empty names take no row).
// The entity classes replace them with their real loaders.
#include "entities/texture_loaders.h"

#include "engine/assets/texture_table.h"

namespace {

void RegisterRun(int count) {
  for (int i = 0; i < count; ++i) RegisterTextureHighlighted("gvx", 0, 0);
}

void RegisterEmpty(int count) {
  for (int i = 0; i < count; ++i) RegisterTextureHighlighted("", 0, 0);
}

}  // namespace

void Passenger::LoadTextures() {
  RegisterRun(1428);
  RegisterEmpty(425);
}

void LoadVehicleTextures() {
  RegisterRun(890);
  RegisterEmpty(19);
}

void Moto::LoadTextures() { RegisterRun(2); }
void Junk::LoadTextures() { RegisterRun(60); }
void Truck::LoadTextures() { RegisterRun(25); }
void Oil::LoadTextures() { RegisterRun(4); }
void Pedestrian::LoadTextures() { RegisterRun(31); }
void PotHole::LoadTextures() { RegisterRun(10); }
void RPG::LoadTextures() { RegisterRun(5); }
void SuicideBomber::LoadTextures() { RegisterRun(7); }
void Mine::LoadTextures() { RegisterRun(2); }
void Gyro::LoadTextures() { RegisterRun(2); }
