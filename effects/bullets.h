// The projectile record: every shot, thrown bomb, flame puff, beam segment and
// falling drop is one Bullets object of the 512-slot pool (BulletPool
// below). A slot is live while its sprite has a texture.
#pragma once

#include <cstdint>

#include "actors/ai.h"

// BulletType 0..41.
inline constexpr int kBulletTypeCount = 42;

// The animation block after the sprite: clock and count in frames, rate in
// frames per second; the frame table is a list of projectile-set indexes.
struct BulletAnimation {
  float clock = 0.0f;
  float rate = 1.0f;
  float count = 1.0f;
  float previous = 0.0f;
  const uint8_t* table = nullptr;
  uint8_t loop = 0;
  uint8_t finished = 0;
};

struct Bullets : AI {
  AI* ownerCar = nullptr;    // the owner: never hit by its own shot; null for ambient shots
  AI* shooter = nullptr;     // the crew member that fired, or null
  int32_t shooterSide = 1;   // the mode word: the owner car's side (0 the player's); for
                             // types 0 and 24 non-zero selects the lighter damage
  int32_t type = 0;          // BulletType
  float vx = 0.0f, vy = 0.0f;
  float puffX = 0.0f, puffY = 0.0f;  // where the last trail puff was left
  float age = 0.0f;
  float trailClock = 0.0f;
  float damageScale = 1.0f;
  BulletAnimation anim;
  uint8_t reflected = 0;
  uint8_t crewFlag = 0;  // passed to the crew damage of enemy cars (not saved)

  Bullets() { kind = kEntityBullets; }
  // The pool drives its objects; these two do nothing.
  void Update(float) override {}
  void OnContact(AI*) override {}
  bool IsLive() const { return widget.texture != nullptr; }
};

// The projectile pool: the last 512 AiTable entries. It is constructed at start-up
// with the game's other long-lived objects, at its step of
// trip/start_up_order.h (effects/bullet_pool.cpp).
extern EntityPool<Bullets, 512> BulletPool;
