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
#include "engine/imports/stops.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "entities/cars.h"
#include "entities/global_objects.h"
#include "entities/passenger.h"
#include "screens/car_selection.h"
#include "screens/hud_state.h"
#include "stops/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "stops/stop_cursors.h"
#include "tuning/tuning.h"
#include "world/director_neighbours.h"
#include "world/trip_state.h"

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
constexpr int kIconOccupiedTile = 27, kIconEmptyTile = 28, kIconNoPortrait = 78, kIconNoModule = 84;
// Sounds.
constexpr int kButtonSound = 2, kPickUpSound = 76, kRefusedSound = 77, kCrewMovedSound = 78, kWeaponMovedSound = 79,
              kModuleMovedSound = 129;
// The random sounds of the animation are drawn from the whole sound table.
constexpr int kSoundTableSize = 271;
constexpr int kRandomSoundsPerSecond = 8;
// The seat modules a new member may bring (0..44).
constexpr int kRolledModuleKinds = 45;
// The spare weapons a new member may carry, by a draw of 0..15 (41 is never
// drawn); half of them are then taken away again.
constexpr int kSpareWeaponTable[16] = {32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48};
constexpr int kMostPerLevel = 4;

PlayerCar& Car() { return PlayerCarObject; }
Passenger* Member(int s) { return s >= 0 && s < 4 ? Car().seat[s] : nullptr; }
bool SeatExists(int s) { return s >= 0 && s < 4 && Car().HasSeat(s) && Car().seat[s] != nullptr; }
bool IsAlive(const Passenger* m) { return m != nullptr && m->active && !m->dead && m->health > 0.0f; }
bool SeatAlive(int s) { return SeatExists(s) && IsAlive(Member(s)); }

bool InState32() { return GetScreenState() == ScreenState::RerollStop; }
bool UnderCursor(const BoxedSprite& w) { return w.ContainsPoint(g_rr.cursorX, g_rr.cursorY, 0.0f, 0.0f); }
float Pulse() { return std::fabs(std::sin(GetGameTime() * kUiPulseRate() * 4.0f)); }
bool Animating() { return g_rr.rolling && g_rr.timer < kRerollAnimationSeconds; }
bool RollEnded() { return g_rr.rolling && g_rr.timer >= kRerollAnimationSeconds; }

// ---- Crew records ----

// Copies a crew record over another, the target keeping its place in the AI
// table and its seat number: records move between seats by value.
void AssignRecord(Passenger& dst, const Passenger& src) {
  const int32_t index = dst.tableIndex;
  const int32_t seatNumber = dst.seatNumber;
  dst = src;
  dst.tableIndex = index;
  dst.seatNumber = seatNumber;
}
void SwapRecords(Passenger& a, Passenger& b) {
  const Passenger copy = a;
  AssignRecord(a, b);
  AssignRecord(b, copy);
}

// Each crew record the stop moves reads its names from the stop's own storage.
// After a load the names point into the car's per-seat buffers, which the next
// save refills seat by seat from those pointers: two members exchanged between
// seats would then both save one name. The storage outlives the game's resets,
// as the records do.
constexpr int kPinnedNameBytes = 64;
char g_pinnedNames[4][2][kPinnedNameBytes];

void PinCrewNames() {
  PlayerCar& car = Car();
  // Copied out first: a record may already read from the slot it is given.
  char copies[4][2][kPinnedNameBytes] = {};
  for (int i = 0; i < 4; ++i) {
    const char* names[2] = {car.crew[i].firstName, car.crew[i].secondName};
    for (int n = 0; n < 2; ++n)
      if (names[n] != nullptr) std::strncpy(copies[i][n], names[n], kPinnedNameBytes - 1);
  }
  for (int i = 0; i < 4; ++i) {
    const char** names[2] = {&car.crew[i].firstName, &car.crew[i].secondName};
    for (int n = 0; n < 2; ++n) {
      if (*names[n] == nullptr) continue;
      std::memcpy(g_pinnedNames[i][n], copies[i][n], kPinnedNameBytes);
      *names[n] = g_pinnedNames[i][n];
    }
  }
}

// ---- Widgets ----

