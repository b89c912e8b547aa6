// Pictures put in place of the registered ones, for drawing without a loaded
// pack.
#pragma once

struct TextureRecord;

// Replaces the four post-processing pictures (overlay, scan lines, white, black).
void SetPostPictures(TextureRecord* overlay, TextureRecord* scanLines, TextureRecord* white, TextureRecord* black);
// A picture of one's own in place of a font's sheet.
void SetFontSheet(int font, TextureRecord* sheet);
