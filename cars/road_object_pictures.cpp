// The road objects' texture table: its storage, the lookups by class and look,
// and the test hook that fills it. The road objects' loaders register into it
// (road_objects/road_object_textures.cpp).
#include "cars/road_object_pictures.h"

#include "engine/assets/texture_table.h"
#include "cars/pictures_internal.h"

namespace road_textures {
namespace {

// The slots hold one contiguous run per class and stay null until a loader fills them. The records
// belong to the texture table, so a slot is only a borrowed pointer.
TextureRecord* g_textures[kRoadObjectTextureCount] = {};

// When the texture table frees its records the table lets go of them; the
// loaders register them again.
void ForgetRoadObjectTextures() {
  for (TextureRecord*& t : g_textures) ForgetTextureRecord(t);
}
// The constant exists for its initializer, which hooks the function above into the texture table
// during static initialization.
const bool kRoadObjectTexturesHeld = RegisterTextureHolder(&ForgetRoadObjectTextures);

// The bound covers the whole table, not one class. The class lookups below test their own range
// first, because JunkBody(30) would otherwise reach position 62, the first truck picture.
TextureRecord* At(int position) {
  return position >= 0 && position < kRoadObjectTextureCount ? g_textures[position] : nullptr;
}

// The truck's registration order: entries 0..20, then 23, 24, 21, 22.
int TruckPosition(int entry) {
  if (entry < 0 || entry >= kTruckEntries) return -1;
  if (entry <= 20) return entry;
  // Entry 21, the turret, sits at position 23 of the truck run, so at 62 + 23 = 85 in the whole
  // table.
  static constexpr int kTail[4] = {23, 24, 21, 22};  // entry 21..24 -> position
  return kTail[entry - 21];
}

}  // namespace

// Nothing is checked against the table size, so first + count must not exceed
// kRoadObjectTextureCount.
void RegisterRun(int first, int count, const char* name) {
  for (int i = 0; i < count; ++i) g_textures[first + i] = RegisterTextureHighlighted(name, 0, 0);
}

TextureRecord* MotoBody() { return At(kMotoFirst); }
// Bodies and shadows alternate: look 3 has its body at 2 + 6 = 8 and its shadow at 9.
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
  // Six frames per look: look 2, frame 3 is at 91 + 12 + 3 = 106. The one shared shadow follows
  // all thirty frames.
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

// The null test comes first because unfilled slots are null too, and a null argument would then
// match look 0.
int FindPotHoleLook(const TextureRecord* t) {
  if (t == nullptr) return -1;
  for (int look = 0; look < kPotHoleLooks; ++look)
    if (PotHoleLook(look) == t) return look;
  return -1;
}
int FindTruckLook(const TextureRecord* t) {
  if (t == nullptr) return -1;
  // The search stops at 20 because the later truck entries are parts and shadows, so their
  // textures give -1.
  for (int look = 0; look < 20; ++look)
    if (TruckEntry(look) == t) return look;
  return -1;
}

}  // namespace road_textures

using namespace road_textures;

TextureRecord* GetMotoShadowTexture() { return At(kMotoFirst + 1); }
TextureRecord* GetTruckLook16Texture() { return TruckEntry(16); }
TextureRecord* GetRoadObjectTexture(int position) { return At(position); }
// A null argument empties the table; otherwise the array must hold kRoadObjectTextureCount
// pointers.
void SetRoadObjectTextures(TextureRecord* const* records) {
  for (int i = 0; i < kRoadObjectTextureCount; ++i) g_textures[i] = records ? records[i] : nullptr;
}
