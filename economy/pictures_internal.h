// Pictures put in place of the shop catalogue's registered ones, for drawing the
// stops and the HUD without a loaded pack.
#pragma once

struct TextureRecord;

// A picture in place of registration 0..182 (the icon table aside).
void SetShopTexture(int registration, TextureRecord* texture);
// The icon table read from 145 given textures (null: the loaded ones).
void SetShopIcons(TextureRecord** icons);
