// Sprites drawn into the scene target and read back: coverage on the design grid,
// corners, mirroring, turns, colours, the recolouring, the dust and masked
// programs, tile draws and the glow list.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/edition.h"
#include "engine/render/post_process.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "platform/gfx.h"
#include "tests/render/render_test_support.h"
#include "tests/support/screen_states.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace sprite_draw_test {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kPi = 3.14159265358979f;

class SpriteDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
    BeginFrame();
    ASSERT_TRUE(IsSceneBegun());
  }
  void TearDown() override { rt::StopRenderer(); }

  static Sprite At(TextureRecord* t, float x, float y, bool centred) {
    Sprite s;
    s.texture = t;
    s.x = x;
    s.y = y;
    if (!centred) s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
    return s;
  }
};

struct CoverageCase {
  const char* name;
  int w, h;
  float x, y;
  bool centred;
  int x0, y0, x1, y1;  // expected covered pixels, inclusive
};

TEST_F(SpriteDraw, NaturalSizeCoversExactlyItsPixelsOnTheDesignGrid) {
  const CoverageCase cases[] = {
      {"centred 128x64 in the middle", 128, 64, 0.5f, 0.5f, true, 576, 368, 703, 431},
      {"corner 128x64 at a quarter", 128, 64, 0.25f, 0.25f, false, 320, 200, 447, 263},
      {"corner full screen at the origin", 1280, 800, 0.0f, 0.0f, false, 0, 0, 1279, 799},
      // Odd sizes have half-pixel edges; the snap rounds both edges the same way
      // (right in x, up in y), so the size stays exact.
      {"centred odd size", 33, 17, 0.5f, 0.5f, true, 624, 391, 656, 407},
      {"corner one pixel", 1, 1, 10.0f / 1280, 20.0f / 800, false, 10, 20, 10, 20},
  };
  for (const CoverageCase& c : cases) {
    BeginFrame();
    TextureRecord* t = rt::MakePicture(c.w, c.h, kWhite);
    Sprite s = At(t, c.x, c.y, c.centred);
    DrawSprites(&s, 1, 0.0f, 0.0f);
    rt::Frame f = rt::ReadScene();
    int x0, y0, x1, y1;
    ASSERT_TRUE(f.Bounds(kBlack, x0, y0, x1, y1)) << c.name;
    EXPECT_EQ(x0, c.x0) << c.name;
    EXPECT_EQ(y0, c.y0) << c.name;
    EXPECT_EQ(x1, c.x1) << c.name;
    EXPECT_EQ(y1, c.y1) << c.name;
    EXPECT_EQ(f.Count(kWhite), c.w * c.h) << c.name;
  }
}

TEST_F(SpriteDraw, TargetsAre1280By800AndEditionPicturesScaleOntoThem) {
  // Both editions draw into 1280x800 targets; a picture's natural size is its
  // pixel size over the edition's design size (640x400 in the base edition), so
  // a base-edition picture covers twice its pixel size of the target.
  for (plat::gfx::RenderTarget* target : {GetSceneTarget(), GetGlowTarget()}) {
    EXPECT_EQ(plat::gfx::TargetWidth(target), 1280);
    EXPECT_EQ(plat::gfx::TargetHeight(target), 800);
  }
  EXPECT_FLOAT_EQ(GetTexelWidth(), 1.0f / 1280);
  EXPECT_FLOAT_EQ(GetTexelHeight(), 1.0f / 800);
  const int k = 1280 / kDesignWidth;  // target pixels per design pixel: 1 or 2
  const CoverageCase cases[] = {
      {"design-size corner picture", kDesignWidth, kDesignHeight, 0.0f, 0.0f, false, 0, 0, 1279, 799},
      {"centred picture of 128x64 target pixels", 128 / k, 64 / k, 0.5f, 0.5f, true, 576, 368, 703, 431},
  };
  for (const CoverageCase& c : cases) {
    BeginFrame();
    TextureRecord* t = rt::MakePicture(c.w, c.h, kWhite);
    t->UpdateScaledSize();
    Sprite s = At(t, c.x, c.y, c.centred);
    DrawSprites(&s, 1, 0.0f, 0.0f);
    rt::Frame f = rt::ReadScene();
    ASSERT_EQ(f.width, 1280) << c.name;
    ASSERT_EQ(f.height, 800) << c.name;
    int x0, y0, x1, y1;
    ASSERT_TRUE(f.Bounds(kBlack, x0, y0, x1, y1)) << c.name;
    EXPECT_EQ(x0, c.x0) << c.name;
    EXPECT_EQ(y0, c.y0) << c.name;
    EXPECT_EQ(x1, c.x1) << c.name;
    EXPECT_EQ(y1, c.y1) << c.name;
    EXPECT_EQ(f.Count(kWhite), (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1)) << c.name;
  }
}

