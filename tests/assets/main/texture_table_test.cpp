// Registration, creation, the deferred queue, read-backs and device life of the
// texture table, with small fixture packs.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "platform/platform.h"
#include "tests/assets/common/image_fixtures.h"
#include "tests/assets/main/asset_test_support.h"
#include "engine/assets/assets_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace texture_table_test {
namespace {

using assettest::AssetTest;
using assettest::FixturePack;

// A pack of n small 32-bit pictures; picture i is (4 + i) x 3 of colour i.
FixturePack SmallPack(int n) {
  // The size in each row repeats the size of its picture, because a picture whose size differs
  // from its row is refused at creation. Widths cycle through 4 to 8, so picture 7 is 6 x 3, and
  // the colour keeps full alpha over i: picture 3 is 0xFF000003.
  FixturePack pack;
  for (int i = 0; i < n; ++i)
    pack.Add(fixtures::SolidDds32(4 + i % 5, 3, 0xFF000000u | static_cast<uint32_t>(i)), 4 + i % 5, 3);
  return pack;
}

// ---- Registration ----

TEST_F(AssetTest, EmptyNameTakesNoRowAndTheNextRegistrationTakesIt) {
  // A row holds offset, width, height and length, in that order. Each offset is the sum of the
  // lengths before it: 0, then 100, then 100 + 50 = 150.
  const AssetDirectoryRow rows[3] = {{0, 16, 8, 100}, {100, 32, 4, 50}, {150, 2, 2, 10}};
  SetAssetDirectoryForTest(rows, 3, 3);
  TextureRecord* empty = RegisterTexture("", 0, 0);
  TextureRecord* null = RegisterTexture(nullptr, 0, 0);
  // Registrations take rows strictly in call order. If an unnamed one used up a row, each later
  // picture would get the bytes and size of its neighbour.
  EXPECT_EQ(GetNextAssetRow(), 0);
  EXPECT_EQ(GetTextureCount(), 0);
  EXPECT_EQ(GetPendingTextureCount(), 0);
  for (TextureRecord* r : {empty, null}) {
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->width, 0);
    EXPECT_EQ(r->length, 0u);
    // A bare record has zero pixel sizes but a scaled size of 1, not the 0 that dividing its width
    // by the design width would give.
    EXPECT_EQ(r->scaledWidth, 1.0f);
    EXPECT_EQ(r->texture, nullptr);
  }
  // The 7 and 9 leave no trace in the size: the row's 16 x 8 stands. The highlighted variant draws
  // on the same row counter, so it gets row 1.
  TextureRecord* a = RegisterTexture("gvx", 7, 9);
  TextureRecord* b = RegisterTextureHighlighted("gvx", 0, 0);
  EXPECT_EQ(a->index, 0);
  EXPECT_EQ(b->index, 1);
  EXPECT_EQ(a->offset, 0u);
  EXPECT_EQ(a->length, 100u);
  EXPECT_EQ(b->offset, 100u);
  EXPECT_EQ(b->length, 50u);
  EXPECT_EQ(a->width, 16);
  EXPECT_EQ(b->height, 4);
  EXPECT_FLOAT_EQ(a->scaledWidth, 16.0f / kDesignWidth);
  EXPECT_FLOAT_EQ(b->scaledHeight, 4.0f / kDesignHeight);
  EXPECT_EQ(GetNextAssetRow(), 2);
  EXPECT_EQ(GetPendingTextureCount(), 2);
  EXPECT_EQ(GetTexture(0), a);
  EXPECT_EQ(GetTexture(1), b);
  EXPECT_EQ(GetTexture(2), a);   // the count itself gives entry 0
  EXPECT_EQ(GetTexture(-1), a);
}

