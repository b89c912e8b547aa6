// Pictures put in place of the registered ones, for drawing the road stops
// without a loaded pack.
#pragma once

// The shop catalogue's pictures, which every stop screen draws from.
#include "economy/pictures_internal.h"

struct TextureRecord;

// One of the roulette loader's pictures.
void SetRouletteTexture(int index, TextureRecord* texture);
// A picture in place of registration 0..43.
void SetWsTexture(int registration, TextureRecord* texture);
// One card picture stands for all 29 (null leaves the loader's pictures out).
void SetTripShopTextures(TextureRecord* background, TextureRecord* dropZone, TextureRecord* leave,
                         TextureRecord* card);
// The laboratory's four pictures.
void SetLabTextures(TextureRecord* background, TextureRecord* backgroundReport, TextureRecord* table,
                    TextureRecord* tableReport);
// The re-roll stop's two pictures (null takes them out again).
void SetRerollPictures(TextureRecord* background, TextureRecord* button);
// Pictures of the slot machine (null gives the loader's back).
void SetSlotMachinePicture(int picture, TextureRecord* texture);
