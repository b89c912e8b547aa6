// The five shader programs, their sources and their constant setters.
#include "engine/render/shaders.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/app/display_modes.h"
#include "engine/render/renderer.h"
#include "platform/gfx.h"
#include "platform/platform.h"
#include "engine/game_interface.h"
#include "tuning/tuning.h"

namespace gfx = plat::gfx;

SpriteShaderProgram SpriteShader;
TilingShaderProgram TilingShader;
DustShaderProgram DustShader;
MaskedShaderProgram MaskedSpriteShader;
PostProcessShaderProgram PostProcessShader;
SpriteBatchProgram SpriteBatchShader;
TilingBatchProgram TilingBatchShader;
SpriteBatchProgram DustBatchShader;
SpriteBatchProgram MaskedBatchShader;

// ---------------------------------------------------------------------------
// Sources. Positions arrive in quad units (y upward, as clip space); the snap puts
// every sprite edge a quarter pixel past a line of the 1280x800 grid. GL covers a
// pixel when its centre (at half-integer coordinates) is inside, so a picture of
// natural size covers exactly its own pixels: an even-sized one from the grid line
// at its corner, a centred one evenly around its position, and a corner sprite of
// 1280x800 at (0, 0) the whole target. (With whole-number pixel centres, the older
// convention, the same snap moves even widths one column to the right and leaves
// column 0 uncovered; the coverage above is the one the game is drawn for.) Rows
// come out the same under both conventions. ToTargetRows is the device's: it
// stores targets top row first.

// The lines the vertex programs share: the plain programs' quad inputs, the snap
// to the design pixel grid every vertex program ends its position with, and the
// plain sprite-like programs' last lines, the screen coordinate as a second
// texture coordinate and the position in the target's rows.
#define GV_PLAIN_QUAD_INPUTS      \
  "\n"                            \
  "in vec3 inPosition;\n"         \
  "in vec2 inTexCoord;\n"
#define GV_SNAP_TO_PIXEL_GRID                                 \
  "  v.x = floor(v.x * 1280.0) / 1280.0 + 0.5 / 1280.0;\n" \
  "  v.y = floor(v.y * 800.0) / 800.0 + 0.5 / 800.0;\n"
#define GV_SCREEN_COORD_AND_POSITION                                 \
  "  vTexCoord1 = vec2((v.x + 1.0) * 0.5, (v.y + 1.0) * 0.5);\n" \
  "  gl_Position = ToTargetRows(v);\n"                             \
  "}\n"

const char* const kSpriteVertexSource = GV_PLAIN_QUAD_INPUTS R"(uniform vec2 sOffset;
uniform vec2 sOffsetRot;
uniform vec2 sSize;
uniform mat4 sRotationZ;
out vec2 vTexCoord0;
out vec2 vTexCoord1;
void main() {
  vec2 p = inPosition.xy + sOffsetRot;
  p = mat2(sRotationZ[0].xy, sRotationZ[1].xy) * p;
  p = (p - sOffsetRot) * sSize;
  vec4 v = vec4(p + sOffset, inPosition.z, 1.0);
)" GV_SNAP_TO_PIXEL_GRID R"(  vTexCoord0 = inTexCoord;
)" GV_SCREEN_COORD_AND_POSITION;

const char* const kTilingVertexSource = GV_PLAIN_QUAD_INPUTS R"(uniform vec2 sOffset;
uniform vec2 sSize;
uniform vec2 sTextureOffset;
uniform vec2 sTextureScale;
out vec2 vTexCoord0;
out vec2 vTexCoord1;
void main() {
  vec4 v = vec4(inPosition.x * sSize.x + sOffset.x, inPosition.y * sSize.y + sOffset.y, inPosition.z, 1.0);
)" GV_SNAP_TO_PIXEL_GRID R"(  vTexCoord0 = inTexCoord * sTextureScale + sTextureOffset;
)" GV_SCREEN_COORD_AND_POSITION;

const char* const kPostVertexSource = GV_PLAIN_QUAD_INPUTS R"(uniform float xRatio;
uniform float yRatio;
out vec2 vTexCoord0;
void main() {
  vTexCoord0 = inTexCoord;
  gl_Position = ToTargetRows(vec4(inPosition.x * xRatio, inPosition.y * yRatio, inPosition.z, 1.0));
}
)";

