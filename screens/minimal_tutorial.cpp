// Stand-in for the tutorial's steps until they are built: its save section holds
// no fields, and its 61 step pictures are registered from the HUD's loader in
// their place of the asset directory with nothing to show them. The tutorial's
// state is in tutorial_state.cpp.
#include "engine/imports/screens.h"
#include "screens/tutorial.h"
#include "world/minimal_placeholder_rows.h"
#include "world/trip_start_neighbours.h"

void SerializeTutorial() {}

void LoadTutorialPictures() { MinimalRegisterRuns({{61, MinimalVariant::Plain}}); }
