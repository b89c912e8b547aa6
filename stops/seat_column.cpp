// The shared seat column: its tints, layout, pick-up, drop targets and moves.
#include "stops/seat_column.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "stops/seat_drop.h"
#include "tuning/tuning.h"
#include "trip/sound_names.h"

namespace {

// Icon table entries.
constexpr int kIconOccupiedTile = 27, kIconEmptyTile = 28, kIconNoPortrait = 78;

PlayerCar& Car() { return PlayerCarObject; }
bool Under(const BoxedSprite& w, float x, float y) { return w.ContainsPoint(x, y, 0.0f, 0.0f); }

void SetAdd(BoxedSprite& w, float r, float g, float b) {
  w.addColour[0] = r;
  w.addColour[1] = g;
  w.addColour[2] = b;
}

// The names of each crew record the column moves.
PinnedNameSlot g_crewNames[4];

// Rebuilds one seat's widgets from the crew record as it stands now. A null member still gets the
// no-portrait card and the empty tile, while its weapon badges are given a null texture. Positions
// and textures are rewritten on each call, but colours are left as they were.
void LayOutSeat(SeatColumnWidgets& w, int s) {
  const Passenger* m = SeatMember(s);
  const float step = kSeatCardStepY() * static_cast<float>(s);
  const float cardX = kSeatCardX(), cardY = kSeatCardY() + step;
  TextureRecord* portrait = m != nullptr ? GetCrewHealthIcon(m, false) : nullptr;
  PlaceWidget(w.seatCard[s], portrait != nullptr ? portrait : GetShopIcon(kIconNoPortrait), cardX, cardY);
  // A record with the empty-seat character counts as empty here just as a null member does, so
  // both get the same tile.
  const bool empty = m == nullptr || m->character == kEmptySeatCharacter;
  PlaceWidget(w.seatTile[s], GetShopIcon(empty ? kIconEmptyTile : kIconOccupiedTile), cardX + kSeatCardFrameOffsetX(),
              cardY + kSeatCardFrameOffsetY());
  const float py = kSeatWeaponIconY() + step, sy = kSeatSecondWeaponIconY() + step;
  PlaceWidget(w.primaryBadge[s], m != nullptr ? GetWeaponIconOf(m) : nullptr, kSeatWeaponIconX(), py);
  if (m != nullptr && IsUpgradedWeaponId(m->weapon)) {
    // Green is multiplied, not set, so the badge must be back at full colour before each layout:
    // 1.0 becomes about 0.867, and a second pass without ResetSeatColumnColours in between would
    // make it about 0.752.
    w.primaryBadge[s].colour[1] *= 0.8671875f;
    w.primaryBadge[s].colour[2] = 0.0f;
  }
  PlaceWidget(w.secondBadge[s], m != nullptr ? GetSecondItemIcon(m) : nullptr, kSeatSecondWeaponIconX(), sy);
  PlaceWidget(w.extraBadge[s], GetPlaceholderTexture(), kSeatWeaponIconX() - 0.01f, (py + sy) * 0.5f);
  BoxedSprite& module = w.moduleBadge[s];
  module.texture = GetSeatModuleBadgeIcon(Car().seats.seatModule[s]);
  module.x = cardX + kCardSeatModuleOffsetX();
  module.y = cardY + kCardSeatModuleOffsetY();
  // Placed by hand instead of through PlaceWidget, which would fit a full-size box. The half-size
  // box matches the 0.5 scale at which DrawSeatColumn draws the module, so hit tests agree with
  // the picture.
  module.FitBoxToTextureScaled(0.5f, 0.5f);
}

}  // namespace

// ---- The player car's seats ----

Passenger* SeatMember(int s) { return s >= 0 && s < 4 ? Car().seat[s] : nullptr; }
// The range is tested first, so HasSeat and the seat array see only 0 to 3. A dead member's seat
// still exists; SeatAlive is the stricter test.
bool SeatExists(int s) { return s >= 0 && s < 4 && Car().HasSeat(s) && Car().seat[s] != nullptr; }
// All three fields must agree: a member at zero health is not alive even while the dead flag is
// clear. Null answers false, so the result of SeatMember can be passed straight in.
bool IsMemberAlive(const Passenger* m) { return m != nullptr && m->active && !m->dead && m->health > 0.0f; }
bool SeatAlive(int s) { return SeatExists(s) && IsMemberAlive(SeatMember(s)); }

