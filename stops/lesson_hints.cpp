// The tutorial's ghost hints over the shop: while its condition holds, each
// draws a faded copy of one shop widget gliding from that widget toward the
// widget the lesson wants it dropped on, once a second, tinted red either as
// an added glow or as its colour.
#include <algorithm>
#include <cmath>

#include "engine/core/frame_timer.h"
#include "engine/render/sprite.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "stops/stop_tooltips.h"
#include "tuning/tuning.h"

namespace {

// The tutorial's own weapon, and its driver's character.
constexpr int kLessonWeapon = 8;
constexpr int kPlayerCharacter = 0;

// Glow keeps the picture's own colours and adds a quarter of the pulse tint on top; Colour
// multiplies the picture by the full tint and adds nothing.
enum class Ghost { Glow, Colour };

ShopWidgets& W() { return GetShopScreenState().w; }
int Mask() { return GetShopScreenState().mask; }
const Passenger* Member(int s) { return PlayerCarObject.seat[s]; }
int Character(int s) { return Member(s) != nullptr ? Member(s)->character : kEmptySeatCharacter; }
// An empty seat reads the same as a passenger without a weapon, so WeaponTarget also accepts an
// empty seat whose card shows.
int Weapon(int s) { return Member(s) != nullptr ? Member(s)->weapon : kNoWeapon; }
int Spare(int s) { return Member(s) != nullptr ? Member(s)->spareWeapon : kNoWeapon; }
bool HasModule(int s) { return PlayerCarObject.seats.seatModule[s] != 0; }
bool HasPicture(const BoxedSprite& w) { return w.texture != nullptr; }

// A source without a picture draws nothing, so callers may pass an empty widget; only the source
// is tested, since the target lends no more than its position.
void DrawGhost(const BoxedSprite& from, float toX, float toY, Ghost kind) {
  if (from.texture == nullptr) return;
  const float clock = GetGameTime();
  // The fraction of the current second drives both glide and fade: at clock 12.25, t is 0.25 and
  // the ghost is a quarter of the way; at 13.0 it is back at the source.
  const float t = clock - std::floor(clock);
  // Works on a copy, so moving and tinting the ghost leaves the shop's own widget as it was.
  Sprite g = from;
  g.x = from.x + (toX - from.x) * t;
  g.y = from.y + (toY - from.y) * t;
  const float tint[3] = {kPulseTintRed(), kPulseTintGreen(), kPulseTintBlue()};
  for (int c = 0; c < 3; ++c) {
    g.colour[c] = kind == Ghost::Colour ? tint[c] : 1.0f;
    g.addColour[c] = kind == Ghost::Glow ? tint[c] * 0.25f : 0.0f;
  }
  // Fades as it travels, from 1.0 at the start to 0.5 halfway, then holds at 0.25 for the last
  // quarter so it stays visible on arrival.
  g.colour[3] = std::max(1.0f - t, 0.25f);
  g.addColour[3] = 0.0f;
  DrawSprites(&g, 1, 0.0f, 0.0f);
}
void DrawGhost(const BoxedSprite& from, const BoxedSprite& to, Ghost kind) { DrawGhost(from, to.x, to.y, kind); }

// The seat card a weapon lesson points at: seat 2's when it shows and holds
// no such weapon, else seat 1's on the same test, else seat 3's.
const BoxedSprite& WeaponTarget(int (*held)(int)) {
  ShopWidgets& w = W();
  if (HasPicture(w.seatCard[2]) && held(2) == kNoWeapon) return w.seatCard[2];
  if (HasPicture(w.seatCard[1]) && held(1) == kNoWeapon) return w.seatCard[1];
  // The last resort is returned untested, so a caller gets a target even when seat 3 shows no card
  // or is already armed.
  return w.seatCard[3];
}

}  // namespace

void DrawCarUpgradeLessonHint() {
  if (Mask() == kCategoryCarUpgrades) DrawGhost(W().shelf[0], W().carPicture, Ghost::Glow);
}

void DrawOfferLessonHintA() {
  if (Mask() == kCategoryHeals && HasPicture(W().offerCard)) DrawGhost(W().offerCard, W().seatCard[1], Ghost::Glow);
}

