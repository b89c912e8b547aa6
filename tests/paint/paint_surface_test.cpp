// Paint surfaces: pixel operations, the two-texture upload with its swap, the
// speckle rotation, and the locks they rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "tests/support/null_game.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/render/paint_surface.h"
#include "platform/texture.h"
#include "engine/assets/assets_test_seams.h"
#include "engine/render/render_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace paint_surface_test {
namespace {

// A texture record with a CPU texture of w x h 32-bit pixels.
struct TestPicture {
  TextureRecord record;
  plat::Texture texture;
  TestPicture(int w, int h, plat::PixelFormat format = plat::PixelFormat::A8R8G8B8) {
    texture.width = w;
    texture.height = h;
    texture.format = format;
    texture.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    record.width = w;
    record.height = h;
    record.texture = &texture;
  }
  uint32_t Pixel(int x, int y) const {
    uint32_t v;
    std::memcpy(&v, texture.pixels.data() + (static_cast<size_t>(y) * texture.width + x) * 4, 4);
    return v;
  }
};

class PaintSurfaces : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPaintSurfacesForTest();
    NullGame.roadLayoutCode = 48;
  }
  void TearDown() override { ResetPaintSurfacesForTest(); }
};

TEST_F(PaintSurfaces, BrightenAndSpeckleLightenChangeEachPixelAsSpecified) {
  TestPicture front(1, 1), back(1, 1);
  PaintSurface s;
  s.Attach(&front.record, &back.record);
  struct Case {
    void (*op)(PaintSurface*);
    uint32_t before, after;
  } cases[] = {
      {PaintSurface::Brighten, 0x00F0F0F0u, 0x7FFFFFFFu},
      {PaintSurface::Brighten, 0xFF000000u, 0xFF202020u},
      {PaintSurface::Brighten, 0x80102030u, 0xBF304050u},
      {PaintSurface::SpeckleWhite, 0x12345678u, 0xFFFFFFFFu},
      {PaintSurface::FillWhite, 0x00000000u, 0xFFFFFFFFu},
      {PaintSurface::Clear, 0xFFFFFFFFu, 0x00000000u},
  };
  for (const Case& c : cases) {
    s.pixels[0] = c.before;
    s.dirty = 0;
    c.op(&s);
    EXPECT_EQ(s.pixels[0], c.after) << std::hex << c.before;
    EXPECT_EQ(s.dirty, 1);
  }
}

TEST_F(PaintSurfaces, SpeckleLightenHalvesEachByteAndAddsOneHundredTwentySeven) {
  // A tall surface: 16 x width hits land on distinct pixels almost always, so the
  // single-step results show; pixels hit twice continue along the same chain.
  TestPicture front(8, 4096), back(8, 4096);
  PaintSurface s;
  s.Attach(&front.record, &back.record);
  struct Case {
    uint32_t before;
    uint32_t oneStep;
  } cases[] = {{0x00000000u, 0x7F7F7F7Fu}, {0xFFFFFFFFu, 0xFEFEFEFEu}, {0x80402001u, 0xBF9F8F7Fu}};
  for (const Case& c : cases) {
    std::fill_n(s.pixels, 8 * 4096, c.before);
    GameSrand(7);
    PaintSurface::SpeckleLighten(&s);
    int oneStep = 0, untouched = 0;
    for (int i = 0; i < 8 * 4096; ++i) {
      if (s.pixels[i] == c.oneStep) ++oneStep;
      if (s.pixels[i] == c.before) ++untouched;
    }
    EXPECT_GT(oneStep, 100) << std::hex << c.before;
    EXPECT_GT(untouched, 8 * 4096 - 8 * 16 - 1) << std::hex << c.before;
  }
}

TEST_F(PaintSurfaces, OperationsOnAMissingSurfaceOrTextureDoNothing) {
  PaintSurface::FillWhite(nullptr);
  PaintSurface::SpeckleWhite(nullptr);
  PaintSurface s;  // no textures, no pixels
  PaintSurface::Brighten(&s);
  PaintSurface::SpeckleLighten(&s);
  EXPECT_EQ(s.dirty, 0);
  TestPicture empty(0, 0);
  s.Attach(&empty.record, &empty.record);
  PaintSurface::SpeckleWhite(&s);
  EXPECT_EQ(s.dirty, 0);
}