// ---- Widget tints ----

void PlaceWidget(BoxedSprite& w, TextureRecord* texture, float x, float y) {
  w.texture = texture;
  w.x = x;
  w.y = y;
  w.FitBoxToTexture();
}

void SetWidgetColour(BoxedSprite& w, float r, float g, float b) {
  w.colour[0] = r;
  w.colour[1] = g;
  w.colour[2] = b;
}
void AddWidgetPulse(BoxedSprite& w, float p) {
  SetAdd(w, kPulseTintRed() * 0.25f * p, kPulseTintGreen() * 0.25f * p, kPulseTintBlue() * 0.25f * p);
}
void ColourWidgetPulse(BoxedSprite& w, float p) {
  SetWidgetColour(w, kPulseTintRed() * p, kPulseTintGreen() * p, kPulseTintBlue() * p);
}
void AddWidgetChosen(BoxedSprite& w) { SetAdd(w, 0.25f, 0.25f, 0.25f); }
void HighlightWidget(BoxedSprite& w) {
  SetWidgetColour(w, kHighlightColourRed(), kHighlightColourGreen(), kHighlightColourBlue());
}
bool AnswerLeaveButton(BoxedSprite& button, bool under, bool click) {
  if (!under) {
    SetWidgetColour(button, 1.0f, 1.0f, 1.0f);
    return false;
  }
  HighlightWidget(button);
  for (int s = 0; s < 4; ++s)
    if (Passenger* m = SeatMember(s)) m->holdSpare = 0;
  if (!click) return false;
  PlayUiSound(kUiConfirmSound);
  return true;
}
// Covers the fourth component too, which undoes the alpha that LightSeatModuleTargets sets on a
// badge.
void ResetWidgetColour(BoxedSprite& w) {
  for (int c = 0; c < 4; ++c) {
    w.colour[c] = 1.0f;
    w.addColour[c] = 0.0f;
  }
}
// The absolute value folds the negative half of the sine upwards, so one pulse takes half a sine
// cycle: pi / (4 * rate) of game time, or about 0.785 at a rate of 1.
float StopPulse() { return std::fabs(std::sin(GetGameTime() * kUiPulseRate() * 4.0f)); }
bool AnyMouseButtonDown() { return IsMouseButtonDown(0) || IsMouseButtonDown(1) || IsMouseButtonDown(2); }

// ---- The column ----

BoxedSprite* SeatColumnWidget(SeatColumnWidgets& w, SeatColumnDrag kind, int i) {
  if (i < 0 || i > 3) return nullptr;
  switch (kind) {
    case SeatColumnDrag::SeatCard: return &w.seatCard[i];
    case SeatColumnDrag::Primary: return &w.primaryBadge[i];
    case SeatColumnDrag::Second: return &w.secondBadge[i];
    case SeatColumnDrag::Extra: return &w.extraBadge[i];
    case SeatColumnDrag::Module: return &w.moduleBadge[i];
    case SeatColumnDrag::None: break;
  }
  return nullptr;
}

void ResetSeatColumnColours(SeatColumnWidgets& w) {
  // A widget array left out of this list would keep its tint from one frame to the next.
  BoxedSprite* groups[] = {w.seatCard, w.seatTile, w.primaryBadge, w.secondBadge, w.extraBadge, w.moduleBadge};
  for (BoxedSprite* g : groups)
    for (int s = 0; s < 4; ++s) ResetWidgetColour(g[s]);
}

