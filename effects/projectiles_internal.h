// What the projectiles' flight and hits (road/projectile_flight.cpp) share with
// the pool that owns the slots, the frame table and the beam flag
// (effects/projectiles.cpp).
#pragma once

#include <cstdint>

#include "effects/bullets.h"

// The 512 slots, in index order.
Bullets* ProjectilePool();
// A slot is free while its sprite has no texture.
inline void FreeBullet(Bullets& b) { b.widget.texture = nullptr; }
// The length of the frame list a shot's animation points at: 0 for a table
// that is not one of the shared table's lists.
int GetBulletFrameListLength(const uint8_t* table);
// Sets or clears the flag IsBeamTouchingPlayer reads (saved with the pool).
void SetBeamTouchingPlayer(bool touching);
