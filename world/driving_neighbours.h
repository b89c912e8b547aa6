// What the driving screen and frame call of the units around them: the pause
// panel and trip end, contact combat, the encounter director, the encounter
// shop stock, the enemy drivers and gunners, the projectiles, effects, blood,
// dust and tyre tracks, the crews, the HUD, the route signs, the encounter
// banner and the tutorial. Each is declared once, in its own unit's header;
// until a unit is built, its world/minimal_<unit>.cpp keeps the least of it.
#pragma once

#include "ai/crew_gunner.h"
#include "ai/effects.h"
#include "ai/enemy_driver.h"
#include "ai/projectiles.h"
#include "entities/passenger.h"
#include "screens/hud_state.h"
#include "world/contact_combat.h"
#include "world/encounter_director.h"
#include "stops/shop_stock.h"
#include "world/trip_end.h"
#include "world/tutorial_step.h"
