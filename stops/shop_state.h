// The shop's plain state that other units read and write: where its 145 icons
// start in the texture table (the shop's loader registers them and says where).
// The icon catalogue, the shelf and the pending seat items themselves are
// declared for their readers in screens/hud_neighbours.h and
// entities/neighbours.h.
#pragma once

void SetFirstShopIconTexture(int textureIndex);
