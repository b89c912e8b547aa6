// Where the car draw passes (CarTemplate::DrawCar, DrawCrew, DrawOverlays,
// DrawSpecialWeapons, DrawTopLayer) send their sprites. Each sprite goes out as
// one call with the draw routine it needs (plain, dust-masked, masked, scaled or
// sized). With no sink set, the calls go straight to the renderer's draw
// routines; a sink collects them instead (sprite lists for timing, recordings
// for checks, software pictures).
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"

struct TextureRecord;

enum class CarDrawKind : uint8_t {
  kPlain,   // DrawSprites
  kDust,    // DrawSpritesDust with the mask
  kMasked,  // DrawSpritesMasked with the mask
  kScaled,  // DrawSpritesScaled by `scale`
  kSized,   // DrawSpritesSized at `width` x `height`
};

struct CarDrawCall {
  Sprite sprite;
  CarDrawKind kind = CarDrawKind::kPlain;
  TextureRecord* mask = nullptr;
  float scale = 1.0f;
  float width = 0.0f;
  float height = 0.0f;
};

class CarSpriteSink {
 public:
  virtual ~CarSpriteSink() = default;
  virtual void Draw(const CarDrawCall& call) = 0;
};

// Sets the sink of the car draw passes (null: the renderer) and returns the
// previous one.
CarSpriteSink* SetCarSpriteSink(CarSpriteSink* sink);
CarSpriteSink* GetCarSpriteSink();
// Draws one sprite of a car through the sink (or the renderer).
void DrawCarSprite(const CarDrawCall& call);
