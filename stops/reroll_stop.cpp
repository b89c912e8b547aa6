// The !@#$ stop's entry, frame, roll and loader. On entry the shop's car view is
// laid out (without dealing a shop visit: no offer, no crew-deck card, no item
// promotion, no tutorial money, no shop track), the seat modules of the fallen
// are cleared and the stop's music starts. Every frame the seat widgets are
// tinted and laid out, the roll's animation runs its clock and its sounds, the
// buttons answer, and the three drag phases run (drop targets lit, the drop
// applied, a new pick-up).
#include "stops/reroll_stop.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/game_interface.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/new_trip.h"
#include "driving/hud_state.h"
#include "economy/reroll_state.h"
#include "stops/seat_column.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_effects.h"
#include "stops/shop_screen.h"
#include "stops/stop_cursors.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "trip/car_model_traits.h"
#include "stops/pictures_internal.h"
#include "stops/texture_loaders.h"

namespace {

StateRecord<RerollStopState> g_rr;

// The two pictures live for the program: the game's reset keeps them.
struct RerollPictures {
  TextureRecord* background = nullptr;
  TextureRecord* button = nullptr;
};
RerollPictures g_pictures;

constexpr int kLeftButton = 0;
// Icon table entries.
constexpr int kIconNoModule = 84;
// The animation plays random sounds drawn from the whole sound table (all
// kSoundCount of them), this many a second.
constexpr int kRandomSoundsPerSecond = 8;
// The seat modules a new member may bring (0..44).
constexpr int kRolledModuleKinds = 45;
// The spare weapons a new member may carry, by a draw of 0..15 (41 is never
// drawn); half of them are then taken away again.
constexpr int kSpareWeaponTable[16] = {32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48};
constexpr int kMostPerLevel = 4;

PlayerCar& Car() { return PlayerCarObject; }
Passenger* Member(int s) { return SeatMember(s); }

// Whether the re-roll stop is the screen being shown (its clicks and drags count only then).
bool IsOnRerollStop() { return GetScreenState() == ScreenState::RerollStop; }
bool UnderCursor(const BoxedSprite& w) { return w.ContainsPoint(g_rr.cursorX, g_rr.cursorY, 0.0f, 0.0f); }
bool Animating() { return g_rr.rolling && g_rr.timer < kRerollAnimationSeconds; }
bool RollEnded() { return g_rr.rolling && g_rr.timer >= kRerollAnimationSeconds; }

// ---- Widgets ----

BoxedSprite* DragWidget() { return SeatColumnWidget(g_rr.seats, g_rr.drag, g_rr.dragIndex); }

void ResetColours() {
  ResetSeatColumnColours(g_rr.seats);
  if (BoxedSprite* d = DragWidget()) d->colour[3] = 0.5f;
}

// The widgets under the cursor pulse, while no button is held.
void HighlightHover() {
  if (AnyMouseButtonDown()) return;
  HighlightSeatColumnHover(g_rr.seats, g_rr.cursorX, g_rr.cursorY);
}

void LayOut() {
  LayOutSeatColumn(g_rr.seats);
  PlaceWidget(g_rr.leaveButton, GetStopLeaveTexture(), kStopButtonX(), kStopButtonY());
  PlaceWidget(g_rr.rerollButton, g_pictures.button, kRerollButtonX(), kRerollButtonY());
}

// The shop's car view, as the shop screen lays it out, for the car as it is
// now. Only the layout runs: the shop's own frame would read its keys and move
// its lesson on.
void LayOutShopCarView() {
  ShopScreenState& sh = GetShopScreenState();
  sh.mask = kShopMaskMenu;
  sh.drag = ShopDrag::None;
  sh.dragIndex = 0;
  ResetShopWidgetColours();
  LayOutShopWidgets();
}

// ---- Drag ----

void StartDrag(RerollDrag kind, int i) {
  g_rr.drag = kind;
  g_rr.dragIndex = i;
  if (BoxedSprite* w = DragWidget()) w->colour[3] = 0.5f;
  PlayUiSound(kPickUpSound);
}

void EndDrag() {
  if (BoxedSprite* w = DragWidget()) w->colour[3] = 1.0f;
  g_rr.drag = RerollDrag::None;
  g_rr.dragIndex = 0;
}

// On the press, of the widgets under the cursor the last tested is taken: a
// badge (they lie on the cards), else a crew member's card.
void PickUp() {
  RerollStopState& rr = g_rr;
  if (!IsOnRerollStop() || !IsMouseButtonDown(kLeftButton) || rr.leftWasDown || rr.drag != RerollDrag::None) return;
  RerollDrag kind = RerollDrag::None;
  int index = 0;
  FindSeatColumnPickUp(rr.seats, rr.cursorX, rr.cursorY, &kind, &index);
  if (kind != RerollDrag::None) StartDrag(kind, index);
}

// The dragged widget's copy at the cursor, its box refitted.
BoxedSprite Probe() {
  return SeatColumnProbe(DragWidget(), g_rr.drag == RerollDrag::Module, g_rr.cursorX, g_rr.cursorY);
}

// The seats that take the dragged widget (the drop then picks the nearest of
// those under the dragged box).
void AcceptingSeats(bool accepts[4]) {
  for (int s = 0; s < 4; ++s) accepts[s] = SeatColumnAccepts(g_rr.drag, g_rr.dragIndex, s);
}

void LightDropTargets() {
  if (g_rr.drag == RerollDrag::None) return;
  if (g_rr.drag == RerollDrag::Module) {
    LightSeatModuleTargets(g_rr.seats, Probe());
    return;
  }
  bool accepts[4];
  AcceptingSeats(accepts);
  LightSeatCardTargets(g_rr.seats, accepts, FindRerollDropSeat());
}

// Applies the drop of the dragged widget, with the sound of what it did. There
// is nowhere to sell: a weapon only changes seats.
void Drop() {
  if (!IsOnRerollStop() || g_rr.drag == RerollDrag::None || IsMouseButtonDown(kLeftButton)) return;
  const int sound = MoveSeatColumnPart(g_rr.drag, g_rr.dragIndex, FindRerollDropSeat());
  PlayUiSound(sound != 0 ? sound : kRefusedSound);
  EndDrag();
}

// ---- The roll ----

int Truncate(double v) { return static_cast<int>(std::clamp(std::trunc(v), double{INT_MIN}, double{INT_MAX})); }
float HealthFactor() { return Random01() * 0.333f + 0.666f; }

// The animation's clock, with the roll on its first frame and a random sound
// about eight times a second. The roll is made once a press, by its own flag:
// the clock cannot tell, since a frame may take no time at all (the first after
// the timer starts, or a counter that did not move).
void RunAnimation() {
  PlayerCar& car = Car();
  if (!g_rr.rolled) {
    g_rr.rolled = true;
    RerollCrew();
    RequestWhiteFlash();
  }
  car.UpdateDamageLook(true);
  LayOutShopCarView();
  g_rr.timer += GetRawFrameTime();
  if (static_cast<int>(g_rr.timer * kRandomSoundsPerSecond) == g_rr.soundCount) {
    ++g_rr.soundCount;
    PlaySound(GameRand() % kSoundCount, &car);
  }
  if (g_rr.timer >= kRerollAnimationSeconds) {
    StopAllSounds();
    PlaySound(kRerollDoneSound, &car);
  }
}

void LeaveStop() { RequestScreen(ScreenState::Driving); }

}  // namespace

