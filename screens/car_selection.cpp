// The car selection: one preview at a time of the cars the achievements have
// unlocked, a locked placeholder while some remain, and the start of a trip
// with the chosen car's own crew or weapon.
#include "screens/car_selection.h"

#include <algorithm>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/store/settings.h"
#include "trip/car_model_traits.h"
#include "cars/car_objects.h"
#include "cars/cars.h"
#include "cars/vehicle_texture_bank.h"
#include "trip/name_tables.h"
#include "trip/picture_sequence.h"
#include "screens/texture_loaders.h"
#include "tuning/tuning.h"
#include "trip/car_model_decks.h"
#include "trip/trip_state.h"
#include "driving/new_trip.h"
#include "trip/sound_names.h"

namespace {

// Turns the achievement mask and the game type into a list of car types, moves through it one
// entry at a time and builds the chosen car for a new trip. The functions share g_screen, whose
// index is a position in list; GetShownCarEntry turns that position into a car type or
// kLockedCarEntry. Entering rebuilds the list and brings index inside it, the update places the
// buttons and then steps or starts from the input, and the draw shows the current entry. The
// pictures are registered separately by the loader and dropped when the texture table frees its
// records.
constexpr int kCarTypeCount = 34;
constexpr int kKeyEnter = 13, kKeyEscape = 27;
constexpr int kLeftButton = 0;
constexpr MusicTrack kCarSelectionMusic = 1;

// The unlocking achievement bit of car types 1..30 in offer order; the three
// tank runs share bit 1, and car type 30 is offered only on normal trips.
struct Offer {
  int type;
  int bit;
};
// Table order is list order, so moving a row moves the car on the screen. Types 0, 32, 33 and
// kTutorialCarType have no row because BuildCarSelectionList adds them without asking for an
// achievement.
constexpr Offer kOffers[] = {{1, 10},  {2, 9},   {3, 7},   {4, 8},   {5, 2},   {6, 3},   {7, 4},   {8, 5},
                             {9, 6},   {10, 21}, {11, 29}, {12, 17}, {13, 14}, {14, 16}, {15, 19}, {16, 22},
                             {17, 24}, {18, 25}, {19, 26}, {20, 20}, {21, 23}, {22, 1},  {23, 1},  {24, 1},
                             {25, 0},  {26, 28}, {27, 27}, {28, 18}, {29, 15}, {30, 11}};

struct CarSelectionScreen {
  // Holds car types by position. The fullest list has 34 entries, so one slot stays spare.
  int list[kCarTypeCount + 1] = {};
  int count = 0;
  // While count is 0 every position reads as kLockedCarEntry, so this starting value selects no
  // car; the first visit replaces it with a position found in the list.
  int index = kTutorialCarType;
  bool firstVisit = true;
  TextureRecord* previews[kCarTypeCount] = {};
  TextureRecord* lockedPreview = nullptr;
  TextureRecord* finishedBadge = nullptr;
  BoxedSprite start, right, left;
} g_screen;

// The hit box is derived from the texture's size, so the texture has to be set before this runs.
void PlaceWidget(BoxedSprite& w, float x, float y, float sx, float sy) {
  w.x = x;
  w.y = y;
  w.FitBoxToTextureScaled(sx, sy);
}

bool Over(const BoxedSprite& w, float cx, float cy) { return w.ContainsPoint(cx, cy, 0.0f, 0.0f); }

void Tint(BoxedSprite& w, bool highlighted) {
  w.colour[0] = highlighted ? kHighlightColourRed() : 1.0f;
  w.colour[1] = highlighted ? kHighlightColourGreen() : 1.0f;
  w.colour[2] = highlighted ? kHighlightColourBlue() : 1.0f;
}

void Step(int delta) {
  CarSelectionScreen& sc = g_screen;
  if (sc.count <= 0) return;
  // The remainder of a negative number is negative in C++, hence the added count: with 5 entries,
  // index 0 and delta -1 give -1, then 4, the last entry.
  sc.index = ((sc.index + delta) % sc.count + sc.count) % sc.count;
  // Stores the entry and not the position, since positions shift as cars are unlocked. The
  // placeholder is stored too, as -1.
  if (Settings* s = GetSettings()) s->lastCar = GetShownCarEntry();
}

}  // namespace

