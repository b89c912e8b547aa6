// The crew weapons' dispatch: which fire routine a WeaponId takes on the
// player's car and on an enemy gunner, and the crew controller's WeaponClass
// table.
#pragma once

#include <cstdint>

enum class CrewFireRoutine : int32_t {
  kNone = 0,
  kWeapon0,
  kWeapon1,
  kWeapon1Vehicle,
  kWeapon2,
  kWeapon2Model83,
  kWeapon3,
  kWeapon4,
  kWeapon4Vehicle,
  kWeapon5,
  kWeapon5Model34,
  kWeapon6,
  kWeapon7,
  kWeapon36,
  kWeapon36Heavy,
  kWeapon36Spread,
  kWeapon53,
  kWeapon54,
  kWeapon55,
  kWeapon56,
  kWeapon61,
  kWeapon62,
  kWeapon63,
  kWeapon64,
  kWeapon66,
  kWeapon66Model102,
  kBossPhase0,
  kBossPhase1,
  kBossPhase2,
  kBossPhase3,
  kBossPhase4,
};

struct CrewFireChoice {
  CrewFireRoutine routine = CrewFireRoutine::kNone;
  bool upgraded = false;
};

// The player's car of `model` firing WeaponId w.
CrewFireChoice SelectPlayerFireRoutine(int model, int w);
// An enemy gunner of a car of `model` in `bossPhase` holding WeaponId w under
// `aimPattern`.
CrewFireChoice SelectEnemyFireRoutine(int model, int bossPhase, int w, int aimPattern);

// The crew controller's WeaponClass 0..34 of an effective WeaponId 0..68; -1
// for any other id (a corrupt or foreign value does nothing).
int GetWeaponClass(int w);

// The beam phase and frame shared by every weapon-61 beam.
int GetBeamFrame();
