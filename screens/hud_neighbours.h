// What the HUD, the route signs and the encounter banner need from the units
// around them: the fork plan and its route predicates (the encounter director's
// header), the milestone picture screen, the shop's shelf and icons, the
// passenger offer and the laboratory.
// Until a unit is built, a minimal_<unit>.cpp keeps the least of it.
#pragma once

#include <cstdint>

struct Passenger;
struct TextureRecord;

// ---- Fork plan and route predicates ----
// The fork plan's predicates (each false while the final special run is
// planned), its kinds, kilometres and codes, the milestones and the repeat count.
#include "world/encounter_director.h"

// ---- Picture screens ----
#include "screens/picture_screen_state.h"

// ---- Shop ----
int GetShelfItem(int i);
void SetShelfItem(int i, int id);
// The icon of a shop item (null for 77 and above, and below 0).
TextureRecord* GetItemIcon(int id);
// The icon of a service kind 0..5 (null otherwise).
TextureRecord* GetServiceIcon(int kind);
// The seat-module icon of a SeatModuleKind (null for 0 and out of range).
TextureRecord* GetSeatModuleIcon(int kind);
// The passenger offered at the shop (null when none).
const Passenger* GetPassengerOffer();
// The shop's 145 icons taken from a test's table (null: the registered ones).
void SetShopIconsForTest(TextureRecord** icons);
// The shelf back to empty and the registered icons in use again (tests).
void ResetShopShelfForTest();

// ---- Laboratory ----
#include "stops/laboratory_state.h"
