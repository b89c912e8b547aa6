// The shop's hover highlights: the tutorial's pulses on what its lesson uses,
// and the tint of the widget under the cursor, by the open categories.
#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "cars/car_objects.h"
#include "cars/cars.h"
#include "trip/tutorial_state.h"
#include "actors/passenger.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "stops/stop_tooltips.h"
#include "tuning/tuning.h"
#include "cars/player_car.h"

namespace {

// Colours the shop's widgets for one frame. HighlightShopHover builds a Hover, whose constructor
// turns the game clock into one pulsing tint, and Run applies it first to what the tutorial points
// at, then to what lies under the cursor. Colour replaces a widget's own colour, while Add lays a
// quarter of the tint over it. Only the shop's widget colours are changed.
constexpr int kLeftButton = 0;
// The tutorial step that points at the driver's weapon.
constexpr int kDriverWeaponStep = 20;

bool HasBox(const BoxedSprite& w) {
  return !(w.box.left == 0.0f && w.box.top == 0.0f && w.box.right == 0.0f && w.box.bottom == 0.0f);
}

class Hover {
 public:
  Hover() : sh_(GetShopScreenState()), w_(sh_.w) {
    // The absolute value keeps the strength between 0 and 1 and gives two pulses per sine period.
    // Computed once, it keeps the lit widgets in step.
    const float p = std::fabs(std::sin(GetGameTime() * kUiPulseRate() * 4.0f));
    tint_[0] = kPulseTintRed() * p;
    tint_[1] = kPulseTintGreen() * p;
    tint_[2] = kPulseTintBlue() * p;
  }

  void Run() {
    // The offer card and seat cards also receive Add but aren't cleared here, so their added light
    // must be reset before Run.
    for (BoxedSprite& s : w_.shelf) ClearAdd(s);
    for (BoxedSprite& s : w_.service) ClearAdd(s);
    for (BoxedSprite& s : w_.moduleOffer) ClearAdd(s);
    if (IsTutorialActive()) PulseLesson();
    // A held button stops the cursor's tint, while the lesson's pulse goes on.
    if (IsMouseButtonDown(kLeftButton)) return;
    TintUnderCursor();
  }

 private:
  static void ClearAdd(BoxedSprite& s) {
    for (float& c : s.addColour) c = 0.0f;
  }
  void Colour(BoxedSprite& s) const {
    // Alpha is left alone, so a widget faded by other code stays faded.
    for (int c = 0; c < 3; ++c) s.colour[c] = tint_[c];
  }
  void Add(BoxedSprite& s) const {
    for (int c = 0; c < 3; ++c) s.addColour[c] = tint_[c] * 0.25f;
  }
  bool Under(const BoxedSprite& s) const { return HasBox(s) && s.ContainsPoint(sh_.cursorX, sh_.cursorY, 0.0f, 0.0f); }
  static bool ShelfOpen(int k) {
    const int item = GetShelfItem(k);
    // The empty slot is ruled out before its category is asked for.
    return item != kNoShopItem && IsShelfItemInCategory(item);
  }
  static bool ServiceUsable(int k) {
    const int kind = GetServiceSlot(k);
    return kind != kNoService && IsServiceInCategory(kind);
  }
  static const Passenger* Member(int s) {
    const PlayerCar& car = PlayerCarObject;
    return car.HasSeat(s) ? car.seat[s] : nullptr;
  }

  // The tutorial's lessons pulse every offer it may use.
  void PulseLesson() {
    // Seat 0 is the driver.
    if (GetTutorialStepB() == kDriverWeaponStep) Colour(w_.primaryBadge[0]);
    for (int k = 0; k < kShelfSlotCount; ++k)
      if (ShelfOpen(k)) Add(w_.shelf[k]);
    for (int k = 0; k < kServiceSlotCount; ++k)
      if (ServiceUsable(k)) Add(w_.service[k]);
    for (int k = 0; k < kSeatModuleOfferCount; ++k)
      if (GetSeatModuleOffer(k) != 0) Colour(w_.moduleOffer[k]);
  }

  void TintUnderCursor() {
    const int mask = sh_.mask;
    if ((mask & 0x01) && w_.offerCard.texture != nullptr && Under(w_.offerCard)) Add(w_.offerCard);
    if (mask & 0x3c) {
      for (int k = 0; k < kShelfSlotCount; ++k) {
        if (!Under(w_.shelf[k])) continue;
        if (ShelfOpen(k)) Add(w_.shelf[k]);
        // Stops at the first slot under the cursor, even one that can't be used.
        break;
      }
    }
    if (mask & 0x09) {
      for (int k = 0; k < kServiceSlotCount; ++k) {
        if (!Under(w_.service[k])) continue;
        if (ServiceUsable(k)) Add(w_.service[k]);
        break;
      }
    }
    if (mask & 0x02) {
      for (int k = 0; k < kSeatModuleOfferCount; ++k) {
        if (GetSeatModuleOffer(k) == 0 || !Under(w_.moduleOffer[k])) continue;
        Colour(w_.moduleOffer[k]);
        break;
      }
    }
    // With the car category (0x08) alone open, the seat column isn't tinted.
    if ((mask & 0x77) == 0) return;
    // Badges lie on the cards, so a lit badge in any seat keeps the cards dark; otherwise both
    // would light together.
    bool badge = false;
    for (int s = 0; s < 4; ++s) {
      const Passenger* m = Member(s);
      if (m == nullptr) continue;
      for (BoxedSprite* b : {&w_.primaryBadge[s], &w_.secondBadge[s]}) {
        if (b->texture == nullptr || !Under(*b)) continue;
        Colour(*b);
        badge = true;
      }
      if (!m->dead && m->item57Flag && Under(w_.extraBadge[s])) {
        Colour(w_.extraBadge[s]);
        badge = true;
      }
    }
    if (!badge) {
      for (int s = 0; s < 4; ++s) {
        const Passenger* m = Member(s);
        if (m != nullptr && m->character != kEmptySeatCharacter && Under(w_.seatCard[s])) Add(w_.seatCard[s]);
      }
    }
    // Runs apart from the badge flag, so a module badge can light along with a card.
    for (int s = 0; s < 4; ++s) {
      const Passenger* m = Member(s);
      if (m == nullptr || m->dead || !Under(w_.moduleBadge[s])) continue;
      // Kind 0 gets no tint, but the search still ends at this seat.
      if (PlayerCarObject.seats.seatModule[s] != 0) Colour(w_.moduleBadge[s]);
      break;
    }
  }

  // Must stay declared before w_, which is initialised from it.
  ShopScreenState& sh_;
  ShopWidgets& w_;
  float tint_[3] = {};
};

}  // namespace

void HighlightShopHover() {
  if (GetScreenState() != ScreenState::Shop) return;
  Hover().Run();
}
