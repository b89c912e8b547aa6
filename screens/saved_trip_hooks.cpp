// The game's part of the saved trip's load and of the save when the window
// closes: which owners start a fresh trip, what runs after the load, and which
// screens go on to the road before the trip is saved.
#include "engine/game_interface.h"

#include "driving/driving_screen.h"
#include "driving/new_trip.h"
#include "effects/effects.h"
#include "engine/app/screen_state.h"
#include "engine/render/paint_surface.h"
#include "screens/front_end.h"
#include "screens/obituary_notice.h"
#include "stops/laboratory.h"
#include "stops/ws_stop.h"
#include "trip/picture_sequence.h"
#include "trip/trip_state.h"

namespace {
// The trip comes back paused, so no frame's upload and no car update runs before
// the first paused frames are drawn. Every painted surface the load filled is
// written into both of its textures now: a car's picture and the masks are
// whichever of the two the save named or the surface shows, and each must show
// the saved paint, not what it held before the load.
void ShowLoadedPaint() { UploadPaintSurfacesToBothTextures(); }
}  // namespace

void PrepareFreshTripForLoad() {
  ClearSpriteBatch();
  StartNewRun();
}

void AfterSavedTripLoad(bool loaded) {
  if (!loaded) {
    EnterMainMenu();
    return;
  }
  StartDrivingMusic();
  SetPaused();
  UpdateRoad(0.0f);
  ShowLoadedPaint();
}

namespace {

// The stops: a trip is saved from them by handing over to the road first.
bool IsStopScreen(int32_t state) {
  switch (state) {
    case ScreenState::WsStop:
    case ScreenState::Shop:
    case ScreenState::SlotMachine:
    case ScreenState::RussianRoulette:
    case ScreenState::Laboratory:
    case ScreenState::SwStop:
    case ScreenState::RerollStop:
      return true;
    default:
      return false;
  }
}

// The screens a trip is saved from when the window closes: the road, and the
// stops.
bool IsScreenThatKeepsTheTrip(int32_t state) {
  return state == ScreenState::Driving || state == ScreenState::DrivingResume || IsStopScreen(state);
}

}  // namespace

int32_t PrepareTripForSaveOnQuit(int32_t state) {
  // The road fading to the main menu was left by the pause panel's Quit (or a
  // device reset), which saved the trip as the player left it. Saving it again
  // would keep that fade, and Continue would bring the trip back only to leave
  // it for the menu at once, the save used up: the earlier save stays.
  if (IsRoadScreen(state) && GetRequestedScreenState() == ScreenState::MainMenu) return ScreenState::MainMenu;
  // The picture pages that stand inside a trip (the tutorial car's pages on the
  // way to its first road, to its first shop and from that shop back to the
  // road) keep it as the picture screens between a stage and the next road do.
  // The how-to pages of the main menu and the pages before the trip-start shop
  // stand outside any trip: nothing is saved there.
  if (state == ScreenState::PictureSequence && !IsScreenThatKeepsTheTrip(GetPictureSequenceReturn())) return state;
  // A page on the way to a stop (the tutorial car's page before its first shop)
  // keeps that stop: the trip is saved on the road with the stop still asked
  // for, so the loaded trip goes on into it as the page would have. Its lesson
  // waits for that shop, and the road alone would not move it on.
  const int32_t stopAhead = state == ScreenState::PictureSequence && IsStopScreen(GetPictureSequenceReturn())
                                ? GetPictureSequenceReturn()
                                : 0;
  // A notice keeps the trip as the screen beneath it does: the road saves as it
  // stands (the fallen have already left their seats), a stop from the road.
  if (state == ScreenState::Obituary) {
    state = GetNoticeInterruptedState();
    if (state == ScreenState::Driving || state == ScreenState::DrivingResume) SwitchScreenNow(state, false);
  }
  if (state == ScreenState::WsStop) ReturnStoredWeapons();
  if (state == ScreenState::Laboratory) LeaveLaboratoryForSave();
  // The milestone and new-passenger pictures stand between a stage and the
  // next road, a picture page inside a trip between the road and a stop or the
  // next road: the trip goes on to that road first, as from a stop. So does the
  // card reveal after the trip-start shop: the trip's perks are paid for and the
  // earlier save is erased, so the new trip is kept from its first road.
  const bool picture = state == ScreenState::PictureCardReveal || state == ScreenState::PictureSequence ||
                       state == ScreenState::PictureScreenReturn || state == ScreenState::PictureScreenToRoad;
  // The road still fading out to such a page: the page and where it leads are
  // not part of the save, and a loaded trip would open a page that leads to the
  // main menu. The road keeps the stop the page leads to asked for instead.
  if ((state == ScreenState::Driving || state == ScreenState::DrivingResume) &&
      GetRequestedScreenState() == ScreenState::PictureSequence && IsStopScreen(GetPictureSequenceReturn())) {
    RequestScreen(GetPictureSequenceReturn());
    return state;
  }
  if (!picture && !IsStopScreen(state)) return state;
  EnterDriving();
  SwitchScreenNow(ScreenState::Driving, false);
  RequestScreen(stopAhead != 0 ? stopAhead : ScreenState::DrivingResume);
  return ScreenState::DrivingResume;
}
