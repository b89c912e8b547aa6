// What the trip end, the victims list and the achievements use of units built
// elsewhere: the driving screen and frame, the road objects, the encounter
// director, the HUD, the picture cards, the obituary notice, the ending pictures
// and the shop's pending seat items. Each is defined by the unit that owns it
// and declared once, in that unit's header (included here); a unit not built yet
// keeps the least of it in its minimal_<unit>.cpp stand-in.
#pragma once

#include "economy/pending_seat_items.h"   // the arcade mode's pending seat items
#include "driving/fallen_passengers.h"     // the obituary notice handed over
#include "driving/picture_card_pictures.h" // the picture cards' pictures
#include "driving/prompt_pictures.h"       // the continue prompt, the pause frame
#include "driving/driving_frame.h"           // the world behind the victims list
#include "driving/hud_state.h"            // the kill counter
#include "driving/driving_screen.h"          // the pause buttons, the road's pictures
#include "road/encounter_director.h"      // the repeat count

struct AI;

// ---- Road objects (road_objects/) ----
// A dead pedestrian's or rocket soldier's two motion values := 0 (it stops
// where it lies; road_objects/road_objects_ground.cpp).
void StopRoadObjectMotion(AI* object);
