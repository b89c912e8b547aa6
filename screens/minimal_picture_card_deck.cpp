// Stand-in for the picture cards' deck until the cards are built: the seen mask in
// the options, the first unseen card (lowest number) marked seen and returned,
// and the card to show kept for a reveal that shows none yet.
#include "engine/imports/game_state.h"
#include "engine/imports/screens.h"

namespace {
constexpr int kCardCount = 14;
constexpr int kAllCards = (1 << kCardCount) - 1;
}  // namespace

bool AreAllCardsSeen() { return (CurrentOptions.cardsSeenMask & kAllCards) == kAllCards; }

int DrawUnseenCard() {
  for (int card = 0; card < kCardCount; ++card) {
    if ((CurrentOptions.cardsSeenMask >> card) & 1) continue;
    CurrentOptions.cardsSeenMask |= 1 << card;
    return card;
  }
  return -1;
}

void SetCardToShow(int) {}