uint32_t Quadrants(int x, int y) {
  // Top-left red, top-right green, bottom-left blue, bottom-right white (128x64).
  if (y < 32) return x < 64 ? 0xFFFF0000u : 0xFF00FF00u;
  return x < 64 ? 0xFF0000FFu : 0xFFFFFFFFu;
}

TEST_F(SpriteDraw, EveryTexelLandsOnItsOwnPixelAndMirroringSwapsLeftAndRight) {
  TextureRecord* t = rt::MakePicture(128, 64, Quadrants);
  Sprite plain = At(t, 0.25f, 0.25f, false);
  Sprite mirrored = At(t, 0.5f, 0.25f, false);
  mirrored.flags |= kSpriteMirrored;
  DrawSprites(&plain, 1, 0.0f, 0.0f);
  DrawSprites(&mirrored, 1, 0.0f, 0.0f);
  rt::Frame f = rt::ReadScene();
  struct Probe {
    int x, y;
    uint32_t colour;
  };
  const Probe probes[] = {
      // plain at (320, 200): every edge texel on its own pixel
      {320, 200, 0xFFFF0000u}, {383, 231, 0xFFFF0000u}, {384, 200, 0xFF00FF00u}, {447, 231, 0xFF00FF00u},
      {320, 232, 0xFF0000FFu}, {447, 263, 0xFFFFFFFFu}, {319, 200, kBlack}, {448, 263, kBlack},
      // mirrored at (640, 200): green left, red right
      {640, 200, 0xFF00FF00u}, {703, 231, 0xFF00FF00u}, {704, 200, 0xFFFF0000u}, {767, 231, 0xFFFF0000u},
      {640, 263, 0xFFFFFFFFu}, {767, 263, 0xFF0000FFu},
  };
  for (const Probe& p : probes) {
    // The recolouring round trip moves saturated colours by a step or so.
    EXPECT_TRUE(rt::Near(f.At(p.x, p.y), p.colour, 2)) << p.x << "," << p.y << " got " << rt::Hex(f.At(p.x, p.y));
  }
}

TEST_F(SpriteDraw, QuarterTurnKeepsTheScreenExtentAndTurnsClockwise) {
  uint32_t (*pattern)(int, int) = [](int x, int y) -> uint32_t {
    return (x < 64 && y < 16) ? 0xFFFF0000u : 0xFF00FF00u;  // red top-left quarter of 128x32
  };
  TextureRecord* t = rt::MakePicture(128, 32, pattern);
  Sprite s = At(t, 0.5f, 0.5f, true);
  s.rotation = kPi / 2;
  DrawSprites(&s, 1, 0.0f, 0.0f);
  rt::Frame f = rt::ReadScene();
  int x0, y0, x1, y1;
  ASSERT_TRUE(f.Bounds(kBlack, x0, y0, x1, y1));
  EXPECT_NEAR(x1 - x0 + 1, 128, 1);
  EXPECT_NEAR(y1 - y0 + 1, 32, 1);
  // The picture turns inside its own frame: its top-left quarter goes to the top right.
  EXPECT_TRUE(rt::Near(f.At(680, 390), 0xFFFF0000u, 2)) << rt::Hex(f.At(680, 390));
  EXPECT_TRUE(rt::Near(f.At(600, 390), 0xFF00FF00u, 2)) << rt::Hex(f.At(600, 390));
  EXPECT_TRUE(rt::Near(f.At(600, 410), 0xFF00FF00u, 2)) << rt::Hex(f.At(600, 410));
}

