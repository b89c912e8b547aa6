// The car record shared by the player's car and the eight enemy cars: model,
// painted surfaces, hull zones, mounts, four embedded crew records with their
// seat links, debris, seat modules and the timers of the special behaviours.
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"
#include "actors/ai.h"
#include "actors/passenger.h"
#include "actors/start_up_values.h"
#include "cars/car_hull.h"
#include "cars/car_looks.h"
#include "cars/car_mounts.h"
#include "cars/car_seats.h"
#include "trip/car_model_traits.h"  // kCarModelCount

struct PaintSurface;

inline constexpr int kSeatModuleKindCount = 45;  // SeatModuleKind 0 (none) .. 44

// Damage level of a health value by quarters of its maximum: 3 at or below a
// quarter, 2 at or below a half, 1 at or below three quarters, else 0.
int GetDamageLevel(float health, float maximum);

// Whether a point lies in a rectangle, edges included; an all-zero rectangle
// contains nothing.
bool RectContainsPoint(const Rect& r, float x, float y);

struct CarTemplate : AIWithStats {
  float prevPosition[2] = {};
  float jitter[2] = {};
  float reserved[8] = {};
  int32_t side = 1;
  int32_t model = 0;
  int32_t lookVariant = 0;
  uint8_t sideFlag = 0;
  uint8_t boost = 0;
  uint8_t oilDripping = 0;
  uint8_t wreckExploded = 0;
  uint8_t touching = 0;
  uint8_t specialActive = 0;
  uint8_t spareByte = 0;
  uint8_t onFire = 0;
  float weaponJamTimer = 0.0f;
  float fireTimer = 0.0f;
  float oilDripTimer = 0.0f;
  int32_t builtInWeapon = 0;
  int32_t bossPhase = 0;
  float pushA[3] = {};
  float pushB[3] = {};
  float meleePush[2] = {};  // time, speed
  float pushC[3] = {};
  float speedFactor = 0.0f;
  float driftAngle = 0.0f;
  float setupFactor = 0.0f;
  float meleeShove[2] = {};  // time, factor
  Passenger crew[4];
  Passenger* seat[4] = {};
  // The parts (declared after the crew records: construction order keeps the
  // AI index order the save relies on).
  CarHull hull;
  CarMounts mounts;
  CarLooks looks;
  CarSeats seats;
  float edgeTimer = 0.0f;
  float edgeSide = 0.0f;
  int32_t specialTarget[2] = {-1, -1};
  float specialState[4] = {};
  float model98Timer = 0.0f;
  int32_t specialCount = 0;
  // Contact combat: the one strike of a model-64 front striker (cleared by the
  // car's own special) and whether this car's contact bounty has been paid since
  // its slot was last set up.
  float model64StrikeAngle = 0.0f;
  uint8_t model64StrikeDone = 0;
  uint8_t contactBountyPaid = 0;

  // Static construction only: the AI part takes its index, then the four crew
  // records take the next four; the hull values come from kCarHullHealth.
  CarTemplate();
  // Ends the four crew records' lives, then the AI part's (the members do it).
  ~CarTemplate() override = default;

  // Streams the car (both directions). On load a value out of its range fails
  // the load: a model outside 0..109, a surface index other than -1 or a
  // registered surface, a seat link outside 0..3, a weapon, phase, look, mount,
  // debris part, module or target out of range, or a non-finite number.
  void Save();

  // The crew record number a seat links to, 0..3 (-1 when the link is foreign).
  int GetSeatCrewNumber(int s) const;

  // ---- Model and crew predicates ----
  bool IsModel80to84Phase5() const;
  bool IsConvoyCar() const;
  bool HasNoCrewUpgrades() const;
  bool AllowsCrewWeaponUpgrade() const;
  bool AllowsSpecialCrew() const;
  bool HasCrewWeapon53to60() const;
  bool IsDriverCharacter34() const;
  bool IsDriverCharacter35() const;
  bool IsTurretOrBossSeat(int s) const;
  bool IsSmallCarModel() const;
  bool IsPassiveRearSeat(int s) const;
  bool IsModel71RearSeat(int s) const;

