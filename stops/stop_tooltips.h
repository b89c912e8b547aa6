// The stops' tooltips and hover highlights: the shop's, the W.S! stop's over
// the shop's seat column, the S.W.! stop's over its offers and seat column and
// the !@#$ stop's over its seat column; the tutorial's ghost hints over the
// shop; the arcade crew-kill hook.
//
// A tooltip is one of the name tables' tooltip pictures, shown beside the
// widget under the cursor (to its right, else its left, else below it, kept on
// the screen), fading in over two thirds of a second and starting again when
// the cursor reaches another widget. Character 17's two tooltips speak.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/sprite.h"
#include "trip/sound_names.h"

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
// The same over a given column at the cursor (x, y), whatever the screen.
void DrawRerollTooltipOver(const SeatColumnWidgets& column, float x, float y);

// ---- The tooltip rule ----
// The tooltip numbers (taken modulo 241 by the name tables).
inline constexpr int kTooltipShopItemFirst = 18;    // + shop item id
inline constexpr int kTooltipServiceFirst = 95;     // + service kind
inline constexpr int kTooltipSeatModuleFirst = 101; // + seat-module kind
inline constexpr int kTooltipCarBadge = 146;
inline constexpr int kTooltipCarPicture = 147;
inline constexpr int kTooltipSeatTile = 148;
inline constexpr int kTooltipExtraItem = 149;
inline constexpr int kTooltipWeaponFirst = 150;     // + weapon id
inline constexpr int kTooltipSeatCardFirst = 216;   // + character
inline constexpr int kTooltipTabFirst = 234;        // seat modules, heals, second, primary, crew, car
inline constexpr int kTooltipShowAll = 240;

// What the rule found under the cursor: the tooltip number (-1 for none), the
// widget it is placed beside (the seat card for a member's badges), whether the
// crew member's weapon bonus goes under it (a primary weapon badge) with the
// member's bonus word, and whether it goes above the widget (the shelf's bottom
// middle slot).
struct TooltipHit {
  int number = -1;
  const BoxedSprite* element = nullptr;
  bool weaponBonus = false;
  int32_t upgradeLevel = 0;
  bool above = false;
};
// The shop's candidates at its cursor, by its category mask.
TooltipHit FindShopTooltip();
// A seat column's candidates at (x, y), over the player car's crew.
TooltipHit FindSeatColumnTooltip(const SeatColumnWidgets& column, float x, float y);
// The S.W.! stop's candidates at its cursor: its offers, then its seat column.
TooltipHit FindSwTooltip();
// Where a tooltip of tw x th (screen units) is centred for an element widget:
// right of it, else left of it, else below it, then pushed onto the screen.
void PlaceTooltip(const BoxedSprite& element, float tw, float th, float* x, float* y);
// Above a widget instead (the shelf's bottom middle slot).
void PlaceTooltipAbove(const BoxedSprite& element, float th, float* x, float* y);
// The bonus line of a crew member's bonus word (damage steps in the low byte,
// speed steps in the second, 5 % a step); empty when both are 0.
void FormatWeaponBonusLine(int32_t upgradeLevel, char* out, size_t size);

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
