// A batch of queued quads shows up to four pictures, one per texture slot, and is
// drawn with the narrowest program of its family that holds them: sprites whose
// pictures change at every step still batch, and still draw exactly what they
// draw one at a time.
#include <gtest/gtest.h>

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
namespace picture_slots_test {
namespace {

using rt::Lcg;

// Seeded colours and alphas (clear, partial, opaque) so that a wrong picture or
// a wrong texel shows.
TextureRecord* SeededPicture(int w, int h, uint32_t seed) { return rt::SeededPicture(w, h, seed, 3); }

const std::vector<TextureRecord*>& Pictures() {
  static std::vector<TextureRecord*> p = [] {
    std::vector<TextureRecord*> q;
    const int sizes[][2] = {{32, 32}, {17, 9}, {64, 16}, {5, 40}, {24, 24}, {1, 1}, {33, 33}, {8, 60}, {40, 8}};
    for (int i = 0; i < 9; ++i) q.push_back(SeededPicture(sizes[i][0], sizes[i][1], 500u + static_cast<uint32_t>(i)));
    return q;
  }();
  return p;
}

// Sprites whose picture is drawn at random from the first `pictures` at every
// step, with every per-sprite value varied.
std::vector<Sprite> Shuffled(uint32_t seed, int count, int pictures) {
  Lcg rng{seed};
  std::vector<Sprite> out(static_cast<size_t>(count));
  for (Sprite& s : out) {
    s.texture = Pictures()[static_cast<size_t>(rng.Below(pictures))];
    s.x = rng.Unit();
    s.y = rng.Unit();
    if (rng.Below(3) == 0) s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
    if (rng.Below(2) == 0) s.flags |= kSpriteMirrored;
    s.rotation = rng.Below(2) == 0 ? 0.0f : 6.2831853f * rng.Unit();
    s.pivotX = rng.Below(2) == 0 ? 0.0f : 2.0f * rng.Unit() - 1.0f;
    for (float& c : s.colour) c = rng.Unit();
    if (rng.Below(3) == 0) {
      for (float& c : s.addColour) c = 0.3f * rng.Unit();
    }
    s.chromaU = rng.Below(2) == 0 ? 0.0f : rng.Unit();
    s.chromaV = rng.Below(2) == 0 ? 0.0f : 1.0f;
  }
  return out;
}

struct Drawn {
  rt::Frame scene;
  uint64_t draws = 0, quads = 0, slotsRead = 0;
};

// The sprites drawn through each draw function in turn (with a mask where one is
// needed), linear filtering for the second half, then read back.
Drawn DrawShuffled(uint32_t seed, int pictures, bool batching) {
  SetQuadBatching(batching);
  static TextureRecord* mask = SeededPicture(32, 32, 77u);
  const gfx::Counters before = gfx::GetCounters();
  BeginFrame();
  for (int part = 0; part < 8; ++part) {
    std::vector<Sprite> g = Shuffled(seed * 16u + static_cast<uint32_t>(part), 150, pictures);
    const int n = static_cast<int>(g.size());
    if (part == 4) SetLinearFiltering(0);
    switch (part % 4) {
      case 0: DrawSprites(g.data(), n, 0.01f, -0.02f); break;
      case 1: DrawSpritesScaled(g.data(), n, 1.5f); break;
      case 2: DrawSpritesDust(g.data(), n, mask, 0, 0); break;
      default: DrawSpritesMasked(g.data(), n, mask, 0.02f, 0.01f); break;
    }
  }
  SetPointFiltering(-1);
  Drawn out;
  out.scene = rt::ReadScene();
  const gfx::Counters after = gfx::GetCounters();
  out.draws = after.draws - before.draws;
  out.quads = after.quads - before.quads;
  out.slotsRead = after.pictureSlotsRead - before.pictureSlotsRead;
  SetQuadBatching(true);
  return out;
}

class PictureSlots : public rt::BatchRendererTest {
 protected:
  void SetUp() override {
    rt::BatchRendererTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(gfx::GetPictureSlots(SpriteBatchShader.program), gfx::kMaxPictureSlots);
    ASSERT_EQ(gfx::GetPictureSlots(DustBatchShader.program), gfx::kMaxPictureSlots);
    ASSERT_EQ(gfx::GetPictureSlots(MaskedBatchShader.program), gfx::kMaxPictureSlots);
    ASSERT_EQ(gfx::GetPictureSlots(TilingBatchShader.program), gfx::kMaxPictureSlots);
  }