// The recolouring shared by the sprite-like pixel programs: to a luma and two
// colour-difference components, the differences blended toward their negatives by
// sUV, and back.
#define GV_RECOLOUR_FUNCTION "uniform vec2 sUV;\n" GV_RECOLOUR_BODY
#define GV_RECOLOUR_BODY                                                            \
  "vec4 Recolour(vec4 c) {\n"                                                       \
  "  float y = 0.2578125 * c.r + 0.50390625 * c.g + 0.09765625 * c.b;\n"            \
  "  float u = -0.1484375 * c.r - 0.2890625 * c.g + 0.4375 * c.b;\n"                \
  "  float v = 0.4375 * c.r - 0.3671875 * c.g - 0.0703125 * c.b;\n"                 \
  "  y = 1.16406 * y;\n"                                                            \
  "  u = u + (-u - u) * sUV.x;\n"                                                   \
  "  v = v + (-v - v) * sUV.y;\n"                                                   \
  "  return vec4(y + 1.597656 * v, y - 0.390625 * u - 0.8125 * v, y + 2.015625 * u, c.a);\n" \
  "}\n"

// The same recolouring for the batch programs, whose lean twins (LEAN_QUADS
// defined) leave the blend out: they draw only quads whose flip weights are zero,
// and with a zero weight u + (-u - u) * 0 is u exactly, whether the two operations
// are done apart (the product is a zero, and adding a zero changes nothing but
// the sign of a zero) or fused into one (the exact result u, rounded once, is u).
// A zero's sign cannot reach a pixel: colours are clamped to 0..1 when stored.
#define GV_BATCH_RECOLOUR_BODY                                                      \
  "vec4 Recolour(vec4 c) {\n"                                                       \
  "  float y = 0.2578125 * c.r + 0.50390625 * c.g + 0.09765625 * c.b;\n"            \
  "  float u = -0.1484375 * c.r - 0.2890625 * c.g + 0.4375 * c.b;\n"                \
  "  float v = 0.4375 * c.r - 0.3671875 * c.g - 0.0703125 * c.b;\n"                 \
  "  y = 1.16406 * y;\n"                                                            \
  "#ifndef LEAN_QUADS\n"                                                            \
  "  u = u + (-u - u) * sUV.x;\n"                                                   \
  "  v = v + (-v - v) * sUV.y;\n"                                                   \
  "#endif\n"                                                                        \
  "  return vec4(y + 1.597656 * v, y - 0.390625 * u - 0.8125 * v, y + 2.015625 * u, c.a);\n" \
  "}\n"

// The pixel programs' main functions, shared by the plain programs (sUV, sColor
// and sAddColor are constants) and the batch programs (flat inputs of the same
// names). The add colour comes in as ADD_TERM: "+ sAddColor", and nothing in the
// batch programs' lean twins, which draw only quads whose add colour is zero:
// x + 0 is x, and a multiply fused with the add of a zero rounds once, as the
// multiply alone does.
#define GV_PLAIN_TEXEL "texture(sTexture0, vTexCoord0)"
#define GV_SPRITE_PIXEL_MAIN(texel)             \
  "void main() {\n"                             \
  "  vec4 c = Recolour(" texel ");\n"           \
  "  outColor = c * sColor ADD_TERM;\n"         \
  "}\n"
#define GV_DUST_PIXEL_MAIN(texel)                     \
  "void main() {\n"                                   \
  "  vec4 c = Recolour(" texel ");\n"                 \
  "  vec4 m = texture(sTexture1, vTexCoord0);\n"      \
  "  c.rgb = c.rgb * m.rgb;\n"                        \
  "  c.rgb = sDust + (c.rgb - sDust) * m.a;\n"        \
  "  outColor = c * sColor ADD_TERM;\n"               \
  "}\n"
#define GV_MASKED_PIXEL_MAIN(texel)                   \
  "void main() {\n"                                   \
  "  vec4 c = Recolour(" texel ");\n"                 \
  "  vec4 m = texture(sTexture1, vTexCoord0);\n"      \
  "  outColor = (c * m.r) * sColor ADD_TERM;\n"       \
  "}\n"
#define GV_ADD_TERM_PLAIN "#define ADD_TERM + sAddColor\n"
#define GV_ADD_TERM_BATCH  \
  "#ifdef LEAN_QUADS\n"    \
  "#define ADD_TERM\n"     \
  "#else\n"                \
  "#define ADD_TERM + sAddColor\n" \
  "#endif\n"

const char* const kSpritePixelSource =
    "in vec2 vTexCoord0;\n"
    "in vec2 vTexCoord1;\n"
    "uniform sampler2D sTexture0;\n"
    "uniform vec4 sColor;\n"
    "uniform vec4 sAddColor;\n"
    "out vec4 outColor;\n" GV_ADD_TERM_PLAIN GV_RECOLOUR_FUNCTION GV_SPRITE_PIXEL_MAIN(GV_PLAIN_TEXEL);

