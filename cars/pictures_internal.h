// Pictures put in place of the registered ones, for drawing the road objects
// without a loaded pack. The table is cars/road_object_pictures.cpp's.
#pragma once

struct TextureRecord;

// Puts records in place of the loaded ones, in registration order.
void SetRoadObjectTextures(TextureRecord* const* records);