  // ---- Seats, health and small operations ----
  bool HasSeat(int s) const;
  void ApplySeatLayout();
  bool IsTurretSeat(int s) const;
  void RenumberSeats();
  bool IsSelfOrCrew(const AI* object) const;
  void RollCrewNames();
  float GetHealthFraction() const;
  float GetLowestZoneHealth() const;
  float SumCrewHealth() const;
  bool OnCrewMemberKilled(Passenger* member);
  // A dead enemy crew member's victims-list entry, by the car's model.
  void AddCrewVictim(Passenger* member);
  void PlayReactionSound();
  void ResetDebris();
  void LaunchDebris(int zone, int part);
  void UpdateDebris(float dt);
  void ApplyDamageWobble();
  void UpdateModelTimer(float dt);
  void ResetSpecials();
  bool IsPlayerCar() const { return kind == kEntityPlayerCar; }

  // ---- Painted damage and seat geometry ----
  bool IsCrewAllDead() const;
  int FindZoneAtPoint(float x, float y) const;
  bool IsPointOnCar(float x, float y) const;
  bool FindZonesHitByRect(const Rect& rect) const;
  bool FindCrewHitByRect(const Rect& rect) const;
  void PaintBulletHoles(float a, float b, bool light);
  void PaintCrewHoles(float a, float b);
  void PaintExplosionHit(float a, float b);
  void PaintBloodHit(float a, float b);
  void PaintHitRect(const Rect& rect);
  void PaintFlashSpecks(const Rect& rect);
  void PaintWreckBurn();
  void UpdateDamageLook(bool fullRepair);
  // The pictures the damage look copies: model 99's driver look, and a zone's
  // look at a damage level (by model and the driver's character).
  TextureRecord* DriverLookTexture() const;
  TextureRecord* ZoneLookTexture(int level) const;
  void PoseSeatMember(Passenger* member);
  void UpdateSeatPose(Passenger* member, int s);
  void SetHealth(float hullHealth, float crewHealth);
  void EmitDamageSmoke(float dt);
  void SpawnEdgeSparks(bool leftSide);
  void BurstDebris();
  void QueueShadow();
  void DrawModelOverlay();

  // ---- Car drawing: the five passes (cars/car_drawing.h says where the
  // sprites go) ----
  void DrawCar();
  // Seat -1 places and draws all four seats, 0..3 only that seat.
  void DrawCrew(int seat);
  void DrawOverlays();
  void DrawSpecialWeapons();
  void DrawTopLayer();

  // ---- Mounts and hull together ----
  // Damage aimed at zone z: the zone's mount takes it while it shields,
  // otherwise the zone loses the amount (with no floor). True when the zone
  // took it, so the caller's hull-hit effects follow.
  bool HitZone(int z, float amount, MountHit how);

  // ---- Hull and crew damage ----
  bool TakeDamage(const Rect* rect, float amount, uint8_t melee, AI* source, uint8_t effects, int weaponKind);
  void DamageCrew(const Rect* rect, float amount, AI* source, uint8_t melee, uint8_t quiet, int weaponKind);
  void UpdateHitLayout();
  bool CheckWrecked();
  bool IsCrewAllOut() const;
  void RegisterWreckedCrew();
  bool ContainsPointScaled(float px, float py, float scale) const;
  bool HitTestPointScaled(float px, float py, float scale) const;
  bool IsModel11or12() const;
  bool HasMannedTurretBlade() const;
  bool IsWeapon57Ready();
  int FindWeapon57Seat();
  void BurstDebrisTwice();
  void PlayCrewHitSound();
  void ResetCrewPose(Passenger* member, int s);

  // ---- Car behaviour (every car, each frame) ----
  void UpdateRoadEdge(float dt);
  void DriftDriverless(float dt);
  void ApplyPushA(float dt);
  void ApplyPushB(float dt);
  void ApplyPushC(float dt);
  void LeaveTyreTracks(int variant);
  void SpawnWheelPuffs();
  void SpawnWheelDust();
  void UpdateEngineSound();
  void RollDamageEffects();
  void UpdateDamageEffects(float dt);
  void UpdateCrewSounds();
  void UpdateWreck(float dt);
  void UpdateWreckEffects();

  // ---- Model-specific behaviour ----
  void UpdateSpecialModel(float dt);

