// The S.W.! stop's picture, in its fixed order: the background, the panels and
// buttons, the seat column, the price or value label, the money, the offers and
// the tooltip.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/app/screen_state.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/sprite.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "stops/seat_column.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen_draw.h"
#include "stops/stop_tooltips.h"
#include "stops/sw_stop.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"

namespace {

SwStopState& Sw() { return GetSwStopState(); }

void Draw(Sprite& s) {
  if (s.texture != nullptr) DrawSprites(&s, 1, 0.0f, 0.0f);
}

}  // namespace

int GetShownSwMoney() { return std::clamp(GetMoney(), 0, 99999); }

void FormatSwLabel(char* out, size_t size) {
  if (size == 0) return;
  out[0] = '\0';
  SwStopState& sw = Sw();
  const Passenger* m = sw.dragIndex >= 0 && sw.dragIndex < 4 ? PlayerCarObject.seat[sw.dragIndex] : nullptr;
  switch (sw.drag) {
    case SwDrag::Primary:
      if (m != nullptr) std::snprintf(out, size, "+%d", GetWeaponSaleValue(m->weapon));
      return;
    case SwDrag::Second:
      if (m != nullptr) std::snprintf(out, size, "+%d", GetWeaponSaleValue(m->spareWeapon));
      return;
    case SwDrag::Offer: std::snprintf(out, size, "-%d", GetItemPrice(GetSwOffer(sw.dragIndex))); return;
    case SwDrag::None: break;
    default: return;
  }
  for (int k = 0; k < kSwOfferCount; ++k) {
    if (!IsShopItemId(GetSwOffer(k))) continue;
    if (!sw.w.offer[k].ContainsPoint(sw.cursorX, sw.cursorY, 0.0f, 0.0f)) continue;
    std::snprintf(out, size, "$%d", GetItemPrice(GetSwOffer(k)));
    return;
  }
}

void DrawSwSeatColumn() { DrawSeatColumn(Sw().w); }

void DrawSwStop() {
  SwStopState& sw = Sw();
  SwWidgets& w = sw.w;
  // 1. The background from the top-left corner, the panels and the buttons.
  if (TextureRecord* background = GetSwBackgroundTexture()) {
    Sprite b;
    b.texture = background;
    b.flags = static_cast<uint8_t>(b.flags & ~kSpriteCentred);
    b.x = b.y = 0.0f;
    DrawSprites(&b, 1, 0.0f, 0.0f);
  }
  Draw(w.counterPanel);
  Draw(w.shelfPanel);
  Draw(w.leaveButton);
  Draw(w.undoButton);
  // 2. The crew.
  DrawSwSeatColumn();
  // 3. The label.
  char label[32];
  FormatSwLabel(label, sizeof label);
  if (label[0] != '\0') DrawTextPixel(kStopDragLabelX(), kStopDragLabelY(), label, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  // 4. The money, right-aligned; five digits a little smaller.
  char money[16];
  const int shown = GetShownSwMoney();
  std::snprintf(money, sizeof money, "%d", shown);
  const float scale = shown > 9999 ? 0.8f : 1.0f;
  const float y = kStopMoneyTextY() + (shown > 9999 ? 0.0125f : 0.0f);
  const float right = kStopMoneyTextX() + 0.205f;
  DrawTextPixelHiRes(right - TextWidthPixelHiRes(money) * scale, y, money, scale, 1.0f, 1.0f, 1.0f, 1.0f);
  // 5. The offers, greyed while they cost more than the money.
  for (int k = 0; k < kSwOfferCount; ++k) {
    const int item = GetSwOffer(k);
    if (!IsShopItemId(item)) continue;
    BoxedSprite icon = w.offer[k];
    if (GetItemPrice(item) > GetMoney())
      for (int c = 0; c < 3; ++c) icon.colour[c] = 0.5f;
    Draw(icon);
  }
  // 6. The tooltip.
  if (GetScreenState() == ScreenState::SwStop && !IsScreenChangePending()) DrawSwTooltip();
}
