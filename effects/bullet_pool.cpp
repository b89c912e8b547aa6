// The projectiles' pool, built at its step of the start-up order
// (trip/start_up_order.h): the last 512 AiTable entries, and their start-up
// values.
#include "actors/start_up_values.h"
#include "effects/bullets.h"
#include "engine/core/state_records.h"
#include "trip/start_up_order.h"

GV_START_UP(kProjectilesStep) EntityPool<Bullets, 512> BulletPool;

namespace {

// The game's state reset gives every projectile back the values it had when
// start-up construction ended; the pool's use counter is emptied by its own
// unit's reset.
struct ProjectileCopies {
  StartUpValues<EntityPool<Bullets, 512>> bullets{BulletPool};
  ProjectileCopies() {
    RegisterStateReset(this, [](void* self) { static_cast<ProjectileCopies*>(self)->bullets.Restore(); });
  }
};
GV_START_UP(kProjectileCopiesStep) ProjectileCopies StartUpValuesOfTheProjectiles;

}  // namespace