TEST_F(PaintSurfaces, RegistryHoldsTwoHundredFiftySixAndLaterOnesGetIndexZero) {
  std::vector<std::unique_ptr<PaintSurface>> surfaces;
  for (int i = 0; i < 258; ++i) surfaces.push_back(std::make_unique<PaintSurface>());
  EXPECT_EQ(GetPaintSurfaceCount(), 256);
  EXPECT_EQ(surfaces[0]->index, 0);
  EXPECT_EQ(surfaces[255]->index, 255);
  EXPECT_EQ(surfaces[256]->index, 0);
  EXPECT_EQ(surfaces[257]->index, 0);
  EXPECT_EQ(GetPaintSurface(255), surfaces[255].get());
  EXPECT_EQ(GetPaintSurface(256), nullptr);
  EXPECT_EQ(GetPaintSurface(-1), nullptr);
}

TEST_F(PaintSurfaces, UploadWritesTheBackTextureSwapsAndAlternatesEveryEditedFrame) {
  TestPicture a(3, 2), b(3, 2);
  PaintSurface s;
  s.Attach(&a.record, &b.record);
  PaintSurface::FillWhite(&s);
  const uint32_t generationBefore = b.texture.generation;
  UploadPaintSurfaces();
  EXPECT_EQ(s.dirty, 0);
  EXPECT_EQ(s.texture, &b.record);
  EXPECT_EQ(s.backTexture, &a.record);
  EXPECT_EQ(b.Pixel(2, 1), 0xFFFFFFFFu);
  EXPECT_EQ(a.Pixel(2, 1), 0u);  // the texture drawn this frame was not written
  EXPECT_GT(b.texture.generation, generationBefore);
  EXPECT_FALSE(b.texture.locked);

  PaintSurface::Clear(&s);
  UploadPaintSurfaces();
  EXPECT_EQ(s.texture, &a.record);
  EXPECT_EQ(a.Pixel(0, 0), 0u);

  UploadPaintSurfaces();  // nothing changed: no swap
  EXPECT_EQ(s.texture, &a.record);
}

// The upload writes only the rows that differ from what the back texture
// holds and notes just those for the device; a surface marked dirty whose
// pixels its back texture already holds leaves the picture's generation alone
// (nothing to send). It still swaps, as every upload does.
TEST_F(PaintSurfaces, UploadNotesOnlyTheRowsThatDifferFromTheBackTexture) {
  TestPicture a(4, 6), b(4, 6);
  PaintSurface s;
  s.Attach(&a.record, &b.record);
  PaintSurface::FillWhite(&s);
  UploadPaintSurfaces();  // b white
  UploadPaintSurfaces();  // not dirty: nothing
  s.dirty = 1;
  UploadPaintSurfaces();  // a white
  // Both textures hold the pixels; the device has caught up with both.
  for (TestPicture* p : {&a, &b}) p->texture.deviceGeneration = p->texture.generation;
  struct Case {
    const char* name;
    int top, bottom;            // rows painted (none when equal)
    int noteTop, noteBottom;    // rows noted for the device (none when equal)
  } cases[] = {
      {"rows 2 and 3", 2, 4, 2, 4},
      {"rows 2 and 3 again, into the other texture", 2, 4, 2, 4},
      {"nothing painted: last time's rows still differ", 0, 0, 2, 4},
      {"nothing painted again", 0, 0, 0, 0},
      {"the last row", 5, 6, 5, 6},
  };
  uint32_t colour = 0xFF102030u;
  for (const Case& c : cases) {
    for (int y = c.top; y < c.bottom; ++y) s.pixels[y * 4 + 1] = colour;
    colour += 0x00010101u;
    s.dirty = 1;
    plat::Texture& written = s.backTexture->texture[0];
    const uint32_t generation = written.generation;
    UploadPaintSurfaces();
    EXPECT_EQ(s.texture->texture, &written) << c.name;
    const bool noted = c.noteTop < c.noteBottom;
    EXPECT_EQ(written.generation != generation, noted) << c.name;
    if (noted) {
      EXPECT_EQ(written.changedSince, generation) << c.name;
      EXPECT_EQ(written.changedUntil, written.generation) << c.name;
      EXPECT_EQ(written.changedTop, c.noteTop) << c.name;
      EXPECT_EQ(written.changedBottom, c.noteBottom) << c.name;
    }
    EXPECT_EQ(std::memcmp(written.pixels.data(), s.pixels, 4 * 6 * 4), 0) << c.name;
    written.deviceGeneration = written.generation;  // drawn this frame
  }
}

