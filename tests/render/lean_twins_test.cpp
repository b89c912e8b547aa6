// Batches whose quads have no chroma flip and no add colour are drawn by lean
// twins of the batch programs, which leave those two terms out. With the terms
// zero that is exact: every colour of a picture, through every sprite-like
// program and the tiles, comes out as the plain programs draw it one quad at a
// time. A single flip weight or add colour in a batch makes it a full one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/sprite.h"
#include "platform/gfx.h"
#include "tests/render/render_test_support.h"

namespace gfx = plat::gfx;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace lean_twins_test {
namespace {

constexpr int kSide = 256;
constexpr int kColumns = 5, kRows = 3;  // 5 x 3 tiles of 256 x 256 fill most of 1280 x 800

// Tile k of the colour table: red runs along x, green along y, blue over 16
// values per tile (all 256 over the 16 tiles), and alpha opaque in even tiles,
// seeded in odd ones (clear, partial and opaque).
TextureRecord* ColourTile(int k) {
  TextureRecord* r = rt::MakePicture(kSide, kSide, 0u);
  auto& px = r->texture->pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const size_t i = (static_cast<size_t>(y) * kSide + x) * 4;
      px[i + 0] = static_cast<uint8_t>(16 * k + ((x ^ y) & 15));
      px[i + 1] = static_cast<uint8_t>(y);
      px[i + 2] = static_cast<uint8_t>(x);
      px[i + 3] = static_cast<uint8_t>(k % 2 == 0 ? 255 : (x * 37 + y * 11) & 255);
    }
  }
  ++r->texture->generation;
  return r;
}

const std::vector<TextureRecord*>& Tiles() {
  static std::vector<TextureRecord*> tiles = [] {
    std::vector<TextureRecord*> t;
    for (int k = 0; k < 16; ++k) t.push_back(ColourTile(k));
    return t;
  }();
  return tiles;
}

TextureRecord* Mask() {
  static TextureRecord* mask = rt::MakePicture(kSide, kSide, [](int x, int y) -> uint32_t {
    const uint32_t v = static_cast<uint32_t>(x * 131 + y * 71) * 2654435761u;
    return v;
  });
  return mask;
}

// The colour multipliers the tiles are drawn with: white, each channel alone,
// odd fractions and a translucent one.
const float kColours[][4] = {
    {1, 1, 1, 1},          {0.5f, 0.75f, 0.3f, 1},    {1, 0, 0, 1},       {0.1f, 0.9f, 0.33f, 0.6f},
    {0.999f, 0.001f, 0.5f, 0.25f}, {0.3f, 0.3f, 0.3f, 1}, {0.7f, 0.2f, 0.9f, 0.8f}, {0.123f, 0.456f, 0.789f, 1},
};

enum class Way { Sprites, Scaled, Dust, Masked, Tiles };

struct Drawn {
  rt::Frame scene;
  uint64_t draws = 0, lean = 0;
};

