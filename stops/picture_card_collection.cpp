// The picture cards' collection: the seen mask, the draw of an unseen card and
// the card the reveal shows.
#include "stops/picture_card_collection.h"

#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "trip/options_state.h"

namespace {

// The card the reveal screen shows.
struct CardToShowState {
  int card = -1;
};
StateRecord<CardToShowState> g_cardToShow;

bool IsCard(int card) { return card >= 0 && card < kPictureCardCount; }

}  // namespace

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

void SetCardToShow(int card) { g_cardToShow.card = IsCard(card) ? card : -1; }
int GetCardToShow() { return g_cardToShow.card; }
