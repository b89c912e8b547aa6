// What the driving screen and frame call of the units around them: the pause
// panel and trip end, contact combat, the encounter director, the encounter
// shop stock, the enemy drivers and gunners, the projectiles, effects, blood,
// dust and tyre tracks, the crews, the HUD, the route signs, the encounter
// banner and the tutorial. Each is declared once, in its own unit's header;
// until a unit is built, its minimal_<unit>.cpp keeps the least of it.
#pragma once

#include "enemies/crew_gunner.h"
#include "effects/effects.h"
#include "enemies/enemy_driver.h"
#include "effects/projectiles.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "road/contact_combat.h"
#include "road/encounter_director.h"
#include "economy/shop_stock.h"
#include "driving/trip_end.h"
#include "driving/tutorial_step.h"