// ---- The list ----
void BuildCarSelectionList() {
  CarSelectionScreen& sc = g_screen;
  const uint32_t mask = static_cast<uint32_t>(GetAchievementMask());
  const int gameType = GetGameType();
  sc.count = 0;
  if (gameType == 0 && !IsTurbo()) sc.list[sc.count++] = kTutorialCarType;
  for (int type : {0, 32, 33}) sc.list[sc.count++] = type;
  for (const Offer& o : kOffers) {
    if (((mask >> o.bit) & 1u) == 0) continue;
    if (o.type == 30 && gameType != 0) continue;
    sc.list[sc.count++] = o.type;
  }
  // The limits are the full lists: 1 + 3 + 30 = 34 for game type 0 and 3 + 29 = 32 otherwise,
  // where type 30 is left out. With only bits 0 and 1 won, game type 0 without turbo lists 4 free
  // cars, types 22 to 25 and the placeholder, 9 entries.
  if (sc.count < (gameType == 0 ? 34 : 32)) sc.list[sc.count++] = kLockedCarEntry;
}

int GetCarSelectionCount() { return g_screen.count; }
int GetCarSelectionEntry(int position) {
  return position >= 0 && position < g_screen.count ? g_screen.list[position] : kLockedCarEntry;
}
int GetCarSelectionIndex() { return g_screen.index; }
void SetCarSelectionIndex(int position) { g_screen.index = position; }
int GetShownCarEntry() { return GetCarSelectionEntry(g_screen.index); }
void ResetCarSelectionState() {
  g_screen.index = kTutorialCarType;
  g_screen.firstVisit = true;
  // An empty list makes GetShownCarEntry answer kLockedCarEntry, so no trip can start until the
  // list is built again. The textures are left alone.
  g_screen.count = 0;
}

namespace {
// When the texture table frees its records, the car selection's pictures are
// forgotten until the loaders make them again.
void ForgetCarSelectionTextures() {
  CarSelectionScreen& sc = g_screen;
  for (TextureRecord*& p : sc.previews) ForgetTextureRecord(p);
  ForgetTextureRecord(sc.lockedPreview);
  ForgetTextureRecord(sc.finishedBadge);
  // The buttons keep their record inside the sprite itself, so they must be cleared along with the
  // plain pointers.
  for (BoxedSprite* b : {&sc.start, &sc.right, &sc.left}) ForgetTextureRecord(b->texture);
}
// The constant exists for its initialiser, which registers the callback during static
// initialisation.
const bool kCarSelectionTexturesHeld = RegisterTextureHolder(&ForgetCarSelectionTextures);
}  // namespace

// ---- Loader ----
void LoadCarSelectionTextures() {
  CarSelectionScreen& sc = g_screen;
  for (TextureRecord*& p : sc.previews) p = RegisterTextureHighlighted("car selection preview", 0, 0);
  sc.lockedPreview = RegisterTextureHighlighted("car selection locked", 0, 0);
  sc.finishedBadge = RegisterTextureHighlighted("car selection finished", 0, 0);
  sc.start.texture = RegisterTextureHighlighted("car selection start", 0, 0);
  sc.right.texture = RegisterTextureHighlighted("car selection right", 0, 0);
  sc.left.texture = RegisterTextureHighlighted("car selection left", 0, 0);
  if (IsSettingsLoaded()) sc.index = GetSettings()->lastCar;
}

// ---- Screen ----
void EnterCarSelection() {
  CarSelectionScreen& sc = g_screen;
  PlayMusic(kCarSelectionMusic, true);
  BuildCarSelectionList();
  if (sc.firstVisit) {
    sc.firstVisit = false;
    const int last = GetSettings()->lastCar;
    // Position 0 stands when the saved car is not in this list, for example because its game type
    // does not offer it.
    sc.index = 0;
    for (int i = 0; i < sc.count; ++i)
      if (sc.list[i] == last) {
        sc.index = i;
        break;
      }
    // Writes back what is really shown, so a saved car that was not found is replaced by the first
    // entry.
    GetSettings()->lastCar = GetShownCarEntry();
  }
  // The list may have become shorter than the kept position (another game
  // type): the position is brought inside it, so a trip can never start with a
  // car this game type does not offer.
  sc.index = std::clamp(sc.index, 0, std::max(sc.count - 1, 0));
}