const char* const kDustPixelSource =
    "in vec2 vTexCoord0;\n"
    "in vec2 vTexCoord1;\n"
    "uniform sampler2D sTexture0;\n"
    "uniform sampler2D sTexture1;\n"
    "uniform vec4 sColor;\n"
    "uniform vec4 sAddColor;\n"
    "uniform vec3 sDust;\n"
    "out vec4 outColor;\n" GV_ADD_TERM_PLAIN GV_RECOLOUR_FUNCTION GV_DUST_PIXEL_MAIN(GV_PLAIN_TEXEL);

const char* const kMaskedPixelSource =
    "in vec2 vTexCoord0;\n"
    "in vec2 vTexCoord1;\n"
    "uniform sampler2D sTexture0;\n"
    "uniform sampler2D sTexture1;\n"
    "uniform vec4 sColor;\n"
    "uniform vec4 sAddColor;\n"
    "out vec4 outColor;\n" GV_ADD_TERM_PLAIN GV_RECOLOUR_FUNCTION GV_MASKED_PIXEL_MAIN(GV_PLAIN_TEXEL);

const char* const kPostPixelSource = R"(
in vec2 vTexCoord0;
uniform sampler2D sTexture0;  // scene
uniform sampler2D sTexture1;  // overlay
uniform sampler2D sTexture2;  // scan lines
uniform sampler2D sTexture3;  // glow
uniform vec2 sOffset;
uniform vec3 sModulate;
uniform float sScanLineOffset;
uniform float sGlowModulate;
out vec4 outColor;
#ifdef TEXEL_ALIGNED
// The quad covers the target texel for pixel: a read at uv is the pixel's own
// texel, exactly what filtering at its centre gives.
ivec2 Texel(sampler2D s, vec2 uv) { return ivec2(uv * vec2(textureSize(s, 0))); }
#define AT_PIXEL(s, uv) texelFetch(s, Texel(s, uv), 0)
#else
#define AT_PIXEL(s, uv) texture(s, uv)
#endif
void main() {
  vec2 uv = vTexCoord0;
#ifdef NO_CHANNEL_SHIFT
  // The offsets are zero: the three reads below would be one texel.
  vec4 scene = AT_PIXEL(sTexture0, uv);
  vec4 colour = vec4(sModulate.r * scene.r, sModulate.g * scene.g, sModulate.b * scene.b, 1.0);
#else
#ifdef TEXEL_ALIGNED
  // The red shift is a whole number of texels, clamped at the edge as the
  // sampler clamps.
  ivec2 size = textureSize(sTexture0, 0);
  ivec2 p = Texel(sTexture0, uv);
  int shift = int(round(sOffset.x * float(size.x)));
  float red = texelFetch(sTexture0, ivec2(clamp(p.x - shift, 0, size.x - 1), p.y), 0).r;
  float blue = texelFetch(sTexture0, p, 0).b;
#else
  float red = texture(sTexture0, vec2(uv.x - sOffset.x, uv.y)).r;
  float blue = texture(sTexture0, uv).b;
#endif
  vec4 colour = vec4(sModulate.r * red,
                     sModulate.g * texture(sTexture0, vec2(uv.x, uv.y - sOffset.y)).g,
                     sModulate.b * blue,
                     1.0);
#endif
#ifndef CONSTANT_LIGHT
#ifdef SCAN_COLUMN
  // The scan lines picture is one colour along each row, and stage 2 holds
  // its first column alone: read at that column's centre (a filter weight of
  // zero across), it gives the row, or the rows' blend, at this height exactly
  // as the whole picture does, without streaming it through the cache.
  vec4 scan = texture(sTexture2, vec2(0.5, uv.y + sScanLineOffset));
#else
  vec4 scan = texture(sTexture2, vec2(uv.x, uv.y + sScanLineOffset));
#endif
  vec4 light = scan + AT_PIXEL(sTexture1, uv);
#endif
#ifdef GLOW_TARGET_CLEAR
  // Nothing was drawn into the glow target since its clear to opaque black, so
  // every texel of it reads as this: the same sum without the fetch.
  vec4 glow = vec4(0.0, 0.0, 0.0, 1.0);
#else
  vec4 glow = AT_PIXEL(sTexture3, uv);
#endif
#ifdef CONSTANT_LIGHT
  // Both light pictures are one flat colour whose sum is exactly 1 in red, green
  // and blue and at least 1 in alpha: the product would leave the colour as it
  // is, and the alpha, at least 1 either way, is stored as 1.
  outColor = sGlowModulate * glow + colour;
#else
  outColor = (sGlowModulate * glow + colour) * light;
#endif
}
)";

