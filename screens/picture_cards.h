// The fourteen picture cards: which the player has seen (kept in the settings
// file, so the collection lasts between runs), the draw of a card not seen yet
// that the trip-start perk shop sells, and the reveal screen (state 24) that
// shows the card before the trip begins. The cards' pictures, drawn by the
// reveal and the pause panel's gallery, are in driving/picture_card_pictures.h.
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

// DrawUnseenCard: a random card not seen yet, flagged as seen; -1 (nothing
// flagged) when all fourteen are. AreAllCardsSeen: the perk shop stops offering
// the card perk. SetCardToShow: the card the reveal shows, 0..13, or -1 for
// none (any other value is none). The three are declared with the perk shop
// that calls them (stops/trip_start_shop.h).
int GetCardToShow();

// The reveal's clock and the level of its white flash (tests).
float GetCardRevealClock();
float GetCardRevealFlash();

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterPictureCardReveal(); void UpdatePictureCardReveal(); void DrawPictureCardReveal();
