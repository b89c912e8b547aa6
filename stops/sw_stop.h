// The S.W.! stop: a reduced shop board that sells three special weapons and lets
// the player rearrange the crew. The seat column of four cards at the left works
// as in the shop (crew members, weapons, extra items and seat modules move from
// seat to seat, weapons are sold on the two panels); the three offers are bought
// by dragging them onto a crew member. An undo button puts money, offers, crew
// and seat modules back as they were when the stop was entered, as often as the
// player likes; the leave button goes back to the road.
#pragma once

#include <cstddef>

#include "engine/render/sprite.h"
#include "stops/stop_tooltips.h"

struct TextureRecord;

inline constexpr int kSwOfferCount = 3;
// The special weapons: items 69..76 give weapons 53..60.
inline constexpr int kFirstSpecialItem = 69;
inline constexpr int kLastSpecialItem = 76;
inline constexpr int kFirstSpecialWeapon = 53;
// An offer slot that has been bought empty.
inline constexpr int kSwEmptyOffer = 77;
// The screen's music.
inline constexpr int kSwStopMusic = 52;

// What is being dragged; the index is the seat, or the offer slot for Offer.
enum class SwDrag { None, SeatCard, Primary, Second, Extra, Module, Offer };

// The widgets, laid out every frame: the seat column, and around it the offers,
// the two sale panels and the buttons.
struct SwWidgets : SeatColumnWidgets {
  BoxedSprite offer[kSwOfferCount];
  BoxedSprite counterPanel, shelfPanel, undoButton, leaveButton;
};

// What the undo button restores; the crew's copies are kept in
// SwStopPassengers[4].
struct SwSnapshot {
  int money = 0;
  int offers[kSwOfferCount] = {kSwEmptyOffer, kSwEmptyOffer, kSwEmptyOffer};
  int seatModule[4] = {};
  bool taken = false;
};

// The stop's whole state; nothing of it is saved.
struct SwStopState {
  int offers[kSwOfferCount] = {kSwEmptyOffer, kSwEmptyOffer, kSwEmptyOffer};
  SwSnapshot snapshot;
  SwDrag drag = SwDrag::None;
  int dragIndex = 0;
  bool leftWasDown = false;
  float cursorX = 0.0f, cursorY = 0.0f;
  SwWidgets w;
};

// The stop's state (the draw, the tooltip and the tests read it).
SwStopState& GetSwStopState();

// True for a shop item 0..76, false for the empty slot (77) and anything else.
bool IsShopItemId(int id);
// Three different special weapons from the game's random stream.
void DealSwOffers();
int GetSwOffer(int k);
void SetSwOffer(int k, int item);

// The undo point: money, offers, seat modules and copies of the crew.
void TakeSwSnapshot();
void RestoreSwSnapshot();

// The seat a drop at the cursor would choose for the dragged widget; -1 for
// none (nothing dragged, or no seat that takes it under the dragged box).
int FindSwDropSeat();
// The texture of the dragged widget, null when nothing is dragged.
TextureRecord* GetSwDraggedTexture();

// The background, and the number shown on the money counter (0..99999).
TextureRecord* GetSwBackgroundTexture();
int GetShownSwMoney();
// The label over the counter: "+%d" while a weapon badge is dragged (what it
// sells for), "-%d" while an offer is (its price), "$%d" for the offer under the
// cursor; empty otherwise.
void FormatSwLabel(char* out, size_t size);
// The four seats as the stop shows them: tiles, cards, badges, pips and names.
void DrawSwSeatColumn();

// The stop's callbacks (enter, update, draw), named in the screen table.
void EnterSwStop(); void UpdateSwStop(); void DrawSwStop();
