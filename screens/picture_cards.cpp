// The picture cards: the seen mask, the draw of an unseen card and the reveal
// screen (state 24) between the trip-start perk shop and the road (the cards'
// pictures are driving/picture_card_pictures.cpp's).
#include "screens/picture_cards.h"

#include <algorithm>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "stops/trip_start_shop.h"
#include "trip/options_state.h"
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

// The reveal screen: the card it shows, its clock and its white flash.
struct CardRevealState {
  int cardToShow = -1;
  float clock = 0.0f;
  float flash = 1.0f;
};
StateRecord<CardRevealState> g_reveal;

bool IsCard(int card) { return card >= 0 && card < kPictureCardCount; }

}  // namespace

// ---- The collection ----
// The mask lives in the options' store; the options' copy to and from the
// settings record runs the two copies below.
int GetCardsSeenMask() { return CurrentOptions.cardsSeenMask & kAllPictureCardsSeen; }

void SetCardsSeenMask(int mask) {
  CurrentOptions.cardsSeenMask = (CurrentOptions.cardsSeenMask & ~kAllPictureCardsSeen) | (mask & kAllPictureCardsSeen);
}


bool IsCardSeen(int card) { return IsCard(card) && ((GetCardsSeenMask() >> card) & 1) != 0; }

bool AreAllCardsSeen() { return GetCardsSeenMask() == kAllPictureCardsSeen; }

// From a random card onwards, wrapping after the last, the first one not seen.
// Fourteen steps visit every card once, so the search always ends.
int DrawUnseenCard() {
  if (AreAllCardsSeen()) return -1;
  int card = GameRand() % kPictureCardCount;
  for (int step = 0; step < kPictureCardCount; ++step, card = (card + 1) % kPictureCardCount) {
    if (IsCardSeen(card)) continue;
    SetCardsSeenMask(GetCardsSeenMask() | (1 << card));
    return card;
  }
  return -1;
}

void SetCardToShow(int card) { g_reveal.cardToShow = IsCard(card) ? card : -1; }
int GetCardToShow() { return g_reveal.cardToShow; }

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
  g_reveal.cardToShow = -1;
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
  if (g_reveal.cardToShow != -1) DrawPictureCentred(GetPictureCardPicture(g_reveal.cardToShow), 0.5f, 0.5f, g_reveal.flash);
  g_reveal.flash = std::clamp(g_reveal.flash - GetFrameTime(), 0.0f, 1.0f);
}

float GetCardRevealClock() { return g_reveal.clock; }
float GetCardRevealFlash() { return g_reveal.flash; }