BoxedSprite* DragWidget(RerollDrag kind, int i) {
  SeatColumnWidgets& w = g_rr.seats;
  if (i < 0 || i > 3) return nullptr;
  switch (kind) {
    case RerollDrag::SeatCard: return &w.seatCard[i];
    case RerollDrag::Primary: return &w.primaryBadge[i];
    case RerollDrag::Second: return &w.secondBadge[i];
    case RerollDrag::Extra: return &w.extraBadge[i];
    case RerollDrag::Module: return &w.moduleBadge[i];
    case RerollDrag::None: break;
  }
  return nullptr;
}

void Place(BoxedSprite& w, TextureRecord* texture, float x, float y) {
  w.texture = texture;
  w.x = x;
  w.y = y;
  w.FitBoxToTexture();
}

void SetColour(BoxedSprite& w, float r, float g, float b) {
  w.colour[0] = r;
  w.colour[1] = g;
  w.colour[2] = b;
}
void SetAdd(BoxedSprite& w, float r, float g, float b) {
  w.addColour[0] = r;
  w.addColour[1] = g;
  w.addColour[2] = b;
}
// The red pulse as an add-colour at a quarter strength, and as a colour.
void AddPulse(BoxedSprite& w, float p) {
  SetAdd(w, kPulseTintRed() * 0.25f * p, kPulseTintGreen() * 0.25f * p, kPulseTintBlue() * 0.25f * p);
}
void ColourPulse(BoxedSprite& w, float p) {
  SetColour(w, kPulseTintRed() * p, kPulseTintGreen() * p, kPulseTintBlue() * p);
}
void AddChosen(BoxedSprite& w) { SetAdd(w, 0.25f, 0.25f, 0.25f); }
void Highlight(BoxedSprite& w) { SetColour(w, kHighlightColourRed(), kHighlightColourGreen(), kHighlightColourBlue()); }

void ResetColours() {
  SeatColumnWidgets& w = g_rr.seats;
  auto reset = [](BoxedSprite& s) {
    for (int c = 0; c < 4; ++c) {
      s.colour[c] = 1.0f;
      s.addColour[c] = 0.0f;
    }
  };
  BoxedSprite* groups[] = {w.seatCard, w.seatTile, w.primaryBadge, w.secondBadge, w.extraBadge, w.moduleBadge};
  for (BoxedSprite* g : groups)
    for (int s = 0; s < 4; ++s) reset(g[s]);
  if (BoxedSprite* d = DragWidget(g_rr.drag, g_rr.dragIndex)) d->colour[3] = 0.5f;
}

// The widgets under the cursor pulse, while no button is held.
void HighlightHover() {
  if (IsMouseButtonDown(0) || IsMouseButtonDown(1) || IsMouseButtonDown(2)) return;
  SeatColumnWidgets& w = g_rr.seats;
  const float p = Pulse();
  bool badge = false;
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = Member(s);
    if (m == nullptr) continue;
    if (m->weapon != kNoWeapon && UnderCursor(w.primaryBadge[s])) {
      ColourPulse(w.primaryBadge[s], p);
      badge = true;
    }
    if (m->spareWeapon != kNoWeapon && UnderCursor(w.secondBadge[s])) {
      ColourPulse(w.secondBadge[s], p);
      badge = true;
    }
    if (!m->dead && m->item57Flag && UnderCursor(w.extraBadge[s])) {
      ColourPulse(w.extraBadge[s], p);
      badge = true;
    }
  }
  if (!badge) {
    for (int s = 0; s < 4; ++s) {
      const Passenger* m = Member(s);
      if (m != nullptr && m->character != kEmptySeatCharacter && UnderCursor(w.seatCard[s])) AddPulse(w.seatCard[s], p);
    }
  }
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = Member(s);
    if (m == nullptr || m->dead || !UnderCursor(w.moduleBadge[s])) continue;
    if (Car().seatModule[s] != 0) ColourPulse(w.moduleBadge[s], p);
    break;
  }
}

