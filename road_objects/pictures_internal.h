// Pictures put in place of the registered ones, for drawing the road objects
// without a loaded pack.
#pragma once

struct TextureRecord;

// Puts records in place of the loaded ones, in registration order.
void SetRoadObjectTextures(TextureRecord* const* records);
