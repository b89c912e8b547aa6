// Fills the record of the calls lower folders make into higher ones
// (trip/game_events.h) at its start-up step, so the game and every test program
// find the same record before the entry function runs. This folder is the top
// one: it sees every unit that answers.
#include "cars/car_slots.h"
#include "driving/hud_state.h"
#include "economy/pending_seat_items.h"
#include "road_objects/world_lists.h"
#include "stops/shop_screen.h"
#include "stops/tutorial_script.h"
#include "trip/game_events.h"
#include "trip/start_up_order.h"

namespace {

GameEvents TheGameEvents() {
  GameEvents e{};  // a pointer not set here keeps its default
  e.dealPendingSeatItems = DealPendingSeatItems;
  e.rotatePendingSeatItems = RotatePendingSeatItems;
  e.admitOfferedPassenger = AdmitOfferedPassenger;
  e.spawnWreckDebris = SpawnWreckDebris;
  e.spawnOilSlickAt = SpawnOilSlickAt;
  e.spawnMineAt = SpawnMineAt;
  e.carSlotModel = GetCarSlotModel;
  e.isTutorialTrip = IsTutorialTrip;
  e.showWelcomeMessage = ShowWelcomeMessage;
  e.setShopSeatModuleBadges = SetShopSeatModuleBadges;
  e.updateTutorial = UpdateTutorial;
  return e;
}

struct GameEventsInstaller {
  GameEventsInstaller() { InstallGameEvents(TheGameEvents()); }
};
GV_START_UP(kGameEventsStep) GameEventsInstaller InstallTheGameEvents;

}  // namespace
