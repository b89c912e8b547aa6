// The stops' tooltips and hover highlights: the shop's, the W.S! stop's over
// the shop's seat column, and the S.W.! stop's over its offers and seat column.
#pragma once

#include "engine/render/sprite.h"

// Tints the shop widget under the cursor; run first in every shop update, after
// the widget colours were reset. Only on the shop screen.
void HighlightShopHover();
// The shop's tooltip, drawn while no transition is pending; only on the shop
// screen.
void DrawShopTooltip();
// The tooltip over the shop's seat column at (x, y), which also becomes the shop's
// cursor (the W.S! stop draws it).
void DrawWsTooltip(float x, float y);
// The S.W.! stop's tooltip over its own widgets (its offers, then its seat
// column); only on the S.W.! stop.
void DrawSwTooltip();
// A stop's own seat column, laid out by the stop each frame: per seat (seat 0 the
// driver) its card, tile and badges.
struct SeatColumnWidgets {
  BoxedSprite seatCard[4], seatTile[4], primaryBadge[4], secondBadge[4], extraBadge[4], moduleBadge[4];
};
// The !@#$ stop's seat column as it laid it out last (its tooltip reads it).
const SeatColumnWidgets& GetRerollSeatColumn();
// The !@#$ stop's tooltip over its seat column; only on the !@#$ stop.
void DrawRerollTooltip();

// The tutorial's ghost hints over the shop: each, when its condition holds,
// glides a faded copy of one shop widget toward the widget the lesson wants it
// dropped on, once a second.
void DrawCarUpgradeLessonHint();
void DrawOfferLessonHintA();
void DrawServiceLessonHint();
void DrawLessonHintToSeatCard();
void DrawSeatModuleHintA();
void DrawLessonHintSeatCards();
void DrawSeatSwapHint();
void DrawOfferLessonHintB();
void DrawPrimaryWeaponHint();
void DrawSecondWeaponHint();
void DrawSeatModuleHintB();
