// Draws every picture of the manifest: each kind has its own painter that
// makes the picture recognisable (a car from above in its model's colour, a
// button with its label, a face that looks like a face, ...).
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/image.h"
#include "tools/assetgen/manifest.h"

namespace assetgen {

// The picture of one pack row at its full (extended edition) size.
Image PaintPicture(const PictureRow& row);
// Whether the base edition's picture of a row is painted on its own (a tutorial
// step picture whose plate sits elsewhere in the base edition, a button whose
// words keep a ring as wide in the halved picture), and that picture at full
// size, to be halved like the others.
bool HasOwnBasePicture(const PictureRow& row);
Image PaintBasePicture(const PictureRow& row);
// A built-in picture (not the font sheets) at the given size.
Image PaintBuiltin(const BuiltinImage& img, int width, int height);
// The body colour of a car model.
Rgba CarModelColour(int model);
// The words a picture shows besides its label, a line each: a picture-sequence
// page's subtitle and rows ("KEY: what it does"), a shop lesson's two lines.
// Empty for the other pictures.
std::vector<std::string> PictureWords(const PictureRow& row);

}  // namespace assetgen
