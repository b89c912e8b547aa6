// The SHOP! stop's entry, the shop's music and the shop's start-up loader.
#include "stops/shop_stop.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_effects.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "driving/hud_state.h"
#include "trip/trip_state.h"
#include "tuning/tuning.h"
#include "stops/texture_loaders.h"
#include "cars/car_slots.h"

namespace {

constexpr MusicTrack kTutorialPlaylistTrack = 48;

struct ShopMusic {
  int playlist[kShopPlaylistLength] = {28, 29, 30, 28, 29, 30};
  int position = 0;
  bool startedEarly = false;
} g_music;

// The next shop track, the playlist reshuffled once it has been played through;
// the tutorial trip's own playlist goes on instead when it is playing.
void PlayNextShopTrack() {
  if (g_music.position >= kShopPlaylistLength) ShuffleShopPlaylist();
  if (IsTutorialTrip() && GetPlaylistTrack() == kTutorialPlaylistTrack) {
    ResumePlaylist();
    return;
  }
  PlayMusic(g_music.playlist[g_music.position], true);
  ++g_music.position;
}

int Truncate(float v) { return static_cast<int>(v); }

void RaiseMoneyTo(int amount) {
  if (GetMoney() < amount) SetMoney(amount);
}

// The tutorial car's visits: the shelf the tutorial's script needs, and the money
// to buy it.
void StockTutorialVisit() {
  const int stage = GetStageNumber();
  if (stage > 3) return;
  for (int k = 0; k < kServiceSlotCount; ++k) SetServiceSlot(k, kNoService);
  for (int k = 0; k < kShelfSlotCount; ++k) SetShelfItem(k, kNoShopItem);
  for (int k = 0; k < kSeatModuleOfferCount; ++k) SetSeatModuleOffer(k, 0);
  SetPriceFactors(std::max(GetBuyPriceFactor(), 0.5f), std::max(GetSalePriceFactor(), 0.5f));
  if (stage <= 1) {
    SetShopCategoryMask(kCategoryCarUpgrades);
    SetShelfItem(0, 3);
    RaiseMoneyTo(GetItemPrice(3));
    return;
  }
  SetShopCategoryMask(kCategoryHeals);
  if (stage == 3) {
    const float f = GetBuyPriceFactor();
    RaiseMoneyTo(Truncate(150.0f * f) + Truncate(50.0f * f) + Truncate(600.0f * f));
  }
}

}  // namespace

void ResetShopMusic() { g_music = ShopMusic{}; }

void ShuffleShopPlaylist() {
  g_music.position = 0;
  for (int i = 0; i < kShopPlaylistLength; ++i)
    std::swap(g_music.playlist[i], g_music.playlist[GameRand() % kShopPlaylistLength]);
}

// The shop's start-up loader: the catalogue's registrations first, then the
// shop screen's widgets take their pictures and the playlist is shuffled.
void LoadShopTextures() {
  RegisterShopTextures();
  SetUpShopScreenWidgets(GetLeaveButtonIcon(), GetSeatTileTexture(), GetPlaceholderTexture(), kOfferCardX(),
                         kOfferCardY());
  ShuffleShopPlaylist();
}

void StartShopMusicEarly(bool early) {
  g_music.startedEarly = early;
  PlayNextShopTrack();
}

bool IsShopMusicEarly() { return g_music.startedEarly; }
int GetShopPlaylistTrack(int i) { return i >= 0 && i < kShopPlaylistLength ? g_music.playlist[i] : -1; }
int GetShopPlaylistPosition() { return g_music.position; }

void EnterShopScreen() {
  ShopScreenState& sh = GetShopScreenState();
  // 1. The menu; no drag, the lesson's clocks at zero.
  sh.mask = kShopMaskMenu;
  sh.drag = ShopDrag::None;
  sh.lessonTimer = 0.0f;
  sh.lessonClickTimer = 0.0f;
  // 2. and 3. The visit and the module offers.
  RollShopVisit();
  for (int k = 0; k < kSeatModuleOfferCount; ++k) SetSeatModuleOffer(k, PickSeatModule());
  NoteShopOfferAtEntry();
  // 4. The tutorial's visits.
  if (PlayerCarObject.model == kTutorialCarModel) StockTutorialVisit();
  // 5. The music, unless it already plays from the screen before.
  if (!g_music.startedEarly) PlayNextShopTrack();
  g_music.startedEarly = false;
  // 6. The first undo point.
  RequestShopDamageLookRefresh();
  SaveShopState();
  // 7. The lesson, with an empty shelf.
  StartShopLesson();
  if (GetStageNumber() <= 1 && GetShopLessonStep() == 0)
    for (int k = 0; k < kShelfSlotCount; ++k) SetShelfItem(k, kNoShopItem);
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetShopMusicRegistered = RegisterStateReset(&ResetShopMusic);
}  // namespace
