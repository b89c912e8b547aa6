// The W.S! stop's pictures: the start-up loader, the bonus weapon pictures and
// the screen's picture in its fixed order.
#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/sprite.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "driving/hud_state.h"
#include "stops/shop_screen_draw.h"
#include "stops/stop_tooltips.h"
#include "stops/texture_loaders.h"
#include "stops/ws_stop.h"
#include "tuning/tuning.h"
#include "stops/pictures_internal.h"

namespace {

// The loader's pictures live for the program; the texture table's holders
// forget them when it frees its records.
TextureRecord* g_textures[kWsTextureCount] = {};

constexpr int kRegBackground = 0, kRegFirstBonusPicture = 4;
// The weapon each bonus picture shows, in the loader's order.
constexpr int kBonusPictureWeapon[kWsBonusPictureCount] = {
    8,  9,  10, 1,  0,  3,  2,  11, 4,  5,  6,  7,  12, 13, 14, 15, 24, 25, 26, 17,
    16, 19, 18, 27, 20, 21, 22, 23, 28, 29, 30, 31, 53, 54, 55, 56, 57, 58, 59, 60,
};
// An upgraded weapon (16..31) without a bonus is drawn gold.
constexpr float kGold[3] = {1.0f, 0.8671875f, 0.0f};

void ForgetWsTextures() {
  for (TextureRecord*& t : g_textures) ForgetTextureRecord(t);
}
const bool kWsTexturesHeld = RegisterTextureHolder(&ForgetWsTextures);

void Draw(Sprite s) {
  if (s.texture != nullptr) DrawSprites(&s, 1, 0.0f, 0.0f);
}
void Tint(Sprite& s, float r, float g, float b) {
  s.colour[0] = r;
  s.colour[1] = g;
  s.colour[2] = b;
}
void Highlight(Sprite& s) { Tint(s, kHighlightColourRed(), kHighlightColourGreen(), kHighlightColourBlue()); }
bool UnderCursor(const BoxedSprite& w) {
  const WsStopState& ws = GetWsStopState();
  return w.texture != nullptr && w.ContainsPoint(ws.cursorX, ws.cursorY, 0.0f, 0.0f);
}

}  // namespace

TextureRecord* GetWsTexture(int registration) {
  return registration >= 0 && registration < kWsTextureCount ? g_textures[registration] : nullptr;
}
void SetWsTexture(int registration, TextureRecord* texture) {
  if (registration >= 0 && registration < kWsTextureCount) g_textures[registration] = texture;
}

TextureRecord* GetWsBonusIcon(int weapon) {
  for (int e = 0; e < kWsBonusPictureCount; ++e)
    if (kBonusPictureWeapon[e] == weapon) return g_textures[kRegFirstBonusPicture + e];
  return g_textures[kRegFirstBonusPicture];
}

// The background, then the main-slot frame, the leave and upgrade buttons and the
// 40 bonus weapon pictures.
void LoadWsStopTextures() {
  g_textures[kRegBackground] = RegisterTexture("gvx", 0, 0);
  for (int n = 1; n < kWsTextureCount; ++n) g_textures[n] = RegisterTextureHighlighted("gvx", 0, 0);
}

void DrawWsStop() {
  const WsStopState& ws = GetWsStopState();
  const WsWidgets& w = ws.w;
  const PlayerCar& car = PlayerCarObject;
  const bool dragging = ws.dragIndex != kWsNoDrag;
  // 1. The background from the top-left corner, the seat tiles.
  Sprite background;
  background.texture = g_textures[kRegBackground];
  background.flags = static_cast<uint8_t>((background.flags | kSpriteDrawn) & ~kSpriteCentred);
  background.x = 0.0f;
  background.y = 0.0f;
  Draw(background);
  for (int s = 0; s < 4; ++s)
    if (car.HasSeat(s) && car.seat[s] != nullptr) Draw(w.seatTile[s]);
  // 2. The seat cards, their primary badges pulsing while a weapon is held.
  DrawSeatCardsWeaponStore(dragging);
  // 3. The leave button.
  Sprite leave = w.leaveButton;
  if (UnderCursor(w.leaveButton)) Highlight(leave);
  Draw(leave);
  // 4. The main-slot frame, pulsing while a weapon is held; the upgrade button.
  Sprite frame = w.mainFrame;
  if (dragging) {
    const float p = 0.25f * std::fabs(std::sin(GetGameTime() * kUiPulseRate() * 4.0f));
    frame.addColour[0] = kPulseTintRed() * p;
    frame.addColour[1] = kPulseTintGreen() * p;
    frame.addColour[2] = kPulseTintBlue() * p;
  }
  Draw(frame);
  Sprite upgrade = w.upgradeButton;
  if (IsWsUpgradeAvailable() && UnderCursor(w.upgradeButton)) Highlight(upgrade);
  Draw(upgrade);
  // 5. The main slot's weapon.
  const WsSlot& main = ws.slots[0];
  if (main.weapon != kNoWeapon) {
    Sprite icon = w.slotIcon[0];
    if (UnderCursor(w.slotIcon[0]))
      Highlight(icon);
    else if (main.bonus == 0 && IsUpgradedWeaponId(main.weapon))
      Tint(icon, kGold[0], kGold[1], kGold[2]);
    Draw(icon);
  }
  // 6. The storage slots, tinted by their bonus.
  for (int k = 1; k < kWsSlotCount; ++k) {
    const WsSlot& slot = ws.slots[k];
    if (slot.weapon == kNoWeapon) continue;
    Sprite icon = w.slotIcon[k];
    const bool special = IsUpgradedWeaponId(slot.weapon);
    if (UnderCursor(w.slotIcon[k]))
      Highlight(icon);
    else if (slot.bonus != 0 && special)
      Tint(icon, kUpgradedSpecialCardColourRed(), kUpgradedSpecialCardColourGreen(), kUpgradedSpecialCardColourBlue());
    else if (slot.bonus != 0)
      Tint(icon, kUpgradedCardColourRed(), kUpgradedCardColourGreen(), kUpgradedCardColourBlue());
    else if (special)
      Tint(icon, kGold[0], kGold[1], kGold[2]);
    Draw(icon);
  }
  // 7. What the upgrade would add.
  const int lines = BuildWsBonusLines();
  for (int i = 0; i < lines; ++i)
    DrawTextPlain(kWsBonusListX(), kWsBonusListY() + kWsBonusListStepY() * static_cast<float>(i), ws.bonusLines[i],
                  kBonusTextScale(), kWsBonusListColourRed(), kWsBonusListColourGreen(), kWsBonusListColourBlue(),
                  1.0f);
  // 8. The seat column's tooltip.
  if (!IsScreenChangePending()) DrawWsTooltip(ws.cursorX, ws.cursorY);
}