TEST_F(SpriteDraw, PivotMovesTheCentreOfTheTurn) {
  TextureRecord* t = rt::MakePicture(64, 64, kWhite);
  // Turning half a circle about the quad's right edge (pivot -1: the point (1, 0))
  // moves the picture one width to the right.
  Sprite s = At(t, 0.5f, 0.5f, true);
  s.pivotX = -1.0f;
  s.rotation = kPi;
  DrawSprites(&s, 1, 0.0f, 0.0f);
  rt::Frame f = rt::ReadScene();
  int x0, y0, x1, y1;
  ASSERT_TRUE(f.Bounds(kBlack, x0, y0, x1, y1));
  EXPECT_NEAR(x0, 672, 1);
  EXPECT_NEAR(x1, 735, 1);
  EXPECT_NEAR(y0, 368, 1);
}

TEST_F(SpriteDraw, ColourMultipliesAddColourAddsAndAlphaBlends) {
  struct Case {
    const char* name;
    uint32_t texel;
    float colour[4];
    float add[4];
    uint32_t expected;
  };
  const Case cases[] = {
      {"white times colour", kWhite, {0.5f, 0.25f, 1, 1}, {0, 0, 0, 0}, 0xFF804000u | 0xFFu},
      {"colour then add", kWhite, {0.5f, 0.5f, 0.5f, 1}, {0.25f, 0, 0, 0}, 0xFFBF8080u},
      {"half alpha over black", 0xFFFF0000u, {1, 1, 1, 0.5f}, {0, 0, 0, 0}, 0xFF800000u},
      {"transparent texel", 0x00FFFFFFu, {1, 1, 1, 1}, {0, 0, 0, 0}, kBlack},
      {"add colour alone on black texel", kBlack, {1, 1, 1, 1}, {0, 0.5f, 0, 0}, 0xFF008000u},
  };
  for (const Case& c : cases) {
    BeginFrame();
    TextureRecord* t = rt::MakePicture(16, 16, c.texel);
    Sprite s = At(t, 0.5f, 0.5f, true);
    for (int i = 0; i < 4; ++i) {
      s.colour[i] = c.colour[i];
      s.addColour[i] = c.add[i];
    }
    DrawSprites(&s, 1, 0.0f, 0.0f);
    rt::Frame f = rt::ReadScene();
    EXPECT_TRUE(rt::Near(f.At(640, 400), c.expected, 2)) << c.name << " got " << rt::Hex(f.At(640, 400));
  }
}

// The recolouring on the CPU, from the same formulas.
uint32_t Recolour(uint32_t c, float su, float sv) {
  const float r = rt::R(c) / 255.0f, g = rt::G(c) / 255.0f, b = rt::B(c) / 255.0f;
  float y = 0.2578125f * r + 0.50390625f * g + 0.09765625f * b;
  float u = -0.1484375f * r - 0.2890625f * g + 0.4375f * b;
  float v = 0.4375f * r - 0.3671875f * g - 0.0703125f * b;
  y *= 1.16406f;
  u = u + (-u - u) * su;
  v = v + (-v - v) * sv;
  auto q = [](float x) { return static_cast<uint32_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, x)) * 255.0f)); };
  return 0xFF000000u | q(y + 1.597656f * v) << 16 | q(y - 0.390625f * u - 0.8125f * v) << 8 | q(y + 2.015625f * u);
}