// The whole colour table in one frame, drawn one way, batched or not.
Drawn DrawTable(Way way, int colourShift, bool batching) {
  SetQuadBatching(batching);
  const gfx::Counters before = gfx::GetCounters();
  BeginFrame();
  std::vector<Sprite> sprites(kColumns * kRows);
  for (int k = 0; k < kColumns * kRows; ++k) {
    Sprite& s = sprites[static_cast<size_t>(k)];
    s.texture = Tiles()[static_cast<size_t>((k + colourShift) % 16)];
    s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
    s.x = static_cast<float>((k % kColumns) * kSide) / 1280.0f;
    s.y = static_cast<float>((k / kColumns) * kSide) / 800.0f;
    if (k % 3 == 1) s.flags |= kSpriteMirrored;
    const float* c = kColours[(k + colourShift) % 8];
    for (int i = 0; i < 4; ++i) s.colour[i] = c[i];
  }
  const int n = static_cast<int>(sprites.size());
  switch (way) {
    case Way::Sprites: DrawSprites(sprites.data(), n, 0, 0); break;
    case Way::Scaled: DrawSpritesScaled(sprites.data(), n, 1.0f); break;
    case Way::Dust: DrawSpritesDust(sprites.data(), n, Mask(), 0, 0); break;
    case Way::Masked: DrawSpritesMasked(sprites.data(), n, Mask(), 0, 0); break;
    case Way::Tiles:
      for (int k = 0; k < n; ++k) {
        const Sprite& s = sprites[static_cast<size_t>(k)];
        BeginTileRun(s.texture, s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
        // Four quarters of the picture, each a tile of its own.
        for (int q = 0; q < 4; ++q) {
          const float u = 0.5f * static_cast<float>(q % 2), v = 0.5f * static_cast<float>(q / 2);
          DrawTileSized(kSide / 1280.0f, kSide / 800.0f, s.x + u * kSide / 1280.0f, s.y + v * kSide / 800.0f, u, v,
                        0.5f, 0.5f);
        }
      }
      break;
  }
  Drawn out;
  out.scene = rt::ReadScene();
  const gfx::Counters after = gfx::GetCounters();
  out.draws = after.draws - before.draws;
  out.lean = after.leanBatches - before.leanBatches;
  SetQuadBatching(true);
  return out;
}

// The renderer on the main menu with its batch programs ready.
using LeanTwins = rt::BatchRendererTest;

TEST_F(LeanTwins, EveryColourComesOutAsTheFullProgramDrawsIt) {
  struct Case {
    Way way;
    const char* name;
  };
  const Case cases[] = {{Way::Sprites, "sprites"}, {Way::Scaled, "scaled"}, {Way::Dust, "dust"},
                        {Way::Masked, "masked"},   {Way::Tiles, "tiles"}};
  for (const Case& c : cases) {
    for (int shift : {0, 1, 5}) {
      const Drawn off = DrawTable(c.way, shift, false);
      const Drawn on = DrawTable(c.way, shift, true);
      const std::string what = std::string(c.name) + ", colours shifted by " + std::to_string(shift);
      std::string first;
      EXPECT_EQ(rt::CountDifferences(off.scene, on.scene, &first), 0) << what << ": first at " << first;
      // The table covers the target nearly whole, so a blank frame cannot pass.
      EXPECT_LT(on.scene.Count(0xFF000000u), static_cast<int>(on.scene.pixels.size() / 4)) << what;
      EXPECT_EQ(off.lean, 0u) << what;
      // Every batch of the table is lean (pictures change at every sprite, so
      // there are several batches); the last sprite, whose picture is its own,
      // is drawn alone by the plain program.
      EXPECT_GT(on.lean, 1u) << what;
      EXPECT_EQ(on.lean + (c.way == Way::Tiles ? 0u : 1u), on.draws) << what;
    }
  }
}

TEST_F(LeanTwins, AFlipWeightOrAnAddColourInABatchDrawsItInFull) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float chromaU, chromaV;
    float add[4];
    bool lean;
  };
  const Case cases[] = {
      {0, 0, {0, 0, 0, 0}, true},
      // A negative zero leaves a term out as exactly as a zero does.
      {-0.0f, -0.0f, {-0.0f, 0, -0.0f, 0}, true},
      {0.5f, 0, {0, 0, 0, 0}, false},
      {0, 1, {0, 0, 0, 0}, false},
      {1e-30f, 0, {0, 0, 0, 0}, false},
      {0, 0, {0.2f, 0, 0, 0}, false},
      {0, 0, {0, 0, 0, 0.1f}, false},
      {nan, 0, {0, 0, 0, 0}, false},
      {0, 0, {0, nan, 0, 0}, false},
  };
  TextureRecord* picture = Tiles()[3];
  for (const Case& c : cases) {
    rt::Frame frames[2];
    uint64_t lean[2] = {}, draws[2] = {};
    for (int batching = 0; batching < 2; ++batching) {
      SetQuadBatching(batching != 0);
      BeginFrame();
      const gfx::Counters before = gfx::GetCounters();
      // Three sprites of one picture: one batch, the middle one carrying the case.
      std::vector<Sprite> row(3);
      for (size_t i = 0; i < row.size(); ++i) {
        row[i].texture = picture;
        row[i].x = 0.2f + 0.25f * static_cast<float>(i);
        row[i].y = 0.5f;
        row[i].colour[1] = 0.6f;
      }
      row[1].chromaU = c.chromaU;
      row[1].chromaV = c.chromaV;
      for (int i = 0; i < 4; ++i) row[1].addColour[i] = c.add[i];
      DrawSprites(row.data(), 3, 0, 0);
      gfx::FlushQuads();
      const gfx::Counters after = gfx::GetCounters();
      lean[batching] = after.leanBatches - before.leanBatches;
      draws[batching] = after.draws - before.draws;
      frames[batching] = rt::ReadScene();
    }
    SetQuadBatching(true);
    const std::string what = "flip (" + std::to_string(c.chromaU) + ", " + std::to_string(c.chromaV) + "), add (" +
                             std::to_string(c.add[0]) + ", " + std::to_string(c.add[1]) + ", " +
                             std::to_string(c.add[2]) + ", " + std::to_string(c.add[3]) + ")";
    EXPECT_EQ(draws[1], 1u) << what;
    EXPECT_EQ(lean[1], c.lean ? 1u : 0u) << what;
    EXPECT_EQ(lean[0], 0u) << what;
    if (!std::isnan(c.chromaU) && !std::isnan(c.add[1])) {
      std::string first;
      EXPECT_EQ(rt::CountDifferences(frames[0], frames[1], &first), 0) << what << ": first at " << first;
    }
  }
}

