// The one record of the calls a lower game folder makes into a higher one (see
// game_events.h), with the defaults that do nothing.
#include "trip/game_events.h"

namespace {

void DealNothing(int) {}
void RotateNothing(bool) {}
void DoNothing() {}
void DropNothing(float, float, AI*) {}
void LeakNothing(float, float) {}
void LayNothing(float, float, int) {}
int NoCarModel(int) { return 0; }
bool NoTutorialTrip() { return false; }
void WelcomeNobody(const char*, const char*) {}
void ShowNoBadge(TextureRecord*) {}

constexpr GameEvents WithDefaults(GameEvents e) {
  if (e.dealPendingSeatItems == nullptr) e.dealPendingSeatItems = DealNothing;
  if (e.rotatePendingSeatItems == nullptr) e.rotatePendingSeatItems = RotateNothing;
  if (e.admitOfferedPassenger == nullptr) e.admitOfferedPassenger = DoNothing;
  if (e.spawnWreckDebris == nullptr) e.spawnWreckDebris = DropNothing;
  if (e.spawnOilSlickAt == nullptr) e.spawnOilSlickAt = LeakNothing;
  if (e.spawnMineAt == nullptr) e.spawnMineAt = LayNothing;
  if (e.carSlotModel == nullptr) e.carSlotModel = NoCarModel;
  if (e.isTutorialTrip == nullptr) e.isTutorialTrip = NoTutorialTrip;
  if (e.showWelcomeMessage == nullptr) e.showWelcomeMessage = WelcomeNobody;
  if (e.setShopSeatModuleBadges == nullptr) e.setShopSeatModuleBadges = ShowNoBadge;
  if (e.updateTutorial == nullptr) e.updateTutorial = DoNothing;
  return e;
}

// Filled with the defaults before any code runs (constant initialisation), so
// even a call made before the installer's start-up step finds a function.
constinit GameEvents g_events = WithDefaults(GameEvents{});

}  // namespace

const GameEvents& Events() { return g_events; }

void InstallGameEvents(const GameEvents& events) { g_events = WithDefaults(events); }
