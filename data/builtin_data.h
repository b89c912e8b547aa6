// Data built into the program, generated at build time by our tools (tools/)
// from the sources in data/. One set per edition: pictures are DDS in the
// extended edition and half-size PNG in the base edition; sounds are the same in
// both.
#pragma once

#include <cstdint>

struct EmbeddedBlob {
  const uint8_t* data;
  uint32_t size;
};

// ---- Pictures (tools/assetgen) ----
// Cursors: arrow, gunner aim, plain aim, hand.
extern const EmbeddedBlob kArrowCursorImage;
extern const EmbeddedBlob kGunnerAimCursorImage;
extern const EmbeddedBlob kPlainAimCursorImage;
extern const EmbeddedBlob kHandCursorImage;
// The screen-transition picture.
extern const EmbeddedBlob kTransitionImage;
// Post-processing pictures: overlay, scan lines, plain white, plain black.
extern const EmbeddedBlob kPostOverlayImage;
extern const EmbeddedBlob kPostScanLinesImage;
extern const EmbeddedBlob kPostWhiteImage;
extern const EmbeddedBlob kPostBlackImage;
// Front-end pictures built into the program: two logo pictures, the title picture
// and the seventeen main-menu pictures, in the order their screens create them.
extern const EmbeddedBlob kLogoImages[2];
extern const EmbeddedBlob kTitleImage;
extern const EmbeddedBlob kMainMenuImages[17];

// ---- Fonts (tools/assetgen) ----
// Font sheets: 0 Plain, 1 PixelHiRes, 2 Bold, 3 Pixel.
extern const EmbeddedBlob kFontSheetImages[4];
// Glyph tables A (Plain) and B (Bold): 96 rows {code, x, y, w, h} for codes 32..127,
// in pixels of the base edition's (half-size) sheet.
extern const uint32_t kGlyphTableA[96][5];
extern const uint32_t kGlyphTableB[96][5];

// ---- Sounds (tools/soundgen) ----
// The 271 sound effects: Ogg Vorbis streams back to back, each preceded by its
// 32-bit little-endian length.
extern const EmbeddedBlob kSoundEffectData;
// Music track 0 (stereo Ogg Vorbis).
extern const EmbeddedBlob kMusicTrack0;