TEST_F(SpriteDraw, ChromaWeightsTurnTheHue) {
  struct Case {
    const char* name;
    uint32_t texel;
    float u, v;
  };
  const Case cases[] = {
      {"no turn keeps orange", 0xFFC86432u, 0, 0},
      {"full turn", 0xFFC86432u, 1, 1},
      {"half removes colour", 0xFFC86432u, 0.5f, 0.5f},
      {"blue difference only", 0xFF3296C8u, 1, 0},
  };
  for (const Case& c : cases) {
    BeginFrame();
    TextureRecord* t = rt::MakePicture(8, 8, c.texel);
    Sprite s = At(t, 0.5f, 0.5f, true);
    s.chromaU = c.u;
    s.chromaV = c.v;
    DrawSprites(&s, 1, 0.0f, 0.0f);
    rt::Frame f = rt::ReadScene();
    const uint32_t got = f.At(640, 400);
    EXPECT_TRUE(rt::Near(got, Recolour(c.texel, c.u, c.v), 2))
        << c.name << " got " << rt::Hex(got) << " want " << rt::Hex(Recolour(c.texel, c.u, c.v));
  }
  // The round trip without a turn keeps white white, black black and the colour near itself.
  EXPECT_TRUE(rt::Near(Recolour(0xFFC86432u, 0, 0), 0xFFC86432u, 4));
  EXPECT_EQ(Recolour(kWhite, 0, 0), kWhite);
  const uint32_t grey = Recolour(0xFFC86432u, 0.5f, 0.5f);
  EXPECT_TRUE(rt::R(grey) == rt::G(grey) && rt::G(grey) == rt::B(grey)) << rt::Hex(grey);
  const uint32_t turned = Recolour(0xFFC86432u, 1, 1);
  EXPECT_GT(rt::B(turned), rt::R(turned)) << "orange turns toward blue";
}

uint32_t OpaqueColours(int x, int y) {
  return 0xFF000000u | static_cast<uint32_t>((x * 7) & 0xFF) << 16 | static_cast<uint32_t>((y * 11) & 0xFF) << 8 |
         static_cast<uint32_t>(((x + y) * 5) & 0xFF);
}
// The same colours with the top-left texel at alpha 254: the picture as a whole
// is then not opaque, so it is drawn blended.
uint32_t OpaqueColoursButACorner(int x, int y) {
  return x == 0 && y == 0 ? (OpaqueColours(x, y) & 0x00FFFFFFu) | 0xFE000000u : OpaqueColours(x, y);
}

// A sprite of an opaque picture with colour alpha 1 is drawn without blending;
// it must write exactly what blending writes. Against the same picture with one
// corner texel not quite opaque (drawn blended), over a background of every kind
// of alpha, only the pixels that corner texel reaches may differ. The same
// opaque picture at colour alpha one half, drawn next in the same call, still
// blends half and half with what it covers.
TEST_F(SpriteDraw, AnOpaquePictureWritesWhatBlendingWould) {
  struct Case {
    const char* name;
    float colour[3];
    float u, v;
    bool mirrored;
    float rotation;
    int mayDiffer;  // pixels the corner texel reaches
  };
  const Case cases[] = {
      {"plain", {1, 1, 1}, 0, 0, false, 0, 1},
      {"tinted", {0.5f, 0.8f, 0.3f}, 0, 0, false, 0, 1},
      {"recoloured", {1, 1, 1}, 1, 0.5f, false, 0, 1},
      {"mirrored", {1, 1, 1}, 0, 0, true, 0, 1},
      {"turned", {1, 1, 1}, 0, 0, false, 0.6f, 4},
  };
  TextureRecord* background = rt::SeededPicture(1280, 800, 99, 4);
  TextureRecord* opaque = rt::MakePicture(64, 48, OpaqueColours);
  TextureRecord* blended = rt::MakePicture(64, 48, OpaqueColoursButACorner);
  TextureRecord* green = rt::MakePicture(8, 8, 0xFF00FF00u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Frame frames[3];
    for (int k = 0; k < 3; ++k) {
      BeginFrame();
      Sprite back = At(background, 0.0f, 0.0f, false);
      DrawSprites(&back, 1, 0.0f, 0.0f);
      Sprite s = At(k == 1 ? blended : opaque, 0.5f, 0.5f, true);
      for (int i = 0; i < 3; ++i) s.colour[i] = c.colour[i];
      s.chromaU = c.u;
      s.chromaV = c.v;
      s.rotation = c.rotation;
      if (c.mirrored) s.flags = static_cast<uint8_t>(s.flags | kSpriteMirrored);
      Sprite half = At(green, 0.5f, 0.5f, true);
      half.colour[3] = 0.5f;
      Sprite both[2] = {s, half};
      DrawSprites(both, k == 2 ? 2 : 1, 0.0f, 0.0f);
      frames[k] = rt::ReadScene();
    }
    std::string first;
    const int differing = rt::CountDifferences(frames[0], frames[1], &first);
    EXPECT_GE(differing, 0);
    EXPECT_LE(differing, c.mayDiffer) << "first at " << first;
    const uint32_t under = frames[0].At(640, 400), mixed = frames[2].At(640, 400);
    EXPECT_NEAR(rt::R(mixed), rt::R(under) / 2, 2) << rt::Hex(under) << " under " << rt::Hex(mixed);
    EXPECT_NEAR(rt::G(mixed), (255 + rt::G(under)) / 2, 2) << rt::Hex(under) << " under " << rt::Hex(mixed);
  }
}

