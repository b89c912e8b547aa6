// What the driving screen and frame call of the units around them: the pause
// panel and trip end, contact combat, the encounter director, the encounter
// shop stock, the enemy drivers, the projectiles, effects, blood, dust and tyre
// tracks, the HUD, the route signs, the encounter banner and the tutorial.
// Until a unit is built, its world/minimal_<unit>.cpp keeps the least of it.
#pragma once

struct AI;
struct EnnemyCar;

// ---- Pause panel, passenger loss and trip end ----
void UpdatePausePanel();
void DrawPausePanel();
bool CheckPlayerWrecked();
bool IsEncounterBeaten();
void DrawDrivingWreckBanner();
void DrawStageEndBanner();

// ---- Contact combat between cars ----
void ResolvePlayerEnemyContact(float dt);
void ResolveEnemyPairs(float dt, bool enabled);

// ---- Encounter director and the encounter shop stock ----
void EncounterDirector();
#include "stops/shop_stock.h"

// ---- Enemy drivers ----
// A new DrivePattern from the current region's bag for a bumped car.
void PickRegionDrivePattern(EnnemyCar* car);
// The step number (1-based) and step clock of the lead car's driver pattern, read
// by the lamp of model 102.
int GetLeadDriverStep();
float GetLeadDriverStepClock();
// The first flag byte of the lead car's seat-1 gunner and whether that gunner
// runs AimPattern 89.
bool IsLeadGunnerFlagSet();
bool IsLeadGunnerAimPattern89();

// ---- Projectiles ----
void UpdateBullets(float dt, float roadScroll);
void CheckBulletHits(float dt, bool firstPass);
void DrawBullets(float dx, float dy);
void DrawBulletsOverlay(float dx, float dy);
void SpawnBulletType15(float x, float y, float vx, float vy, float angle, int mode, AI* owner, AI* shooter);
void SpawnBulletType33(float x, float y);

// ---- Effects, blood, dust, tyre tracks and the sprite batch ----
void UpdateEffects(float dt, float roadScroll);
void UpdateBloodDecals(float dt, float roadScroll);
void UpdateDust(float dt, float roadScroll);
void UpdateTyreTracks(float dt, float roadScroll);
void ScrollDust(float d);
void SpawnDust(float x, float y, float vx, float vy, int variant);
void SpawnAmbientParticle(float x, float y);
void DrawTyreTracks(float dx, float dy);
void DrawSpriteBatch(float dx, float dy);
void DrawBloodSplats(float dx, float dy);
void DrawDustBack(float dx, float dy);
void DrawEffectsGlow(float dx, float dy);
void DrawEffectsAttached(float dx, float dy);
void DrawAnimatedBlood(float dx, float dy);
void DrawDustFront(float dx, float dy);
void DrawEffectsLoose(float dx, float dy);
void DrawEffectsTop();
void DrawEffectsOverlay(float dx, float dy);

// ---- HUD, route signs, encounter banner, tutorial ----
void ResetCrewPanels();
// Every crew wound surface whitened and flagged for the upload (the crews).
void UploadCrewSurfaces();
void DrawHudOverlay();
void ResetRouteSigns();
void MakePlaceNames(bool recordPlace);
void HitTestRouteSigns();
void StartVersusBanner();
bool IsVersusBannerShowing();
void ResetVersusBanner();
void UpdateTutorial();
