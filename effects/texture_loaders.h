// Start-up texture loaders of the effects, tyre tracks, blood, projectiles and dust,
// run by InitDrivingTextures after the HUD's loader, in this order.
#pragma once

// LoadBulletTextures, the projectiles' own (92 registrations, 11 with empty names:
// 81 rows), runs between the blood and the dust.
#include "effects/projectiles.h"

void LoadEffectTextures();     // 249 rows
void LoadTyreTrackTextures();  // 2 rows
void LoadBloodTextures();      // 13 rows
void LoadDustTextures();       // 24 rows