uint32_t LeftHalfTransparent(int x, int) { return x < 32 ? 0x00000000u : 0xFFFFFFFFu; }
uint32_t LeftHalfRed(int x, int) { return x < 32 ? 0xFFFF0000u : 0xFF000000u; }

TEST_F(SpriteDraw, DustProgramShowsDustWhereTheMaskIsClearAndTheSpriteWhereItIsWhite) {
  TextureRecord* picture = rt::MakePicture(64, 64, 0xFF2040C0u);
  TextureRecord* mask = rt::MakePicture(64, 64, LeftHalfTransparent);
  Sprite s = At(picture, 0.5f, 0.5f, true);
  DrawSpritesDust(&s, 1, mask, 0.0f, 0.0f);
  rt::Frame f = rt::ReadScene();
  // Left half: the dust colour (0.8, 0.65, 0.4).
  EXPECT_TRUE(rt::Near(f.At(612, 400), 0xFFCCA666u, 2)) << rt::Hex(f.At(612, 400));
  // Right half: the sprite's own (recoloured) colour.
  EXPECT_TRUE(rt::Near(f.At(660, 400), Recolour(0xFF2040C0u, 0, 0), 2)) << rt::Hex(f.At(660, 400));
  // The mask stage goes back to unfiltered afterwards.
  EXPECT_EQ(plat::gfx::GetSamplerFilter(1), plat::gfx::Filter::Point);
}

TEST_F(SpriteDraw, MaskedProgramScalesBySTheMaskRedChannelAlphaIncluded) {
  TextureRecord* picture = rt::MakePicture(64, 64, kWhite);
  TextureRecord* mask = rt::MakePicture(64, 64, LeftHalfRed);
  Sprite s = At(picture, 0.5f, 0.5f, true);
  DrawSpritesMasked(&s, 1, mask, 0.0f, 0.0f);
  rt::Frame f = rt::ReadScene();
  EXPECT_EQ(f.At(612, 400), kWhite) << rt::Hex(f.At(612, 400));
  EXPECT_EQ(f.At(660, 400), kBlack) << rt::Hex(f.At(660, 400));
}

TEST_F(SpriteDraw, NothingIsDrawnWithoutAMaskATextureOrTheDrawnBit) {
  TextureRecord* picture = rt::MakePicture(64, 64, kWhite);
  Sprite hidden = At(picture, 0.5f, 0.5f, true);
  hidden.flags = static_cast<uint8_t>(hidden.flags & ~kSpriteDrawn);
  Sprite empty = At(nullptr, 0.5f, 0.5f, true);
  Sprite good = At(picture, 0.5f, 0.5f, true);
  const uint64_t before = plat::gfx::GetCounters().draws;
  DrawSprites(&hidden, 1, 0, 0);
  DrawSprites(&empty, 1, 0, 0);
  DrawSprites(nullptr, 3, 0, 0);
  DrawSpritesDust(&good, 1, nullptr, 0, 0);
  DrawSpritesMasked(&good, 1, nullptr, 0, 0);
  EXPECT_EQ(plat::gfx::GetCounters().draws, before);
  EXPECT_EQ(rt::ReadScene().Count(kBlack), 1280 * 800);
}