// The variants share one signature, so a table of function pointers can drive them all. In the
// plain edition they must behave exactly like RegisterTexture, yet still take a row each, or the
// rows of later pictures would shift between editions.
TEST_F(AssetTest, VariantsSetTheirFlagsInTheExtendedEditionOnly) {
  const AssetDirectoryRow rows[4] = {{0, 1, 1, 1}, {1, 1, 1, 1}, {2, 1, 1, 1}, {3, 1, 1, 1}};
  SetAssetDirectoryForTest(rows, 4, 4);
  struct Case {
    TextureRecord* (*fn)(const char*, int, int);
    uint8_t flags;
    bool backdrop;
  };
  const Case cases[] = {
      {RegisterTexture, 0, false},
      {RegisterTextureHighlighted, kIsExtendedEdition ? kTextureFlagHighlighted : uint8_t{0}, false},
      {RegisterTextureHidden, kIsExtendedEdition ? kTextureFlagHidden : uint8_t{0}, false},
      {RegisterBackdropTexture, 0, kIsExtendedEdition},
  };
  for (const Case& c : cases) {
    // The backdrop count is compared before and after each call, so a variant that wrongly entered
    // the list is caught at its own case rather than in a final total.
    const int backdrops = GetBackdropTextureCount();
    TextureRecord* r = c.fn("gvx", 0, 0);
    EXPECT_EQ(r->flags, c.flags);
    EXPECT_EQ(GetBackdropTextureCount() - backdrops, c.backdrop ? 1 : 0);
  }
  EXPECT_EQ(GetNextAssetRow(), 4);
}

// The backdrop list is a second, smaller list beside the table. Backdrops past its limit are
// dropped from that list alone: all 155 records still enter the table. An index of 128 is out of
// range and falls back to the first backdrop, as GetTexture falls back to entry 0.
TEST_F(AssetTest, BackdropListKeepsTheFirst128) {
  std::vector<AssetDirectoryRow> rows(155, AssetDirectoryRow{0, 1, 1, 1});
  SetAssetDirectoryForTest(rows.data(), 155, 155);
  std::vector<TextureRecord*> made;
  for (int i = 0; i < 155; ++i) made.push_back(RegisterBackdropTexture("gvx", 0, 0));
  // The plain edition never fills the list, so there is no limit or fallback to check there.
  if (!kIsExtendedEdition) {
    EXPECT_EQ(GetBackdropTextureCount(), 0);
    return;
  }
  EXPECT_EQ(GetBackdropTextureCount(), 128);
  EXPECT_EQ(GetBackdropTexture(127), made[127]);
  EXPECT_EQ(GetBackdropTexture(128), made[0]);
  EXPECT_EQ(GetTextureCount(), 155);
}

TEST_F(AssetTest, FullTableStillGivesRecordsButStoresNoMore) {
  // Two rows more than the table holds, so that the table limit is reached while rows remain.
  // After capacity + 1 registrations one row is still left, which shows that running out of rows
  // plays no part here.
  std::vector<AssetDirectoryRow> rows(kTextureTableCapacity + 2, AssetDirectoryRow{0, 2, 2, 8});
  SetAssetDirectoryForTest(rows.data(), static_cast<int>(rows.size()), static_cast<int>(rows.size()));
  TextureRecord* first = nullptr;
  for (int i = 0; i < kTextureTableCapacity; ++i) {
    TextureRecord* r = RegisterTexture("gvx", 0, 0);
    if (i == 0) first = r;
  }
  TextureRecord* over = RegisterTexture("gvx", 0, 0);
  // The record beyond the table carries the capacity as its index, and looking that index up gives
  // entry 0, not this record. Its pointer is the only way to reach it.
  EXPECT_EQ(over->index, kTextureTableCapacity);
  EXPECT_EQ(GetTextureCount(), kTextureTableCapacity);
  EXPECT_EQ(GetTexture(kTextureTableCapacity), first);
  EXPECT_EQ(over->width, 2);  // it still took its row
  EXPECT_EQ(GetNextAssetRow(), kTextureTableCapacity + 1);
  // The pending list is full too: the extra record is not waited for.
  EXPECT_EQ(GetPendingTextureCount(), kPendingTextureCapacity);
}

