// The shop screen's picture: the background of the open category, the menu's
// tabs, the panels, the car view, the seat cards, the offers with their prices,
// the money, the lesson's pictures; and the seat-card drawers that the other
// stops use.
#pragma once

#include <cstddef>

struct Passenger;

// The seat cards of the shop (also R.R.!): mask is the shop's category mask
// (the seat icons are left off with the car category open).
void DrawSeatCards(int mask);
// LAB!: the card under the cursor highlighted, the others pulsing while a target
// is to be chosen.
void DrawSeatCardsLab(bool choosingTarget);
// W.S!: the primary badge under the cursor highlighted, the badges pulsing while
// something is held.
void DrawSeatCardsWeaponStore(bool holding);
// The four seat cards show the portraits by health, the dead shown as dead.
void RefreshSeatCardPortraits();
void DrawShopCarView();
// The HUD seat icon of seat s on the car picture (where the model has it there)
// or on the seat's card.
void DrawSeatIcon(int seat, bool onCard);
// Where the car picture shows seat s's icon, as an offset from its centre;
// false when the model shows it on the card.
bool GetSeatIconOffset(int model, int seat, float* dx, float* dy);
void DrawRouteIcons();
void DrawShopLesson();
void DrawCategoryBadges();
// The name a seat card shows: prefix, first and last name as the record has
// them, the player's own name for character 0; a missing name is empty.
void FormatSeatCardName(const Passenger* member, char* out, size_t size);
// The money as the shop shows it: clamped to 0..99999.
int GetShownShopMoney();
// The armour damage level of the car's part sprite, 0..4 (0 without armour).
int GetArmourDamageLevel(float armour, float maxArmour);
// The label over the counter: "+%d" while a weapon badge is dragged, "-%d"
// while an item or service is, "$%d" for the offer under the cursor; empty when
// there is none.
void FormatShopDragLabel(char* out, size_t size);

// The shop screen's draw (state 14, and beneath the screens shown over it).
void DrawShopScreen();