void LayOutSeat(int s) {
  SeatColumnWidgets& w = g_rr.seats;
  const Passenger* m = Member(s);
  const float step = kSeatCardStepY() * static_cast<float>(s);
  const float cardX = kSeatCardX(), cardY = kSeatCardY() + step;
  TextureRecord* portrait = m != nullptr ? GetCrewHealthIcon(m, false) : nullptr;
  Place(w.seatCard[s], portrait != nullptr ? portrait : GetShopIcon(kIconNoPortrait), cardX, cardY);
  const bool empty = m == nullptr || m->character == kEmptySeatCharacter;
  Place(w.seatTile[s], GetShopIcon(empty ? kIconEmptyTile : kIconOccupiedTile), cardX + kSeatCardFrameOffsetX(),
        cardY + kSeatCardFrameOffsetY());
  const float py = kSeatWeaponIconY() + step, sy = kSeatSecondWeaponIconY() + step;
  Place(w.primaryBadge[s], m != nullptr ? GetWeaponIconOf(m) : nullptr, kSeatWeaponIconX(), py);
  if (m != nullptr && IsUpgradedWeaponId(m->weapon)) {
    w.primaryBadge[s].colour[1] *= 0.8671875f;
    w.primaryBadge[s].colour[2] = 0.0f;
  }
  Place(w.secondBadge[s], m != nullptr ? GetSecondItemIcon(m) : nullptr, kSeatSecondWeaponIconX(), sy);
  Place(w.extraBadge[s], GetPlaceholderTexture(), kSeatWeaponIconX() - 0.01f, (py + sy) * 0.5f);
  BoxedSprite& module = w.moduleBadge[s];
  module.texture = GetSeatModuleBadgeIcon(Car().seatModule[s]);
  module.x = cardX + kCardSeatModuleOffsetX();
  module.y = cardY + kCardSeatModuleOffsetY();
  module.FitBoxToTextureScaled(0.5f, 0.5f);
}

void LayOut() {
  for (int s = 0; s < 4; ++s) LayOutSeat(s);
  Place(g_rr.leaveButton, GetStopLeaveTexture(), kStopButtonX(), kStopButtonY());
  Place(g_rr.rerollButton, g_pictures.button, kRerollButtonX(), kRerollButtonY());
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
  if (BoxedSprite* w = DragWidget(kind, i)) w->colour[3] = 0.5f;
  PlayUiSound(kPickUpSound);
}

void EndDrag() {
  if (BoxedSprite* w = DragWidget(g_rr.drag, g_rr.dragIndex)) w->colour[3] = 1.0f;
  g_rr.drag = RerollDrag::None;
  g_rr.dragIndex = 0;
}

// On the press, of the widgets under the cursor the last tested is taken: a
// badge (they lie on the cards), else a crew member's card.
void PickUp() {
  RerollStopState& rr = g_rr;
  if (!InState32() || !IsMouseButtonDown(kLeftButton) || rr.leftWasDown || rr.drag != RerollDrag::None) return;
  SeatColumnWidgets& w = rr.seats;
  RerollDrag kind = RerollDrag::None;
  int index = 0;
  auto hit = [&](RerollDrag k, int i) {
    kind = k;
    index = i;
  };
  for (int s = 0; s < 4; ++s)
    if (SeatAlive(s) && UnderCursor(w.seatCard[s])) hit(RerollDrag::SeatCard, s);
  for (int s = 0; s < 4; ++s) {
    if (!SeatExists(s)) continue;
    const Passenger* m = Member(s);
    if (m->weapon != kNoWeapon && UnderCursor(w.primaryBadge[s])) hit(RerollDrag::Primary, s);
    if (m->spareWeapon != kNoWeapon && UnderCursor(w.secondBadge[s])) hit(RerollDrag::Second, s);
    if (m->item57Flag && UnderCursor(w.extraBadge[s])) hit(RerollDrag::Extra, s);
    if (IsAlive(m) && Car().seatModule[s] != 0 && UnderCursor(w.moduleBadge[s])) hit(RerollDrag::Module, s);
  }
  if (kind != RerollDrag::None) StartDrag(kind, index);
}

// The dragged widget's copy at the cursor, its box refitted.
BoxedSprite Probe() {
  BoxedSprite p;
  if (const BoxedSprite* w = DragWidget(g_rr.drag, g_rr.dragIndex)) p = *w;
  p.x = g_rr.cursorX;
  p.y = g_rr.cursorY;
  if (g_rr.drag == RerollDrag::Module)
    p.FitBoxToTextureScaled(0.5f, 0.5f);
  else
    p.FitBoxToTexture();
  return p;
}

