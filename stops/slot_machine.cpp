// The slot machine's frame: the bet buttons (clicked or held), the keyboard's
// focus, the spin with its forced results, the reels' motion, the payout, the
// skulls that kill one of the crew, and the ways out to the road or, once the
// car is wrecked, to the victims list.
#include "stops/slot_machine.h"

#include <algorithm>
#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "cars/kill_register.h"
#include "economy/slot_machine_luck.h"
#include "actors/passenger.h"
#include "cars/victims_list.h"
#include "tuning/tuning.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "trip/car_models.h"

namespace {

StateRecord<SlotMachineState> g_slot;

constexpr int kLeftButton = 0;
// A crew member killed by the machine's skulls is entered under this kind.
constexpr int kSkullVictimKind = 6;
// The held bet button's repeat: the rate grows by a quarter per second up to 10;
// each quarter gathered steps the bet once.
constexpr float kHoldRateGrowth = 0.25f;
constexpr float kHoldRateMax = 10.0f;
constexpr float kHoldStep = 0.25f;
// The reels' pull towards their targets per second, reel 2 at 0.9 of reel 1's,
// reel 3 at 0.9 x 0.8; a reel within 0.01 of its target stops there.
constexpr float kReelPull = 4.0f;
constexpr float kReelPullFactor[kSlotReelCount] = {1.0f, 0.9f, 0.9f * 0.8f};
constexpr float kReelStopDistance = 0.01f;
// The luck of the trip-start perk makes the five paying triples 1.25 times as
// likely (the skulls and the single win are not touched).
constexpr float kLuckFactor = 0.8f;
// The forced triples the luck touches, tried in this order.
constexpr int kLuckyTriples[] = {2, 1, 0, 6, 5};
// What each triple pays, in stakes (0: no triple win).
constexpr int kTriplePays[kSlotSymbolCount] = {4, 5, 10, 0, 0, 2, 3};

// The pseudo state that brings the obituary notice straight back here: 34 in the
// extended edition, 33 in the base edition (which has no texture browser).
int ResumeAfterNotice() { return HasTextureBrowser() ? 34 : 33; }

PlayerCar& Car() { return PlayerCarObject; }
void PlayCarSound(int id, bool loop = false) { PlayOwnedSound(id, &Car(), loop, 1.0f, 1.0f); }

bool UnderCursor(const BoxedSprite& b) { return b.ContainsPoint(g_slot.cursorX, g_slot.cursorY, 0.0f, 0.0f); }

int MaxBet() { return kSlotMaxBet(); }

void CapBet() {
  g_slot.bet = std::min(g_slot.bet, MaxBet());
  if (GetMoney() != 0) g_slot.bet = std::min(g_slot.bet, GetMoney());
}
void StepBetDown() { g_slot.bet = std::max(1, g_slot.bet - 1); }
void StepBetUp() {
  ++g_slot.bet;
  CapBet();
}

BoxedSprite& NavButton(int index) {
  SlotButtons& b = g_slot.buttons;
  switch (index) {
    case kSlotNavMinus: return b.minus;
    case kSlotNavSpin: return b.spin;
    case kSlotNavLeave: return b.leave;
    default: return b.plus;
  }
}

// The direction keys move the focus between the four buttons (plus and minus
// on the bottom row, spin above leave at the right) and put the cursor on it.
void MoveFocus() {
  static constexpr int kUp[4] = {1, 0, 3, 2};
  static constexpr int kDown[4] = {0, 1, 3, 3};
  static constexpr int kLeft[4] = {3, 0, 1, 2};
  static constexpr int kRight[4] = {1, 2, 3, 0};
  const int i = g_slot.navIndex;
  int next = -1;
  if (WasDirectionReleased(kDirectionUp)) next = kUp[i];
  if (WasDirectionReleased(kDirectionDown)) next = kDown[i];
  if (WasDirectionReleased(kDirectionLeft)) next = kLeft[i];
  if (WasDirectionReleased(kDirectionRight)) next = kRight[i];
  if (next < 0) return;
  g_slot.navIndex = next;
  const BoxedSprite& b = NavButton(next);
  SetCursorPosition(b.x, b.y);
  g_slot.cursorX = b.x;
  g_slot.cursorY = b.y;
}

void HoldBetButtons() {
  SlotMachineState& s = g_slot;
  if (!IsMouseButtonDown(kLeftButton)) {
    s.holdRate = 0.0f;
    s.holdAccumulator = 0.0f;
    return;
  }
  s.holdRate = std::clamp(s.holdRate + GetFrameTime() * kHoldRateGrowth, 0.0f, kHoldRateMax);
  s.holdAccumulator += s.holdRate;
  while (s.holdAccumulator > kHoldStep) {
    s.holdAccumulator -= kHoldStep;
    if (UnderCursor(s.buttons.minus)) StepBetDown();
    else if (UnderCursor(s.buttons.plus)) ++s.bet;
  }
  CapBet();
}

// The way out: the driver's seat is filled again and the seats renumbered, then
// the road, or the victims list once the car is wrecked.
void Leave() {
  Car().RefillDriverSeat();
  Car().RefreshSeats(false);
  if (CurrentRun.playerWrecked) {
    SetEndingState(ScreenState::MainMenu);
    RequestScreen(ScreenState::VictimsList);
  } else {
    RequestScreen(ScreenState::Driving);
  }
}

// One of the five triples the luck touches, or the skulls, or one reel showing
// the single win: the first roll that passes decides; else the reels keep their
// own symbols.
void ForceResult() {
  SlotMachineState& s = g_slot;
  const float f = HasSlotMachineLuck() ? kLuckFactor : 1.0f;
  int triple = -1;
  for (int symbol : kLuckyTriples) {
    if (Random01() * f < kSlotTripleChance(symbol)) {
      triple = symbol;
      break;
    }
  }
  if (triple < 0 && Random01() < kSlotTripleChance(kSlotSkull)) triple = kSlotSkull;
  if (triple >= 0) {
    for (int& r : s.reelSymbol) r = triple;
    return;
  }
  if (Random01() < kSlotTripleChance(kSlotSingleWin)) s.reelSymbol[GameRand() % kSlotReelCount] = kSlotSingleWin;
}

void StartSpin() {
  SlotMachineState& s = g_slot;
  AddMoney(-s.bet, false);
  s.stake = s.bet;
  for (float& p : s.reelPosition) p = Random01();
  for (int& r : s.reelSymbol) r = GameRand() % kSlotSymbolCount;
  ForceResult();
  // Each reel turns 127 to 382 times before it stops on its symbol.
  for (int i = 0; i < kSlotReelCount; ++i)
    s.reelTarget[i] = static_cast<float>((GameRand() & 255) + 127) +
                      static_cast<float>(s.reelSymbol[i]) / static_cast<float>(kSlotSymbolCount);
  s.spinning = true;
  for (bool& r : s.reelSpinning) r = true;
  PlayCarSound(kSlotSpinSound);
}

// A click during a spin stops every reel on its target and pays at once.
void SkipSpin() {
  SlotMachineState& s = g_slot;
  for (int i = 0; i < kSlotReelCount; ++i) {
    s.reelPosition[i] = s.reelTarget[i];
    s.reelSpinning[i] = false;
  }
  s.spinning = false;
  PlayCarSound(kSlotReelStopSound);
  PaySlotSpin();
}

void TurnReels() {
  SlotMachineState& s = g_slot;
  PlayCarSound(kSlotReelLoop, true);
  const float k = kReelPull * GetFrameTime();
  bool turning = false;
  for (int i = 0; i < kSlotReelCount; ++i) {
    if (!s.reelSpinning[i]) continue;
    s.reelPosition[i] = Lerp(s.reelPosition[i], s.reelTarget[i], k * kReelPullFactor[i]);
    if (std::fabs(s.reelTarget[i] - s.reelPosition[i]) < kReelStopDistance) {
      s.reelPosition[i] = s.reelTarget[i];
      s.reelSpinning[i] = false;
      PlayCarSound(kSlotReelStopSound);
    } else {
      turning = true;
    }
  }
  if (turning) return;
  s.spinning = false;
  PaySlotSpin();
}

// Three skulls: the flash, and one of the crew still alive dies. With two or
// more to choose from the obituary notice names him and comes back here; the
// last one left dies without it, and the car is wrecked when the flash ends.
void RunSkulls() {
  SlotMachineState& s = g_slot;
  s.loseFlash = true;
  s.loseTime = 0.0f;
  PlayCarSound(kLossSound);
  PlayerCar& car = Car();
  Passenger* candidates[4] = {};
  int count = 0;
  for (int seat = 0; seat < 4; ++seat) {
    Passenger* m = car.seat[seat];
    if (m == nullptr || !m->active || m->dead) continue;
    if (m->health <= 0.0f) m->dead = 1;
    candidates[count++] = m;
  }
  // Nobody left alive: nobody dies a second time.
  if (count == 0) return;
  Passenger* victim = candidates[GameRand() % count];
  victim->health = 0.0f;
  if (count >= 2) CheckFallenPassengers(ResumeAfterNotice());
  AddVictim(victim->firstName, victim->secondName, kSkullVictimKind);
  RegisterKill(kSkullVictimKind, nullptr);
  victim->dead = 1;
  car.RefreshSeats(false);
}

// The skull flash's second; after it, a car without a living crew member is
// checked for its wreck.
void RunSkullFlash() {
  SlotMachineState& s = g_slot;
  StopOwnedSound(kSlotReelLoop, &Car());
  s.loseTime += GetFrameTime();
  if (s.loseTime < 1.0f) return;
  s.loseFlash = false;
  PlayerCar& car = Car();
  if (car.CountLivingCrew() != 0) return;
  // The dungeon van's hull is made whole before the last crew member's death counts.
  if (car.model == kDungeonVanModel)
    car.hull.SetAllZones(car.hull.Maximum());
  if (car.IsCrewAllOut()) car.hull.SetZone(0, 0.0f);
  CheckPlayerWrecked();
}

void RunInput() {
  SlotMachineState& s = g_slot;
  SlotButtons& b = s.buttons;
  // 1. The cursor and the keyboard's focus.
  s.cursorX = GetCursorX();
  s.cursorY = GetCursorY();
  MoveFocus();
  // 2. and 3. The bet: held, then clicked.
  HoldBetButtons();
  const bool clicked = WasMouseButtonClicked(kLeftButton);
  if (clicked && UnderCursor(b.minus)) StepBetDown();
  if (clicked && UnderCursor(b.plus)) StepBetUp();
  // 4. Leave.
  if (clicked && s.leaveShown && UnderCursor(b.leave)) {
    PlayUiSound(kUiConfirmSound);
    Leave();
    return;
  }
  // 5. Spin.
  if (clicked && UnderCursor(b.spin)) {
    if (s.spinning) SkipSpin();
    else if (GetMoney() < s.bet) PlayCarSound(kRefusedSound);
    else StartSpin();
  }
  // 6. The reels.
  if (s.spinning) TurnReels();
  else StopOwnedSound(kSlotReelLoop, &Car());
  s.leaveShown = !s.spinning;
}

}  // namespace

