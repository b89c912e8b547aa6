// Sprites: the one draw record of the game, drawn one quad each, in call order,
// into the current render target (consecutive quads that share program, picture
// and states reach the device as one batch while quad batching is on). BoxedSprite
// adds the hit box that decides clicks and collisions. Also the GlowList of the
// driving screen's glow layer and the tile draws of the bitmap fonts.
#pragma once

#include <cstdint>

struct TextureRecord;

// Flag bits of Sprite::flags.
inline constexpr uint8_t kSpriteCentred = 1u << 0;
inline constexpr uint8_t kSpriteDrawn = 1u << 1;
inline constexpr uint8_t kSpriteMirrored = 1u << 3;
inline constexpr uint8_t kSpriteEntityTag = 1u << 4;
inline constexpr uint8_t kSpriteHalfHeightGlow = 1u << 5;
inline constexpr uint8_t kSpriteEffectTag = 1u << 6;

struct Sprite {
  TextureRecord* texture;
  float x, y;
  uint8_t flags;
  float colour[4];
  float addColour[4];
  float pivotX, pivotY;
  float rotation;
  float chromaU, chromaV;

  // Bits 0 and 1 set, bits 2 to 6 clear; bit 7 is left as it was (a fresh
  // record starts with it clear).
  Sprite();
  // Clears bit 4; colour white, add colour 0, rotation 0.
  void ResetTint();
};
// 68 bytes with 4-byte pointers; the texture pointer makes it 72 on 64-bit
// systems. Nothing stores the record whole: saves write it field by field.
static_assert(sizeof(Sprite) == 64 + sizeof(TextureRecord*), "Sprite fields must stay unpadded");

// Screen units: left, top, right, bottom. All zero means no box.
struct Rect {
  float left, top, right, bottom;
};

struct BoxedSprite : Sprite {
  Rect box;

  BoxedSprite();
  // The box around (x, y) of the texture's natural size, centred whatever bit 0 says.
  void FitBoxToTexture();
  void FitBoxToTextureScaled(float sx, float sy);
  bool IsOnScreen(float dy) const;
  bool Overlaps(const BoxedSprite& other) const;
  bool OverlapsRect(const Rect& rect) const;
  bool OverlapsRectX(const Rect& rect) const;
  bool OverlapsRectY(const Rect& rect) const;
  bool ContainsPoint(float x, float y, float dx, float dy) const;
  // The sprite part through SaveSprite, then the box's 16 bytes.
  void Serialize();
};

// Saves a bare sprite in the save stream (texture reference, position, flag bits
// 0-5, colours, pivot, rotation) in both directions; the chroma weights become 0.
// A load refuses a position, pivot, rotation or colour that is not finite.
void SaveSprite(Sprite* sprite);

// ---- Drawing ----
void DrawSprites(Sprite* sprites, int count, float dx, float dy);
void DrawSpritesScaled(Sprite* sprites, int count, float factor);
void DrawSpritesSized(Sprite* sprites, int count, float dx, float dy, float w, float h);
void DrawSpritesDust(Sprite* sprites, int count, TextureRecord* mask, float dx, float dy);
void DrawSpritesMasked(Sprite* sprites, int count, TextureRecord* mask, float dx, float dy);

// ---- Glow layer ----
inline constexpr int kGlowListCapacity = 256;
struct GlowEntry {
  Sprite sprite;
  float dy;
};
void BeginGlowCapture();
void PushGlowSprite(const Sprite& sprite, bool halfHeight);
int GetGlowCount();
const GlowEntry& GetGlowEntry(int index);
bool IsGlowCaptureOn();
bool IsSilhouetteModeOn();
// BeginFrame: empty list, capture and silhouettes off.
void ResetGlowList();
// ReplayGlowList: silhouettes on, capture off.
void SetSilhouetteMode(bool on);
void SetGlowCapture(bool on);

// ---- Tile draws (bitmap fonts) ----
void BeginTileRun(TextureRecord* texture, float r, float g, float b, float a);
void DrawTile(float k, float x, float y, float u, float v, float du, float dv);
void DrawTileScaled(float k, float x, float y, float u, float v, float du, float dv, float sw, float sh);
void DrawTileSized(float kx, float ky, float x, float y, float u, float v, float du, float dv);