TEST_F(SpriteDraw, ScaledAndSizedDrawsAndTheMovedPosition) {
  TextureRecord* t = rt::MakePicture(32, 16, kWhite);
  struct Case {
    const char* name;
    int kind;  // 0 moved, 1 scaled, 2 sized
    int x0, y0, x1, y1;
  };
  const Case cases[] = {
      {"moved by (0.1, 0.05)", 0, 128 + 128, 80 + 40, 128 + 128 + 31, 80 + 40 + 15},
      {"scaled twice", 1, 128, 80, 128 + 63, 80 + 31},
      {"sized 0.05 x 0.1", 2, 128, 80, 128 + 63, 80 + 79},
  };
  for (const Case& c : cases) {
    BeginFrame();
    Sprite s = At(t, 0.1f, 0.1f, false);
    if (c.kind == 0) DrawSprites(&s, 1, 0.1f, 0.05f);
    if (c.kind == 1) DrawSpritesScaled(&s, 1, 2.0f);
    if (c.kind == 2) DrawSpritesSized(&s, 1, 0.0f, 0.0f, 0.05f, 0.1f);
    int x0, y0, x1, y1;
    ASSERT_TRUE(rt::ReadScene().Bounds(kBlack, x0, y0, x1, y1)) << c.name;
    EXPECT_EQ(x0, c.x0) << c.name;
    EXPECT_EQ(y0, c.y0) << c.name;
    EXPECT_EQ(x1, c.x1) << c.name;
    EXPECT_EQ(y1, c.y1) << c.name;
  }
}

uint32_t Columns(int x, int) { return x < 8 ? 0xFFFF0000u : 0xFF0000FFu; }

TEST_F(SpriteDraw, TileDrawsShowTheChosenTextureRectangle) {
  TextureRecord* sheet = rt::MakePicture(16, 16, Columns);
  // Before a run has begun nothing is drawn.
  const uint64_t before = plat::gfx::GetCounters().draws;
  BeginTileRun(nullptr, 1, 1, 1, 1);
  DrawTile(1.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f);
  EXPECT_EQ(plat::gfx::GetCounters().draws, before);
  BeginTileRun(sheet, 1, 1, 1, 1);
  // The right half of the sheet (blue) into a tile of 8 x 16 design pixels at (100, 50).
  DrawTile(16.0f / 1280.0f, 100.0f / 1280.0f, 50.0f / 800.0f, 0.5f, 0.0f, 0.5f, 1.0f);
  rt::Frame f = rt::ReadScene();
  int x0, y0, x1, y1;
  ASSERT_TRUE(f.Bounds(kBlack, x0, y0, x1, y1));
  EXPECT_EQ(x0, 100);
  EXPECT_EQ(y0, 50);
  EXPECT_EQ(x1, 107);
  // Heights are k x dv screen units of the 800-pixel height: 16/1280 x 800 = 10 rows.
  EXPECT_EQ(y1, 59);
  for (int y = 50; y <= 59; ++y) {
    for (int x = 100; x <= 107; ++x) {
      EXPECT_TRUE(rt::Near(f.At(x, y), 0xFF0000FFu, 2)) << x << "," << y << " " << rt::Hex(f.At(x, y));
    }
  }
}

