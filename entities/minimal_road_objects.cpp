// Minimal road objects: their updates and contacts do nothing until the
// road-object code is built. The bare-sprite saver they own is real: texture
// reference, x, y, the low six flag bits as a 4-byte value (the top two bits of
// the byte stay as they were on load), colour, add colour, pivot and rotation; the
// chroma weights are not saved and become 0.
#include <cstdint>

#include "engine/assets/texture_table.h"
#include "engine/imports/entities.h"
#include "engine/render/sprite.h"
#include "engine/store/save_file.h"
#include "entities/road_objects.h"

void Junk::Update(float) {}
void Junk::OnContact(AI*) {}
void PotHole::Update(float) {}
void PotHole::OnContact(AI*) {}
void Truck::Update(float) {}
void Truck::OnContact(AI*) {}
void Oil::Update(float) {}
void Oil::OnContact(AI*) {}
void Pedestrian::Update(float) {}
void Pedestrian::OnContact(AI*) {}
void RPG::Update(float) {}
void RPG::OnContact(AI*) {}
void SuicideBomber::Update(float) {}
void SuicideBomber::OnContact(AI*) {}
void Moto::Update(float) {}
void Moto::OnContact(AI*) {}
void Gyro::Update(float) {}
void Gyro::OnContact(AI*) {}
void Mine::Update(float) {}
void Mine::OnContact(AI*) {}

void SaveSprite(Sprite* sprite) {
  SerializeTextureRef(&sprite->texture);
  SerializeBytes(&sprite->x, 4);
  SerializeBytes(&sprite->y, 4);
  uint32_t low = sprite->flags & 0x3Fu;
  SerializeBytes(&low, 4);
  if (IsLoadingSave()) {
    sprite->flags = static_cast<uint8_t>((sprite->flags & 0xC0u) | (low & 0x3Fu));
  }
  SerializeBytes(sprite->colour, 16);
  SerializeBytes(sprite->addColour, 16);
  SerializeBytes(&sprite->pivotX, 4);
  SerializeBytes(&sprite->pivotY, 4);
  SerializeBytes(&sprite->rotation, 4);
  sprite->chromaU = 0.0f;
  sprite->chromaV = 0.0f;
}

// The motorbike's pictures are not loaded yet: its shadow is none.
TextureRecord* GetMotoShadowTexture() { return nullptr; }

// ---- Minimal spawns: the record takes its place; looks, motions and patterns
// belong to the road-object code ----
#include "entities/minimal_road_objects.h"

namespace {
constexpr int kSpawnLogCapacity = 16384;
MinimalSpawnRecord g_spawns[kSpawnLogCapacity];
int g_spawnCount = 0;

void Place(AI* object, float x, float y, int variant) {
  object->widget.x = x;
  object->widget.y = y;
  object->dead = 0;
  if (g_spawnCount < kSpawnLogCapacity) g_spawns[g_spawnCount++] = {object, object->kind, x, y, variant};
}
}  // namespace

void Junk::SpawnRandom(float x, float y, int, float, float) { Place(this, x, y, 0); }
void Junk::SpawnWithLook(float x, float y, int look, float, float) { Place(this, x, y, look); }
void Mine::Spawn(float x, float y, int flag) { Place(this, x, y, flag); }
void PotHole::Spawn(float x, float y, int look) { Place(this, x, y, look); }
void Truck::SpawnRandom(float x, float y) { Place(this, x, y, 0); }
void Oil::Spawn(float x, float y, int look) { Place(this, x, y, look); }
void Pedestrian::Spawn(float x, float y, int motion, int) { Place(this, x, y, motion); }
void RPG::Spawn(float x, float y, int firePattern) { Place(this, x, y, firePattern); }
void SuicideBomber::Spawn(float x, float y, int runType, int) { Place(this, x, y, runType); }
void Moto::Spawn(float x, float y, int gunnerPattern, int) { Place(this, x, y, gunnerPattern); }
void Gyro::Spawn(float x, float y, int flightPattern, int) { Place(this, x, y, flightPattern); }

int GetMinimalSpawnCount() { return g_spawnCount; }
const MinimalSpawnRecord& GetMinimalSpawn(int i) { return g_spawns[i]; }
void ResetMinimalSpawnsForTest() { g_spawnCount = 0; }