TEST_F(PaintSurfaces, ASurfaceWhoseBackTextureCannotBeLockedStaysDirtyForARetry) {
  TestPicture a(2, 2), compressed(2, 2, plat::PixelFormat::DXT5);
  PaintSurface s;
  s.Attach(&a.record, &compressed.record);
  PaintSurface::FillWhite(&s);
  UploadPaintSurfaces();
  EXPECT_EQ(s.dirty, 1);
  EXPECT_EQ(s.texture, &a.record);

  TextureRecord none;  // no texture at all
  s.backTexture = &none;
  UploadPaintSurfaces();
  EXPECT_EQ(s.dirty, 1);
}

TEST_F(PaintSurfaces, UploadStaysInsideTheAllocationWhenTheTwoRecordsDifferInSize) {
  TestPicture small(2, 2), large(4, 3);
  PaintSurface s;
  s.Attach(&small.record, &large.record);
  PaintSurface::FillWhite(&s);
  UploadPaintSurfaces();  // copies only the 2x2 the pixels hold
  EXPECT_EQ(large.Pixel(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(large.Pixel(2, 0), 0u);
  EXPECT_EQ(large.Pixel(0, 2), 0u);
}

TEST_F(PaintSurfaces, LocksRefuseCompressedAndDoubleLocks) {
  TestPicture p(2, 2), c(4, 4, plat::PixelFormat::DXT1);
  int pitch = -1;
  EXPECT_EQ(LockTexture(&c.record, &pitch), nullptr);
  EXPECT_EQ(pitch, 0);
  uint32_t* bits = LockTexture(&p.record, &pitch);
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(pitch, 2);
  EXPECT_EQ(LockTexture(&p.record, &pitch), nullptr);
  UnlockTexture(&p.record);
  EXPECT_NE(LockTexture(&p.record, &pitch), nullptr);
  UnlockTexture(&p.record);
  EXPECT_EQ(LockTexture(nullptr, &pitch), nullptr);
}

// An owner about to see the texture table free its records lets its surfaces go:
// a surface holding one of the table's records drops both and its pixels, one
// holding pictures made apart from the table keeps them; both leave the speckle
// list, the surfaces after them keeping their turn order.
TEST_F(PaintSurfaces, ReleasingTheTablesRecordsDetachesOnlyTheSurfacesThatHoldThem) {
  std::vector<AssetDirectoryRow> rows(kAssetDirectoryRowCount, AssetDirectoryRow{0, 4, 4, 1});
  ResetTexturesForTest([] { return 0; }, [] { return true; });
  ResetAssetPackForTest();
  SetAssetDirectoryForTest(rows.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
  TextureRecord* front = RegisterTexture("surface", 0, 0);
  TextureRecord* back = RegisterTexture("surface", 0, 0);
  ASSERT_TRUE(IsTextureTableRecord(front));
  // Records the module made that take no table entry: built-in pictures waiting
  // for their screen phase.
  TextureRecord* builtInFront = CreateEmbeddedTexture(nullptr, 0, 5);
  TextureRecord* builtInBack = CreateEmbeddedTexture(nullptr, 0, 5);
  ASSERT_TRUE(IsTextureTableRecord(builtInFront));
  TestPicture apartFront(4, 4), apartBack(4, 4), otherFront(4, 4), otherBack(4, 4);
  ASSERT_FALSE(IsTextureTableRecord(&apartFront.record));

  struct Case {
    const char* what;
    TextureRecord* front;
    TextureRecord* back;
    bool detached;
  } cases[] = {
      {"both records the table's", front, back, true},
      {"both built-in records without a table entry", builtInFront, builtInBack, true},
      {"the front made apart, the back the table's", &apartFront.record, back, true},
      {"both made apart", &apartFront.record, &apartBack.record, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPaintSurfacesForTest();
    PaintSurface s, other;
    s.Attach(c.front, c.back);
    other.Attach(&otherFront.record, &otherBack.record);
    AddToSpeckleList(&s);
    AddToSpeckleList(&other);
    AddToSpeckleList(&s);
    ReleaseTableRecords(&s);
    EXPECT_EQ(GetSpeckleListCount(), 1);
    EXPECT_EQ(s.texture == nullptr, c.detached);
    EXPECT_EQ(s.backTexture == nullptr, c.detached);
    EXPECT_EQ(s.pixels == nullptr, c.detached);
    // A detached surface takes no paint; a kept one still does.
    PaintSurface::FillWhite(&s);
    EXPECT_EQ(s.dirty, c.detached ? 0 : 1);
    // The surface left in the list is the one speckled.
    SetFrameDelta(0.3f);
    other.dirty = 0;
    if (!c.detached) UploadPaintSurfaces();  // a frame that uploads the kept surface speckles nothing
    UploadPaintSurfaces();
    EXPECT_EQ(other.dirty, 1);
  }
  ResetTexturesForTest(nullptr, nullptr);
  ResetAssetPackForTest();
}

TEST_F(PaintSurfaces, SpeckleGoesToEntryOneThenTwoThenZeroOncePerQuarterSecondWithoutUploads) {
  // A tenth of a second per frame (off the road): a speckle every third frame.
  SetFrameDelta(0.1f);
  ASSERT_FLOAT_EQ(GetFrameTime(), 0.1f);
  TestPicture p[3] = {TestPicture(4, 4), TestPicture(4, 4), TestPicture(4, 4)};
  TestPicture backs[3] = {TestPicture(4, 4), TestPicture(4, 4), TestPicture(4, 4)};
  PaintSurface s[3];
  for (int i = 0; i < 3; ++i) {
    s[i].Attach(&p[i].record, &backs[i].record);
    AddToSpeckleList(&s[i]);
  }
  // Runs upload steps until one surface got speckled; returns which one.
  auto nextSpeckled = [&]() {
    for (int step = 0; step < 10; ++step) {
      UploadPaintSurfaces();
      for (int i = 0; i < 3; ++i) {
        if (s[i].dirty) {
          UploadPaintSurfaces();  // upload it (and no speckle in that frame)
          EXPECT_EQ(s[i].dirty, 0);
          return i;
        }
      }
    }
    return -1;
  };
  EXPECT_EQ(nextSpeckled(), 1);
  EXPECT_EQ(nextSpeckled(), 2);
  EXPECT_EQ(nextSpeckled(), 0);
}

TEST_F(PaintSurfaces, FastSpeckleLayoutsSpeckleFiveTimesAsOften) {
  SetFrameDelta(0.06f);  // 0.3 s per frame on layouts 10 and 11, 0.06 s otherwise
  struct Case {
    int layout;
    int framesUntilSpeckle;
  } cases[] = {{48, 5}, {10, 1}, {11, 1}, {12, 5}};
  for (const Case& c : cases) {
    ResetPaintSurfacesForTest();
    TestPicture p(4, 4), back(4, 4);
    PaintSurface s;
    s.Attach(&p.record, &back.record);
    AddToSpeckleList(&s);
    NullGame.roadLayoutCode = c.layout;
    int frames = 0;
    while (!s.dirty && frames < 20) {
      UploadPaintSurfaces();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilSpeckle) << "layout " << c.layout;
    UploadPaintSurfaces();  // uploads it; no speckle in that frame
    EXPECT_EQ(s.dirty, 0);
  }
  NullGame.roadLayoutCode = 48;
}

}  // namespace
}  // namespace paint_surface_test
