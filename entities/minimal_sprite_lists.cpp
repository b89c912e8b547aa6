// Minimal sprite lists of the driving frame: the road objects' pushes are
// counted until the driving screen draws the lists.
#include "entities/minimal_effect_calls.h"
#include "entities/neighbours.h"

RoadEffectLog& MutableRoadEffectLogForSpriteLists();

void PushGroundSprite(Sprite*) { ++MutableRoadEffectLogForSpriteLists().groundSprites; }
void PushMidSprite(Sprite*) { ++MutableRoadEffectLogForSpriteLists().midSprites; }
void PushTopSprite(Sprite*) { ++MutableRoadEffectLogForSpriteLists().topSprites; }