  // Queues sprites of the given pictures (indexes into Pictures()) in one call.
  static void DrawRow(const std::vector<int>& pictures) {
    std::vector<Sprite> row(pictures.size());
    for (size_t i = 0; i < row.size(); ++i) {
      row[i].texture = Pictures()[static_cast<size_t>(pictures[i])];
      row[i].x = 0.05f + 0.07f * static_cast<float>(i);
      row[i].y = 0.5f;
    }
    DrawSprites(row.data(), static_cast<int>(row.size()), 0, 0);
  }
};

TEST_F(PictureSlots, SpritesWhosePictureChangesEveryStepBatchAndDrawTheSameFrames) {
  // Two, four and nine pictures shuffled: the first two fit one batch's slots.
  for (int pictures : {2, 4, 9}) {
    for (uint32_t seed : {3u, 40u}) {
      const Drawn off = DrawShuffled(seed, pictures, false);
      const Drawn on = DrawShuffled(seed, pictures, true);
      const std::string what = std::to_string(pictures) + " pictures, seed " + std::to_string(seed);
      std::string first;
      EXPECT_EQ(rt::CountDifferences(off.scene, on.scene, &first), 0) << what << ": first at " << first;
      EXPECT_EQ(on.quads, off.quads) << what;
      EXPECT_GT(off.quads, 1000u) << what;
      const int covered = static_cast<int>(on.scene.pixels.size()) - on.scene.Count(0xFF000000u);
      EXPECT_GT(covered, static_cast<int>(on.scene.pixels.size() / 20)) << what;
      if (pictures <= gfx::kMaxPictureSlots) {
        // One batch per draw call and state change, whatever the order of pictures.
        EXPECT_LE(on.draws, 16u) << what;
      } else {
        // A new batch only when a fifth picture comes: far fewer draws than quads.
        EXPECT_LT(on.draws * 3, on.quads) << what;
      }
    }
  }
}

TEST_F(PictureSlots, EachBatchIsDrawnWithTheNarrowestProgramThatHoldsItsPictures) {
  struct Case {
    std::vector<int> pictures;
    uint64_t draws;
    uint64_t slotsRead;
  };
  const Case cases[] = {
      {{0, 0, 0}, 1, 1},
      {{0, 1, 0, 1}, 1, 2},
      {{0, 1, 2, 2}, 1, 4},
      {{0, 1, 2, 3, 3, 2, 1, 0}, 1, 4},
      // The fifth picture draws the first four's batch and starts its own.
      {{0, 1, 2, 3, 4, 4}, 2, 4 + 1},
      {{0, 1, 2, 3, 4, 5, 0, 0}, 2, 4 + 4},
      // The last sprite of a call with a picture of its own is drawn on its own.
      {{0, 1, 2}, 2, 2},
  };
  for (const Case& c : cases) {
    BeginFrame();
    const gfx::Counters before = gfx::GetCounters();
    DrawRow(c.pictures);
    gfx::FlushQuads();
    const gfx::Counters after = gfx::GetCounters();
    std::string what;
    for (int p : c.pictures) what += std::to_string(p) + " ";
    EXPECT_EQ(after.draws - before.draws, c.draws) << what;
    EXPECT_EQ(after.quads - before.quads, c.pictures.size()) << what;
    EXPECT_EQ(after.pictureSlotsRead - before.pictureSlotsRead, c.slotsRead) << what;
  }
}

TEST_F(PictureSlots, QueuedPicturesAreKnownUntilTheirBatchIsDrawn) {
  BeginFrame();
  TextureRecord* a = Pictures()[0];
  TextureRecord* b = Pictures()[1];
  TextureRecord* c = Pictures()[2];
  EXPECT_FALSE(gfx::IsPictureQueued(a->texture));
  DrawRow({0, 1, 1});
  EXPECT_EQ(gfx::GetQueuedQuadCount(), 3);
  EXPECT_TRUE(gfx::IsPictureQueued(a->texture));
  EXPECT_TRUE(gfx::IsPictureQueued(b->texture));
  EXPECT_FALSE(gfx::IsPictureQueued(c->texture));
  EXPECT_FALSE(gfx::IsPictureQueued(nullptr));
  // A changed picture is not the copy its quads show.
  ++b->texture->generation;
  EXPECT_FALSE(gfx::IsPictureQueued(b->texture));
  gfx::FlushQuads();
  EXPECT_FALSE(gfx::IsPictureQueued(a->texture));
  // Queueing the changed picture uploads it first; its batch starts afresh.
  DrawRow({1, 1});
  EXPECT_TRUE(gfx::IsPictureQueued(b->texture));
  EXPECT_FALSE(gfx::IsPictureQueued(a->texture));
  // Releasing a queued picture draws its batch (its slot would read a deleted texture).
  const uint64_t draws = gfx::GetCounters().draws;
  gfx::ReleaseTexture(b->texture);
  EXPECT_EQ(gfx::GetQueuedQuadCount(), 0);
  EXPECT_EQ(gfx::GetCounters().draws, draws + 1);
}

TEST_F(PictureSlots, ATwinDrawsWithTheProgramsCurrentConstants) {
  // The dust program reads its dust colour from a constant; a batch of one
  // picture is drawn by the one-slot twin, which must see each value the program
  // was given. Where the mask is clear, a pixel is the dust colour.
  TextureRecord* white = rt::MakePicture(16, 16, 0xFFFFFFFFu);
  TextureRecord* clearMask = rt::MakePicture(16, 16, 0x00FFFFFFu);
  BeginFrame();
  ASSERT_TRUE(DustBatchShader.Select());
  const int dust = gfx::ConstantLocation(DustBatchShader.program, "sDust");
  ASSERT_GE(dust, 0);
  gfx::BindTexture(1, clearMask->texture);
  const float colour[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 0};
  const float w = 16.0f / 1280.0f, h = 16.0f / 800.0f;
  const float dusts[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  for (int i = 0; i < 3; ++i) {
    gfx::SetConstant3(dust, dusts[i][0], dusts[i][1], dusts[i][2]);
    for (int k = 0; k < 2; ++k) {
      DustBatchShader.Queue(white->texture, true, false, 0, 0, 0, w, h, 0, 0, 0.2f + 0.2f * i, 0.3f + 0.2f * k,
                            colour, none);
    }
  }
  gfx::FlushQuads();
  const rt::Frame f = rt::ReadScene();
  const uint32_t expected[3] = {0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u};
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 2; ++k) {
      const int x = static_cast<int>((0.2f + 0.2f * i) * 1280.0f), y = static_cast<int>((0.3f + 0.2f * k) * 800.0f);
      EXPECT_EQ(rt::Hex(f.At(x, y)), rt::Hex(expected[i])) << "quad " << i << ", " << k;
    }
  }
}

TEST_F(PictureSlots, OnlyANarrowerMatchingRecordProgramBecomesATwin) {
  // Programs built here from the sprite batch sources with one and two slots.
  auto build = [](int slots, bool records) -> gfx::Program* {
    const std::string pixel = "#define PICTURE_SLOTS " + std::to_string(slots) + "\n" + kSpriteBatchPixelSource;
    gfx::Shader* vs = nullptr;
    gfx::Shader* ps = nullptr;
    gfx::Program* p = nullptr;
    std::string errors;
    EXPECT_EQ(gfx::CompileShader(gfx::ShaderKind::Vertex, records ? kSpriteBatchVertexSource : kSpriteVertexSource,
                                 &vs, &errors),
              gfx::kOk)
        << errors;
    EXPECT_EQ(gfx::CompileShader(gfx::ShaderKind::Pixel, records ? pixel.c_str() : kSpritePixelSource, &ps, &errors),
              gfx::kOk)
        << errors;
    EXPECT_EQ(gfx::CreateProgram(vs, ps, &p, &errors), gfx::kOk) << errors;
    gfx::ReleaseShader(vs);
    gfx::ReleaseShader(ps);
    return p;
  };
  gfx::Program* one = build(1, true);
  gfx::Program* two = build(2, true);
  gfx::Program* wide = build(gfx::kMaxPictureSlots, true);
  gfx::Program* plain = build(1, false);
  ASSERT_TRUE(one && two && wide && plain);
  EXPECT_EQ(gfx::GetPictureSlots(one), 1);
  EXPECT_EQ(gfx::GetPictureSlots(two), 2);
  EXPECT_EQ(gfx::AddNarrowerTwin(wide, nullptr), gfx::kFailInvalidCall);
  EXPECT_EQ(gfx::AddNarrowerTwin(wide, wide), gfx::kFailInvalidCall);
  EXPECT_EQ(gfx::AddNarrowerTwin(one, two), gfx::kFailInvalidCall) << "a twin has fewer slots";
  EXPECT_EQ(gfx::AddNarrowerTwin(wide, plain), gfx::kFailInvalidCall) << "a twin reads quad records";
  EXPECT_EQ(gfx::AddNarrowerTwin(wide, one), gfx::kOk);
  EXPECT_EQ(gfx::AddNarrowerTwin(wide, one), gfx::kFailInvalidCall) << "once only";
  EXPECT_EQ(gfx::AddNarrowerTwin(two, one), gfx::kFailInvalidCall) << "a twin belongs to one program";
  EXPECT_EQ(gfx::AddNarrowerTwin(wide, two), gfx::kOk);
  // The program releases its twins with it.
  gfx::ReleaseProgram(wide);
  gfx::ReleaseProgram(plain);
}

}  // namespace
}  // namespace picture_slots_test