// The batch programs. A quad record is five vec4s, the same at each corner of its quad:
//   sprite: (offset in clip units, pivot), (size, cosine and sine of the turn),
//           (chroma-flip weights, quad kind, 0), colour, add colour;
//   tile:   (offset in clip units, size), (texture offset, texture scale),
//           (0, 0, quad kind, 0), colour, add colour.
// QuadCorner gives the corner of the quad buffers' table for the quad kind (bit 0
// corner, bit 1 mirrored) and the corner number, so each quad is the very strip
// the quad buffer would give. The rest is the plain programs' arithmetic, written
// the same way, less the second texture coordinate, which no pixel program reads
// (left out, it is neither computed nor passed on per vertex).
#define GV_QUAD_RECORD_INPUTS                                                       \
  "layout(location = 2) in vec4 aQuad0;\n"                                         \
  "layout(location = 3) in vec4 aQuad1;\n"                                         \
  "layout(location = 4) in vec4 aQuad2;\n"                                         \
  "layout(location = 5) in vec4 aQuad3;\n"                                         \
  "layout(location = 6) in vec4 aQuad4;\n"                                         \
  "out vec2 vTexCoord0;\n"                                                         \
  "flat out vec2 sUV;\n"                                                           \
  "flat out vec4 sColor;\n"                                                        \
  "flat out vec4 sAddColor;\n"                                                     \
  "flat out int vSlot;\n"                                                          \
  "void QuadCorner(float kind, out vec3 position, out vec2 texCoord) {\n"        \
  "  int k = int(kind);\n"                                                        \
  "  int j = gl_VertexID & 3;\n"                                                  \
  "  float x = (j & 1) != 0 ? 1.0 : -1.0;\n"                                      \
  "  float y = (j & 2) != 0 ? -1.0 : 1.0;\n"                                      \
  "  if ((k & 1) != 0) { x = x + 1.0; y = y - 1.0; }\n"                           \
  "  float u = (j & 1) != 0 ? 1.0 : 0.0;\n"                                       \
  "  if ((k & 2) != 0) u = 1.0 - u;\n"                                            \
  "  position = vec3(x, y, 0.0);\n"                                               \
  "  texCoord = vec2(u, (j & 2) != 0 ? 1.0 : 0.0);\n"                             \
  "}\n"
// Both batch vertex programs open by taking their corner from the record, and
// end by passing the record's recolouring, colours and picture slot on.
#define GV_QUAD_RECORD_MAIN_START                            \
  "\n"                                                       \
  "void main() {\n"                                          \
  "  vec3 inPosition;\n"                                     \
  "  vec2 inTexCoord;\n"                                     \
  "  QuadCorner(aQuad2.z, inPosition, inTexCoord);\n"
#define GV_QUAD_RECORD_OUTPUTS                               \
  "  sUV = aQuad2.xy;\n"                                     \
  "  sColor = aQuad3;\n"                                     \
  "  sAddColor = aQuad4;\n"                                  \
  "  vSlot = int(aQuad2.w);\n"                               \
  "  gl_Position = ToTargetRows(v);\n"                       \
  "}\n"

const char* const kSpriteBatchVertexSource = GV_QUAD_RECORD_INPUTS GV_QUAD_RECORD_MAIN_START R"(  vec2 sOffset = aQuad0.xy;
  vec2 sOffsetRot = aQuad0.zw;
  vec2 sSize = aQuad1.xy;
  vec2 p = inPosition.xy + sOffsetRot;
  p = mat2(vec2(aQuad1.z, -aQuad1.w), vec2(aQuad1.w, aQuad1.z)) * p;
  p = (p - sOffsetRot) * sSize;
  vec4 v = vec4(p + sOffset, inPosition.z, 1.0);
)" GV_SNAP_TO_PIXEL_GRID R"(  vTexCoord0 = inTexCoord;
)" GV_QUAD_RECORD_OUTPUTS;

const char* const kTilingBatchVertexSource = GV_QUAD_RECORD_INPUTS GV_QUAD_RECORD_MAIN_START R"(  vec2 sOffset = aQuad0.xy;
  vec2 sSize = aQuad0.zw;
  vec2 sTextureOffset = aQuad1.xy;
  vec2 sTextureScale = aQuad1.zw;
  vec4 v = vec4(inPosition.x * sSize.x + sOffset.x, inPosition.y * sSize.y + sOffset.y, inPosition.z, 1.0);
)" GV_SNAP_TO_PIXEL_GRID R"(  vTexCoord0 = inTexCoord * sTextureScale + sTextureOffset;
)" GV_QUAD_RECORD_OUTPUTS;