TEST_F(LeanTwins, OnlyAMatchingLeanRecordProgramBecomesALeanTwin) {
  auto build = [](int slots, bool lean) -> gfx::Program* {
    const std::string pixel = "#define PICTURE_SLOTS " + std::to_string(slots) + "\n" +
                              (lean ? "#define LEAN_QUADS 1\n" : "") + kSpriteBatchPixelSource;
    gfx::Shader* vs = nullptr;
    gfx::Shader* ps = nullptr;
    gfx::Program* p = nullptr;
    std::string errors;
    EXPECT_EQ(gfx::CompileShader(gfx::ShaderKind::Vertex, kSpriteBatchVertexSource, &vs, &errors), gfx::kOk)
        << errors;
    EXPECT_EQ(gfx::CompileShader(gfx::ShaderKind::Pixel, pixel.c_str(), &ps, &errors), gfx::kOk) << errors;
    EXPECT_EQ(gfx::CreateProgram(vs, ps, &p, &errors), gfx::kOk) << errors;
    gfx::ReleaseShader(vs);
    gfx::ReleaseShader(ps);
    return p;
  };
  gfx::Program* wide = build(gfx::kMaxPictureSlots, false);
  gfx::Program* leanWide = build(gfx::kMaxPictureSlots, true);
  gfx::Program* leanWide2 = build(gfx::kMaxPictureSlots, true);
  gfx::Program* leanOne = build(1, true);
  gfx::Program* two = build(2, false);
  ASSERT_TRUE(wide && leanWide && leanWide2 && leanOne && two);
  EXPECT_EQ(gfx::AddLeanTwin(wide, nullptr), gfx::kFailInvalidCall);
  EXPECT_EQ(gfx::AddLeanTwin(two, leanWide), gfx::kFailInvalidCall) << "a lean twin has at most the program's slots";
  EXPECT_EQ(gfx::AddLeanTwin(wide, leanWide), gfx::kOk) << "a lean twin may have as many slots";
  EXPECT_EQ(gfx::AddLeanTwin(wide, leanWide2), gfx::kFailInvalidCall) << "one lean twin per number of slots";
  EXPECT_EQ(gfx::AddLeanTwin(leanWide, leanOne), gfx::kFailInvalidCall) << "a twin takes no twins";
  EXPECT_EQ(gfx::AddLeanTwin(wide, leanOne), gfx::kOk);
  EXPECT_EQ(gfx::AddNarrowerTwin(wide, two), gfx::kOk) << "a narrower full twin beside the lean ones";
  // The program releases its twins with it.
  gfx::ReleaseProgram(wide);
  gfx::ReleaseProgram(leanWide2);
}

}  // namespace
}  // namespace lean_twins_test