RerollStopState& GetRerollStopState() { return g_rr; }

bool IsCrewlessModel(int model) { return CarModelTraitsOf(model).gunVehicle; }

bool IsRerollAnimating() { return Animating(); }

void RerollCrew() {
  PlayerCar& car = Car();
  // 1. and 2. The flag; the money between 0.2 and 1.2 times what it was.
  RerollFlag.rerolled = true;
  SetMoney(Truncate(static_cast<double>(GetMoney()) * (static_cast<double>(Random01()) + 0.2)));
  // 3. to 5. The deck, and the totals of the car and of the living crew.
  CrewCharacterDeck::Shuffle();
  int carPoints = 0;
  for (int32_t level : car.stats) carPoints += level;
  int living = 0, crewPoints = 0;
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = Member(s);
    // An empty seat's record reads as healthy: only a member counts.
    if (!car.HasSeat(s) || !IsMemberAlive(m) || m->character == kEmptySeatCharacter) continue;
    ++living;
    for (int32_t st : m->stats) crewPoints += st;
  }
  // 6. The new sizes, each drawn around the old one.
  int newCrew = std::clamp(Truncate((Random01() + 0.75) * living), 1, 4);
  const int newCrewPoints = std::max(1, Truncate((Random01() + 0.5) * crewPoints));
  const int newCarPoints = std::max(1, Truncate((Random01() + 0.5) * carPoints));
  // 7. and 8. The old crew goes (not to the victims list); a new car.
  for (Passenger& m : car.crew) m.Reset();
  RebuildRandomPlayerCar();
  const bool crewless = IsCrewlessModel(car.model);
  // 9. The new crew in the seats the new car has, in order, the driver first.
  int seats[4] = {};
  int seatCount = 0;
  for (int s = 0; s < 4; ++s)
    if (SeatExists(s)) seats[seatCount++] = s;
  newCrew = std::min(newCrew, std::max(seatCount, 1));
  if (!crewless && seatCount > 0) {
    for (int i = 0; i < newCrew; ++i) {
      const int s = seats[i];
      Passenger& m = *Member(s);
      if (s >= 1) {
        m.character = CrewCharacterDeck::Draw();
        m.RollName();
        m.active = 1;
        m.health = kCrewHealth();
        m.dead = 0;
        m.weapon = GameRand() & 15;
      }
      m.spareWeapon = kSpareWeaponTable[GameRand() & 15];
      if (Random01() < 0.5f) m.spareWeapon = kNoWeapon;
      m.item57Flag = Random01() < 0.33f ? 1 : 0;
      car.seats.seatModule[s] = GameRand() % kRolledModuleKinds;
    }
  }
  // 10. and 11. On the road's start line, the hull a little worn.
  car.PlaceAtStageStart(0.5f, 0.75f, true, false);
  car.hull.ScaleAllZones(HealthFactor());
  if (crewless) return;
  // 12. The crew a little hurt; the points handed out, each level at most 4.
  for (int s = 0; s < 4; ++s)
    if (Passenger* m = Member(s)) m->health = HealthFactor() * m->maxHealth;
  for (int k = 0; k < newCarPoints; ++k) ++car.stats[GameRand() % 4];
  for (int32_t& level : car.stats) level = std::min(level, kMostPerLevel);
  if (seatCount == 0) return;
  for (int k = 0; k < newCrewPoints; ++k) {
    Passenger& m = *Member(seats[GameRand() % newCrew]);
    ++m.stats[GameRand() % 4];
    for (int32_t& st : m.stats) st = std::min(st, kMostPerLevel);
  }
}