  // Crew weapon routines
  // Each fires from the member's sprite along its heading through the
  // projectile spawners, with its muzzle flash; the upgraded flag selects the
  // upgraded projectile and sound.
  void FireWeapon0(Passenger* member, float dt, bool upgraded);
  // The spread flag keeps the full spread (both dispatchers set it); clear, the
  // spread is 0.15 as wide.
  void FireWeapon1(Passenger* member, float dt, bool upgraded, bool spread = true);
  void FireWeapon1Side(Passenger* member, float dt, bool spread, bool flag);
  void FireWeapon1Vehicle(Passenger* member, float dt);
  void FireWeapon2(Passenger* member, float dt, bool upgraded);
  void FireWeapon2Model83(Passenger* member, float dt);
  void FireWeapon3(Passenger* member, float dt, bool upgraded);
  void FireWeapon4(Passenger* member, float dt, bool upgraded);
  void FireWeapon4Looped(Passenger* member, float dt, bool flag);
  void FireWeapon4Vehicle(Passenger* member, float dt);
  void FireWeapon5(Passenger* member, float dt, bool upgraded);
  void FireWeapon5Model34(Passenger* member, float dt);
  void FireWeapon6(Passenger* member, float dt, bool upgraded);
  void FireWeapon7(Passenger* member, float dt, bool upgraded);
  void FireWeapon36(Passenger* member, float dt);
  void FireWeapon36Heavy(Passenger* member, float dt);
  void FireWeapon36Spread(Passenger* member, float dt);
  void FireWeapon53(Passenger* member, float dt);
  void FireWeapon54(Passenger* member, float dt);
  void FireWeapon55(Passenger* member, float dt);
  void FireWeapon56(Passenger* member, float dt);
  void FireWeapon61(Passenger* member, float dt);
  void FireWeapon62(Passenger* member, float dt);
  void FireWeapon63(Passenger* member, float dt);
  void FireWeapon64(Passenger* member, float dt);
  void FireWeapon66(Passenger* member, float dt);
  void FireWeapon66Model102(Passenger* member, float dt);
  void FireModelCannon(Passenger* member, float dt);
  // A beam of 96 segments; the offset turns its starting point around the member.
  void FireBeam(Passenger* member, float offset);
  void FireDriverWeaponA(Passenger* member, float dt);
  void FireDriverWeaponB(Passenger* member, float dt);
  void FireBossPhase0(Passenger* member, float dt);
  void FireBossPhase1(Passenger* member, float dt);
  void FireBossPhase2(Passenger* member, float dt);
  void FireBossPhase3(Passenger* member, float dt);
  void FireBossPhase4(Passenger* member, float dt);
  // The player car's fire routine of WeaponId w (the turret seat passes the
  // built-in weapon); ids without a routine fire nothing.
  void FirePlayerCrewWeapon(Passenger* member, float dt, int w);
  // The enemy gunner's fire routine: the boss phase on the turret models
  // 80-84, 92 and 109, otherwise by the member's weapon and the gunner's
  // AimPattern.
  void FireEnemyCrewWeapon(Passenger* member, float dt, int aimPattern);
  // The mounts' timed volleys (types 5, 6, 8) and retaliation bursts (type 7).
  void FireMountVolleys(float dt);
  // The per-frame crew controller: driver replacement, deaths, poses, beams,
  // thrown weapons, one-use items, repairman, medic and melee.
  void UpdateCrew(float dt, bool isPlayer);
  // The melee half of the controller for one living member of seat s holding
  // effective weapon w (classes 8-15 and weapons 58-60).
  void UpdateCrewMelee(Passenger* member, int s, int w, float side, bool isPlayer, float dt);

  // Special models and mounts
  void RollMounts();
  void UpdateConvoyCar();
  void GetModel102ArmOffsetA(bool s, float* x, float* y) const;
  void GetModel102ArmOffsetB(bool s, float* x, float* y) const;
  // The beam of side s (true: the + side) of a model-102 car whose seat-2 member
  // holds weapon 65, as an offset from the car's centre; false (and the offset
  // left alone) for any other car. Contact combat strikes with it.
  bool GetModel102BeamOffset(bool s, float* x, float* y) const;

 protected:
  // Only the start-up values' copy copies a car (actors/start_up_values.h): a
  // copy elsewhere would be a second car with this one's identities.
  CarTemplate(const CarTemplate&) = default;
  CarTemplate& operator=(const CarTemplate&) = default;
};

bool CanSwapToModel5(int model);
bool CanSwapToModel10(int model);

// Noted in the arcade game type when an enemy crew member dies (an event the
// game's observer sees); it gives nothing.
void OnArcadeCrewKill();
