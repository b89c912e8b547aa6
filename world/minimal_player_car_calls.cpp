// Minimal player-car calls of the driving screen: the stage-start placement puts
// the car at its place (unless it is kept and on screen) and fits its box; the
// seat refresh and refill leave the crew as it is.
#include "engine/assets/texture_table.h"
#include "entities/cars.h"

void PlayerCar::PlaceAtStageStart(float x, float y, bool keepPosition, bool) {
  const float h = widget.texture ? widget.texture->scaledHeight : 0.0f;
  const bool onScreen = widget.y + h * 0.5f >= 0.0f && widget.y - h * 0.5f <= 1.0f;
  if (!keepPosition || !onScreen) {
    widget.x = x;
    widget.y = y;
  }
  prevPosition[0] = widget.x;
  prevPosition[1] = widget.y;
  widget.FitBoxToTexture();
}
void PlayerCar::RefreshSeats(bool) {}
void PlayerCar::RefillDriverSeat() {}
bool PlayerCar::IsModel74Active() const { return model == 74 && specialActive != 0; }
