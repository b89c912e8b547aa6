// The game's part of the settings record: the options with the picture cards
// seen, the kill statistics and the run options, each copied by its owner, in
// this order both ways.
#include "engine/game_interface.h"

#include "cars/kill_register.h"
#include "trip/options_state.h"
#include "trip/trip_state.h"

void ReadGameSettings(const Settings& settings) {
  ApplyOptionsFromSettings(settings);
  ReadKillStats(settings);
  ReadRunOptions(settings);
}

void WriteGameSettings(Settings& settings) {
  WriteOptionsToSettings(settings);
  WriteKillStats(settings);
  WriteRunOptions(settings);
}
