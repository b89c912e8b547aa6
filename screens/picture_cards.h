// The fourteen picture cards: which the player has seen (kept in the settings
// file, so the collection lasts between runs), the draw of a card not seen yet
// that the trip-start perk shop sells, and the reveal screen (state 24) that
// shows the card before the trip begins. The cards' pictures, drawn by the
// reveal and the pause panel's gallery, are in driving/picture_card_pictures.h.
#pragma once

#include "engine/imports/screens.h"  // the draw, the all-seen test and the card to show
#include "driving/picture_card_pictures.h"

inline constexpr int kAllPictureCardsSeen = (1 << kPictureCardCount) - 1;  // 0x3fff

// The seen cards, bit i for card i. Only the low fourteen bits mean anything;
// the settings file's bits above them are ignored here and written back as read.
int GetCardsSeenMask();
void SetCardsSeenMask(int mask);
bool IsCardSeen(int card);
// The whole mask, stray bits included, from a loaded settings record and into
// the record about to be saved (the options' copy runs them).
struct Settings;
void ReadCardsFromSettings(const Settings& settings);
void WriteCardsToSettings(Settings& settings);

// DrawUnseenCard: a random card not seen yet, flagged as seen; -1 (nothing
// flagged) when all fourteen are. AreAllCardsSeen: the perk shop stops offering
// the card perk. SetCardToShow: the card the reveal shows, 0..13, or -1 for
// none (any other value is none). The three are declared with the engine's
// screen calls.
int GetCardToShow();

// The reveal's clock and the level of its white flash (tests).
float GetCardRevealClock();
float GetCardRevealFlash();
