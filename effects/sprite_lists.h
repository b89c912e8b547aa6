// The driving frame's sprite lists: fixed-capacity lists of sprites copied in
// as the frame gathers them and drawn in layers (the ground under the cars, the
// middle with them, the top over them). Anything on the road may push into the
// three shared layers; the frame empties them before it gathers the next.
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"

template <int N>
struct SpriteList {
  static constexpr int kCapacity = N;
  int32_t count = 0;
  Sprite items[N];
  // A push into a full list is dropped.
  void Push(const Sprite& s) {
    if (count < N) items[count++] = s;
  }
  void Clear() { count = 0; }
};

extern SpriteList<2048> GroundSpriteList;
extern SpriteList<2048> MidSpriteList;
extern SpriteList<128> TopSpriteList;

void PushGroundSprite(const Sprite& sprite);
void PushMidSprite(const Sprite& sprite);
void PushTopSprite(const Sprite& sprite);
