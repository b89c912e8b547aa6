// The R.R.! stop's entry, frame and loader: the choice of the passenger, the
// spin, the coin for the first pull, the pulls of both sides with their hammer
// animations, the two deaths, the leave button, the wreck after the last
// passenger, and the game-pad focus.
#include "stops/russian_roulette.h"

#include <algorithm>
#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "cars/kill_register.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "cars/victims_list.h"
#include "stops/shop_screen.h"
#include "stops/shop_screen_draw.h"
#include "stops/texture_loaders.h"
#include "tuning/tuning.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "stops/pictures_internal.h"
#include "trip/car_models.h"

namespace {

constexpr int kLeftButton = 0;
constexpr int kRouletteVictimKind = 5;
constexpr float kSpinRate = 2.5f;
constexpr float kPullRate = 4.0f;
constexpr float kSettled = 0.01f;

StateRecord<RouletteState> g_roulette;

// The pictures, registered at start-up; the game's reset keeps them.
struct RoulettePictures {
  TextureRecord* textures[kRouletteTextureCount] = {};
};
RoulettePictures g_pictures;

void ForgetRouletteTextures() {
  for (TextureRecord*& t : g_pictures.textures) ForgetTextureRecord(t);
}
const bool kRouletteTexturesHeld = RegisterTextureHolder(&ForgetRouletteTextures);

PlayerCar& Car() { return PlayerCarObject; }

bool IsAlive(const Passenger* m) { return m != nullptr && m->active && !m->dead && m->health > 0.0f; }

void Whiten(Sprite& s) {
  for (float& c : s.colour) c = 1.0f;
}
void Highlight(Sprite& s) {
  s.colour[0] = kHighlightColourRed();
  s.colour[1] = kHighlightColourGreen();
  s.colour[2] = kHighlightColourBlue();
}
void Place(BoxedSprite& w, TextureRecord* texture, float x, float y) {
  w.texture = texture;
  w.x = x;
  w.y = y;
  w.FitBoxToTexture();
}

bool UnderCursor(const BoxedSprite& w) { return w.ContainsPoint(g_roulette.cursorX, g_roulette.cursorY, 0.0f, 0.0f); }
bool Clicked() { return WasMouseButtonClicked(kLeftButton); }

// Moves the animation value toward its target; true once it is there.
bool Animate(float rate) {
  RouletteState& r = g_roulette;
  r.v = Lerp(r.v, r.target, std::min(1.0f, rate * GetFrameTime()));
  return std::fabs(r.v - r.target) < kSettled;
}
void RestartAnimation() {
  g_roulette.v = 0.0f;
  g_roulette.target = 1.0f;
}

// The next chamber under the hammer; the position moves on.
bool FireChamber() {
  RouletteState& r = g_roulette;
  const int chamber = ((r.chamberPosition % kRouletteChamberCount) + kRouletteChamberCount) % kRouletteChamberCount;
  ++r.chamberPosition;
  return r.chambers[chamber] != 0;
}

void RefillAndRefresh() {
  Car().RefillDriverSeatSimple();
  Car().RefreshSeats(false);
}

// The staked passenger is shot. When others are still aboard the obituary
// notice names him over this stop and then goes on to the road.
void ShootPassenger() {
  RouletteState& r = g_roulette;
  PlayerCar& car = Car();
  int aboard = 0;
  for (int s = 0; s < 4; ++s) {
    Passenger* m = car.seat[s];
    if (m == nullptr || !m->active || m->dead) continue;
    if (m->health <= 0.0f) m->dead = 1;
    ++aboard;
  }
  if (Passenger* m = r.chosenSeat >= 0 && r.chosenSeat < 4 ? car.seat[r.chosenSeat] : nullptr) {
    m->health = 0.0f;
    AddVictim(m->firstName, m->secondName, kRouletteVictimKind);
    m->dead = 1;
  }
  if (aboard > 1) {
    car.RefillDriverSeatSimple();
    CheckFallenPassengers(ScreenState::Driving);
  }
  car.RefreshSeats(false);
  RefreshSeatCardPortraits();
  r.step = kRoulettePassengerShot;
  PlaySound(kLossSound, &car);
  RegisterKill(kRouletteVictimKind, nullptr);
}

// The stranger is shot: the staked passenger gains two points in each stat.
void ShootOpponent() {
  RouletteState& r = g_roulette;
  PlayerCar& car = Car();
  r.step = kRouletteOpponentShot;
  PlaySound(kLossSound, &car);
  if (Passenger* m = r.chosenSeat >= 0 && r.chosenSeat < 4 ? car.seat[r.chosenSeat] : nullptr)
    for (int32_t& stat : m->stats) stat = std::min(stat + 2, 4);
  UpdateShopScreen();
  PlayMusic(kRouletteWinMusic, false);
  RegisterKill(kRouletteVictimKind, nullptr);
  AddVictim(r.opponentFirstName, r.opponentSurname, kRouletteVictimKind);
}

// A card under the cursor whose member can play takes the highlight; a click
// on it stakes him.
void ChooseCard() {
  RouletteState& r = g_roulette;
  for (int s = 0; s < 4; ++s) {
    if (!IsAlive(Car().seat[s]) || !UnderCursor(r.cards[s])) continue;
    Highlight(r.cards[s]);
    if (Clicked()) {
      r.chosenSeat = s;
      PlaySound(kPickUpSound, &Car());
      r.step = kRouletteChosen;
    }
  }
}

// The revolver and the action panel light up under the cursor; true on a click
// on either.
bool RevolverClicked() {
  RouletteState& r = g_roulette;
  bool over = false;
  for (BoxedSprite* w : {&r.revolver, &r.panel}) {
    if (!UnderCursor(*w)) continue;
    Highlight(*w);
    over = true;
  }
  return over && Clicked();
}

void PlayerPull() {
  RouletteState& r = g_roulette;
  if (r.pullsLeft <= 0) {
    PlayOwnedSound(kRefusedSound, &Car(), false, 1.0f, 1.0f);
    return;
  }
  --r.pullsLeft;
  RestartAnimation();
  if (FireChamber()) {
    ShootPassenger();
  } else {
    PlaySound(kRouletteEmptySound, &Car());
    r.step = kRoulettePlayerEmpty;
  }
}

void OpponentPull() {
  RouletteState& r = g_roulette;
  if (r.pullsLeft <= 0) {
    r.step = kRoulettePlayerTurn;
    return;
  }
  --r.pullsLeft;
  RestartAnimation();
  if (FireChamber()) {
    ShootOpponent();
  } else {
    PlaySound(kRouletteEmptySound, &Car());
    r.step = kRouletteOpponentEmpty;
  }
}

// The passenger's fall: a car that mends its hull does so first; with no one
// left alive the hull gives way and the car counts as wrecked.
void SettlePassengerShot() {
  PlayerCar& car = Car();
  // The dungeon van's hull is mended while a passenger falls here.
  if (car.model == kDungeonVanModel)
    car.hull.SetAllZones(car.hull.Maximum());
  if (car.IsCrewAllDead()) car.hull.SetZone(0, 0.0f);
  CheckPlayerWrecked();
}

void Step() {
  RouletteState& r = g_roulette;
  switch (r.step) {
    case kRouletteChoosing: ChooseCard(); break;
    case kRouletteChosen: {
      ChooseCard();
      if (RevolverClicked()) {
        PlaySound(kRouletteSpinSound, &Car());
        r.v = 0.0f;
        r.target = 127.0f + static_cast<float>(GameRand() & 127);
        r.step = kRouletteSpinning;
      }
      break;
    }
    case kRouletteSpinning:
      if (Animate(kSpinRate)) {
        RestartAnimation();
        r.step = (GameRand() & 1) == 0 ? kRoulettePlayerTurn : kRouletteOpponentTurn;
      }
      break;
    case kRoulettePlayerTurn:
      if (RevolverClicked()) PlayerPull();
      break;
    case kRoulettePlayerEmpty:
      if (Animate(kPullRate)) {
        RestartAnimation();
        r.step = kRouletteOpponentTurn;
      }
      break;
    case kRouletteOpponentTurn:
      if (Animate(kPullRate)) OpponentPull();
      break;
    case kRouletteOpponentEmpty:
      if (Animate(kPullRate)) r.step = kRoulettePlayerTurn;
      break;
    case kRoulettePassengerShot:
      Animate(kPullRate);
      SettlePassengerShot();
      break;
    case kRouletteOpponentShot: Animate(kPullRate); break;
    default: break;
  }
}

// The look of the panel and the revolver, and whether leaving is allowed.
void ChooseLooks() {
  RouletteState& r = g_roulette;
  switch (r.step) {
    case kRouletteChoosing:
      r.panelTexture = kRoulettePanelChoose;
      r.revolverTexture = kRouletteRevolverAtRest;
      break;
    case kRouletteChosen: r.panelTexture = kRoulettePanelSpin; break;
    case kRoulettePlayerTurn:
    case kRouletteOpponentTurn: r.panelTexture = kRoulettePanelPull; break;
    case kRoulettePlayerEmpty:
      r.revolverTexture = kRouletteRevolverPulled;
      r.leaveEnabled = false;
      break;
    case kRouletteOpponentEmpty: r.revolverTexture = kRouletteRevolverPulled; break;
    case kRoulettePassengerShot:
      r.panelTexture = kRoulettePanelLost;
      r.revolverTexture = kRouletteRevolverPulled;
      r.leaveEnabled = false;
      break;
    case kRouletteOpponentShot:
      r.panelTexture = kRoulettePanelWon;
      r.revolverTexture = kRouletteRevolverPulled;
      r.leaveEnabled = false;
      break;
    default: break;
  }
  r.revolverMirrored =
      r.step == kRouletteOpponentTurn || r.step == kRouletteOpponentEmpty || r.step == kRouletteOpponentShot;
}

void LayOut() {
  RouletteState& r = g_roulette;
  Place(r.panel, GetRouletteTexture(r.panelTexture), kRouletteExitButtonX(), kRouletteExitButtonY());
  Place(r.arrow, GetRouletteTexture(kRouletteChoiceArrow), kRouletteExitButtonX(), kRouletteExitButtonY());
  Place(r.leaveButton, GetRouletteTexture(kRouletteLeaveButton), kRouletteButtonX(), kRouletteButtonY());
  Place(r.revolver, GetRouletteTexture(r.revolverTexture), kRouletteRevolverX(), kRouletteRevolverY());
}

// The way out to the victims list (and then the main menu) of a wrecked car.
void LeaveWrecked() {
  RefillAndRefresh();
  SetEndingState(ScreenState::MainMenu);
  RequestScreen(ScreenState::VictimsList);
}

}  // namespace