// Tints add to whatever the widgets already hold, so a highlight lasts until
// ResetSeatColumnColours clears it.
void HighlightSeatColumnHover(SeatColumnWidgets& w, float x, float y) {
  const float p = StopPulse();
  bool badge = false;
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = SeatMember(s);
    if (m == nullptr) continue;
    if (m->weapon != kNoWeapon && Under(w.primaryBadge[s], x, y)) {
      ColourWidgetPulse(w.primaryBadge[s], p);
      badge = true;
    }
    if (m->spareWeapon != kNoWeapon && Under(w.secondBadge[s], x, y)) {
      ColourWidgetPulse(w.secondBadge[s], p);
      badge = true;
    }
    if (!m->dead && m->item57Flag && Under(w.extraBadge[s], x, y)) {
      ColourWidgetPulse(w.extraBadge[s], p);
      badge = true;
    }
  }
  // One badge hit on any seat holds back the pulse of all four cards, since the badges lie on the
  // cards and only the part under the cursor should answer.
  if (!badge) {
    for (int s = 0; s < 4; ++s) {
      const Passenger* m = SeatMember(s);
      if (m != nullptr && m->character != kEmptySeatCharacter && Under(w.seatCard[s], x, y))
        AddWidgetPulse(w.seatCard[s], p);
    }
  }
  // Modules are looked at apart from the badge flag, so a card can pulse together with the module
  // on it. The search ends at the first living seat whose badge is under the cursor, even when
  // that seat has no module to light.
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = SeatMember(s);
    if (m == nullptr || m->dead || !Under(w.moduleBadge[s], x, y)) continue;
    if (Car().seats.seatModule[s] != 0) ColourWidgetPulse(w.moduleBadge[s], p);
    break;
  }
}

void LayOutSeatColumn(SeatColumnWidgets& w) {
  for (int s = 0; s < 4; ++s) LayOutSeat(w, s);
}

void FindSeatColumnPickUp(const SeatColumnWidgets& w, float x, float y, SeatColumnDrag* kind, int* seat) {
  *kind = SeatColumnDrag::None;
  *seat = 0;
  // Each hit overwrites the one before, so the order of the tests is the priority. With the cursor
  // on seat 2's card and its first weapon, the result goes from SeatCard 2 to Primary 2.
  auto hit = [&](SeatColumnDrag k, int s) {
    *kind = k;
    *seat = s;
  };
  for (int s = 0; s < 4; ++s)
    if (SeatAlive(s) && Under(w.seatCard[s], x, y)) hit(SeatColumnDrag::SeatCard, s);
  for (int s = 0; s < 4; ++s) {
    // Existing is enough for weapons and the extra item, so they can be taken from a dead member;
    // the card and the module need a living one.
    if (!SeatExists(s)) continue;
    const Passenger* m = SeatMember(s);
    if (m->weapon != kNoWeapon && Under(w.primaryBadge[s], x, y)) hit(SeatColumnDrag::Primary, s);
    if (m->spareWeapon != kNoWeapon && Under(w.secondBadge[s], x, y)) hit(SeatColumnDrag::Second, s);
    if (m->item57Flag && Under(w.extraBadge[s], x, y)) hit(SeatColumnDrag::Extra, s);
    if (IsMemberAlive(m) && Car().seats.seatModule[s] != 0 && Under(w.moduleBadge[s], x, y)) hit(SeatColumnDrag::Module, s);
  }
}

// Works on a copy, so the column's widget stays in its place during the drag. With no dragged
// widget the probe starts from a default sprite.
BoxedSprite SeatColumnProbe(const BoxedSprite* dragged, bool module, float x, float y) {
  BoxedSprite p;
  if (dragged != nullptr) p = *dragged;
  p.x = x;
  p.y = y;
  if (module)
    p.FitBoxToTextureScaled(0.5f, 0.5f);
  else
    p.FitBoxToTexture();
  return p;
}

bool SeatColumnAccepts(SeatColumnDrag kind, int a, int b) {
  switch (kind) {
    // Dragging the driver (seat 0) onto a dead member is refused, because the swap would put the
    // dead one in the driver's seat. The reverse cannot start, since FindSeatColumnPickUp takes
    // only living members' cards.
    case SeatColumnDrag::SeatCard: return SeatExists(b) && (a != 0 || SeatAlive(b));
    case SeatColumnDrag::Primary:
    case SeatColumnDrag::Second:
    // The seat the drag came from is not refused here; MoveSeatColumnPart turns that drop into no
    // move.
    case SeatColumnDrag::Extra: return SeatExists(b);
    case SeatColumnDrag::Module: return SeatAlive(b);
    case SeatColumnDrag::None: break;
  }
  return false;
}