TEST_F(AssetTest, RegistrationsPastThePictureRowsTakeNoSoundRow) {
  const AssetDirectoryRow rows[3] = {{0, 4, 4, 10}, {10, 20, 20, 20}, {30, 5, 5, 5}};
  // The last argument is the number of picture rows at the head of the directory, and registration
  // stops there even though two more rows exist.
  SetAssetDirectoryForTest(rows, 3, 1);  // row 0 is a picture, rows 1 and 2 are sounds
  RegisterTexture("gvx", 0, 0);
  testing::internal::CaptureStderr();
  TextureRecord* extra = RegisterTexture("gvx", 0, 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(extra->length, 0u);
  EXPECT_EQ(extra->width, 0);
  EXPECT_EQ(GetPendingTextureCount(), 1);
  // Counting line ends counts the reports: the second registration writes exactly one line, and
  // the capture starts after the first so that it covers nothing else.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(AssetTest, UnusableRendererGivesBareRecordsAndTakesNoRows) {
  const AssetDirectoryRow rows[1] = {{0, 4, 4, 10}};
  SetAssetDirectoryForTest(rows, 1, 1);
  // With the renderer unusable, both ways of making a record still return one, so callers need no
  // null check. No row, table entry or pending slot is used.
  assettest::g_rendererUsable = false;
  TextureRecord* r = RegisterTexture("gvx", 0, 0);
  TextureRecord* e = CreateEmbeddedTexture(nullptr, 0, 0);
  EXPECT_EQ(r->length, 0u);
  EXPECT_EQ(e->texture, nullptr);
  EXPECT_EQ(GetNextAssetRow(), 0);
  EXPECT_EQ(GetTextureCount(), 0);
  EXPECT_EQ(GetPendingTextureCount(), 0);
}

// ---- Creation ----

TEST_F(AssetTest, EnsureCreatedWaitsForTheBytesAndKeepsTheDirectorySize) {
  FixturePack pack = SmallPack(2);
  SetAssetDirectoryForTest(pack.rows.data(), 2, 2);
  TextureRecord* a = RegisterTexture("gvx", 0, 0);
  // Missing bytes are not a failure while they may still arrive. Marking the record refused here
  // would be lasting, since a refused record is not tried again, and the call after the load would
  // then make nothing.
  a->EnsureCreated();  // no pack yet
  EXPECT_EQ(a->texture, nullptr);
  EXPECT_FALSE(a->refused);
  LoadPack(pack);
  a->EnsureCreated();
  ASSERT_NE(a->texture, nullptr);
  EXPECT_EQ(a->texture->width, 4);
  EXPECT_EQ(a->texture->format, plat::PixelFormat::A8R8G8B8);
  EXPECT_EQ(GetPendingTextureCount(), 1);  // created by a draw: still counted until the creation step sees it
  CreatePendingTextures();
  EXPECT_EQ(GetPendingTextureCount(), 0);
}

TEST_F(AssetTest, TheLogoScreenCreatesOnePicturePerFrame) {
  FixturePack pack = SmallPack(5);
  SetAssetDirectoryForTest(pack.rows.data(), 5, 5);
  for (int i = 0; i < 5; ++i) RegisterTexture("gvx", 0, 0);
  LoadPack(pack);
  // The override is set before the timer starts, so the frame start and the later readings come
  // from the same clock. With no time passing, the one-per-frame pace below can only come from the
  // logo screen's own rule.
  plat::SetCounterOverride([] { return uint64_t{1000}; });  // a frozen clock: the budget never runs out
  InitFrameTimer();
  TickFrameTimer();
  assettest::g_screenState = 1;
  for (int frame = 1; frame <= 5; ++frame) {
    CreatePendingTextures();
    EXPECT_EQ(GetPendingTextureCount(), 5 - frame) << "frame " << frame;
    // Pictures are made in registration order: frame 1 makes entry 0, frame 5 makes entry 4.
    EXPECT_NE(GetTexture(frame - 1)->texture, nullptr);
  }
}

TEST_F(AssetTest, OtherScreensCreateUntilAThirtySecondOfTheFrameHasPassed) {
  FixturePack pack = SmallPack(12);
  SetAssetDirectoryForTest(pack.rows.data(), 12, 12);
  for (int i = 0; i < 12; ++i) RegisterTexture("gvx", 0, 0);
  LoadPack(pack);
  // Every counter reading after the tick is 10 ms later than the one before.
  static uint64_t now = 0;
  // These are static so that the clock lambda can reach them without a capture. They keep their
  // values if the test runs again in one process, hence the assignments that follow.
  static bool advancing = false;
  now = 5'000'000;
  advancing = false;
  plat::SetCounterOverride([] { return advancing ? (now += plat::CounterFrequency() / 100) : now; });
  InitFrameTimer();
  TickFrameTimer();
  assettest::g_screenState = 3;
  // The clock starts moving only after the tick, so the frame begins at exactly 5,000,000 and the
  // first reading inside the creation step is 10 ms past it.
  advancing = true;
  CreatePendingTextures();
  // Pictures are made while 10, 20 and 30 ms have passed; the fourth sees 40 ms > 31.25 ms.
  EXPECT_EQ(GetPendingTextureCount(), 12 - 4);
  advancing = false;
  // The clock stands where the last reading left it, 40 ms into the old frame. Without a new tick
  // that time would still count against the budget; with it, the elapsed time is 0.
  TickFrameTimer();
  CreatePendingTextures();  // a frozen clock: everything left is made in one frame
  EXPECT_EQ(GetPendingTextureCount(), 0);
}

TEST_F(AssetTest, OnFixedStepsEachFrameMakesThirtyTwoPicturesHoweverLongTheyTake) {
  FixturePack pack = SmallPack(40);
  SetAssetDirectoryForTest(pack.rows.data(), 40, 40);
  for (int i = 0; i < 40; ++i) RegisterTexture("gvx", 0, 0);
  LoadPack(pack);
  // Every counter reading is 10 ms later than the one before: a timed budget
  // would stop after four pictures.
  static uint64_t now = 0;
  now = 5'000'000;
  plat::SetCounterOverride([] { return now += plat::CounterFrequency() / 100; });
  // Fixed steps replace the time budget with a count, so the same frame makes the same pictures on
  // a fast or a slow machine. The 40 pictures take two frames: 32, then the remaining 8.
  UseFixedFrameSteps(1.0f / 60.0f);
  InitFrameTimer();
  TickFrameTimer();
  assettest::g_screenState = 3;
  CreatePendingTextures();
  EXPECT_EQ(GetPendingTextureCount(), 40 - 32);
  TickFrameTimer();
  CreatePendingTextures();
  EXPECT_EQ(GetPendingTextureCount(), 0);
  // The step setting belongs to the shared timer and not to this test, so it is put back to 0
  // before other tests rely on the timed budget.
  UseFixedFrameSteps(0.0f);
}

TEST_F(AssetTest, PicturesWhoseBytesHaveNotArrivedAreSkipped) {
  FixturePack pack = SmallPack(3);
  SetAssetDirectoryForTest(pack.rows.data(), 3, 3);
  for (int i = 0; i < 3; ++i) RegisterTexture("gvx", 0, 0);
  plat::SetCounterOverride([] { return uint64_t{1}; });
  InitFrameTimer();
  TickFrameTimer();
  CreatePendingTextures();  // the loader never ran: nothing to make, nothing refused
  EXPECT_EQ(GetPendingTextureCount(), 3);
  LoadPack(pack);
  // The records were skipped, not dropped, so the same three are still waiting and are made once
  // their bytes are there. The clock is frozen, so the budget cannot be what held them back.
  CreatePendingTextures();
  EXPECT_EQ(GetPendingTextureCount(), 0);
}

// ---- Embedded pictures ----

TEST_F(AssetTest, PhaseZeroCreatesAtOnceWithTheImageSize) {
  const auto png = fixtures::GradientPng(6, 10, true);
  TextureRecord* r = CreateEmbeddedTexture(png.data(), static_cast<uint32_t>(png.size()), 0);
  ASSERT_NE(r->texture, nullptr);
  // An embedded picture has no directory row, so its size is read from the image itself.
  EXPECT_EQ(r->width, 6);
  EXPECT_EQ(r->height, 10);
  EXPECT_FLOAT_EQ(r->scaledWidth, 6.0f / kDesignWidth);
  // This 0 is not a place in the table, which stays empty. The index alone cannot tell an embedded
  // picture from table entry 0.
  EXPECT_EQ(r->index, 0);
  EXPECT_EQ(r->offset, 0u);
  EXPECT_EQ(GetTextureCount(), 0);  // not entered in the table
}

TEST_F(AssetTest, DeferredPicturesWaitForTheirPhaseAndComeBeforePackPictures) {
  FixturePack pack = SmallPack(2);
  SetAssetDirectoryForTest(pack.rows.data(), 2, 2);
  RegisterTexture("gvx", 0, 0);
  RegisterTexture("gvx", 0, 0);
  LoadPack(pack);
  plat::SetCounterOverride([] { return uint64_t{1}; });
  InitFrameTimer();
  TickFrameTimer();
  const auto png = fixtures::GradientPng(3, 3, false);
  // The phase-3 request is queued ahead of the phase-1 one on purpose: a picture whose phase has
  // not come must not block those behind it.
  TextureRecord* menu = CreateEmbeddedTexture(png.data(), static_cast<uint32_t>(png.size()), 3);
  TextureRecord* logo = CreateEmbeddedTexture(png.data(), static_cast<uint32_t>(png.size()), 1);
  EXPECT_EQ(menu->texture, nullptr);
  // The record is handed out at once but has no size until its picture is made, so layout code
  // cannot read the width of a deferred picture early.
  EXPECT_EQ(menu->width, 0);

  // Logo screen: the phase-1 picture is made first, and nothing else in that frame.
  assettest::g_screenState = 1;
  CreatePendingTextures();
  EXPECT_NE(logo->texture, nullptr);
  EXPECT_EQ(menu->texture, nullptr);
  // Deferred pictures are not part of the pending count, so it still shows the two pack pictures.
  // Making a deferred one used up the whole frame.
  EXPECT_EQ(GetPendingTextureCount(), 2);
  CreatePendingTextures();  // one pack picture per frame on the logo screen
  EXPECT_EQ(GetPendingTextureCount(), 1);
  assettest::g_screenState = 2;
  CreatePendingTextures();
  EXPECT_EQ(menu->texture, nullptr);  // not on the title screen
  EXPECT_EQ(GetPendingTextureCount(), 0);
  assettest::g_screenState = 3;
  CreatePendingTextures();
  ASSERT_NE(menu->texture, nullptr);
  EXPECT_EQ(menu->width, 3);
  EXPECT_EQ(menu->texture->format, plat::PixelFormat::X8R8G8B8);
}

TEST_F(AssetTest, DeferredPictureAheadOfAnyPackPictureOfThatFrame) {
  FixturePack pack = SmallPack(3);
  SetAssetDirectoryForTest(pack.rows.data(), 3, 3);
  for (int i = 0; i < 3; ++i) RegisterTexture("gvx", 0, 0);
  LoadPack(pack);
  plat::SetCounterOverride([] { return uint64_t{1}; });
  InitFrameTimer();
  TickFrameTimer();
  const auto png = fixtures::GradientPng(2, 2, true);
  TextureRecord* a = CreateEmbeddedTexture(png.data(), static_cast<uint32_t>(png.size()), 3);
  TextureRecord* b = CreateEmbeddedTexture(png.data(), static_cast<uint32_t>(png.size()), 3);
  assettest::g_screenState = 3;
  // One deferred picture is made per frame, and it ends that frame's work even with budget left.
  // The order is a, then b, then all three pack pictures together in the third frame, as the
  // frozen clock never stops them.
  CreatePendingTextures();
  EXPECT_NE(a->texture, nullptr);
  EXPECT_EQ(b->texture, nullptr);
  EXPECT_EQ(GetPendingTextureCount(), 3);
  CreatePendingTextures();
  EXPECT_NE(b->texture, nullptr);
  EXPECT_EQ(GetPendingTextureCount(), 3);
  CreatePendingTextures();
  EXPECT_EQ(GetPendingTextureCount(), 0);
}

TEST_F(AssetTest, DeferredQueueHoldsSixtyFourAndABadImageIsHandledOnce) {
  const auto png = fixtures::GradientPng(2, 2, true);
  const std::vector<uint8_t> junk(50, 0x11);
  testing::internal::CaptureStderr();
  // The bad image is queued first, so it takes one of the 64 places and leaves 63 for good
  // pictures, good[0] to good[62]. It must also leave the queue after failing, or it would hold up
  // everything behind it.
  TextureRecord* bad = CreateEmbeddedTexture(junk.data(), static_cast<uint32_t>(junk.size()), 1);
  std::vector<TextureRecord*> good;
  for (int i = 0; i < 64; ++i) good.push_back(CreateEmbeddedTexture(png.data(), static_cast<uint32_t>(png.size()), 1));
  assettest::g_screenState = 1;
  // At one deferred picture per frame, 64 frames empty a full queue. The six extra frames show
  // that the bad image is not tried again and that good[63] was not merely late.
  for (int frame = 0; frame < 70; ++frame) CreatePendingTextures();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(bad->texture, nullptr);
  EXPECT_EQ(bad->width, 0);
  // The single line is the bad image's. A request that finds the queue full is dropped without a
  // message.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  for (int i = 0; i < 63; ++i) EXPECT_NE(good[i]->texture, nullptr) << i;
  EXPECT_EQ(good[63]->texture, nullptr);  // the 65th request found the queue full
}

// ---- Refused pack items ----

TEST_F(AssetTest, CorruptOrMisSizedItemsLeaveThePendingListWithOneLineEach) {
  FixturePack pack;
  pack.Add(fixtures::SolidDds32(4, 4, 0xFF112233), 4, 4);         // fine
  pack.Add(std::vector<uint8_t>(200, 0xAB), 4, 4);                 // not an image
  // 8 x 2 and 4 x 4 are both 16 pixels, so at 32 bits each the data is 64 bytes either way. The
  // length gives nothing away, and only the decoded size can show the mismatch.
  pack.Add(fixtures::SolidDds32(8, 2, 0xFF112233), 4, 4);          // another size than its row
  pack.Add(fixtures::BlankDxt5(8, 8), 8, 8);                       // fine
  SetAssetDirectoryForTest(pack.rows.data(), 4, 4);
  for (int i = 0; i < 4; ++i) RegisterTexture("gvx", 0, 0);
  LoadPack(pack);
  plat::SetCounterOverride([] { return uint64_t{1}; });
  InitFrameTimer();
  TickFrameTimer();
  // The capture spans two creation steps and a draw, so two lines in total mean that each bad item
  // was reported once and never retried.
  testing::internal::CaptureStderr();
  CreatePendingTextures();
  GetTexture(1)->EnsureCreated();  // a draw does not try again
  CreatePendingTextures();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(GetPendingTextureCount(), 0);
  EXPECT_NE(GetTexture(0)->texture, nullptr);
  EXPECT_EQ(GetTexture(1)->texture, nullptr);
  EXPECT_EQ(GetTexture(2)->texture, nullptr);
  EXPECT_NE(GetTexture(3)->texture, nullptr);
  EXPECT_TRUE(GetTexture(1)->refused);
  EXPECT_TRUE(GetTexture(2)->refused);
  EXPECT_EQ(GetTexture(2)->width, 4);  // the directory size stands
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  // The space after the number keeps "picture 1" from also matching a number such as 10.
  EXPECT_NE(err.find("picture 1 "), std::string::npos) << err;
  EXPECT_NE(err.find("picture 2 "), std::string::npos) << err;
  EXPECT_NE(err.find("8x2"), std::string::npos) << err;
}

TEST_F(AssetTest, ItemsPastTheEndOfATruncatedPackAreRefusedOnceTheLoaderEnds) {
  FixturePack pack = SmallPack(4);
  SetAssetDirectoryForTest(pack.rows.data(), 4, 4);
  for (int i = 0; i < 4; ++i) RegisterTexture("gvx", 0, 0);
  // The cut falls 10 bytes into item 2. Items 0 and 1 are whole, item 2 is partly there and item 3
  // is missing altogether, so both kinds of shortfall are covered.
  std::vector<uint8_t> cut(pack.bytes.begin(), pack.bytes.begin() + pack.rows[2].offset + 10);
  StartAssetPackLoaderFrom(assettest::WriteFile("truncated.gvx", cut));
  // Short data counts as final only once the loader has ended. Before that, the same items would
  // be skipped and stay pending.
  WaitForLoader();
  EXPECT_TRUE(IsAssetPackLoaded());  // the whole (short) file is in memory
  plat::SetCounterOverride([] { return uint64_t{1}; });
  InitFrameTimer();
  TickFrameTimer();
  testing::internal::CaptureStderr();
  CreatePendingTextures();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(GetPendingTextureCount(), 0);
  EXPECT_NE(GetTexture(1)->texture, nullptr);
  EXPECT_EQ(GetTexture(2)->texture, nullptr);
  EXPECT_EQ(GetTexture(3)->texture, nullptr);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

TEST_F(AssetTest, AMissingPackLetsThePendingListEmptyAfterTheBox) {
  FixturePack pack = SmallPack(3);
  SetAssetDirectoryForTest(pack.rows.data(), 3, 3);
  for (int i = 0; i < 3; ++i) RegisterTexture("gvx", 0, 0);
  int boxes = 0;
  plat::SetMessageBoxHook([&](const char*, const char*) { ++boxes; });
  StartAssetPackLoaderFrom((assettest::TempFolder() / "gone.gvx").string());
  WaitForLoader();
  plat::SetCounterOverride([] { return uint64_t{1}; });
  InitFrameTimer();
  TickFrameTimer();
  // The capture starts after the loader has ended, so it holds only what the creation steps write.
  // The second step checks that the emptied list stays quiet.
  testing::internal::CaptureStderr();
  CreatePendingTextures();
  CreatePendingTextures();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(GetPendingTextureCount(), 0);
  EXPECT_TRUE(err.empty()) << err;  // the box said it; no line per picture
}

// ---- Device life ----

TEST_F(AssetTest, ReleaseAllTexturesDropsPackTexturesAndADrawMakesThemAgain) {
  FixturePack pack = SmallPack(2);
  SetAssetDirectoryForTest(pack.rows.data(), 2, 2);
  TextureRecord* a = RegisterTexture("gvx", 0, 0);
  RegisterTexture("gvx", 0, 0);
  LoadPack(pack);
  const auto png = fixtures::GradientPng(2, 2, true);
  TextureRecord* embedded = CreateEmbeddedTexture(png.data(), static_cast<uint32_t>(png.size()), 0);
  plat::SetCounterOverride([] { return uint64_t{1}; });
  InitFrameTimer();
  TickFrameTimer();
  CreatePendingTextures();
  ASSERT_NE(a->texture, nullptr);
  // Pack textures can be dropped because their bytes remain in the loaded pack and the records
  // stay in the table. Releasing does not mark them refused, so the next draw can make them again
  // from the same pointer.
  ReleaseAllTextures();
  EXPECT_EQ(a->texture, nullptr);
  EXPECT_EQ(GetTexture(1)->texture, nullptr);
  EXPECT_NE(embedded->texture, nullptr);  // built-in pictures are kept
  a->EnsureCreated();
  EXPECT_NE(a->texture, nullptr);
}

}  // namespace
}  // namespace texture_table_test