TEST_F(SpriteDraw, GlowCaptureCopiesDrawnSpritesOnlyAndSilhouettesDarkenTheirArea) {
  TextureRecord* t = rt::MakePicture(64, 64, kWhite);
  Sprite a = At(t, 0.5f, 0.5f, true);
  a.addColour[2] = 0.5f;  // silhouettes keep their add colour
  a.flags |= kSpriteHalfHeightGlow;
  Sprite hidden = At(t, 0.2f, 0.2f, true);
  hidden.flags = static_cast<uint8_t>(hidden.flags & ~kSpriteDrawn);
  Sprite empty = At(nullptr, 0.2f, 0.2f, true);
  BeginGlowCapture();
  DrawSprites(&a, 1, 0.0f, 0.0f);
  DrawSprites(&hidden, 1, 0.0f, 0.0f);
  DrawSprites(&empty, 1, 0.0f, 0.0f);
  ASSERT_EQ(GetGlowCount(), 1);
  EXPECT_EQ(GetGlowEntry(0).sprite.x, 0.5f);
  // The glow layer: a white glow over the whole target (a scaled draw, which is
  // never captured), then the silhouettes.
  SelectGlowTarget();
  Sprite glow = At(rt::MakePicture(1280, 800, kWhite), 0.0f, 0.0f, false);
  DrawSpritesScaled(&glow, 1, 1.0f);
  EXPECT_EQ(GetGlowCount(), 1);
  ReplayGlowList();
  EXPECT_TRUE(IsSilhouetteModeOn());
  EXPECT_FALSE(IsGlowCaptureOn());
  rt::Frame f = rt::ReadGlow();
  // Half-height entry: only the lower half of the 64x64 area (rows 400..431) is
  // dark, blue from the add colour.
  EXPECT_EQ(f.At(640, 380), kWhite) << rt::Hex(f.At(640, 380));
  EXPECT_TRUE(rt::Near(f.At(640, 420), 0xFF000080u, 2)) << rt::Hex(f.At(640, 420));
  EXPECT_EQ(f.At(640, 432), kWhite);
  // BeginFrame empties the list and switches both modes off.
  BeginFrame();
  EXPECT_EQ(GetGlowCount(), 0);
  EXPECT_FALSE(IsSilhouetteModeOn());
}

TEST_F(SpriteDraw, GlowListHoldsAtMost256Entries) {
  TextureRecord* t = rt::MakePicture(4, 4, kWhite);
  Sprite s = At(t, 0.5f, 0.5f, true);
  for (int i = 0; i < 300; ++i) PushGlowSprite(s, i % 2 == 0);
  EXPECT_EQ(GetGlowCount(), kGlowListCapacity);
  EXPECT_TRUE(GetGlowEntry(0).sprite.flags & kSpriteHalfHeightGlow);
  EXPECT_FALSE(GetGlowEntry(1).sprite.flags & kSpriteHalfHeightGlow);
  EXPECT_EQ(GetGlowEntry(1).dy, 0.0f);
}

}  // namespace

namespace {

TEST_F(SpriteDraw, OnlyNaturalAndSizedDrawsAreCapturedAndOnlyNaturalDrawsMakeSilhouettes) {
  TextureRecord* t = rt::MakePicture(16, 16, kWhite);
  struct Case {
    const char* name;
    int kind;  // 0 natural, 1 scaled, 2 sized, 3 dust, 4 masked
    int captured;
  };
  const Case cases[] = {
      {"natural", 0, 1}, {"scaled", 1, 0}, {"sized", 2, 1}, {"dust", 3, 0}, {"masked", 4, 0},
  };
  TextureRecord* mask = rt::MakePicture(16, 16, kWhite);
  for (const Case& c : cases) {
    BeginFrame();
    BeginGlowCapture();
    Sprite s = At(t, 0.5f, 0.5f, true);
    if (c.kind == 0) DrawSprites(&s, 1, 0, 0);
    if (c.kind == 1) DrawSpritesScaled(&s, 1, 1.0f);
    if (c.kind == 2) DrawSpritesSized(&s, 1, 0, 0, 0.1f, 0.1f);
    if (c.kind == 3) DrawSpritesDust(&s, 1, mask, 0, 0);
    if (c.kind == 4) DrawSpritesMasked(&s, 1, mask, 0, 0);
    EXPECT_EQ(GetGlowCount(), c.captured) << c.name;
  }
  // In silhouette mode a scaled or sized draw keeps its colour.
  for (int kind : {1, 2}) {
    BeginFrame();
    SetSilhouetteMode(true);
    Sprite s = At(t, 0.5f, 0.5f, true);
    if (kind == 1) DrawSpritesScaled(&s, 1, 1.0f);
    if (kind == 2) DrawSpritesSized(&s, 1, 0, 0, 16.0f / 1280, 16.0f / 800);
    EXPECT_EQ(rt::ReadScene().At(640, 400), kWhite) << kind;
    EXPECT_EQ(s.colour[0], 1.0f) << kind;
  }
}

}  // namespace
}  // namespace sprite_draw_test
