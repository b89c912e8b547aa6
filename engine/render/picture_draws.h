// One picture drawn whole at its natural size, the way the screens and stops
// put their panels, portraits and backgrounds up.
#pragma once

struct TextureRecord;

// Centred at (x, y), with `white` (held to 0..1) added to its red, green and
// blue: 1 draws it white, 0 in its own colours. Nothing for a null picture.
void DrawPictureCentred(TextureRecord* picture, float x, float y, float white);
// With its top-left corner at (x, y), in its own colours at opacity `alpha`.
// Nothing for a null picture.
void DrawPictureTopLeft(TextureRecord* picture, float x, float y, float alpha = 1.0f);