// Whether seat b is a target of the dragged widget (the drop then picks the
// nearest of those under the dragged box).
bool AcceptsSeat(int b) {
  switch (g_rr.drag) {
    case RerollDrag::SeatCard: return SeatExists(b) && (g_rr.dragIndex != 0 || SeatAlive(b));
    case RerollDrag::Primary:
    case RerollDrag::Second:
    case RerollDrag::Extra: return SeatExists(b);
    case RerollDrag::Module: return SeatAlive(b);
    case RerollDrag::None: break;
  }
  return false;
}

bool SeatHit(const BoxedSprite& probe, int s) {
  const SeatColumnWidgets& w = g_rr.seats;
  if (g_rr.drag == RerollDrag::Module) return probe.Overlaps(w.moduleBadge[s]) || probe.Overlaps(w.seatTile[s]);
  return probe.Overlaps(w.seatCard[s]) || probe.Overlaps(w.seatTile[s]);
}

void LightDropTargets() {
  if (g_rr.drag == RerollDrag::None) return;
  SeatColumnWidgets& w = g_rr.seats;
  const float p = Pulse();
  if (g_rr.drag == RerollDrag::Module) {
    const BoxedSprite probe = Probe();
    const float f = (p + 1.0f) * 0.5f;
    for (int s = 0; s < 4; ++s) {
      if (!SeatAlive(s)) continue;
      BoxedSprite& b = w.moduleBadge[s];
      if (probe.Overlaps(b)) {
        ColourPulse(b, 1.0f);
        b.colour[3] = 1.0f;
      } else {
        ColourPulse(b, f);
        b.colour[3] = f;
      }
    }
    return;
  }
  for (int s = 0; s < 4; ++s)
    if (AcceptsSeat(s)) AddPulse(w.seatCard[s], p);
  const int chosen = FindRerollDropSeat();
  if (chosen >= 0) AddChosen(w.seatCard[chosen]);
}

// Applies the drop of the dragged widget; the sound of what it did, 0 when it
// changed nothing. There is nowhere to sell: a weapon only changes seats.
int ApplyDrop() {
  PlayerCar& car = Car();
  const int a = g_rr.dragIndex;
  const int seat = FindRerollDropSeat();
  if (seat < 0 || seat == a) return 0;
  switch (g_rr.drag) {
    case RerollDrag::SeatCard:
      SwapRecords(*Member(a), *Member(seat));
      std::swap(car.seatModule[a], car.seatModule[seat]);
      PinCrewNames();
      return kCrewMovedSound;
    case RerollDrag::Primary: {
      Passenger& from = *Member(a);
      Passenger& to = *Member(seat);
      std::swap(from.weapon, to.weapon);
      std::swap(from.upgradeLevel, to.upgradeLevel);
      return kWeaponMovedSound;
    }
    case RerollDrag::Second:
      std::swap(Member(a)->spareWeapon, Member(seat)->spareWeapon);
      return kWeaponMovedSound;
    case RerollDrag::Extra:
      std::swap(Member(a)->item57Flag, Member(seat)->item57Flag);
      return kWeaponMovedSound;
    case RerollDrag::Module:
      std::swap(car.seatModule[a], car.seatModule[seat]);
      return kModuleMovedSound;
    case RerollDrag::None: break;
  }
  return 0;
}

void Drop() {
  if (!InState32() || g_rr.drag == RerollDrag::None || IsMouseButtonDown(kLeftButton)) return;
  const int sound = ApplyDrop();
  PlayUiSound(sound != 0 ? sound : kRefusedSound);
  EndDrag();
}

// ---- The roll ----

int Truncate(double v) { return static_cast<int>(std::clamp(std::trunc(v), double{INT_MIN}, double{INT_MAX})); }
float HealthFactor() { return Random01() * 0.333f + 0.666f; }

// The animation's clock, with the roll on its first frame and a random sound
// about eight times a second.
void RunAnimation() {
  PlayerCar& car = Car();
  if (g_rr.timer == 0.0f) {
    RerollCrew();
    RequestWhiteFlash();
  }
  car.UpdateDamageLook(true);
  LayOutShopCarView();
  g_rr.timer += GetRawFrameTime();
  if (static_cast<int>(g_rr.timer * kRandomSoundsPerSecond) == g_rr.soundCount) {
    ++g_rr.soundCount;
    PlaySound(GameRand() % kSoundTableSize, &car);
  }
  if (g_rr.timer >= kRerollAnimationSeconds) {
    StopAllSounds();
    PlaySound(kRerollEndSound, &car);
  }
}

