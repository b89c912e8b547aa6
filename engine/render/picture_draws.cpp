// The single-picture draws the screens and stops share.
#include "engine/render/picture_draws.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/sprite.h"

void DrawPictureCentred(TextureRecord* picture, float x, float y, float white) {
  if (!picture) return;
  Sprite s;
  s.texture = picture;
  s.x = x;
  s.y = y;
  // A white of 1.5 becomes 1 and -0.2 becomes 0, so a negative value can't darken the picture.
  const float add = std::clamp(white, 0.0f, 1.0f);
  for (int i = 0; i < 3; ++i) s.addColour[i] = add;
  DrawSprites(&s, 1, 0.0f, 0.0f);
}

void DrawPictureTopLeft(TextureRecord* picture, float x, float y, float alpha) {
  if (!picture) return;
  Sprite s;
  s.texture = picture;
  // Clears only the centring bit and keeps the other default flags; DrawPictureCentred relies on
  // that bit being set by default.
  s.flags &= static_cast<uint8_t>(~kSpriteCentred);
  s.x = x;
  s.y = y;
  s.colour[3] = alpha;
  DrawSprites(&s, 1, 0.0f, 0.0f);
}
