// The shop's icon table (145 entries): items, services, weapons, seat modules
// and the seat card's small pictures, each drawn so a player tells it apart.
#pragma once

#include "tools/assetgen/image.h"
#include "tools/assetgen/manifest.h"

namespace assetgen {

// The picture of icon-table entry `entry` (row parameter), at the row's size.
Image PaintShopIcon(const PictureRow& row);

}  // namespace assetgen