// A batch shows up to kMaxPictureSlots pictures: slot 0 on stage 0, the others
// on their own samplers (which sample as stage 0 does). The slot is the same for
// every pixel of a quad, so each quad reads its one picture, with the plain
// program's own texture call. Each batch program is built for 1, 2, ... up to
// gfx::kMaxPictureSlots slots (PICTURE_SLOTS, defined in front of the source): a pixel program reads
// every slot it declares, so the device draws each batch with the narrowest.
#define GV_PICTURE_SLOT(k)                               \
  "#if PICTURE_SLOTS > " #k "\n"                         \
  "uniform sampler2D sPicture" #k ";\n"                  \
  "#endif\n"
#define GV_PICTURE_READ(k)                                \
  "#if PICTURE_SLOTS > " #k "\n"                          \
  "  if (vSlot == " #k ") return texture(sPicture" #k ", uv);\n" \
  "#endif\n"
#define GV_BATCH_PIXEL_INPUTS                                                                   \
  "in vec2 vTexCoord0;\n"                                                                       \
  "#ifndef LEAN_QUADS\n"                                                                        \
  "flat in vec2 sUV;\n"                                                                         \
  "flat in vec4 sAddColor;\n"                                                                   \
  "#endif\n"                                                                                    \
  "flat in vec4 sColor;\n"                                                                      \
  GV_ADD_TERM_BATCH                                                                              \
  "flat in int vSlot;\n"                                                                        \
  "out vec4 outColor;\n"                                                                        \
  "uniform sampler2D sTexture0;\n" GV_PICTURE_SLOT(1) GV_PICTURE_SLOT(2) GV_PICTURE_SLOT(3)       \
      GV_PICTURE_SLOT(4) GV_PICTURE_SLOT(5) GV_PICTURE_SLOT(6) GV_PICTURE_SLOT(7)                \
  "vec4 Picture(vec2 uv) {\n" GV_PICTURE_READ(1) GV_PICTURE_READ(2) GV_PICTURE_READ(3)           \
      GV_PICTURE_READ(4) GV_PICTURE_READ(5) GV_PICTURE_READ(6) GV_PICTURE_READ(7)                \
  "  return texture(sTexture0, uv);\n"                                                          \
  "}\n"
#define GV_SLOT_TEXEL "Picture(vTexCoord0)"
static_assert(gfx::kMaxPictureSlots <= 8, "the batch pixel programs declare at most seven picture samplers");

const char* const kSpriteBatchPixelSource =
    GV_BATCH_PIXEL_INPUTS GV_BATCH_RECOLOUR_BODY GV_SPRITE_PIXEL_MAIN(GV_SLOT_TEXEL);

const char* const kDustBatchPixelSource = GV_BATCH_PIXEL_INPUTS
    "uniform sampler2D sTexture1;\n"
    "uniform vec3 sDust;\n" GV_BATCH_RECOLOUR_BODY GV_DUST_PIXEL_MAIN(GV_SLOT_TEXEL);

const char* const kMaskedBatchPixelSource = GV_BATCH_PIXEL_INPUTS
    "uniform sampler2D sTexture1;\n" GV_BATCH_RECOLOUR_BODY GV_MASKED_PIXEL_MAIN(GV_SLOT_TEXEL);

// ---------------------------------------------------------------------------
namespace {

// Screen units to clip units, as every offset constant and record holds them.
inline float ClipX(float x) { return 2.0f * x - 1.0f; }
inline float ClipY(float y) { return 1.0f - 2.0f * y; }

void CompileStage(gfx::ShaderKind kind, const char* source, gfx::Shader** out) {
  std::string errors;
  gfx::Result r = gfx::CompileShader(kind, source, out, &errors);
  if (r < 0) {
    plat::ShowErrorBox(kind == gfx::ShaderKind::Vertex ? "Gorevane - ErrorVS" : "Gorevane - ErrorPS",
                       errors.c_str());
  }
  // The creation of the stage, then the release of its compiled code.
  CheckRendererCall(r);
  CheckRendererCall(gfx::kOk);
}

}  // namespace

void ShaderProgram::Compile(const char* vertexSource, const char* pixelSource) {
  CompileStage(gfx::ShaderKind::Vertex, vertexSource, &vertexShader);
  std::string errors;
  gfx::Result r = gfx::CompileShader(gfx::ShaderKind::Pixel, pixelSource, &pixelShader, &errors);
  if (r < 0) {
    plat::ShowErrorBox("Gorevane - ErrorPS", errors.c_str());
  } else if (vertexShader) {
    // The two stages meet here; a link failure counts as the pixel stage's.
    r = gfx::CreateProgram(vertexShader, pixelShader, &program, &errors);
    if (r < 0) plat::ShowErrorBox("Gorevane - ErrorPS", errors.c_str());
  }
  CheckRendererCall(r);
  CheckRendererCall(gfx::kOk);
  if (program) LookUpConstants();
}