RouletteState& GetRouletteState() { return g_roulette; }

TextureRecord* GetRouletteTexture(int index) {
  return index >= 0 && index < kRouletteTextureCount ? g_pictures.textures[index] : nullptr;
}

void SetRouletteTexture(int index, TextureRecord* texture) {
  if (index >= 0 && index < kRouletteTextureCount) g_pictures.textures[index] = texture;
}

void LoadRouletteTextures() {
  for (TextureRecord*& t : g_pictures.textures) t = RegisterTextureHighlighted("gvx", 0, 0);
}

void EnterRussianRouletteStop() {
  RouletteState& r = g_roulette;
  PlayMusic(kRouletteMusic, true);
  UpdateShopScreen();
  r.opponentPortrait = RollRouletteOpponent(&r.opponentFirstName, &r.opponentSurname);
  r.pullsLeft = 6;
  r.step = kRouletteChoosing;
  CopyShopSeatTiles(r.cards);
  r.chosenSeat = -1;
  r.v = 0.0f;
  r.chamberPosition = 0;
  for (int i = 0; i < kRouletteChamberCount; ++i) std::swap(r.chambers[i], r.chambers[GameRand() % 6]);
}

void UpdateRussianRouletteStop() {
  RouletteState& r = g_roulette;
  // 1. Everything white, leaving allowed.
  r.leaveEnabled = true;
  for (BoxedSprite& c : r.cards) Whiten(c);
  for (BoxedSprite* w : {&r.revolver, &r.panel, &r.leaveButton}) Whiten(*w);
  // 2. A wrecked car only waits for the banner to be taken away.
  if (IsPlayerWrecked()) {
    r.leaveEnabled = false;
    if (GetBannerTime() >= 1.0f && !IsScreenChangePending() && (WasAnyKeyReleased() || Clicked())) LeaveWrecked();
  }
  // 3. and 4. The looks and the places.
  ChooseLooks();
  LayOut();
  // 5. Nothing more while the screen changes.
  if (IsScreenChangePending()) return;
  // 6. The cursor, and the game pad's focus.
  r.cursorX = GetCursorX();
  r.cursorY = GetCursorY();
  MoveRouletteFocus();
  // 7. The leave button.
  if (r.leaveEnabled && UnderCursor(r.leaveButton) && Clicked()) {
    PlayUiSound(kUiConfirmSound);
    RefillAndRefresh();
    if (IsPlayerWrecked()) {
      SetEndingState(ScreenState::MainMenu);
      RequestScreen(ScreenState::VictimsList);
    } else {
      RequestScreen(ScreenState::Driving);
    }
    return;
  }
  // 8. The phase's own step.
  Step();
}

