// The picture cards' reveal screen (state 24), which shows the card the
// trip-start perk shop dealt before the trip begins. The collection (the seen
// cards, the draw of an unseen one and the card to show) is the perk shop's,
// stops/picture_card_collection.h; the cards' pictures, drawn by the reveal and
// the pause panel's gallery, are in driving/picture_card_pictures.h.
#pragma once

#include "stops/picture_card_collection.h"

// The reveal's clock and the level of its white flash (tests).
float GetCardRevealClock();
float GetCardRevealFlash();

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterPictureCardReveal(); void UpdatePictureCardReveal(); void DrawPictureCardReveal();
