// The road objects' texture loaders, which fill the road objects' texture table
// (cars/road_object_pictures.cpp). BuildCarModelDecks runs them at start-up in
// this order, which fixes their asset-directory rows: Moto, Junk, Truck, Oil,
// Pedestrian, PotHole, RPG, SuicideBomber, Mine, Gyro. Its name and its place
// in the loader order are the ones the asset manifest lists.
#include "engine/assets/loader_rows.h"
#include "cars/road_object_pictures.h"
#include "road_objects/road_objects.h"
#include "road_objects/texture_loaders.h"

using namespace road_textures;

void Moto::LoadTextures() {
  static_assert(LoaderRowCount("Moto::LoadTextures") == 2);
  RegisterRun(kMotoFirst, 2, "moto");
}
// Body and shadow of each look in turn.
void Junk::LoadTextures() {
  static_assert(LoaderRowCount("Junk::LoadTextures") == 2 * kJunkLooks);
  RegisterRun(kJunkFirst, 2 * kJunkLooks, "junk");
}
void Truck::LoadTextures() {
  static_assert(LoaderRowCount("Truck::LoadTextures") == kTruckEntries);
  RegisterRun(kTruckFirst, kTruckEntries, "truck");
}
void Oil::LoadTextures() {
  static_assert(LoaderRowCount("Oil::LoadTextures") == kOilLooks);
  RegisterRun(kOilFirst, kOilLooks, "oil");
}
// Six frames of each of the five looks, then the shadow.
void Pedestrian::LoadTextures() {
  static_assert(LoaderRowCount("Pedestrian::LoadTextures") == 6 * kPedestrianLooks + 1);
  RegisterRun(kPedestrianFirst, 6 * kPedestrianLooks + 1, "pedestrian");
}
void PotHole::LoadTextures() {
  static_assert(LoaderRowCount("PotHole::LoadTextures") == kPotHoleLooks);
  RegisterRun(kPotHoleFirst, kPotHoleLooks, "pothole");
}
void RPG::LoadTextures() {
  static_assert(LoaderRowCount("RPG::LoadTextures") == 5);
  RegisterRun(kRpgFirst, 5, "rpg");
}
void SuicideBomber::LoadTextures() {
  static_assert(LoaderRowCount("SuicideBomber::LoadTextures") == 7);
  RegisterRun(kBomberFirst, 7, "bomber");
}
void Mine::LoadTextures() {
  static_assert(LoaderRowCount("Mine::LoadTextures") == 2);
  RegisterRun(kMineFirst, 2, "mine");
}
void Gyro::LoadTextures() {
  static_assert(LoaderRowCount("Gyro::LoadTextures") == 2);
  RegisterRun(kGyroFirst, 2, "gyro");
}

void BuildCarModelDecks() {
  Moto::LoadTextures();
  Junk::LoadTextures();
  Truck::LoadTextures();
  Oil::LoadTextures();
  Pedestrian::LoadTextures();
  PotHole::LoadTextures();
  RPG::LoadTextures();
  SuicideBomber::LoadTextures();
  Mine::LoadTextures();
  Gyro::LoadTextures();
}
