// What the stop tests share: pictures sized in screen units, the shop's icon
// table, the HUD's portraits and the shop screen's buttons filled with them,
// the player's four-seat crew, the shop screen opened and closed as a visit
// does, and the mouse gestures that drive a stop through the input layer a
// frame at a time.
//
// A suite derives from stoptest::StopTest, calls UseShopIcons() in its set-up
// and ClearShopIcons() in its tear-down (or OpenShopScreen() and
// CloseShopScreen() for the shop screen), and wraps the gestures with its own
// frame: `static void Click(const BoxedSprite& w) { ClickOn(Frame, w.x, w.y); }`.
// A stop whose frame is only its update derives from StopScreenTest<its update>
// and has Frame(), DragTo(), Drag() and Click() from it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "tests/support/screen_states.h"
#include "trip/trip_state.h"
#include "stops/pictures_internal.h"

namespace stoptest {

inline constexpr int kFourSeatCar = 1;

// The crew most stops are tested with: the player driving, characters 4 and 5
// behind, the last seat empty.
inline constexpr int kStopCrew[4] = {0, 4, 5, kEmptySeatCharacter};

// A picture of w by h screen units, on the design-size screen of 1280 by 800.
inline TextureRecord MakeTexture(float w, float h) {
  TextureRecord t;
  t.width = static_cast<int>(w * 1280.0f);
  t.height = static_cast<int>(h * 800.0f);
  t.scaledWidth = w;
  t.scaledHeight = h;
  return t;
}

// Seat s of the player's car holds a member of this character (nobody for the
// empty-seat character) at full health: no weapons, no upgrade, no experiment,
// no seat module and every stat `stat`.
inline void SeatMember(int s, int character, int stat = 0) {
  PlayerCar& car = PlayerCarObject;
  Passenger& m = car.crew[s];
  m.active = character != kEmptySeatCharacter;
  m.dead = 0;
  m.health = m.maxHealth = 100.0f;
  m.character = character;
  m.weapon = m.spareWeapon = kNoWeapon;
  m.upgradeLevel = 0;
  m.item57Flag = 0;
  m.holdSpare = 0;
  m.experimented = 0;
  for (int32_t& st : m.stats) st = stat;
  car.seat[s] = &m;
  car.seats.seatModule[s] = 0;
}

// The player's car a four-seat car with these characters in its seats.
inline void SeatCrew(const int (&characters)[4], int stat = 0) {
  PlayerCarObject.model = kFourSeatCar;
  for (int s = 0; s < 4; ++s) SeatMember(s, characters[s], stat);
}

// Presses at (x0, y0), moves to (x1, y1) and lets go there, with a frame of the
// stop after each step.
inline void DragAcross(void (*frame)(), float x0, float y0, float x1, float y1) {
  SetCursorPosition(x0, y0);
  frame();
  SetMouseButtonState(0, true);
  frame();
  SetCursorPosition(x1, y1);
  frame();
  SetMouseButtonState(0, false);
  frame();
}

// The cursor at (x, y) for a frame, the button pressed for one and let go for
// one.
inline void ClickOn(void (*frame)(), float x, float y) {
  SetCursorPosition(x, y);
  frame();
  SetMouseButtonState(0, true);
  frame();
  SetMouseButtonState(0, false);
  frame();
}

class StopTest : public ::testing::Test {
 protected:
  // Every shop icon the small picture, the two section tiles and the seat card
  // their own; the HUD's portraits the card, and its icons `hudIcon` when one
  // is given.
  void UseShopIcons(TextureRecord* hudIcon = nullptr) {
    for (TextureRecord*& t : icons_) t = &icon_;
    icons_[27] = icons_[28] = &tile_;
    icons_[78] = &card_;
    SetShopIcons(icons_);
    if (hudIcon)
      for (TextureRecord*& t : HudPictures.icons) t = hudIcon;
    for (TextureRecord*& t : HudPictures.portraits) t = &card_;
  }
  // The shop's icon table and the HUD's icons and portraits left empty.
  static void ClearShopIcons() {
    SetShopIcons(nullptr);
    for (TextureRecord*& t : HudPictures.icons) t = nullptr;
    for (TextureRecord*& t : HudPictures.portraits) t = nullptr;
  }

  // The shop screen as a visit opens it, with the shop's icons, the HUD's
  // badges and the screen's buttons and panels: list prices, $5000, stage 2,
  // no input, the offer noted and the undo point taken, then one frame.
  void OpenShopScreen() {
    UseShopIcons(&badge_);
    for (int r = 8; r <= 19; ++r) SetShopTexture(r, &button_);
    SetShopTexture(17, &panel_);
    SetShopTexture(18, &panel_);
    SetShopTexture(181, &button_);
    SetShopTexture(182, &button_);
    SetPriceFactors(1.0f, 1.0f);
    SetMoney(5000);
    SetStageNumber(2);
    PutScreenState(ScreenState::Shop, ScreenState::Shop, 0.0f);
    ClearInput();
    ResetShopScreen();
    NoteShopOfferAtEntry();
    SaveShopState();
    UpdateShopScreen();
    ClearFrameInput();
  }
  // Everything OpenShopScreen() set, left empty again.
  static void CloseShopScreen() {
    ClearInput();
    ClearShopIcons();
    for (int r = 8; r <= 182; ++r)
      if (r < 20 || r > 164) SetShopTexture(r, nullptr);
    ScreenStates.Reset();
    ResetShopScreen();
  }

  TextureRecord card_ = MakeTexture(0.1f, 0.15f);
  TextureRecord tile_ = MakeTexture(0.11f, 0.17f);
  TextureRecord icon_ = MakeTexture(0.06f, 0.08f);
  TextureRecord badge_ = MakeTexture(0.03f, 0.04f);
  TextureRecord panel_ = MakeTexture(0.2f, 0.1f);
  TextureRecord button_ = MakeTexture(0.06f, 0.05f);
  TextureRecord* icons_[kShopIconCount] = {};
};

// The fixture of a stop whose frame is its update and then the frame's input
// gone, with the gestures over its widgets.
template <void (*Update)()>
class StopScreenTest : public StopTest {
 protected:
  static void Frame() {
    Update();
    ClearFrameInput();
  }
  // Presses over one widget, moves to (x, y) or onto another and lets go there.
  static void DragTo(const BoxedSprite& from, float x, float y) { DragAcross(Frame, from.x, from.y, x, y); }
  static void Drag(const BoxedSprite& from, const BoxedSprite& to) { DragTo(from, to.x, to.y); }
  static void Click(const BoxedSprite& w) { ClickOn(Frame, w.x, w.y); }
};

}  // namespace stoptest
