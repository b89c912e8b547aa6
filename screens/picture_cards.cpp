// The picture cards' reveal screen (state 24) between the trip-start perk shop
// and the road (the collection is stops/picture_card_collection.cpp's, the
// cards' pictures driving/picture_card_pictures.cpp's).
#include "screens/picture_cards.h"

#include <algorithm>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/state_records.h"
#include "stops/trip_start_shop.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/picture_draws.h"
#include "engine/store/settings.h"
#include "driving/prompt_pictures.h"
#include "driving/trip_end.h"
#include "trip/sound_names.h"

namespace {

constexpr float kRevealInputDelay = 3.0f;

// The reveal screen: its clock and its white flash.
struct CardRevealState {
  float clock = 0.0f;
  float flash = 1.0f;
};
StateRecord<CardRevealState> g_reveal;

}  // namespace

// ---- The reveal (state 24) ----
void EnterPictureCardReveal() {
  g_reveal.clock = 0.0f;
  g_reveal.flash = 1.0f;
  PlaySound(kCardRevealSound, nullptr);
}

// After three seconds a click or a released key leaves for the trip the way
// the perk shop's own leave does: the old saved trip is erased first.
void UpdatePictureCardReveal() {
  g_reveal.clock += GetFrameTime();
  if (g_reveal.clock <= kRevealInputDelay || IsScreenChangePending()) return;
  if (!WasMouseButtonClicked(0) && !WasAnyKeyReleased()) return;
  SetCardToShow(-1);
  PlayUiSound(kUiConfirmSound);
  LeaveTripStartShop();
}

// The perk shop beneath, the frame over it, the prompt once a click would go
// on, then the card with its flash, which fades by the frame time.
void DrawPictureCardReveal() {
  DrawTripStartShop();
  SetLinearFiltering(0);
  DrawPictureCentred(GetPauseFramePicture(), 0.5f, 0.5f, 0.0f);
  SetPointFiltering(0);
  if (g_reveal.clock > kRevealInputDelay) DrawContinuePrompt();
  if (GetCardToShow() != -1) DrawPictureCentred(GetPictureCardPicture(GetCardToShow()), 0.5f, 0.5f, g_reveal.flash);
  g_reveal.flash = std::clamp(g_reveal.flash - GetFrameTime(), 0.0f, 1.0f);
}

float GetCardRevealClock() { return g_reveal.clock; }
float GetCardRevealFlash() { return g_reveal.flash; }
