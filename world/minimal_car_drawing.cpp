// Minimal car drawing: the car's sprite as it stands (its texture at its place);
// the crew, overlays and top layer draw nothing yet.
#include "entities/car_template.h"

void CarTemplate::DrawCar() {
  if (widget.texture && (widget.flags & kSpriteDrawn)) DrawSprites(&widget, 1, 0.0f, 0.0f);
}
void CarTemplate::DrawCrew(int) {}
void CarTemplate::DrawOverlays() {}
void CarTemplate::DrawTopLayer() {}
