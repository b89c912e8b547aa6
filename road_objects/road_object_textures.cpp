// The road objects' texture loaders and tables. The car-deck builder runs the
// loaders at start-up in this order, which fixes their asset-directory rows:
// Moto, Junk, Truck, Oil, Pedestrian, PotHole, RPG, SuicideBomber, Mine, Gyro.
#include "road_objects/road_object_textures.h"

#include "engine/assets/loader_rows.h"
#include "engine/assets/texture_table.h"
#include "road_objects/road_objects.h"
#include "road_objects/pictures_internal.h"

namespace road_textures {
namespace {

TextureRecord* g_textures[kRoadObjectTextureCount] = {};

// When the texture table frees its records the table lets go of them; the
// loaders register them again.
void ForgetRoadObjectTextures() {
  for (TextureRecord*& t : g_textures) ForgetTextureRecord(t);
}
const bool kRoadObjectTexturesHeld = RegisterTextureHolder(&ForgetRoadObjectTextures);

// Each loader registers `count` highlighted pictures from its first position.
void RegisterRun(int first, int count, const char* name) {
  for (int i = 0; i < count; ++i) g_textures[first + i] = RegisterTextureHighlighted(name, 0, 0);
}

TextureRecord* At(int position) {
  return position >= 0 && position < kRoadObjectTextureCount ? g_textures[position] : nullptr;
}

// The truck's registration order: entries 0..20, then 23, 24, 21, 22.
int TruckPosition(int entry) {
  if (entry < 0 || entry >= kTruckEntries) return -1;
  if (entry <= 20) return entry;
  static constexpr int kTail[4] = {23, 24, 21, 22};  // entry 21..24 -> position
  return kTail[entry - 21];
}

}  // namespace

TextureRecord* MotoBody() { return At(kMotoFirst); }
TextureRecord* JunkBody(int look) { return look >= 0 && look < kJunkLooks ? At(kJunkFirst + 2 * look) : nullptr; }
TextureRecord* JunkShadow(int look) {
  return look >= 0 && look < kJunkLooks ? At(kJunkFirst + 2 * look + 1) : nullptr;
}
TextureRecord* TruckEntry(int entry) {
  const int p = TruckPosition(entry);
  return p < 0 ? nullptr : At(kTruckFirst + p);
}
TextureRecord* OilLook(int look) { return look >= 0 && look < kOilLooks ? At(kOilFirst + look) : nullptr; }
TextureRecord* PedestrianFrame(int look, int frame) {
  if (look < 0 || look >= kPedestrianLooks || frame < 0 || frame >= 6) return nullptr;
  return At(kPedestrianFirst + 6 * look + frame);
}
TextureRecord* PedestrianShadow() { return At(kPedestrianFirst + 30); }
TextureRecord* PotHoleLook(int look) {
  return look >= 0 && look < kPotHoleLooks ? At(kPotHoleFirst + look) : nullptr;
}
TextureRecord* RpgEntry(int entry) { return entry >= 0 && entry < 5 ? At(kRpgFirst + entry) : nullptr; }
TextureRecord* BomberEntry(int entry) { return entry >= 0 && entry < 7 ? At(kBomberFirst + entry) : nullptr; }
TextureRecord* MineEntry(int entry) { return entry >= 0 && entry < 2 ? At(kMineFirst + entry) : nullptr; }
TextureRecord* GyroBody() { return At(kGyroFirst); }
TextureRecord* GyroRotor() { return At(kGyroFirst + 1); }

int FindPotHoleLook(const TextureRecord* t) {
  if (t == nullptr) return -1;
  for (int look = 0; look < kPotHoleLooks; ++look)
    if (PotHoleLook(look) == t) return look;
  return -1;
}
int FindTruckLook(const TextureRecord* t) {
  if (t == nullptr) return -1;
  for (int look = 0; look < 20; ++look)
    if (TruckEntry(look) == t) return look;
  return -1;
}

}  // namespace road_textures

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

TextureRecord* GetMotoShadowTexture() { return At(kMotoFirst + 1); }
TextureRecord* GetTruckLook16Texture() { return TruckEntry(16); }
TextureRecord* GetRoadObjectTexture(int position) { return At(position); }
void SetRoadObjectTextures(TextureRecord* const* records) {
  for (int i = 0; i < kRoadObjectTextureCount; ++i) g_textures[i] = records ? records[i] : nullptr;
}
