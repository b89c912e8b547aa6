// The driving frame's three shared sprite layers.
#include "effects/sprite_lists.h"

// Gives the three shared layers their storage and lets callers push a copy without naming the list
// or its capacity.
SpriteList<2048> GroundSpriteList;
SpriteList<2048> MidSpriteList;
SpriteList<128> TopSpriteList;

void PushGroundSprite(const Sprite& sprite) { GroundSpriteList.Push(sprite); }
void PushMidSprite(const Sprite& sprite) { MidSpriteList.Push(sprite); }
void PushTopSprite(const Sprite& sprite) { TopSpriteList.Push(sprite); }
