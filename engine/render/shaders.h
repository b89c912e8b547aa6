// The five shader programs every picture is drawn with, and their constant
// setters. Each program is a unit-quad vertex program (move, rotate, scale, snap
// to the design pixel grid) with a pixel program (tint, recolour, mask, or the
// full-screen composite). Callers never touch constants by name themselves.
#pragma once

#include <cstdint>

namespace plat {
struct Texture;
}  // namespace plat
namespace plat::gfx {
struct Shader;
struct Program;
}  // namespace plat::gfx

// The quad buffers of the renderer, by kind.
enum QuadKind : int { kQuadCentred = 0, kQuadCorner = 1, kQuadCentredMirrored = 2, kQuadCornerMirrored = 3 };

// Fields in order: vertex shader, vertex constants, pixel shader, pixel constants.
// The GL program holds both stages' constants, so the two constant slots are the
// linked program and its constant locations.
struct ShaderProgram {
  plat::gfx::Shader* vertexShader = nullptr;
  plat::gfx::Program* program = nullptr;
  plat::gfx::Shader* pixelShader = nullptr;

  // Compiles both sources and links them. A compiler failure shows its text in a
  // box; each creation is a checked renderer call.
  void Compile(const char* vertexSource, const char* pixelSource);
  void Release();
  bool IsReady() const { return program != nullptr; }

 protected:
  virtual void LookUpConstants() = 0;
  int Locate(const char* name) const;
  // Makes this program current (false when it was never built).
  bool Use();
};

// The constants every quad program (sprite-like or tiling) has: the quad's
// offset and size, and the sprite pixel program's recolouring, colour and add
// colour. Looked up and set here only.
struct QuadShaderProgram : ShaderProgram {
  void SetOffset(float x, float y);  // screen units, stored as clip units
  void SetSize(float w, float h);
  void SetColor(float r, float g, float b, float a);
  void SetAddColor(float r, float g, float b, float a);

 protected:
  void LookUpQuadConstants();
  int offset_ = -1, size_ = -1, uv_ = -1, color_ = -1, addColor_ = -1;
};

// The sprite-like programs (sprite, dust, masked) share one vertex program and
// the same pixel constants.
struct SpriteShaderProgram : QuadShaderProgram {
  void Select(bool centred, bool mirrored);
  void SetRotation(float angle, float pivotX, float pivotY);
  void SetUV(float u, float v);

 protected:
  void LookUpConstants() override;
  int offsetRot_ = -1, rotation_ = -1, dust_ = -1;
};

struct DustShaderProgram : SpriteShaderProgram {
  // Also sets the dust colour (kDustColour).
  void Select(bool centred, bool mirrored);
};

struct MaskedShaderProgram : SpriteShaderProgram {};

// The tile runs' colour comes through the quad constants: the tiling pixel
// program is the sprite pixel program.
struct TilingShaderProgram : QuadShaderProgram {
  // sUV = (0, 0), the corner quad.
  void Select();
  void SetTextureOffset(float u, float v);
  void SetTextureScale(float u, float v);

 protected:
  void LookUpConstants() override;
  int textureOffset_ = -1, textureScale_ = -1;
};

struct PostProcessShaderProgram : ShaderProgram {
  // Twins of the composite for frames that let it skip work and still give the
  // same pixels: a glow target that holds only its clear (its value is known,
  // not read), no channel shift (the scene is read once, not three times) and
  // light pictures that multiply by exactly one (neither is read). Built after
  // the main program; a twin that did not build leaves its frames to the main
  // program. Constant light is only built with no channel shift: only the
  // option's plain pictures give it. Texel-aligned frames (the quad covers the
  // target texel for pixel, the red shift is a whole number of texels and the
  // overlay is the scene's size) read the texels whose filtered value is the
  // texel itself as texels: the unshifted scene, the red channel, the overlay
  // and the glow; the green channel and the scan lines, which fall between
  // texels, are filtered as before. Scan-column frames have a scan lines
  // picture of one colour along each row and read its first column alone, a
  // picture one texel wide on stage 2 (the light is read then, so never with
  // constant light).
  enum Skip : int { kGlowTargetClear = 1, kNoChannelShift = 2, kConstantLight = 4, kTexelAligned = 8, kScanColumn = 16 };
  static constexpr int kVariants = 32;
  static constexpr bool IsBuiltVariant(int skips) {
    return skips > 0 && skips < kVariants && (!(skips & kConstantLight) || (skips & kNoChannelShift)) &&
           !((skips & kConstantLight) && (skips & kScanColumn));
  }
  void BuildTwins(const char* pixelSource);
  void ReleaseTwins();
  bool HasTwin(int skips) const { return skips > 0 && skips < kVariants && programs_[skips] != nullptr; }
  // xRatio and yRatio from the display mode's viewport scales, the centred
  // quad; the program for the skips the frame allows (the no-chroma-shift
  // option adds kNoChannelShift). The setters below write to the program
  // selected last.
  void Select(int skips);
  // The skips of the program selected last (tests read it).
  int SelectedVariant() const { return selected_; }
  // Writes (0, 0) whenever the no-chroma-shift option is set.
  void SetChromaOffset(float x, float y);
  void SetModulate(float r, float g, float b);
  // sScanLineOffset = offset; sGlowModulate = 3 on hazard layouts 0..3, else 1.
  void SetScanLine(float offset);

