// Pictures put in place of the registered ones, for drawing the driving screen
// without a loaded pack.
#pragma once

struct TextureRecord;

// A picture read by index in place of the registered one (null: none).
void SetDrivingTexture(int index, TextureRecord* texture);
// The continue prompt and the pause frame in place of the registered ones.
void SetPromptPictures(TextureRecord* prompt, TextureRecord* frame);
