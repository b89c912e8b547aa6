// The wounds of the road's people on foot.
#include "road_objects/bodies_on_foot.h"

#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "actors/ai.h"
#include "actors/passenger.h"
#include "actors/road_object_common.h"
#include "effects/effects.h"
#include "cars/car_slots.h"
#include "cars/car_template.h"
#include "cars/kill_register.h"
#include "tuning/tuning.h"

// Pays the reward, sheds the blood and applies the bullet wounds of people on foot, for callers
// that keep their own velocity and dying clock. A bullet's touch drains hit points by frame time,
// so a wound builds up over repeated contacts. The touch that empties them also credits the kill,
// sets the push and speeds up the dying clock, and the dead flag keeps that kill from being
// credited twice.
void PayModel57Reward(AI* toucher, AI* victim) {
  if (toucher->kind != kEntityPlayerCar || static_cast<CarTemplate*>(toucher)->model != 57) return;
  AddMoney(kSeatModuleMoneyReward(37 + (GameRand() & 3)), true);
  SpawnLootBurst(victim, false);
}

void SpawnBloodDrops(float x, float y) {
  const int n = 4 - (GameRand() & 3);
  for (int i = 0; i < n; ++i) SpawnBloodDrop(x, y, (Random01() - 0.5f) * 0.5f, (Random01() - 0.5f) * 0.5f);
}

void WoundBodyOnFoot(AI& body, const AI& bullet, int killKind, bool cryOnDeath, float pushLimit,
                     float& velocityX, float& velocityY, Clock& dyingAnimation) {
  if (!body.flagA) {
    body.flagA = 1;
    body.hit = 1;
  }
  body.hitPoints -= GetFrameTime() * 10.0f;
  if (body.hitPoints <= 0.0f) {
    // Tested before dead is set below, so a later bullet on the corpse still sheds blood and sets
    // the push again but credits no second kill.
    if (!body.dead) {
      RegisterKill(killKind, &body);
      if (cryOnDeath) body.PlayDyingCry();
    }
    body.dead = 1;
    SpawnBloodSplat(body.widget.x, body.widget.y);
    SpawnBloodDrops(body.widget.x, body.widget.y);
    velocityX = road::Clampf(bullet.widget.x - body.widget.x, -pushLimit, pushLimit);
    velocityY = road::Clampf(bullet.widget.y - body.widget.y, -pushLimit, pushLimit);
    dyingAnimation.rate = 8.0f;
  } else if (GameRand() & 1) {
    body.PlayHurtSound();
    SpawnBloodDrop(body.widget.x, body.widget.y, (Random01() - 0.5f) * 0.5f, (Random01() - 0.5f) * 0.5f);
  }
}
