// The tutorial's 61 step pictures: registered in order from the HUD's loader,
// and drawn in a corner of the screen.
#include "engine/assets/texture_table.h"
#include "engine/render/sprite.h"
#include "driving/tutorial.h"
#include "trip/tutorial_state.h"

namespace {
TextureRecord* g_stepPictures[kTutorialPictureCount] = {};

void ForgetStepPictures() {
  for (TextureRecord*& r : g_stepPictures) ForgetTextureRecord(r);
}
const bool kStepPicturesHeld = RegisterTextureHolder(&ForgetStepPictures);
}  // namespace

void LoadTutorialPictures() {
  for (TextureRecord*& r : g_stepPictures) r = RegisterTexture("tutorial step", 0, 0);
}

TextureRecord* GetTutorialStepPicture(int step) {
  return step >= 0 && step < kTutorialPictureCount ? g_stepPictures[step] : nullptr;
}

void DrawTutorialStepPicture(int step, TutorialCorner corner, float alpha) {
  TextureRecord* picture = GetTutorialStepPicture(step);
  if (picture == nullptr || alpha <= 0.0f) return;
  // The extended edition shows the pictures at twice their size.
  const bool doubled = GetDesignWidth() == 1280;
  const float factor = doubled ? 2.0f : 1.0f;
  const float w = picture->scaledWidth * factor, h = picture->scaledHeight * factor;
  Sprite s;
  s.texture = picture;
  s.colour[3] = alpha;
  switch (corner) {
    case TutorialCorner::BottomLeft:
      s.x = w * 0.5f;
      s.y = 1.0f - h * 0.5f;
      break;
    case TutorialCorner::BottomRight:
      s.x = 1.0f - w * 0.5f;
      s.y = 1.0f - h * 0.5f;
      break;
    case TutorialCorner::Centre:
      s.x = 0.5f;
      s.y = 0.5f;
      break;
  }
  if (doubled)
    DrawSpritesScaled(&s, 1, factor);
  else
    DrawSprites(&s, 1, 0.0f, 0.0f);
}
