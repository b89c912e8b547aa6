// Stand-in for the trip-start perk shop's leave until the shop is built: the
// old saved trip is erased, then the tutorial car opens the picture sequence at
// its page 2 before the road, and any other car goes straight to the road. (The
// shop sells nothing yet, so there is no re-roll to send the trip to first.)
#include "engine/app/screen_state.h"
#include "engine/imports/stops.h"
#include "engine/store/save_file.h"
#include "entities/global_objects.h"
#include "screens/picture_screens.h"
#include "screens/picture_sequence.h"

void LeaveTripStartShop() {
  ClearSavedGame();
  if (PlayerCarObject.model == kTrainingCarModel) {
    SetPictureSequenceReturn(ScreenState::Driving);
    SetPictureSequencePage(2);
    RequestScreen(ScreenState::PictureSequence);
    return;
  }
  RequestScreen(ScreenState::Driving);
}