void DrawServiceLessonHint() {
  if (Mask() != kCategoryCarUpgrades) return;
  // Only the first service that has a picture gets a ghost.
  for (const BoxedSprite& service : W().service) {
    if (!HasPicture(service)) continue;
    DrawGhost(service, W().carPicture, Ghost::Glow);
    return;
  }
}

void DrawLessonHintToSeatCard() {
  if (Mask() == kCategoryCarUpgrades) return;
  // The end point is mixed: across from seat 1's weapon badge, down from seat 1's card.
  DrawGhost(W().primaryBadge[0], W().primaryBadge[1].x, W().seatCard[1].y, Ghost::Colour);
}

void DrawSeatModuleHintA() {
  if (Mask() == kCategorySeatModules && !HasModule(1)) DrawGhost(W().moduleOffer[0], W().moduleBadge[1], Ghost::Colour);
}

void DrawLessonHintSeatCards() {
  ShopWidgets& w = W();
  if (!HasPicture(w.offerCard)) return;
  // The lowest of seats 1 to 3 with a visible card glides to seat 0's card.
  for (int s = 1; s <= 3; ++s) {
    if (!HasPicture(w.seatCard[s])) continue;
    DrawGhost(w.seatCard[s], w.seatCard[0], Ghost::Glow);
    return;
  }
}

void DrawSeatSwapHint() {
  ShopWidgets& w = W();
  // The branches are exclusive, so one ghost at most is drawn: the driver's character comes before
  // the lesson weapon, and seat 0 before seat 2. With none of these in seats 0 or 2, nothing is
  // drawn.
  if (Character(0) == kPlayerCharacter)
    DrawGhost(w.seatCard[0], w.seatCard[1], Ghost::Glow);
  else if (Character(2) == kPlayerCharacter)
    DrawGhost(w.seatCard[2], w.seatCard[1], Ghost::Glow);
  else if (Weapon(0) == kLessonWeapon)
    DrawGhost(w.primaryBadge[0], w.primaryBadge[1].x, w.seatCard[1].y, Ghost::Colour);
  else if (Weapon(2) == kLessonWeapon)
    DrawGhost(w.primaryBadge[2], w.primaryBadge[1].x, w.seatCard[1].y, Ghost::Colour);
}

void DrawOfferLessonHintB() {
  ShopWidgets& w = W();
  if (Mask() != kCategoryHeals) return;
  // The source falls back from the offer card to seat 2's card, then to seat 3's.
  const BoxedSprite& from = HasPicture(w.offerCard) ? w.offerCard : HasPicture(w.seatCard[2]) ? w.seatCard[2] : w.seatCard[3];
  DrawGhost(from, w.seatCard[2], Ghost::Glow);
}

void DrawPrimaryWeaponHint() {
  if (Mask() == kCategoryCarUpgrades || Mask() == kShopMaskMenu) return;
  // Passing Weapon makes WeaponTarget test the first weapon slot; DrawSecondWeaponHint passes
  // Spare to test the second.
  DrawGhost(W().shelf[0], WeaponTarget(Weapon), Ghost::Glow);
}

void DrawSecondWeaponHint() {
  if (Mask() == kCategoryCarUpgrades || Mask() == kShopMaskMenu) return;
  ShopWidgets& w = W();
  DrawGhost(HasPicture(w.shelf[0]) ? w.shelf[0] : w.shelf[1], WeaponTarget(Spare), Ghost::Glow);
}

void DrawSeatModuleHintB() {
  ShopWidgets& w = W();
  if (Mask() != kCategorySeatModules || !HasPicture(w.moduleOffer[0]) || HasModule(2) || HasModule(3)) return;
  // Seat 1 stands unless the loop finds a lower or better match: the first seat with a visible
  // card and no module. With a module in seat 0 and no card for seat 1, a visible seat 2 is
  // chosen.
  int target = 1;
  for (int s = 0; s < 4; ++s) {
    if (!HasPicture(w.seatCard[s]) || HasModule(s)) continue;
    target = s;
    break;
  }
  DrawGhost(w.moduleOffer[0], w.moduleBadge[target], Ghost::Colour);
}