// ---- Game-pad focus ----

int GetRouletteFocusMove(int from, int direction) {
  // Up, down, left, right from each target.
  static constexpr int kMoves[6][4] = {
      {0, 1, 0, 4}, {0, 2, 1, 4}, {1, 3, 2, 4}, {2, 5, 3, 4}, {4, 5, 0, 5}, {4, 0, 3, 0},
  };
  if (from < 0 || from > 5 || direction < 0 || direction > 3) return from;
  return kMoves[from][direction];
}

void GetRouletteFocusCentre(int target, float* x, float* y) {
  const RouletteState& r = g_roulette;
  const BoxedSprite* w = target >= 0 && target < 4           ? &r.cards[target]
                         : target == kRouletteFocusRevolver ? &r.revolver
                                                            : &r.leaveButton;
  *x = w->x;
  *y = w->y;
}

void MoveRouletteFocus() {
  RouletteState& r = g_roulette;
  for (int d : {kDirectionUp, kDirectionDown, kDirectionLeft, kDirectionRight}) {
    if (!WasDirectionReleased(d)) continue;
    r.focus = GetRouletteFocusMove(r.focus, d);
    float x = 0.0f, y = 0.0f;
    GetRouletteFocusCentre(r.focus, &x, &y);
    SetCursorPosition(x, y);
  }
}
