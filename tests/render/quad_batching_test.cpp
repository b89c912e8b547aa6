// Quad batching changes how quads reach the device, never what they draw: seeded
// scenes drawn with batching on and off read back identical frames, every call
// that could change what queued quads draw or where draws them first, and the
// failure, reset and streaming paths behave the same either way.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/render/post_process.h"
#include "engine/render/renderer.h"
#include "engine/render/scan_lines_state.h"
#include "engine/render/shaders.h"
#include "engine/render/sprite.h"
#include "platform/gfx.h"
#include "tests/render/render_test_support.h"
#include "tests/support/test_pictures.h"

namespace gfx = plat::gfx;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace quad_batching_test {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;

using rt::Lcg;

// Seeded colours and every kind of alpha (clear, partial, opaque).
void FillSeeded(TextureRecord* record, uint32_t seed) { rt::FillSeeded(record, seed, 4); }
TextureRecord* SeededPicture(int w, int h, uint32_t seed) { return rt::SeededPicture(w, h, seed, 4); }

struct Pictures {
  std::vector<TextureRecord*> sprites;
  TextureRecord* mask = nullptr;
  TextureRecord* sheet = nullptr;
};

const Pictures& ScenePictures() {
  static Pictures p = [] {
    Pictures q;
    const int sizes[][2] = {{32, 32}, {17, 9}, {64, 16}, {5, 40}, {128, 64}, {1, 1}, {33, 33}};
    for (int i = 0; i < 7; ++i) q.sprites.push_back(SeededPicture(sizes[i][0], sizes[i][1], 100u + i));
    q.mask = SeededPicture(32, 32, 7u);
    q.sheet = SeededPicture(64, 64, 9u);
    return q;
  }();
  return p;
}

// A seeded group of sprites: runs of one picture (which batch) broken by others,
// both anchors, mirrors, turns about seeded pivots, colours, add colours and
// chroma flips, with a few that must be skipped.
std::vector<Sprite> MakeGroup(Lcg& rng, const Pictures& p) {
  std::vector<Sprite> group(static_cast<size_t>(20 + rng.Below(100)));
  int picture = rng.Below(static_cast<int>(p.sprites.size()));
  for (Sprite& s : group) {
    if (rng.Chance(0.2f)) picture = rng.Below(static_cast<int>(p.sprites.size()));
    s.texture = rng.Chance(0.03f) ? nullptr : p.sprites[static_cast<size_t>(picture)];
    s.x = -0.05f + 1.1f * rng.Unit();
    s.y = -0.05f + 1.1f * rng.Unit();
    if (rng.Chance(0.3f)) s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
    if (rng.Chance(0.4f)) s.flags |= kSpriteMirrored;
    if (rng.Chance(0.05f)) s.flags = static_cast<uint8_t>(s.flags & ~kSpriteDrawn);
    if (rng.Chance(0.2f)) s.flags |= kSpriteHalfHeightGlow;
    const int turn = rng.Below(4);
    s.rotation = turn == 0 ? 0.0f : turn == 1 ? 1.5707964f : 6.2831853f * rng.Unit();
    s.pivotX = rng.Chance(0.5f) ? 0.0f : 2.0f * rng.Unit() - 1.0f;
    s.pivotY = rng.Chance(0.5f) ? 0.0f : 2.0f * rng.Unit() - 1.0f;
    for (float& c : s.colour) c = rng.Unit();
    if (rng.Chance(0.4f)) {
      for (float& c : s.addColour) c = 0.3f * rng.Unit();
    }
    const float flips[] = {0.0f, 0.5f, 1.0f, rng.Unit()};
    s.chromaU = flips[rng.Below(4)];
    s.chromaV = flips[rng.Below(4)];
  }
  return group;
}

void DrawGroup(Lcg& rng, const Pictures& p, std::vector<Sprite>& g) {
  const int n = static_cast<int>(g.size());
  const float dx = 0.1f * rng.Unit() - 0.05f, dy = 0.1f * rng.Unit() - 0.05f;
  switch (rng.Below(5)) {
    case 0: DrawSprites(g.data(), n, dx, dy); break;
    case 1: DrawSpritesScaled(g.data(), n, 0.5f + 2.0f * rng.Unit()); break;
    case 2: DrawSpritesSized(g.data(), n, dx, dy, 0.1f * rng.Unit(), 0.1f * rng.Unit()); break;
    case 3: DrawSpritesDust(g.data(), n, p.mask, dx, dy); break;
    default: DrawSpritesMasked(g.data(), n, p.mask, dx, dy); break;
  }
}

// A line of text-like tiles from the sheet.
void DrawTiles(Lcg& rng, const Pictures& p) {
  BeginTileRun(p.sheet, rng.Unit(), rng.Unit(), rng.Unit(), 0.5f + 0.5f * rng.Unit());
  const float k = (8.0f + 24.0f * rng.Unit()) / 1280.0f;
  float x = rng.Unit() * 0.8f;
  const float y = rng.Unit() * 0.9f;
  for (int i = 0; i < 12; ++i) {
    const float u = 0.125f * static_cast<float>(rng.Below(8)), v = 0.125f * static_cast<float>(rng.Below(8));
    switch (rng.Below(3)) {
      case 0: DrawTile(k * 8.0f, x, y, u, v, 0.125f, 0.125f); break;
      case 1: DrawTileScaled(k, x, y, u, v, 0.125f, 0.125f, 0.9f, 1.3f); break;
      default: DrawTileSized(k * 8.0f, k * 10.0f, x, y, u, v, 0.125f, 0.125f); break;
    }
    x += k * 0.9f;
  }
}

// Between groups: a state change that queued quads must not see.
void ChangeState(Lcg& rng) {
  switch (rng.Below(6)) {
    case 0: SetLinearFiltering(0); break;
    case 1: SetPointFiltering(-1); break;
    case 2: gfx::SetSamplerAddress(0, rng.Chance(0.5f) ? gfx::Address::Wrap : gfx::Address::Clamp); break;
    // Blending off: the quads queued so far were meant blended; the next sprite
    // turns it back on.
    case 3: gfx::SetAlphaBlend(false); break;
    case 4: BeginGlowCapture(); break;
    default: break;
  }
}

struct SceneResult {
  std::vector<rt::Frame> frames;
  gfx::Counters counters;
};

// One seeded frame: groups into the scene target, a switch to the glow target and
// back in the middle, a picture whose pixels change between draws, a clear, and
// read-backs in the middle and at the end, then the post-processing pass.
SceneResult DrawScene(uint32_t seed, bool batching) {
  const Pictures& p = ScenePictures();
  SetQuadBatching(batching);
  FillSeeded(p.sprites[0], 100u);
  SceneResult out;
  const gfx::Counters before = gfx::GetCounters();
  BeginFrame();
  Lcg rng{seed};
  for (int part = 0; part < 3; ++part) {
    for (int i = 0; i < 6; ++i) {
      std::vector<Sprite> g = MakeGroup(rng, p);
      DrawGroup(rng, p, g);
      if (rng.Chance(0.5f)) DrawTiles(rng, p);
      ChangeState(rng);
    }
    if (part == 0) {
      // A read-back in the middle of the frame, then the target switch.
      out.frames.push_back(rt::ReadScene());
      SelectGlowTarget();
      std::vector<Sprite> g = MakeGroup(rng, p);
      DrawSprites(g.data(), static_cast<int>(g.size()), 0, 0);
      ReplayGlowList();
      SetSilhouetteMode(false);
      gfx::SetRenderTarget(GetSceneTarget());
    } else if (part == 1) {
      // The first picture changes after it was drawn: quads drawn before show
      // the old pixels, later ones the new.
      FillSeeded(p.sprites[0], seed * 31u + 5u);
      if (rng.Chance(0.5f)) ClearTargetBlack();
    }
  }
  SetPointFiltering(-1);
  gfx::SetSamplerAddress(0, gfx::Address::Clamp);
  out.frames.push_back(rt::ReadScene());
  out.frames.push_back(rt::ReadGlow());
  ScanLines.phase = 0.25f;
  EndFrame();
  out.frames.push_back(rt::ReadBack());
  const gfx::Counters after = gfx::GetCounters();
  out.counters.draws = after.draws - before.draws;
  out.counters.quads = after.quads - before.quads;
  SetQuadBatching(true);
  return out;
}

// The number of pixels that differ, and the first of them.
class QuadBatching : public rt::BatchRendererTest {
 protected:
  static void ExpectSameFrames(const SceneResult& unbatched, const SceneResult& batched, const std::string& what) {
    ASSERT_EQ(unbatched.frames.size(), batched.frames.size()) << what;
    const char* names[] = {"scene in the middle", "scene", "glow", "back buffer"};
    for (size_t i = 0; i < batched.frames.size(); ++i) {
      std::string first;
      EXPECT_EQ(rt::CountDifferences(unbatched.frames[i], batched.frames[i], &first), 0)
          << what << ", " << (i < 4 ? names[i] : "frame") << ": first at " << first;
    }
  }
};

TEST_F(QuadBatching, SeededScenesReadBackTheSameFramesWithBatchingOnAndOff) {
  for (uint32_t seed : {1u, 2024u, 777777u}) {
    const SceneResult off = DrawScene(seed, false);
    const SceneResult on = DrawScene(seed, true);
    const std::string what = "seed " + std::to_string(seed);
    ExpectSameFrames(off, on, what);
    // The scene really draws: a good part of the scene target is covered.
    ASSERT_EQ(on.frames.size(), 4u);
    const rt::Frame& scene = on.frames[1];
    const int covered = static_cast<int>(scene.pixels.size()) - scene.Count(kBlack);
    EXPECT_GT(covered, static_cast<int>(scene.pixels.size() / 10)) << what;
    EXPECT_GT(static_cast<int>(on.frames[2].pixels.size()) - on.frames[2].Count(kBlack), 0) << what << ": glow";
    // Every quad reached the device both ways; batched, far fewer draws did.
    EXPECT_EQ(on.counters.quads, off.counters.quads) << what;
    EXPECT_GT(off.counters.quads, 500u) << what;
    EXPECT_LT(on.counters.draws * 2, off.counters.draws) << what;
    if (seed == 1u)
      test_pictures::SaveFrame("quad_batching_scene.png", on.frames[1].pixels, on.frames[1].width,
                               on.frames[1].height);
  }
}

TEST_F(QuadBatching, EveryCallThatCouldChangeQueuedQuadsDrawsThemFirst) {
  // Not quite opaque, so that its sprites are queued with blending on (an opaque
  // picture's go without).
  TextureRecord* a = rt::MakePicture(16, 16, 0xFE20C040u);
  TextureRecord* b = rt::MakePicture(16, 16, 0x80FF0000u);
  struct Case {
    const char* name;
    std::function<void()> action;
  };
  const Case cases[] = {
      {"Clear", [] { gfx::Clear(kBlack); }},
      {"SetRenderTarget", [] { gfx::SetRenderTarget(GetGlowTarget()); }},
      {"ReadTarget", [] { rt::ReadScene(); }},
      {"SetAlphaBlend", [] { gfx::SetAlphaBlend(false); }},
      {"SetSamplerFilter", [] { gfx::SetSamplerFilter(0, gfx::Filter::Linear); }},
      {"SetSamplerAddress", [] { gfx::SetSamplerAddress(0, gfx::Address::Wrap); }},
      {"BindTexture", [b] { gfx::BindTexture(0, b->texture); }},
      {"UseProgram", [] { gfx::UseProgram(SpriteShader.program); }},
      {"SetConstant", [] { gfx::SetConstant3(gfx::ConstantLocation(DustBatchShader.program, "sDust"), 0, 0, 0); }},
      {"EndScene", [] { gfx::EndScene(); }},
      {"Finish", [] { gfx::Finish(); }},
      {"FlushQuads", [] { gfx::FlushQuads(); }},
      {"ReleaseTexture", [a] { gfx::ReleaseTexture(a->texture); }},
      {"upload of a changed picture", [a] {
         ++a->texture->generation;
         gfx::BindTexture(0, a->texture);
       }},
      // A single quad drawn with the batch program still current.
      {"DrawQuad", [] {
         SelectQuad(kQuadCentred);
         gfx::DrawQuad();
       }},
      {"Present", [] { gfx::Present(); }},
      {"SetQuadBatching", [] { SetQuadBatching(false); }},
  };
  for (const Case& c : cases) {
    SetQuadBatching(true);
    BeginFrame();
    SetPointFiltering(-1);
    SetAddressModes();
    Sprite s[3];
    for (int i = 0; i < 3; ++i) {
      s[i].texture = a;
      s[i].x = 0.2f + 0.1f * static_cast<float>(i);
      s[i].y = 0.5f;
    }
    const uint64_t drawsBefore = gfx::GetCounters().draws;
    const int queuedBefore = gfx::GetQueuedQuadCount();
    if (std::string(c.name) == "SetConstant") {
      // Queued under the dust program, whose colour constant changes next.
      gfx::UseProgram(DustBatchShader.program);
      const float record[gfx::kQuadRecordFloats] = {0, 0, 0, 0, 0.1f, 0.1f, 1, 0, 0, 0, 0, 0,
                                                    1, 1, 1, 1, 0, 0, 0, 0};
      ASSERT_EQ(gfx::QueueQuad(a->texture, record), gfx::kOk);
    } else {
      DrawSprites(s, 3, 0, 0);
      EXPECT_EQ(gfx::GetQueuedQuadCount(), queuedBefore + 3) << c.name;
    }
    EXPECT_GT(gfx::GetQueuedQuadCount(), 0) << c.name;
    c.action();
    EXPECT_EQ(gfx::GetQueuedQuadCount(), 0) << c.name << " left quads queued";
    EXPECT_GT(gfx::GetCounters().draws, drawsBefore) << c.name;
    gfx::SetRenderTarget(GetSceneTarget());
  }
  // Calls that change nothing draw nothing: the same picture, blend and filter again.
  SetQuadBatching(true);
  BeginFrame();
  Sprite two[2];
  two[0].texture = two[1].texture = a;
  DrawSprites(two, 2, 0, 0);
  gfx::BindTexture(0, a->texture);
  gfx::SetAlphaBlend(true);
  gfx::SetSamplerFilter(0, gfx::GetSamplerFilter(0));
  // A single sprite of the same picture joins the queued ones.
  DrawSprites(two, 1, 0, 0);
  EXPECT_EQ(gfx::GetQueuedQuadCount(), 3);
  // A single sprite of another picture, with none after it, is drawn on its own.
  Sprite lone;
  lone.texture = b;
  const uint64_t draws = gfx::GetCounters().draws;
  DrawSprites(&lone, 1, 0, 0);
  EXPECT_EQ(gfx::GetQueuedQuadCount(), 0);
  EXPECT_EQ(gfx::GetCounters().draws, draws + 2) << "the queued quads, then the lone sprite";
}

TEST_F(QuadBatching, AFailingQuadDrawIsSkippedTheSameWayBatchedOrNot) {
  // The failure hook stands for the device refusing the 5th, 6th and 40th quad.
  auto failSome = [] {
    auto count = std::make_shared<int>(0);
    gfx::SetFailureHook([count](const char* call) -> gfx::Result {
      if (std::string(call) != "DrawQuad") return gfx::kOk;
      const int n = ++*count;
      return (n == 5 || n == 6 || n == 40) ? gfx::kFailInvalidCall : gfx::kOk;
    });
  };
  const Pictures& p = ScenePictures();
  SceneResult results[2];
  for (int batched = 0; batched < 2; ++batched) {
    SetQuadBatching(batched != 0);
    BeginFrame();
    Lcg rng{99u};
    std::vector<Sprite> g = MakeGroup(rng, p);
    failSome();
    DrawSprites(g.data(), static_cast<int>(g.size()), 0, 0);
    gfx::SetFailureHook(nullptr);
    results[batched].frames.push_back(rt::ReadScene());
  }
  ExpectSameFrames(results[0], results[1], "failing quads");
  // And without the failures the frame differs: the hook really removed quads.
  SetQuadBatching(true);
  BeginFrame();
  Lcg rng{99u};
  std::vector<Sprite> g = MakeGroup(rng, p);
  DrawSprites(g.data(), static_cast<int>(g.size()), 0, 0);
  EXPECT_GT(rt::CountDifferences(results[1].frames[0], rt::ReadScene(), nullptr), 0);
}

TEST_F(QuadBatching, QueueingNeedsARecordProgramAndAPicture) {
  BeginFrame();
  TextureRecord* a = rt::MakePicture(4, 4, 0xFFFFFFFFu);
  const float record[gfx::kQuadRecordFloats] = {};
  ASSERT_TRUE(SpriteShader.IsReady());
  gfx::UseProgram(SpriteShader.program);
  EXPECT_EQ(gfx::QueueQuad(a->texture, record), gfx::kFailInvalidCall);
  gfx::UseProgram(SpriteBatchShader.program);
  EXPECT_EQ(gfx::QueueQuad(nullptr, record), gfx::kFailInvalidCall);
  EXPECT_EQ(gfx::GetQueuedQuadCount(), 0);
  EXPECT_EQ(gfx::QueueQuad(a->texture, record), gfx::kOk);
  EXPECT_EQ(gfx::GetQueuedQuadCount(), 1);
  // A picture that cannot be uploaded queues nothing, as it binds nothing.
  TextureRecord* broken = rt::MakePicture(4, 4, 0xFFFFFFFFu);
  broken->texture->pixels.resize(3);
  ++broken->texture->generation;
  EXPECT_LT(gfx::QueueQuad(broken->texture, record), 0);
  EXPECT_EQ(gfx::GetQueuedQuadCount(), 0) << "binding another picture drew the queued quad";
}

TEST_F(QuadBatching, ATileRunWhosePictureWasReleasedQueuesNothing) {
  // A release frees the picture and clears the record's texture: the run's later
  // tiles must not reach for the freed picture.
  TextureRecord* sheet = rt::MakePicture(16, 16, 0xFFFFFFFFu);
  BeginFrame();
  BeginTileRun(sheet, 1, 1, 1, 1);
  DrawTile(16.0f / 1280.0f, 0.1f, 0.1f, 0, 0, 1, 1);
  EXPECT_EQ(gfx::GetQueuedQuadCount(), 1);
  plat::Texture* kept = sheet->texture;
  gfx::ReleaseTexture(kept);
  sheet->texture = nullptr;
  DrawTile(16.0f / 1280.0f, 0.2f, 0.1f, 0, 0, 1, 1);
  EXPECT_EQ(gfx::GetQueuedQuadCount(), 0) << "the release drew the first tile; the second queued nothing";
  rt::Frame f = rt::ReadScene();
  EXPECT_EQ(f.Count(0xFFFFFFFFu), 16 * 10);
  sheet->texture = kept;
}

TEST_F(QuadBatching, AfterADeviceResetBatchesAreBuiltAgainAndDrawTheSame) {
  const Pictures& p = ScenePictures();
  // Quads are queued when the device asks for a reset: they are drawn or dropped,
  // never left pointing at released objects.
  SetQuadBatching(true);
  BeginFrame();
  Lcg rng{5u};
  std::vector<Sprite> g = MakeGroup(rng, p);
  DrawSprites(g.data(), static_cast<int>(g.size()), 0, 0);
  Sprite run[2];
  run[0].texture = run[1].texture = p.sprites[1];
  DrawSprites(run, 2, 0, 0);
  ASSERT_GT(gfx::GetQueuedQuadCount(), 0);
  auto turns = std::make_shared<int>(0);
  gfx::SetDeviceStateHook([turns] { return (*turns)++ == 0 ? gfx::DeviceState::NeedsReset : gfx::DeviceState::Usable; });
  EXPECT_FALSE(CheckDevice());
  EXPECT_EQ(gfx::GetQueuedQuadCount(), 0);
  EXPECT_TRUE(CheckDevice());
  ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
  EXPECT_TRUE(SpriteBatchShader.IsReady());
  const SceneResult off = DrawScene(31u, false);
  const SceneResult on = DrawScene(31u, true);
  ExpectSameFrames(off, on, "after a reset");
  EXPECT_LT(on.counters.draws * 2, off.counters.draws);
}

TEST_F(QuadBatching, LongRunsStreamThroughTheRingAcrossFramesUnchanged) {
  // 6500 small sprites a frame, more than one draw holds and, over nine frames,
  // more than the stream ring: it is orphaned and reused, frame after frame.
  TextureRecord* dot = SeededPicture(3, 3, 41u);
  TextureRecord* other = SeededPicture(4, 2, 43u);
  std::vector<uint32_t> hashes[2];
  for (int batched = 0; batched < 2; ++batched) {
    SetQuadBatching(batched != 0);
    for (int frame = 0; frame < 9; ++frame) {
      BeginFrame();
      Lcg rng{static_cast<uint32_t>(frame) + 1u};
      std::vector<Sprite> sprites(6500);
      for (Sprite& s : sprites) {
        s.texture = rng.Chance(0.01f) ? other : dot;
        s.x = rng.Unit();
        s.y = rng.Unit();
        s.rotation = rng.Unit() * 6.2831853f;
        for (float& c : s.colour) c = rng.Unit();
      }
      DrawSprites(sprites.data(), static_cast<int>(sprites.size()), 0, 0);
      const rt::Frame f = rt::ReadScene();
      uint32_t h = 2166136261u;
      for (uint32_t px : f.pixels) h = (h ^ px) * 16777619u;
      hashes[batched].push_back(h);
    }
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
}  // namespace quad_batching_test