  // The last values written (tests read them).
  float chromaX = 0, chromaY = 0, glowModulate = 1;
  // The skips Select may use (all by default; tests compare frames without some).
  int allowedSkips = kVariants - 1;

  struct Constants {
    int xRatio = -1, yRatio = -1, offset = -1, modulate = -1, scanLine = -1, glow = -1;
  };

 protected:
  void LookUpConstants() override;

 private:
  plat::gfx::Program* programs_[kVariants] = {};  // [0] is the main program
  plat::gfx::Shader* twinShaders_[kVariants] = {};
  Constants constants_[kVariants];
  const Constants* active_ = &constants_[0];
  int selected_ = 0;
};

// The batch programs: the sprite-like and tiling programs again, reading every
// per-quad value from a quad record (plat::gfx::QueueQuad) instead of constants,
// so that runs of quads sharing program, states and up to plat::gfx::kMaxPictureSlots
// pictures reach the device in one draw. Their placement and colour arithmetic is
// the plain programs' own, operation for operation, and each quad reads its own
// picture with the same texture call, so they draw the same pixels. Each is built
// for the most picture slots with narrower twins that the device draws batches of
// fewer pictures with, and lean twins (LEAN_QUADS) without the chroma flip and
// the add colour, which draw batches whose quads all have those zero: a zero
// weight and a zero add leave every value exactly as it is, so the pixels are the
// same. They are built after the five programs and their creation
// is not a checked call: when one cannot be built, its quads are drawn one at a
// time with the plain program instead.
struct QuadBatchProgram {
  plat::gfx::Shader* vertexShader = nullptr;
  plat::gfx::Program* program = nullptr;
  plat::gfx::Shader* pixelShader = nullptr;

  // False (and nothing kept) when a stage does not compile or link.
  bool Build(const char* vertexSource, const char* pixelSource);
  void Release();
  bool IsReady() const { return program != nullptr; }
  // Makes the program current (the dust colour too, for the dust program).
  bool Select();

 protected:
  int dust_ = -1;
};

struct SpriteBatchProgram : QuadBatchProgram {
  // Queues one sprite quad of a picture: the values the plain program's setters
  // would take (the device puts the picture on a texture slot).
  void Queue(plat::Texture* texture, bool centred, bool mirrored, float angle, float pivotX, float pivotY, float w, float h, float u,
             float v, float x, float y, const float (&colour)[4], const float (&addColour)[4]);
};

struct TilingBatchProgram : QuadBatchProgram {
  // Queues one tile quad of a picture (corner quad, no recolouring).
  void Queue(plat::Texture* texture, float x, float y, float w, float h, float u, float v, float du, float dv, const float (&colour)[4]);
};

extern SpriteShaderProgram SpriteShader;
extern TilingShaderProgram TilingShader;
extern DustShaderProgram DustShader;
extern MaskedShaderProgram MaskedSpriteShader;
extern PostProcessShaderProgram PostProcessShader;

extern SpriteBatchProgram SpriteBatchShader;
extern TilingBatchProgram TilingBatchShader;
extern SpriteBatchProgram DustBatchShader;
extern SpriteBatchProgram MaskedBatchShader;

// Compiles the five programs in order: sprite, tiling, dust, masked, post; then,
// while the renderer is usable, the four batch programs.
void CompileShaders();
void ReleaseShaders();

// The program sources (GLSL 3.30 bodies; the device adds the version line).
extern const char* const kSpriteVertexSource;
extern const char* const kTilingVertexSource;
extern const char* const kPostVertexSource;
extern const char* const kSpritePixelSource;
extern const char* const kDustPixelSource;
extern const char* const kMaskedPixelSource;
extern const char* const kPostPixelSource;
extern const char* const kSpriteBatchVertexSource;
extern const char* const kTilingBatchVertexSource;
extern const char* const kSpriteBatchPixelSource;
extern const char* const kDustBatchPixelSource;
extern const char* const kMaskedBatchPixelSource;