int FindSeatColumnDropSeat(const SeatColumnWidgets& w, const BoxedSprite& probe, bool module, const bool accepts[4],
                           float x, float y) {
  if (module) return FindNearestSeatUnder(probe, w.moduleBadge, w.seatTile, w.seatTile, accepts, x, y);
  return FindNearestSeatUnder(probe, w.seatCard, w.seatTile, w.seatCard, accepts, x, y);
}

void LightSeatModuleTargets(SeatColumnWidgets& w, const BoxedSprite& probe) {
  // Maps the pulse from 0..1 to 0.5..1, so a waiting target dims to half at the lowest and never
  // vanishes.
  const float f = (StopPulse() + 1.0f) * 0.5f;
  for (int s = 0; s < 4; ++s) {
    if (!SeatAlive(s)) continue;
    BoxedSprite& b = w.moduleBadge[s];
    if (probe.Overlaps(b)) {
      ColourWidgetPulse(b, 1.0f);
      b.colour[3] = 1.0f;
    } else {
      ColourWidgetPulse(b, f);
      b.colour[3] = f;
    }
  }
}

void LightSeatCardTargets(SeatColumnWidgets& w, const bool accepts[4], int chosen) {
  const float p = StopPulse();
  for (int s = 0; s < 4; ++s)
    if (accepts[s]) AddWidgetPulse(w.seatCard[s], p);
  // Must follow the loop: both calls set the same add-colour, and the pulse would otherwise
  // replace the chosen mark.
  if (chosen >= 0) AddWidgetChosen(w.seatCard[chosen]);
}

// Seat a must be 0 to 3, and both seats must hold a member for everything but a module, since the
// pointers are used unchecked. Passing only seats that SeatColumnAccepts allows keeps this for the
// target. Each move is a swap, so whatever the target held goes back to seat a.
int MoveSeatColumnPart(SeatColumnDrag kind, int a, int seat) {
  PlayerCar& car = Car();
  if (seat < 0 || seat == a) return 0;
  switch (kind) {
    case SeatColumnDrag::SeatCard:
      SwapCrewRecords(*SeatMember(a), *SeatMember(seat));
      // Modules are stored by seat, not in the member's record, so they need their own swap to
      // follow the members.
      std::swap(car.seats.seatModule[a], car.seats.seatModule[seat]);
      PinCrewNames();
      return kPlacedSound;
    case SeatColumnDrag::Primary: {
      Passenger& from = *SeatMember(a);
      Passenger& to = *SeatMember(seat);
      std::swap(from.weapon, to.weapon);
      // The level lies beside the weapon in the record; without this swap the bonus would stay
      // behind and pass to the weapon coming back.
      std::swap(from.upgradeLevel, to.upgradeLevel);
      return kWeaponMovedSound;
    }
    case SeatColumnDrag::Second:
      std::swap(SeatMember(a)->spareWeapon, SeatMember(seat)->spareWeapon);
      return kWeaponMovedSound;
    case SeatColumnDrag::Extra:
      std::swap(SeatMember(a)->item57Flag, SeatMember(seat)->item57Flag);
      return kWeaponMovedSound;
    case SeatColumnDrag::Module:
      std::swap(car.seats.seatModule[a], car.seats.seatModule[seat]);
      return kModuleMovedSound;
    case SeatColumnDrag::None: break;
  }
  return 0;
}

// ---- Crew records ----

void PinCrewNames() {
  // Takes the car's four crew records directly, not the seat pointers, so the pinning does not
  // depend on which seats the car has.
  PlayerCar& car = Car();
  Passenger* crew[4] = {&car.crew[0], &car.crew[1], &car.crew[2], &car.crew[3]};
  PinRecordNames(crew, 4, g_crewNames);
}
