// The !@#$ stop's picture, in its fixed order: the background, the leave
// button, and unless the car carries no crew the re-roll button (dimmed once
// pressed), the shop's car view, the seat column and the tooltip.
#include <algorithm>
#include <cstring>

#include "engine/app/screen_state.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/sprite.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "stops/reroll_stop.h"
#include "stops/seat_column.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen_draw.h"
#include "stops/stop_tooltips.h"
#include "tuning/tuning.h"

namespace {

// The re-roll button's grey once it has been pressed.
constexpr float kSpentButtonGrey = 0.25f;

void Draw(Sprite& s) {
  if (s.texture != nullptr) DrawSprites(&s, 1, 0.0f, 0.0f);
}

}  // namespace

void DrawRerollSeatColumn() { DrawSeatColumn(GetRerollStopState().seats); }

void DrawRerollStop() {
  RerollStopState& rr = GetRerollStopState();
  // 1. The background from the top-left corner, and the leave button.
  if (TextureRecord* background = GetRerollBackgroundTexture()) {
    Sprite b;
    b.texture = background;
    b.flags = static_cast<uint8_t>(b.flags & ~kSpriteCentred);
    b.x = b.y = 0.0f;
    DrawSprites(&b, 1, 0.0f, 0.0f);
  }
  Draw(rr.leaveButton);
  // 2. A car without crew shows nothing more: it is about to leave.
  if (IsCrewlessModel(PlayerCarObject.model)) return;
  // 3. The re-roll button, the car and the crew.
  BoxedSprite button = rr.rerollButton;
  if (rr.rolling)
    for (int c = 0; c < 3; ++c) button.colour[c] = kSpentButtonGrey;
  Draw(button);
  DrawShopCarView();
  DrawRerollSeatColumn();
  // 4. The tooltip.
  if (GetScreenState() == ScreenState::RerollStop && !IsScreenChangePending()) DrawRerollTooltip();
}