SlotMachineState& GetSlotMachineState() { return g_slot; }

void LayOutSlotButtons() {
  SlotButtons& b = g_slot.buttons;
  auto place = [](BoxedSprite& w, int picture, float x, float y) {
    w.texture = GetSlotMachinePicture(picture);
    w.x = x;
    w.y = y;
    w.FitBoxToTexture();
  };
  place(b.plus, kSlotPlusPicture, kSlotBetPlusButtonX(), kSlotBetPlusButtonY());
  place(b.minus, kSlotMinusPicture, kSlotBetMinusButtonX(), kSlotBetMinusButtonY());
  place(b.leave, kSlotLeavePicture, kSlotLeaveButtonX(), kSlotLeaveButtonY());
  place(b.spin, g_slot.spinning ? kSlotSpinningPicture : kSlotSpinPicture, kSlotSpinButtonX(), kSlotSpinButtonY());
}

void PaySlotSpin() {
  SlotMachineState& s = g_slot;
  const int S = s.stake;
  const int* r = s.reelSymbol;
  bool won = false;
  for (int i = 0; i < kSlotReelCount; ++i) {
    if (r[i] != kSlotSingleWin) continue;
    AddMoney(S, false);
    won = true;
  }
  if (r[0] == r[1] && r[1] == r[2] && kTriplePays[r[0]] > 0) {
    AddMoney(kTriplePays[r[0]] * S, false);
    won = true;
  }
  if (won) {
    PlayCarSound(kSlotWinSound);
    s.winPhase = 0.0f;
    s.winFlash = true;
  }
  if (r[0] == kSlotSkull && r[1] == kSlotSkull && r[2] == kSlotSkull) RunSkulls();
}

void EnterSlotMachineScreen() {
  SlotMachineState& s = g_slot;
  s.bet = 1;
  for (float& p : s.reelPosition) p = Random01();
  s.loseFlash = s.winFlash = s.spinning = false;
  for (bool& r : s.reelSpinning) r = false;
  s.loseTime = s.winPhase = 0.0f;
  s.holdRate = s.holdAccumulator = 0.0f;
  s.leaveShown = true;
  PlayMusic(kSlotMusic, true);
}

void UpdateSlotMachineScreen() {
  SlotMachineState& s = g_slot;
  LayOutSlotButtons();
  const bool wrecked = CurrentRun.playerWrecked != 0;
  if (!IsScreenChangePending() && !s.loseFlash && !wrecked) RunInput();
  // 7. The wrecked car: only the way to the victims list, once the banner is up.
  if (wrecked) {
    s.leaveShown = false;
    if (!IsScreenChangePending() && GetBannerTime() >= 1.0f &&
        (WasAnyKeyReleased() || WasMouseButtonClicked(kLeftButton)))
      Leave();
  }
  // 8. The skull flash.
  if (s.loseFlash) RunSkullFlash();
  LayOutSlotButtons();
}
