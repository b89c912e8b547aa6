// Pictures put in place of the registered ones, for drawing the crews without a
// loaded pack.
#pragma once

struct TextureRecord;

// The picture of one pose of a character in place of the registered one
// (null takes it out again).
void SetCharacterSprite(int character, int pose, TextureRecord* texture);
