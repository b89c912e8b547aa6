// The fourteen picture cards as the trip-start perk shop deals them: which the
// player has seen (kept in the settings file, so the collection lasts between
// runs), the draw of a card not seen yet, and the card the reveal screen
// (screens/picture_cards.h) shows before the trip begins.
#pragma once

#include "driving/picture_card_pictures.h"

inline constexpr int kAllPictureCardsSeen = (1 << kPictureCardCount) - 1;  // 0x3fff

// The seen cards, bit i for card i. Only the low fourteen bits mean anything;
// the settings file's bits above them are ignored here and written back as read.
int GetCardsSeenMask();
void SetCardsSeenMask(int mask);
bool IsCardSeen(int card);
// The whole mask, stray bits included, travels in the settings record with the
// options (trip/options_state.cpp copies it both ways).

// All fourteen seen: the perk shop stops offering the card perk.
bool AreAllCardsSeen();
// A random card not seen yet, flagged as seen; -1 (nothing flagged) when all
// fourteen are.
int DrawUnseenCard();
// The card the reveal shows, 0..13, or -1 for none (any other value is none).
void SetCardToShow(int card);
int GetCardToShow();
