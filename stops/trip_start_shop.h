// The trip-start perk shop: six perk cards dealt from a bag of the 29 perks,
// dragged onto the car (mouse, or the keyboard and pad through the focus) and
// paid with kill credits; leaving applies every bought perk to the new trip.
// The picture cards it deals are stops/picture_card_collection.h's.
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"
#include "trip/sound_names.h"

struct TextureRecord;

inline constexpr int kPerkCount = 29;
inline constexpr int kNoPerk = 29;  // an offer taken or a bought slot empty
inline constexpr int kPerkOfferCount = 6;
// The keyboard and pad focus: 0..5 the offers, then the car and the leave button.
inline constexpr int kPerkFocusCar = 6;
inline constexpr int kPerkFocusLeave = 7;

// The perks by what they do at the start of the trip.
enum PerkId : int {
  kPerkMountsRandom = 0,
  kPerkMoneyFactor = 2,
  kPerkPictureCard = 3,
  kPerkMoney = 4,
  kPerkMountsType2 = 12,
  kPerkPassenger = 13,
  kPerkRateFactor = 14,
  kPerkUnlockMode = 15,
  kPerkEndingFlag = 16,
  kPerkHealChance = 17,
  kPerkFaceFlag = 18,
  kPerkDriverHealth = 19,
  kPerkDriverWeapon = 20,
  kPerkDriverSpare = 21,
  kPerkTwoStats = 22,
  kPerkStats12 = 23,
  kPerkStats03 = 24,
  kPerkSlotLuck = 25,
  kPerkReroll = 26,
  kPerkOneLevel = 27,
  kPerkTwoLevels = 28,
};

struct TripStartShopState {
  int bag[kPerkCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                         15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
  int bagPosition = 0;
  int offers[kPerkOfferCount] = {kNoPerk, kNoPerk, kNoPerk, kNoPerk, kNoPerk, kNoPerk};
  int bought[kPerkOfferCount] = {kNoPerk, kNoPerk, kNoPerk, kNoPerk, kNoPerk, kNoPerk};
  int draggedOffer = -1;
  bool keyDrag = false;       // the drag was started with Enter: the next Enter drops it
  bool leftWasDown = false;   // the left button last frame (a press starts a drag)
  int hoveredPrice = -1;
  int hoveredAffordableOffer = -1;
  int entryCredits = 0;
  bool pictureCardBought = false;
  bool rerollRequested = false;
  bool firstFrame = false;
  int navIndex = 0;
  float cursorX = 0.0f, cursorY = 0.0f;
  BoxedSprite offerCards[kPerkOfferCount];
  BoxedSprite boughtCards[kPerkOfferCount];
  BoxedSprite dropZone;
  BoxedSprite leaveButton;
};

TripStartShopState& GetTripStartShopState();

// The price of a perk in kill credits (0 outside 0..28).
int GetPerkPrice(int perk);
// The next perk of the bag; past its end the bag is shuffled and drawn from the start.
int DrawPerk();
void ShufflePerkBag();
// Applies the bought perks to the new trip, in purchase order.
void ApplyTripPerks();
// Unlocks the first locked game mode of the unlock order and queues its banner.
void UnlockNextGameMode();
// Every game mode is unlocked.
bool AreAllGameModesUnlocked();
// Leaves for the trip: the old saved trip is erased, then the road, the
// tutorial's picture page or the re-roll stop follows. The card reveal's exit
// runs it too.
void LeaveTripStartShop();

// The pictures: the background, the car's drop zone, the leave button and the
// card of each perk.
TextureRecord* GetTripShopBackground();
TextureRecord* GetTripShopDropZoneTexture();
TextureRecord* GetTripShopLeaveTexture();
TextureRecord* GetPerkCardTexture(int perk);


// The stop's callbacks (enter, update, draw), named in the screen table.
void EnterTripStartShop(); void UpdateTripStartShop(); void DrawTripStartShop();