void ShaderProgram::Release() {
  gfx::ReleaseProgram(program);
  gfx::ReleaseShader(vertexShader);
  gfx::ReleaseShader(pixelShader);
  program = nullptr;
  vertexShader = nullptr;
  pixelShader = nullptr;
}

int ShaderProgram::Locate(const char* name) const { return gfx::ConstantLocation(program, name); }

bool ShaderProgram::Use() { return program && gfx::UseProgram(program) >= 0; }

// ---------------------------------------------------------------------------
void QuadShaderProgram::LookUpQuadConstants() {
  offset_ = Locate("sOffset");
  size_ = Locate("sSize");
  uv_ = Locate("sUV");
  color_ = Locate("sColor");
  addColor_ = Locate("sAddColor");
}

void QuadShaderProgram::SetOffset(float x, float y) { gfx::SetConstant2(offset_, ClipX(x), ClipY(y)); }
void QuadShaderProgram::SetSize(float w, float h) { gfx::SetConstant2(size_, w, h); }
void QuadShaderProgram::SetColor(float r, float g, float b, float a) { gfx::SetConstant4(color_, r, g, b, a); }
void QuadShaderProgram::SetAddColor(float r, float g, float b, float a) { gfx::SetConstant4(addColor_, r, g, b, a); }

// ---------------------------------------------------------------------------
void SpriteShaderProgram::LookUpConstants() {
  LookUpQuadConstants();
  offsetRot_ = Locate("sOffsetRot");
  rotation_ = Locate("sRotationZ");
  dust_ = Locate("sDust");
}

void SpriteShaderProgram::Select(bool centred, bool mirrored) {
  if (!Use()) return;
  int kind = centred ? (mirrored ? kQuadCentredMirrored : kQuadCentred) : (mirrored ? kQuadCornerMirrored : kQuadCorner);
  SelectQuad(kind);
}

