// The aiming controller of one enemy seat: where its crew member aims, when it
// may fire (its AimPattern and the 16-beat BurstPattern), the weapon's rate and
// which fire routine runs. Four per EnnemyCar, saved with the car.
#pragma once

#include <cstdint>

#include "cars/driver_records.h"

struct CrewGunner;
struct EnnemyCar;
struct Passenger;

// The gunner's record (CrewGunner and the AimPatternUpdate type) is in
// cars/driver_records.h.

// Reset from the car's constructor.
void InitGunner(CrewGunner& gunner);
// Clears fields 1-4, fire allowed, the gate, the role, the burst clock, the shot
// copy and the path; burst rate 1; pattern 0's update. Keeps the BurstPattern
// and the side byte.
void ResetGunner(CrewGunner& gunner);
// One step of the seat (run while the car's weapon-jam timer is not running).
void UpdateGunner(CrewGunner& gunner, EnnemyCar* car, Passenger* member, float dt, bool mayFire);
// Streams fields 1-15 (123 bytes) and looks the update up again on load; a
// pattern outside 0..93 loads as 0; a path count, cursor or waypoint out of
// range or a non-finite clock fails the load.
void SerializeGunner(CrewGunner& gunner);

// Reset; a pattern above 93 becomes 38 (a negative one too); store; enter; cache.
void SetAimPattern(CrewGunner* gunner, int pattern);
void RollBurstPattern4(CrewGunner* gunner);
void RollBurstPattern8(CrewGunner* gunner);
void RollBurstPattern16(CrewGunner* gunner);

// The member's aim and body angles (kept in the crew record's first and third
// controller words).
float GetMemberAimAngle(const Passenger* member);
float GetMemberBodyAngle(const Passenger* member);
void SetMemberAimAngle(Passenger* member, float a);
void SetMemberBodyAngle(Passenger* member, float a);

// The per-second timer rate of a gunner's member: by attack phase on the turret
// models 80-84, 92 and 109, else by weapon and aim pattern; 0 when the timer
// does not grow. Sets *headingFollows when the drawn heading follows the aim.
// Weapon 61 readies every frame and is reported as a rate of -1.
float GetGunnerFireRate(int model, int bossPhase, int weapon, int aimPattern, bool* headingFollows);
bool IsTurretModel(int model);

// The first flag byte of the lead car's seat-1 gunner and whether that gunner
// answers the player's shots (AimPattern 89, the mirror car's).
bool IsLeadGunnerFlagSet();
bool IsLeadGunnerAnsweringShots();

// ---- The aim patterns (enemies/aim_patterns.cpp) ----
// The enter function of a pattern (after the reset and the store) and its update.
void EnterAimPattern(CrewGunner* gunner, int pattern);
AimPatternUpdate GetAimPatternUpdate(int pattern);
