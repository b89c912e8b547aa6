// The trip-start perk shop's deal and frame: the bag of perks, the six offers
// with their replacement rules, the keyboard and pad focus, the drag onto the
// car with its purchase, Escape, and the ways out into the trip.
#include "stops/trip_start_shop.h"

#include <utility>

#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "engine/store/save_file.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "trip/picture_sequence.h"
#include "stops/picture_card_collection.h"
#include "stops/stop_cursors.h"
#include "tuning/tuning.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"

namespace {

// Deals six perk offers, lets the player drag them onto the car for kill credits, and chooses the
// screen that follows. Entering resets the visit, notes the credits, deals and lays out; each
// update then lays the widgets out again, reads the input and either hovers and picks up a card or
// carries and drops one. The helpers share one state record, where draggedOffer tells the two
// modes apart and the stored cursor serves mouse and focus alike. Perks are applied only through
// Leave, so until then a purchase is just an entry in bought and a debit that Escape can reverse.
StateRecord<TripStartShopState> g_perks;

constexpr int kLeftButton = 0;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
// The price the opening check gives the mode unlock (the picture card's).
constexpr int kOpeningCheckUnlockPrice = 250;
// The perks a replaced unlock or re-roll becomes, by rand() & 3.
constexpr int kFallbackPerks[4] = {1, 6, 9, 11};

PlayerCar& Car() { return PlayerCarObject; }

bool IsOneOf(int v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

// Draws again for offer i until it is none of `avoid`.
void RedrawUntilNone(int i, std::initializer_list<int> avoid) {
  while (IsOneOf(g_perks.offers[i], avoid)) g_perks.offers[i] = DrawPerk();
}

// Fills the offers, then replaces those this car or game cannot use. The first six draws differ
// because the bag is a permutation, but the fixed replacements further down do not look at the
// other offers, so a perk can appear twice.
void DealOffers() {
  TripStartShopState& p = g_perks;
  for (int n = 0; n < 3; ++n) ShufflePerkBag();
  for (int& o : p.offers) o = DrawPerk();
  for (int& b : p.bought) b = kNoPerk;
  for (BoxedSprite& s : p.boughtCards) s = BoxedSprite();
  const PlayerCar& car = Car();
  const bool allModes = AreAllGameModesUnlocked();
  // The new passenger needs seat 1; the card needs an unseen card; the unlock a
  // locked mode.
  if (!car.HasSeat(1))
    for (int i = 0; i < kPerkOfferCount; ++i) RedrawUntilNone(i, {kPerkPassenger});
  // The avoid lists here and below also name perks ruled out by earlier passes, since a redraw
  // could bring them back. A list names at most four of the 29 perks, so the redraw always ends.
  if (AreAllCardsSeen())
    for (int i = 0; i < kPerkOfferCount; ++i)
      if (p.offers[i] == kPerkPictureCard) RedrawUntilNone(i, {kPerkPassenger, kPerkPictureCard});
  if (allModes)
    for (int i = 0; i < kPerkOfferCount; ++i)
      if (p.offers[i] == kPerkUnlockMode) RedrawUntilNone(i, {kPerkPictureCard, kPerkPassenger, kPerkUnlockMode});
  // Only the first car takes mounts.
  if (car.model != kFamilySedanModel)
    for (int i = 0; i < kPerkOfferCount; ++i)
      if (IsOneOf(p.offers[i], {kPerkMountsRandom, kPerkMountsType2}))
        RedrawUntilNone(i, {kPerkMountsRandom, kPerkPictureCard, kPerkMountsType2, kPerkPassenger});
  // No money perks in the arcade game.
  if (GetGameType() == 1)
    for (int& o : p.offers) {
      // Perk 2 becomes 0 and perk 4 becomes 12; neither result matches the other test, so the
      // replacements cannot chain.
      if (o == kPerkMoneyFactor) o = kPerkMountsRandom;
      if (o == kPerkMoney) o = kPerkMountsType2;
    }
  if (car.model == kBlackCoupeModel || car.model == kTutorialCarModel)
    for (int& o : p.offers)
      if (o == kPerkPassenger) o = 6;
  // Runs last because the mount redraw does not avoid the mode unlock and may have dealt one
  // again. A random value whose low two bits are 2, for example, gives perk 9.
  for (int& o : p.offers) {
    if (o == kPerkUnlockMode && allModes) o = kFallbackPerks[GameRand() & 3];
    if (o == kPerkReroll && car.model == kTutorialCarModel) o = kFallbackPerks[GameRand() & 3];
  }
}

// Leaves colour and rotation alone, so callers set those separately.
void Place(BoxedSprite& s, TextureRecord* t, float x, float y) {
  s.texture = t;
  s.x = x;
  s.y = y;
  s.FitBoxToTexture();
}
void Tint(BoxedSprite& s, float r, float g, float b, float a) {
  s.colour[0] = r;
  s.colour[1] = g;
  s.colour[2] = b;
  s.colour[3] = a;
  for (float& c : s.addColour) c = 0.0f;
}
bool UnderCursor(const BoxedSprite& s) { return s.ContainsPoint(g_perks.cursorX, g_perks.cursorY, 0.0f, 0.0f); }

// The middle column sits on the grid's x: offer 5 has 5 % 3 - 1 = 1, one step right, and 5 / 3 =
// 1, one row down.
float OfferX(int i) { return kPerkGridX() + kPerkGridStepX() * static_cast<float>(i % 3 - 1); }
float OfferY(int i) { return kPerkGridY() + kPerkGridStepY() * static_cast<float>(i / 3); }

// Takes the card pictures from offers, so it must run after the deal. It also resets the leave
// button's and drop zone's tint, so a highlight has to be set after it in the same frame.
void LayOut() {
  TripStartShopState& p = g_perks;
  Place(p.leaveButton, GetTripShopLeaveTexture(), kTripShopLeaveButtonX(), kTripShopLeaveButtonY());
  TextureRecord* zone = GetTripShopDropZoneTexture();
  // Half the height as the centre puts the zone's top edge at the top of the screen.
  Place(p.dropZone, zone, 0.5f, zone != nullptr ? zone->scaledHeight * 0.5f : 0.0f);
  for (int i = 0; i < kPerkOfferCount; ++i)
    Place(p.offerCards[i], p.offers[i] == kNoPerk ? nullptr : GetPerkCardTexture(p.offers[i]), OfferX(i), OfferY(i));
  Tint(p.leaveButton, 1.0f, 1.0f, 1.0f, 1.0f);
  Tint(p.dropZone, 1.0f, 1.0f, 1.0f, 1.0f);
  p.dropZone.rotation = 0.0f;
}

// The centre of a focus element.
void FocusPoint(int index, float* x, float* y) {
  const TripStartShopState& p = g_perks;
  if (index < kPerkOfferCount) {
    *x = OfferX(index);
    *y = OfferY(index);
  } else if (index == kPerkFocusCar) {
    *x = p.dropZone.x;
    *y = p.dropZone.y;
  } else {
    *x = p.leaveButton.x;
    *y = p.leaveButton.y;
  }
}

// The focus moves by the direction keys and puts the cursor on its element.
void MoveFocus() {
  // Rows by the focus 0..7: where up, down, left and right lead.
  static constexpr int kUp[8] = {6, 6, 6, 0, 1, 2, 7, 2};
  // From offer 4, down leads to the leave button (7), again to the car (6), and again to offer 1.
  static constexpr int kDown[8] = {3, 4, 5, 7, 7, 7, 1, 6};
  static constexpr int kLeft[8] = {5, 0, 1, 2, 3, 4, 0, 5};
  static constexpr int kRight[8] = {1, 2, 3, 4, 5, 0, 0, 0};
  int& nav = g_perks.navIndex;
  if (nav < 0 || nav > 7) nav = 0;
  const int before = nav;
  // The four tests run in turn on the updated focus, so two keys released in one frame make two
  // steps.
  if (WasDirectionReleased(kDirectionUp)) nav = kUp[nav];
  if (WasDirectionReleased(kDirectionDown)) nav = kDown[nav];
  if (WasDirectionReleased(kDirectionLeft)) nav = kLeft[nav];
  if (WasDirectionReleased(kDirectionRight)) nav = kRight[nav];
  bool moved = nav != before;
  // Opposite keys can cancel out: from offer 1, up gives 6 and down gives 1 again. The cursor must
  // still jump to the element, so a released key counts as a move by itself.
  for (int d : {kDirectionUp, kDirectionDown, kDirectionLeft, kDirectionRight}) moved = moved || WasDirectionReleased(d);
  if (!moved) return;
  float x = 0.0f, y = 0.0f;
  FocusPoint(nav, &x, &y);
  SetCursorPosition(x, y);
  // The stored copy was read before the jump; updating it lets this frame's hit tests see the new
  // place.
  g_perks.cursorX = x;
  g_perks.cursorY = y;
}

// The perks are applied before the way out is chosen, so a flag raised while applying them already
// counts.
void Leave() {
  ApplyTripPerks();
  PlayUiSound(kUiConfirmSound);
  HoldKillCreditsForSettings(-1);
  if (g_perks.pictureCardBought) {
    SetCardToShow(DrawUnseenCard());
    // The reveal's exit runs LeaveTripStartShop; the old trip is gone already,
    // so quitting from the reveal never continues it.
    ClearSavedGame();
    SwitchScreenNow(ScreenState::PictureCardReveal, false);
  } else {
    LeaveTripStartShop();
  }
}

bool AnyOfferAffordableAtOpening() {
  for (int o : g_perks.offers) {
    // GetPerkPrice gives 0 for an empty slot, which would otherwise pass as affordable.
    if (o == kNoPerk) continue;
    const int price = o == kPerkUnlockMode ? kOpeningCheckUnlockPrice : GetPerkPrice(o);
    if (GetKillCredits() >= price) return true;
  }
  return false;
}

void StartDrag(int offer, bool byKey) {
  g_perks.draggedOffer = offer;
  g_perks.keyDrag = byKey;
  PlayUiSound(kPickUpSound);
}

// The offers on the table: their look, and with no card carried the hover, the
// price and the pick-up.
void HoverAndPickUp(bool pressed, bool enter) {
  TripStartShopState& p = g_perks;
  // While a card is carried, hoveredPrice keeps the value from the pick-up, because Buy charges
  // exactly that amount. Other cards under the cursor must not change it.
  const bool carrying = p.draggedOffer >= 0;
  if (!carrying) p.hoveredPrice = -1;
  for (int i = 0; i < kPerkOfferCount; ++i) {
    if (p.offers[i] == kNoPerk) continue;
    BoxedSprite& card = p.offerCards[i];
    const int price = GetPerkPrice(p.offers[i]);
    const bool affordable = GetKillCredits() >= price;
    const bool under = UnderCursor(card);
    if (under)
      Tint(card, kHighlightColourRed(), kHighlightColourGreen(), kHighlightColourBlue(), 1.0f);
    else
      Tint(card, 1.0f, 1.0f, 1.0f, 1.0f);
    if (!affordable) card.colour[3] = 0.33f;
    if (!under || carrying) continue;
    p.hoveredPrice = price;
    if (affordable) p.hoveredAffordableOffer = i;
    if (!pressed && !enter) continue;
    if (affordable)
      StartDrag(i, !pressed);
    else
      PlayOwnedSound(kRefusedSound, &Car(), false, 1.0f, 1.0f);
  }
}

// Relies on Drop having checked that the dragged offer still exists and lies over the car.
void Buy() {
  TripStartShopState& p = g_perks;
  const int offer = p.draggedOffer;
  AddKillCredits(-p.hoveredPrice);
  // Six offers, each bought at most once, fit the six slots, so a free one is always found.
  // Filling from the front keeps the purchase order that ApplyTripPerks follows.
  int slot = 0;
  for (int k = 0; k < kPerkOfferCount; ++k)
    if (p.bought[k] == kNoPerk) {
      slot = k;
      break;
    }
  p.bought[slot] = p.offers[offer];
  const float zoneHeight = p.dropZone.texture != nullptr ? p.dropZone.texture->scaledHeight : 0.0f;
  float x = p.cursorX, y = p.cursorY;
  // Keeps the bought card within the car's area: a drop at x 0.95 moves to 0.85, and with a zone
  // height of 0.4 the centre goes no lower than 0.3.
  if (x < 0.15f) x = 0.15f;
  if (x > 0.85f) x = 0.85f;
  if (y > 0.75f * zoneHeight) y = 0.75f * zoneHeight;
  Place(p.boughtCards[slot], GetPerkCardTexture(p.bought[slot]), x, y);
  p.offers[offer] = kNoPerk;
  p.offerCards[offer].texture = nullptr;
  PlayUiSound(kPlacedSound);
}

// A drop away from the car costs nothing: the offer stays in its slot and LayOut keeps it at its
// place in the grid.
void Drop() {
  TripStartShopState& p = g_perks;
  if (p.draggedOffer >= 0 && p.offers[p.draggedOffer] != kNoPerk && UnderCursor(p.dropZone))
    Buy();
  else
    PlayUiSound(kRefusedSound);
  p.draggedOffer = -1;
  p.keyDrag = false;
}

}  // namespace

TripStartShopState& GetTripStartShopState() { return g_perks; }

void ShufflePerkBag() {
  g_perks.bagPosition = 0;
  // Swapping keeps each perk in the bag exactly once. The order carries over from earlier visits,
  // as entering does not refill the bag.
  for (int i = 0; i < kPerkCount; ++i) std::swap(g_perks.bag[i], g_perks.bag[GameRand() % kPerkCount]);
}

int DrawPerk() {
  if (g_perks.bagPosition < 0 || g_perks.bagPosition >= kPerkCount) ShufflePerkBag();
  return g_perks.bag[g_perks.bagPosition++];
}

void EnterTripStartShop() {
  TripStartShopState& p = g_perks;
  p.draggedOffer = -1;
  p.keyDrag = false;
  p.pictureCardBought = false;
  p.firstFrame = true;
  p.rerollRequested = false;
  p.entryCredits = GetKillCredits();
  p.hoveredPrice = -1;
  p.hoveredAffordableOffer = -1;
  // A button still held from the previous screen must not count as a press here.
  p.leftWasDown = IsMouseButtonDown(kLeftButton);
  // Paired with the -1 passed on each way out: Escape, Leave and the opening check.
  HoldKillCreditsForSettings(p.entryCredits);
  DealOffers();
  LayOut();
}

void UpdateTripStartShop() {
  TripStartShopState& p = g_perks;
  p.hoveredAffordableOffer = -1;
  LayOut();
  if (GetScreenState() != ScreenState::TripStartShop || IsScreenChangePending()) {
    // Tracked during a screen change too, so a button held through it does not start a drag
    // afterwards.
    p.leftWasDown = IsMouseButtonDown(kLeftButton);
    return;
  }
  if (WasKeyReleased(kKeyEscape)) {
    // Refunds the whole visit. The bought list can stay as it is, because the next deal empties
    // it.
    SetKillCredits(p.entryCredits);
    HoldKillCreditsForSettings(-1);
    p.draggedOffer = -1;
    RequestScreen(ScreenState::MainMenu);
    return;
  }
  p.cursorX = GetCursorX();
  p.cursorY = GetCursorY();
  // Runs while a card is carried as well, which is how the keys bring it to the car before Enter
  // drops it.
  MoveFocus();
  const bool down = IsMouseButtonDown(kLeftButton);
  const bool pressed = down && !p.leftWasDown;
  const bool enter = WasKeyReleased(kKeyEnter);
  p.leftWasDown = down;
  if (p.draggedOffer < 0) {
    if (UnderCursor(p.leaveButton) && (WasMouseButtonClicked(kLeftButton) || enter)) {
      Leave();
      return;
    }
    HoverAndPickUp(pressed, enter);
  } else {
    // The cards still on the table keep their look while one is carried.
    HoverAndPickUp(false, false);
    const int dragged = p.draggedOffer;
    // Must follow the call above, which sets the card's alpha back to 1 or 0.33.
    if (dragged >= 0) p.offerCards[dragged].colour[3] = 0.5f;
    const bool dropped = p.keyDrag ? enter : !down;
    if (dropped) Drop();
  }
  if (UnderCursor(p.leaveButton))
    Tint(p.leaveButton, kHighlightColourRed(), kHighlightColourGreen(), kHighlightColourBlue(), 1.0f);
  // With nothing the credits cover, the shop has nothing to offer.
  if (p.firstFrame) {
    p.firstFrame = false;
    // Runs once, on the first frame with no screen change pending. Nothing can be bought by then,
    // since a purchase needs a drag begun in an earlier frame, so skipping ApplyTripPerks loses
    // nothing.
    if (!AnyOfferAffordableAtOpening()) {
      HoldKillCreditsForSettings(-1);
      LeaveTripStartShop();
    }
  }
}

void LeaveTripStartShop() {
  ClearSavedGame();
  PlayerCar& car = Car();
  // The tutorial car is tested first, so its picture page takes precedence over a requested
  // re-roll.
  if (car.model == kTutorialCarModel) {
    SetPictureSequencePage(2);
    SetPictureSequenceReturn(ScreenState::Driving);
    RequestScreen(ScreenState::PictureSequence);
  } else if (g_perks.rerollRequested) {
    car.UpdateDamageLook(true);
    RequestScreen(ScreenState::RerollStop);
  } else {
    RequestScreen(ScreenState::Driving);
  }
}

TextureRecord* GetTripShopDragTexture() {
  const TripStartShopState& p = g_perks;
  // With nothing carried the index is -1, so it has to be tested before the offer is read.
  if (p.draggedOffer < 0 || p.offers[p.draggedOffer] == kNoPerk) return nullptr;
  return GetPerkCardTexture(p.offers[p.draggedOffer]);
}