void SpriteShaderProgram::SetRotation(float angle, float pivotX, float pivotY) {
  // A turn about the z axis (roll): rows (c, s) and (-s, c) of the upper 2x2.
  const float c = std::cos(angle), s = std::sin(angle);
  const float m[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  gfx::SetConstantMatrix(rotation_, m);
  gfx::SetConstant2(offsetRot_, pivotX, pivotY);
}

void SpriteShaderProgram::SetUV(float u, float v) { gfx::SetConstant2(uv_, u, v); }

void DustShaderProgram::Select(bool centred, bool mirrored) {
  SpriteShaderProgram::Select(centred, mirrored);
  if (program) gfx::SetConstant3(dust_, kDustColour(0), kDustColour(1), kDustColour(2));
}

// ---------------------------------------------------------------------------
void TilingShaderProgram::LookUpConstants() {
  LookUpQuadConstants();
  textureOffset_ = Locate("sTextureOffset");
  textureScale_ = Locate("sTextureScale");
}

void TilingShaderProgram::Select() {
  if (!Use()) return;
  gfx::SetConstant2(uv_, 0.0f, 0.0f);
  SelectQuad(kQuadCorner);
}

void TilingShaderProgram::SetTextureOffset(float u, float v) { gfx::SetConstant2(textureOffset_, u, v); }
void TilingShaderProgram::SetTextureScale(float u, float v) { gfx::SetConstant2(textureScale_, u, v); }

// ---------------------------------------------------------------------------
namespace {
PostProcessShaderProgram::Constants LocatePostConstants(gfx::Program* program) {
  PostProcessShaderProgram::Constants c;
  c.xRatio = gfx::ConstantLocation(program, "xRatio");
  c.yRatio = gfx::ConstantLocation(program, "yRatio");
  c.offset = gfx::ConstantLocation(program, "sOffset");
  c.modulate = gfx::ConstantLocation(program, "sModulate");
  c.scanLine = gfx::ConstantLocation(program, "sScanLineOffset");
  c.glow = gfx::ConstantLocation(program, "sGlowModulate");
  return c;
}
}  // namespace

void PostProcessShaderProgram::LookUpConstants() {
  programs_[0] = program;
  constants_[0] = LocatePostConstants(program);
  active_ = &constants_[0];
}

void PostProcessShaderProgram::BuildTwins(const char* pixelSource) {
  if (!program || !vertexShader) return;
  for (int k = 1; k < kVariants; ++k) {
    if (!IsBuiltVariant(k)) continue;
    std::string pixel = pixelSource;
    if (k & kConstantLight) pixel = "#define CONSTANT_LIGHT 1\n" + pixel;
    if (k & kGlowTargetClear) pixel = "#define GLOW_TARGET_CLEAR 1\n" + pixel;
    if (k & kNoChannelShift) pixel = "#define NO_CHANNEL_SHIFT 1\n" + pixel;
    if (k & kTexelAligned) pixel = "#define TEXEL_ALIGNED 1\n" + pixel;
    if (k & kScanColumn) pixel = "#define SCAN_COLUMN 1\n" + pixel;
    std::string errors;
    gfx::Result r = gfx::CompileShader(gfx::ShaderKind::Pixel, pixel.c_str(), &twinShaders_[k], &errors);
    if (r >= 0) r = gfx::CreateProgram(vertexShader, twinShaders_[k], &programs_[k], &errors);
    if (r < 0) {
      // The main program draws the same picture: a twin is only a saving.
      gfx::ReleaseShader(twinShaders_[k]);
      twinShaders_[k] = nullptr;
      programs_[k] = nullptr;
      continue;
    }
    constants_[k] = LocatePostConstants(programs_[k]);
  }
}

void PostProcessShaderProgram::ReleaseTwins() {
  programs_[0] = nullptr;  // the main program is released with the others
  for (int k = 1; k < kVariants; ++k) {
    gfx::ReleaseProgram(programs_[k]);
    gfx::ReleaseShader(twinShaders_[k]);
    programs_[k] = nullptr;
    twinShaders_[k] = nullptr;
  }
  active_ = &constants_[0];
}

void PostProcessShaderProgram::Select(int skips) {
  // Offsets of zero come from the option only: the shift then never changes
  // within the frame (the transition's random offsets are not written then).
  if (GetNoChromaShiftOption()) skips |= kNoChannelShift;
  skips &= kVariants - 1;
  skips &= allowedSkips;
  // A missing twin leaves its saving out: the scan lines' column first (no
  // twin reads it with the constant light, which reads no light at all), then
  // the constant light, then both (the caller rebinds the whole scan lines
  // picture when the selected program does not read the column).
  const int tries[] = {skips, skips & ~kScanColumn, skips & ~kConstantLight, skips & ~(kConstantLight | kScanColumn)};
  int k = 0;
  for (int t : tries) {
    if (t == 0 || programs_[t] != nullptr) {
      k = t;
      break;
    }
  }
  if (k == 0 ? !Use() : gfx::UseProgram(programs_[k]) < 0) return;
  selected_ = k;
  active_ = &constants_[k];
  gfx::SetConstant1(active_->xRatio, GetViewportScaleX());
  gfx::SetConstant1(active_->yRatio, GetViewportScaleY());
  SelectQuad(kQuadCentred);
}

void PostProcessShaderProgram::SetChromaOffset(float x, float y) {
  if (GetNoChromaShiftOption()) {
    x = 0.0f;
    y = 0.0f;
  }
  chromaX = x;
  chromaY = y;
  gfx::SetConstant2(active_->offset, x, y);
}

void PostProcessShaderProgram::SetModulate(float r, float g, float b) {
  gfx::SetConstant3(active_->modulate, r, g, b);
}

void PostProcessShaderProgram::SetScanLine(float offset) {
  const int layout = GetRoadLayoutCode();
  glowModulate = (layout >= 0 && layout <= 3) ? 3.0f : 1.0f;
  gfx::SetConstant1(active_->scanLine, offset);
  gfx::SetConstant1(active_->glow, glowModulate);
}

// ---------------------------------------------------------------------------
namespace {
// One batch program for the given number of picture slots, lean or full; null
// when it does not build.
gfx::Program* BuildBatchProgram(const char* vertexSource, const char* pixelSource, int slots, bool lean,
                                gfx::Shader** vertex, std::string* errors) {
  const std::string pixel = "#define PICTURE_SLOTS " + std::to_string(slots) + "\n" +
                            (lean ? "#define LEAN_QUADS 1\n" : "") + pixelSource;
  gfx::Shader* vs = nullptr;
  gfx::Shader* ps = nullptr;
  gfx::Program* program = nullptr;
  gfx::Result r = gfx::CompileShader(gfx::ShaderKind::Vertex, vertexSource, &vs, errors);
  if (r >= 0) r = gfx::CompileShader(gfx::ShaderKind::Pixel, pixel.c_str(), &ps, errors);
  if (r >= 0) r = gfx::CreateProgram(vs, ps, &program, errors);
  gfx::ReleaseShader(ps);
  if (r < 0 || !vertex) {
    gfx::ReleaseShader(vs);
  } else {
    *vertex = vs;
  }
  return r < 0 ? nullptr : program;
}
}  // namespace

bool QuadBatchProgram::Build(const char* vertexSource, const char* pixelSource) {
  Release();
  std::string errors;
  // The widest first: the program callers select. Narrower twins that do not
  // build only cost speed.
  program = BuildBatchProgram(vertexSource, pixelSource, gfx::kMaxPictureSlots, false, &vertexShader, &errors);
  if (!program) {
    std::fprintf(stderr, "Gorevane: batch program not built, drawing quads one at a time: %s\n", errors.c_str());
    Release();
    return false;
  }
  for (int slots = 1; slots < gfx::kMaxPictureSlots; slots *= 2) {
    gfx::Program* twin = BuildBatchProgram(vertexSource, pixelSource, slots, false, nullptr, &errors);
    if (twin && gfx::AddNarrowerTwin(program, twin) < 0) gfx::ReleaseProgram(twin);
  }
  // Lean twins, for batches without flip weights or add colours (most of them:
  // every tile run, and sprites at their initial tint).
  for (int slots = 1; slots <= gfx::kMaxPictureSlots; slots *= 2) {
    gfx::Program* twin = BuildBatchProgram(vertexSource, pixelSource, slots, true, nullptr, &errors);
    if (twin && gfx::AddLeanTwin(program, twin) < 0) gfx::ReleaseProgram(twin);
  }
  dust_ = gfx::ConstantLocation(program, "sDust");
  return true;
}

void QuadBatchProgram::Release() {
  gfx::ReleaseProgram(program);
  gfx::ReleaseShader(vertexShader);
  gfx::ReleaseShader(pixelShader);
  program = nullptr;
  vertexShader = nullptr;
  pixelShader = nullptr;
  dust_ = -1;
}

bool QuadBatchProgram::Select() {
  if (!program || gfx::UseProgram(program) < 0) return false;
  if (dust_ >= 0) gfx::SetConstant3(dust_, kDustColour(0), kDustColour(1), kDustColour(2));
  return true;
}

void SpriteBatchProgram::Queue(plat::Texture* texture, bool centred, bool mirrored, float angle, float pivotX, float pivotY, float w,
                               float h, float u, float v, float x, float y, const float (&colour)[4],
                               const float (&addColour)[4]) {
  const int kind = centred ? (mirrored ? kQuadCentredMirrored : kQuadCentred)
                           : (mirrored ? kQuadCornerMirrored : kQuadCorner);
  // The same cosine and sine SetRotation puts in the turn matrix.
  const float c = std::cos(angle), s = std::sin(angle);
  const float record[gfx::kQuadRecordFloats] = {
      ClipX(x),   ClipY(y),   pivotX,     pivotY,     w, h, c, s, u, v, static_cast<float>(kind), 0.0f,
      colour[0], colour[1], colour[2], colour[3], addColour[0], addColour[1], addColour[2], addColour[3]};
  gfx::QueueQuad(texture, record);
}

void TilingBatchProgram::Queue(plat::Texture* texture, float x, float y, float w, float h, float u, float v, float du, float dv,
                               const float (&colour)[4]) {
  const float record[gfx::kQuadRecordFloats] = {
      ClipX(x),  ClipY(y),  w,         h,         u,    v,    du,   dv, 0.0f, 0.0f, static_cast<float>(kQuadCorner), 0.0f,
      colour[0], colour[1], colour[2], colour[3], 0.0f, 0.0f, 0.0f, 0.0f};
  gfx::QueueQuad(texture, record);
}

// ---------------------------------------------------------------------------
void CompileShaders() {
  SpriteShader.Compile(kSpriteVertexSource, kSpritePixelSource);
  TilingShader.Compile(kTilingVertexSource, kSpritePixelSource);
  DustShader.Compile(kSpriteVertexSource, kDustPixelSource);
  MaskedSpriteShader.Compile(kSpriteVertexSource, kMaskedPixelSource);
  PostProcessShader.Compile(kPostVertexSource, kPostPixelSource);
  if (!RendererUsable) return;
  PostProcessShader.BuildTwins(kPostPixelSource);
  SpriteBatchShader.Build(kSpriteBatchVertexSource, kSpriteBatchPixelSource);
  TilingBatchShader.Build(kTilingBatchVertexSource, kSpriteBatchPixelSource);
  DustBatchShader.Build(kSpriteBatchVertexSource, kDustBatchPixelSource);
  MaskedBatchShader.Build(kSpriteBatchVertexSource, kMaskedBatchPixelSource);
}

void ReleaseShaders() {
  SpriteShader.Release();
  TilingShader.Release();
  DustShader.Release();
  MaskedSpriteShader.Release();
  PostProcessShader.ReleaseTwins();
  PostProcessShader.Release();
  SpriteBatchShader.Release();
  TilingBatchShader.Release();
  DustBatchShader.Release();
  MaskedBatchShader.Release();
}