int FindRerollDropSeat() {
  if (g_rr.drag == RerollDrag::None) return -1;
  bool accepts[4];
  AcceptingSeats(accepts);
  return FindSeatColumnDropSeat(g_rr.seats, Probe(), g_rr.drag == RerollDrag::Module, accepts, g_rr.cursorX,
                                g_rr.cursorY);
}

TextureRecord* GetRerollDragTexture() {
  const BoxedSprite* w = DragWidget();
  return w != nullptr ? w->texture : nullptr;
}

const SeatColumnWidgets& GetRerollSeatColumn() { return g_rr.seats; }

TextureRecord* GetRerollBackgroundTexture() { return g_pictures.background; }
TextureRecord* GetRerollButtonTexture() { return g_pictures.button; }
void SetRerollPictures(TextureRecord* background, TextureRecord* button) {
  g_pictures.background = background;
  g_pictures.button = button;
}

// ---- The screen's callbacks ----

void EnterRerollStop() {
  PlayerCar& car = Car();
  LayOutShopCarView();
  RequestShopDamageLookRefresh();
  RunShopDamageLookRefresh();
  for (int s = 0; s < 4; ++s) {
    g_rr.seats.moduleBadge[s].texture = GetShopIcon(kIconNoModule);
    const Passenger* m = Member(s);
    if (m != nullptr && m->dead && m->health <= 0.0f) car.seats.seatModule[s] = 0;
  }
  PlayMusic(kRerollStopMusic, true);
  g_rr.rolling = false;
  g_rr.rolled = false;
  g_rr.timer = 0.0f;
  g_rr.soundCount = 0;
  g_rr.drag = RerollDrag::None;
  g_rr.dragIndex = 0;
  g_rr.leftWasDown = IsMouseButtonDown(kLeftButton);
  LayOut();
}

void UpdateRerollStop() {
  RerollStopState& rr = g_rr;
  // 1. Colours, then the hover highlights.
  ResetColours();
  HighlightHover();
  // 2. The roll's animation, or the cursor.
  if (Animating()) {
    RunAnimation();
  } else if (IsOnRerollStop() && !IsScreenChangePending()) {
    rr.cursorX = GetCursorX();
    rr.cursorY = GetCursorY();
  }
  // 3. The layout.
  LayOut();
  // 4. Nothing more while the screen changes.
  if (IsScreenChangePending()) {
    rr.leftWasDown = IsMouseButtonDown(kLeftButton);
    return;
  }
  // 5. The re-roll button: once a visit.
  const bool click = IsOnRerollStop() && WasMouseButtonClicked(kLeftButton) && rr.drag == RerollDrag::None;
  if (!rr.rolling && UnderCursor(rr.rerollButton)) {
    HighlightWidget(rr.rerollButton);
    if (click) {
      rr.rolling = true;
      rr.rolled = false;
      rr.timer = 0.0f;
      rr.soundCount = 0;
    }
  } else {
    SetWidgetColour(rr.rerollButton, 1.0f, 1.0f, 1.0f);
  }
  // 6. A car without crew seats leaves when its roll ends; otherwise the leave
  // button, which waits for a running roll to end (its noise would otherwise
  // go on over the road).
  if (RollEnded() && IsCrewlessModel(Car().model)) {
    LeaveStop();
  } else if (AnswerLeaveButton(rr.leaveButton, !Animating() && UnderCursor(rr.leaveButton), click)) {
    LeaveStop();
  }
  // 7. The drop targets, the drop, a new pick-up.
  LightDropTargets();
  Drop();
  PickUp();
  rr.leftWasDown = IsMouseButtonDown(kLeftButton);
}

// ---- The loader ----

namespace {
// When the texture table frees its records, the pictures are forgotten until
// the loader registers them again.
void ForgetRerollPictures() {
  ForgetTextureRecord(g_pictures.background);
  ForgetTextureRecord(g_pictures.button);
}
const bool kRerollPicturesHeld = RegisterTextureHolder(&ForgetRerollPictures);
}  // namespace

void LoadRerollStopTextures() {
  g_pictures.background = RegisterTextureHighlighted("gvx", 0, 0);
  g_pictures.button = RegisterTextureHighlighted("gvx", 0, 0);
}
