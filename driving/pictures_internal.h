// Pictures put in place of the registered ones, for drawing the driving screen
// and the pictures it shares with the screens (the continue prompt, the screen
// frame, the picture cards) without a loaded pack.
#pragma once

struct TextureRecord;

// A picture read by index in place of the registered one (null: none).
void SetDrivingTexture(int index, TextureRecord* texture);
// The continue prompt and the pause frame in place of the registered ones.
void SetPromptPictures(TextureRecord* prompt, TextureRecord* frame);
// A picture card's thumbnail and picture, and the locked card's thumbnail.
void SetPictureCardPictures(int card, TextureRecord* thumbnail, TextureRecord* picture);
void SetLockedCardThumbnail(TextureRecord* thumbnail);
