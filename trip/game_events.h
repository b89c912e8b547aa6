// The calls a lower game folder makes into a unit of a higher one that it cannot
// see: one record of function pointers, filled once at start-up by the top
// folder (screens/game_events_install.cpp), which sees every unit that answers.
// A caller goes through Events(): a lower folder never includes the unit that
// answers, and no declaration of a higher folder's function sits in a lower
// folder's header.
//
// Each call here stays a call only because moving it would pull a whole unit
// down the folder order: the shop's deal, the road objects' pools, the car
// slots, the HUD's saved welcome line, the shop board's widgets, the tutorial's
// script. Everything else a lower folder needs it sees through a header.
//
// Every pointer has a default that does nothing (or answers the neutral value),
// so no call can go through a null pointer, and the record is never half
// filled: a pointer left out of an installed record keeps its default. The
// record is wiring, not state: the game's state reset leaves it alone.
#pragma once

struct AI;
struct TextureRecord;

struct GameEvents {
  // ---- Called by the cars ----
  // A destroyed enemy deals the arcade game type's seat rewards from a shop
  // visit (clear = 1 empties them). Answered by economy/pending_seat_items.cpp.
  void (*dealPendingSeatItems)(int clear);
  // The player turns the mouse wheel: the seat rewards rotate among the living
  // seats. Answered by economy/pending_seat_items.cpp.
  void (*rotatePendingSeatItems)(bool forward);
  // The player hands a seat its passenger entry: the shop's offered passenger
  // takes the first dead member's seat. Answered by economy/pending_seat_items.cpp.
  void (*admitOfferedPassenger)();
  // A wrecked car throws its debris onto the road. Answered by
  // road_objects/world_lists.cpp.
  void (*spawnWreckDebris)(float x, float y, AI* car);
  // A car leaks an oil slick at a point in world coordinates. Answered by
  // road_objects/world_lists.cpp.
  void (*spawnOilSlickAt)(float x, float y);
  // A crew member lays a mine of a variant at a point in world coordinates.
  // Answered by road_objects/world_lists.cpp.
  void (*spawnMineAt)(float x, float y, int variant);

  // ---- Called by the effects ----
  // The car model in slot 0..8 (slot 8 is the player car), 0 outside: the
  // model-107 boss's flames. Answered by cars/car_slots.cpp.
  int (*carSlotModel)(int slot);
  // The tutorial trip is on (the tutorial car on its first two stages): the
  // dust's look. Answered by cars/car_slots.cpp.
  bool (*isTutorialTrip)();

  // ---- Called by the economy ----
  // The HUD's welcome line for a passenger who just joined the crew. Answered
  // by driving/hud_state.cpp, whose saved state holds the line.
  void (*showWelcomeMessage)(const char* first, const char* second);
  // A shop visit is dealt: every seat card of the shop board shows this
  // seat-module badge. Answered by stops/shop_screen.cpp, whose widgets they are.
  void (*setShopSeatModuleBadges)(TextureRecord* badge);

  // ---- Called by the driving frame ----
  // The tutorial's step of the frame. Answered by stops/tutorial_script.cpp.
  void (*updateTutorial)();
};

// The installed record; every pointer set.
const GameEvents& Events();
// Installs a record, a left-out (null) pointer taking its default.
void InstallGameEvents(const GameEvents& events);