void UpdateCarSelection() {
  CarSelectionScreen& sc = g_screen;
  // Placed ahead of the early returns, so the buttons keep valid positions and boxes for drawing
  // while a screen change is pending.
  PlaceWidget(sc.start, kCarSelectionStartX(), kCarSelectionStartY(), 1.2f, 1.5f);
  PlaceWidget(sc.right, kCarSelectionRightArrowX(), kCarSelectionRightArrowY(), 1.2f, 1.25f);
  PlaceWidget(sc.left, kCarSelectionLeftArrowX(), kCarSelectionLeftArrowY(), 1.2f, 1.25f);
  if (IsScreenChangePending()) return;
  if (WasKeyReleased(kKeyEscape)) RequestScreen(ScreenState::MainMenu);
  const float cx = GetCursorX(), cy = GetCursorY();
  // Checked again because Escape may just have asked for the menu; an Enter or click in the same
  // frame must not start a trip as well.
  if (IsScreenChangePending()) return;

  const bool clicked = WasMouseButtonClicked(kLeftButton);
  const bool enter = WasKeyReleased(kKeyEnter);
  const bool startable = GetShownCarEntry() != kLockedCarEntry;
  const bool overStart = Over(sc.start, cx, cy);
  Tint(sc.start, startable && (overStart || enter));
  if (startable && ((clicked && overStart) || enter)) {
    StartTripWithShownCar();
    // Leaves before the stepping below, so the input that starts a trip cannot also change the
    // shown car.
    return;
  }

  // Up and Left share one condition, so releasing both in a frame moves one entry, not two.
  if (WasDirectionReleased(kDirectionUp) || WasDirectionReleased(kDirectionLeft)) Step(-1);
  if (WasDirectionReleased(kDirectionDown) || WasDirectionReleased(kDirectionRight)) Step(+1);
  if (const int32_t wheel = GetMouseWheel(); wheel != 0) {
    // The movement is used up here, or the next frame would step again. Its size is ignored: -3
    // moves one entry forward, just as -1 does.
    SetMouseWheel(0);
    Step(wheel < 1 ? +1 : -1);
  }
  const bool overRight = Over(sc.right, cx, cy), overLeft = Over(sc.left, cx, cy);
  Tint(sc.right, overRight);
  Tint(sc.left, overLeft);
  if (clicked && overRight) Step(+1);
  if (clicked && overLeft) Step(-1);
}

void DrawCarSelection() {
  CarSelectionScreen& sc = g_screen;
  ClearTargetBlack();
  const int entry = GetShownCarEntry();
  Sprite preview;
  // The placeholder must be sorted out first, because -1 would index outside previews.
  preview.texture = entry == kLockedCarEntry ? sc.lockedPreview : sc.previews[entry];
  preview.x = 0.5f;
  preview.y = 0.5f;
  DrawSprites(&preview, 1, 0.0f, 0.0f);
  if (entry != kLockedCarEntry) {
    DrawSprites(&sc.start, 1, 0.0f, 0.0f);
    // The finished flags span two 32-bit words, one bit per car type: type 5 is bit 5 of the low
    // word and type 33 is bit 1 of the high one.
    const bool finished = entry < 32 ? ((static_cast<uint32_t>(GetFinishedCarMaskLow()) >> entry) & 1u) != 0
                                     : ((static_cast<uint32_t>(GetFinishedCarMaskHigh()) >> (entry - 32)) & 1u) != 0;
    if (finished) {
      // Copying the preview keeps its position, so the badge lands centred on the car and is drawn
      // over it.
      Sprite badge = preview;
      badge.texture = sc.finishedBadge;
      DrawSprites(&badge, 1, 0.0f, 0.0f);
    }
  }
  DrawSprites(&sc.right, 1, 0.0f, 0.0f);
  DrawSprites(&sc.left, 1, 0.0f, 0.0f);
}

// ---- Trip start ----
void StartTripWithShownCar() {
  const int type = GetShownCarEntry();
  // Comes before StartNewRun, so asking for a trip on the placeholder leaves the current run
  // untouched.
  if (type == kLockedCarEntry) return;
  StartNewRun();
  PlayerCar& car = PlayerCarObject;
  BuildCarOfType(car, type);
  // Runs after the build, which fills the seats, and overrides the driver it made; an empty first
  // seat is skipped.
  if (car.model == kTutorialCarModel && car.seat[0] != nullptr) {
    Passenger& driver = *car.seat[0];
    driver.character = 17;
    driver.firstName = "Quillo";
    driver.secondName = nullptr;
    driver.weapon = kNoWeapon;
  }
  SetUpCarType(car, type, true);
  car.SetHullHealth();
  car.RenumberSeats();
  ResetEncounterState();
  PlayUiSound(kUiConfirmSound);
  // Tested first, so a gun vehicle goes straight to driving whatever the hints option says.
  if (CarModelTraitsOf(car.model).gunVehicle) {
    RequestScreen(ScreenState::Driving);
  } else if (!GetSkipHintsOption() || car.model == kTutorialCarModel) {
    // The tutorial car comes here even when hints are skipped. The return screen and first page
    // are set before the request so that the sequence begins at page 0 and leads on to the shop.
    SetPictureSequenceReturn(ScreenState::TripStartShop);
    SetPictureSequencePage(0);
    RequestScreen(ScreenState::PictureSequence);
  } else {
    RequestScreen(ScreenState::TripStartShop);
  }
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetCarSelectionStateRegistered = RegisterStateReset(&ResetCarSelectionState);
}  // namespace