void LeaveStop() { RequestScreen(ScreenState::Driving); }

}  // namespace

RerollStopState& GetRerollStopState() { return g_rr; }

bool IsCrewlessModel(int model) { return model == kCrewlessModelA || model == kCrewlessModelB; }

bool WasCarRerolled() { return g_rr.rerolled; }
void ClearRerollFlag() { g_rr.rerolled = false; }
void SetCarRerolledForTest(bool rerolled) { g_rr.rerolled = rerolled; }

bool IsRerollAnimating() { return Animating(); }

void RerollCrew() {
  PlayerCar& car = Car();
  // 1. and 2. The flag; the money between 0.2 and 1.2 times what it was.
  g_rr.rerolled = true;
  SetMoney(Truncate(static_cast<double>(GetMoney()) * (static_cast<double>(Random01()) + 0.2)));
  // 3. to 5. The deck, and the totals of the car and of the living crew.
  CrewCharacterDeck::Shuffle();
  int carPoints = 0;
  for (int32_t level : car.stats) carPoints += level;
  int living = 0, crewPoints = 0;
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = Member(s);
    // An empty seat's record reads as healthy: only a member counts.
    if (!car.HasSeat(s) || !IsAlive(m) || m->character == kEmptySeatCharacter) continue;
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
      car.seatModule[s] = GameRand() % kRolledModuleKinds;
    }
  }
  // 10. and 11. On the road's start line, the hull a little worn.
  car.PlaceAtStageStart(0.5f, 0.75f, true, false);
  for (float& h : car.zoneHealth) h *= HealthFactor();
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
  const BoxedSprite probe = Probe();
  int best = -1;
  float bestDistance = 0.0f;
  for (int s = 0; s < 4; ++s) {
    if (!AcceptsSeat(s) || !SeatHit(probe, s)) continue;
    // Modules measure from the tile, everything else from the card.
    const BoxedSprite& ref = g_rr.drag == RerollDrag::Module ? g_rr.seats.seatTile[s] : g_rr.seats.seatCard[s];
    const float dx = ref.x - g_rr.cursorX, dy = ref.y - g_rr.cursorY;
    const float d = dx * dx + dy * dy;
    if (best < 0 || d < bestDistance) {
      best = s;
      bestDistance = d;
    }
  }
  return best;
}

TextureRecord* GetRerollDragTexture() {
  const BoxedSprite* w = DragWidget(g_rr.drag, g_rr.dragIndex);
  return w != nullptr ? w->texture : nullptr;
}

const SeatColumnWidgets& GetRerollSeatColumn() { return g_rr.seats; }

TextureRecord* GetRerollBackgroundTexture() { return g_pictures.background; }
TextureRecord* GetRerollButtonTexture() { return g_pictures.button; }
void SetRerollPicturesForTest(TextureRecord* background, TextureRecord* button) {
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
    if (m != nullptr && m->dead && m->health <= 0.0f) car.seatModule[s] = 0;
  }
  PlayMusic(kRerollStopMusic, true);
  g_rr.rolling = false;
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
  } else if (InState32() && !IsScreenChangePending()) {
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
  const bool click = InState32() && WasMouseButtonClicked(kLeftButton) && rr.drag == RerollDrag::None;
  if (!rr.rolling && UnderCursor(rr.rerollButton)) {
    Highlight(rr.rerollButton);
    if (click) {
      rr.rolling = true;
      rr.timer = 0.0f;
      rr.soundCount = 0;
    }
  } else {
    SetColour(rr.rerollButton, 1.0f, 1.0f, 1.0f);
  }
  // 6. A car without crew seats leaves when its roll ends; otherwise the leave
  // button, which waits for a running roll to end (its noise would otherwise
  // go on over the road).
  if (RollEnded() && IsCrewlessModel(Car().model)) {
    LeaveStop();
  } else if (!Animating() && UnderCursor(rr.leaveButton)) {
    Highlight(rr.leaveButton);
    for (int s = 0; s < 4; ++s)
      if (Passenger* m = Member(s)) m->holdSpare = 0;
    if (click) {
      PlayUiSound(kButtonSound);
      LeaveStop();
    }
  } else {
    SetColour(rr.leaveButton, 1.0f, 1.0f, 1.0f);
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
