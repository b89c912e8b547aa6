// Where the car draw passes (CarTemplate::DrawCar, DrawCrew, DrawOverlays,
// DrawSpecialWeapons, DrawTopLayer) send their sprites. Each sprite goes out as
// one call with the draw routine it needs (plain, dust-masked, masked, scaled or
// sized). The calls go straight to the renderer's draw routines; the installed
// game watcher (engine/core/game_observer.h) hears each one first (sprite lists
// for timing, recordings for checks, software pictures).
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

// Draws one sprite of a car through the renderer (the installed game watcher
// sees each one first).
void DrawCarSprite(const CarDrawCall& call);
