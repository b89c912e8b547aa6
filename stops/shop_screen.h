// The shop screen: one drag-and-drop board on which the player equips the crew
// and the car from the current offers. A category menu opens one category at a
// time; items, services and seat modules are dragged from their widgets onto the
// seat cards or the car, weapons from seat to seat or onto a panel to be sold,
// crew members from seat to seat and the offered passenger onto a seat to hire
// him. An undo button returns to the state saved when the category was opened,
// and a first-visit lesson of six steps points the way. Other stops lay out
// and draw the seat cards through it.
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"
#include "trip/sound_names.h"

struct TextureRecord;

// ---- Categories ----
inline constexpr int kShopMaskAll = 63;
inline constexpr int kShopMaskMenu = 64;
inline constexpr int kShopTabCount = 6;
// The mask each tab opens, in tab order.
inline constexpr int kShopTabMask[kShopTabCount] = {0x01, 0x02, 0x10, 0x08, 0x04, 0x20};
// The lesson's step count: step 6 means no lesson.
inline constexpr int kShopLessonOver = 6;

// What is being dragged.
enum class ShopDrag {
  None,
  Offer,        // the offered passenger's card
  SeatCard,     // index: the seat
  Primary,      // index: the seat
  Second,       // index: the seat
  Extra,        // index: the seat
  Module,       // index: the seat
  ModuleOffer,  // index: the offer 0..2
  Service,      // index: the service slot 0..2
  Shelf,        // index: the shelf slot 0..8
};

// The undo point: the offers, copies of the crew and the offered passenger, and
// the car's modules, hull, armour, stats and the money.
struct ShopUndoState {
  int shelf[9] = {77, 77, 77, 77, 77, 77, 77, 77, 77};
  int services[3] = {6, 6, 6};
  int modules[3] = {};
  int seatModule[4] = {};
  float zoneHealth[4] = {};
  float maxZoneHealth = 0.0f;
  float quarterZoneHealth = 0.0f;
  float armour = 0.0f;
  float maxArmour = 0.0f;
  int32_t carStats[4] = {};
  int money = 0;
  bool taken = false;
};

// The widgets, laid out every frame.
struct ShopWidgets {
  BoxedSprite seatCard[4], seatTile[4], primaryBadge[4], secondBadge[4], extraBadge[4], moduleBadge[4];
  BoxedSprite offerCard;
  BoxedSprite shelf[9], service[3], moduleOffer[3], tab[kShopTabCount];
  BoxedSprite showAll, counterPanel, shelfPanel, undoButton, backButton, leaveButton;
  BoxedSprite carPicture, carBadge;
};

// The shop screen's whole state; a fresh one is the state of a new process.
struct ShopScreenState {
  int mask = kShopMaskMenu;
  ShopDrag drag = ShopDrag::None;
  int dragIndex = 0;
  bool leftWasDown = false;
  float cursorX = 0.0f, cursorY = 0.0f;
  int lessonStep = kShopLessonOver;
  int lessonAtEntry = kShopLessonOver;
  float lessonTimer = 0.0f;       // game time of the ghost, per step
  float lessonClickTimer = 0.0f;  // raw frame time since step 5 began
  bool lessonSoundPlayed = false;
  bool lessonRepairBought = false;
  int lessonNotedModule[4] = {};  // the seats' modules when the module step began
  // Who was on offer at entry (serial, character and names): a different record
  // on the offer card at leave means a hire.
  int32_t offerSerialAtEntry = 0;
  int32_t offerCharacterAtEntry = 36;
  const char* offerNamesAtEntry[2] = {};
  ShopUndoState undo;
  ShopWidgets w;
  TextureRecord* leaveTexture = nullptr;
  TextureRecord* extraItemTexture = nullptr;
  TextureRecord* seatModuleBadgeTexture = nullptr;
};

// The shop's state (the draw and the tests read it).
ShopScreenState& GetShopScreenState();
// The shop screen as a fresh process has it (a new game, a load, the tests).
void ResetShopScreen();

// ---- The loader's hooks ----
// The loader's last step: the leave button, the four seat tiles and the four
// extra-item badges of the seat cards take their pictures, and the offered
// passenger's card is placed.
void SetUpShopScreenWidgets(TextureRecord* leaveButton, TextureRecord* seatTile, TextureRecord* extraItemBadge,
                            float offerCardX, float offerCardY);
// Every seat card of the board shows this seat-module badge. A shop visit's
// deal (economy/shop_stock.cpp), run by the shop's entry and the arcade
// rewards, sets the no-module icon through the game's events
// (trip/game_events.h).
void SetShopSeatModuleBadges(TextureRecord* badge);
// Runs a requested damage-look refresh (economy/shop_effects.h) on the
// player's car once.
void RunShopDamageLookRefresh();

// ---- Categories ----
int GetShopCategoryMask();
void SetShopCategoryMask(int mask);
bool IsShelfItemInCategory(int item);
// A service kind is shown and usable with the open mask.
bool IsServiceInCategory(int kind);
// The tab t would offer nothing (it is dimmed and ignores the cursor).
bool IsShopTabEmpty(int t);
// The lesson is over now and was over at entry.
bool IsShopShowAllAllowed();
void HandleShopCategoryKeys();
// Places the tabs and the show-all button and handles their clicks (menu only).
void DrawShopCategoryTabs();
// The show-all, tab and route picture; the menu's mask to use by the tutorial.
void ShowShopPrimaryWeapons();
void ShowShopSecondWeapons();
void ShowShopCategoryMenu();

// ---- Lesson ----
int GetShopLessonStep();
// Decides whether this visit runs the lesson (step 0) or not (6) and keeps it as
// the value at entry.
void StartShopLesson();
// Moves the lesson on when its step's condition holds; a step the shop as it
// stands gives the player no means to do passes on by itself.
void AdvanceShopLesson();
// Whether the player could still do what lesson step `step` asks (false: the
// step passes on by itself).
bool CanShopLessonStepBeDone(int step);
// Ends the lesson (the player leaves the shop during it).
void EndShopLesson();

// ---- The frame ----
// Colour 1 and add-colour 0 on every widget.
void ResetShopWidgetColours();
// Places every widget for this frame (the seat widgets serve the other stops).
void LayOutShopWidgets();
void PickUpShopWidget();
void HighlightDropTargets();
void DropShopItem();
// The seat a drop at the cursor would choose for the dragged widget, -1 for
// none; accepted = only seats that the drop would accept.
int FindShopDropSeat(bool accepted);
// The texture of the dragged widget, null when nothing is dragged.
TextureRecord* GetDraggedShopTexture();
ShopDrag GetShopDrag();

// ---- For the tutorial and the other stops ----
// The car upgrades open with a 50 % repair in the first service slot, both price
// factors raised to at least 0.5, and at least that repair's price in money.
void StartCarRepairLesson();
// The repair that StartCarRepairLesson offered is gone (bought).
bool IsLessonServiceTaken();
// The seat modules open with module 5 or 6 (even odds) as the first offer.
void StartSeatModuleLesson();
// The shop's four seat tiles or seat cards, for the stops that show the crew
// the shop's way.
void CopyShopSeatTiles(BoxedSprite dst[4]);
void CopyShopSeatCards(BoxedSprite dst[4]);
// The shop's undo-button picture and its tutorial-trip leave-button picture.
TextureRecord* GetShopUndoTexture();
TextureRecord* GetStopLeaveTexture();

// ---- Undo and leave ----
void SaveShopState();
void RestoreShopState();
// Requests the road (or the tutorial's picture page), or the picture after a
// hire.
void LeaveShop();
// Notes who is on offer now (the visit's entry).
void NoteShopOfferAtEntry();
// The offered passenger has been exchanged with a seat since the visit began.
bool WasPassengerHired();

// The shop screen's update (state 14; the other stops run it beneath theirs).
void UpdateShopScreen();
