// Blood decals, dust, tyre tracks and the sprite batch, and the sections BLOD,
// FX, VREL and DUST: their tags as the file holds them, their sizes, round
// trips and corrupted records.
#include <cmath>
#include <cstring>
#include <limits>

#include "effects/effects_internal.h"
#include "trip/trip_state.h"
#include "engine/store/save_file.h"
#include "effects/effects.h"
#include "cars/effects_on_cars.h"
#include "tests/support/effects_fixture.h"
#include "tests/support/save_harness.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace decals_test {
namespace {

using Decals = EffectsRoad;

// ---- Blood ----

TEST_F(Decals, After256SplatsNoMore) {
  // Each splat gets its own y, 0.001 times its index, so the check after the extra splat shows
  // that no slot was overwritten: the 257th is dropped, not swapped in for an old one.
  for (int i = 0; i < 256; ++i) SpawnBloodSplat(0.5f, 0.001f * i);
  ASSERT_EQ(CountLiveBloodSplats(), 256);
  SpawnBloodSplat(0.9f, 0.9f);
  EXPECT_EQ(CountLiveBloodSplats(), 256);
  for (int i = 0; i < 256; ++i) EXPECT_FLOAT_EQ(BloodSplats.sprites[i].y, 0.001f * i);
  EXPECT_EQ(BloodSplats.sprites[0].texture, GetBloodTexture(4));
}

TEST_F(Decals, ADropScrolledPastTheBandVanishesMidAnimation) {
  SpawnBloodDrop(0.5f, 0.5f, 0.0f, 0.0f);
  UpdateBloodDecals(0.01f, 0.6f);  // screen y 1.1: stays
  ASSERT_EQ(CountLiveAnimatedBlood(), 1);
  // Only 0.01 of the drop's one second has passed and its clip is still running, so the removal
  // below comes from its position alone.
  EXPECT_EQ(AnimatedBlood[0].animation.finished, 0);
  UpdateBloodDecals(0.01f, 0.61f);  // screen y 1.11
  EXPECT_EQ(CountLiveAnimatedBlood(), 0);
}

TEST_F(Decals, SpraysPlayTheirFramesAndADropLastsOneSecond) {
  SpawnBloodBurstB(0.5f, 0.5f, 0.0f, 0.0f);
  SpawnBloodDrop(0.5f, 0.5f, 0.0f, 0.1f);
  EXPECT_EQ(AnimatedBlood[0].sprite.texture, GetBloodTexture(5));
  // A spray steps through eight frames a second: 0.25 s moves it two frames on, from texture 5 to
  // 7. The drop runs at a slower pace and shows texture 1 by now.
  UpdateBloodDecals(0.25f, 0.0f);
  EXPECT_EQ(AnimatedBlood[0].sprite.texture, GetBloodTexture(7));
  EXPECT_EQ(AnimatedBlood[1].sprite.texture, GetBloodTexture(1));
  UpdateBloodDecals(0.25f, 0.0f);  // the spray's clock reaches 4: its last step
  EXPECT_EQ(AnimatedBlood[0].sprite.texture, nullptr);
  EXPECT_NE(AnimatedBlood[1].sprite.texture, nullptr);
  UpdateBloodDecals(0.5f, 0.0f);
  EXPECT_EQ(AnimatedBlood[1].sprite.texture, nullptr);
  // A freed slot loses its texture but keeps its last position, so the path can still be read: 0.5
  // plus a speed of 0.1 over one second gives 0.6.
  EXPECT_NEAR(AnimatedBlood[1].sprite.y, 0.6f, 1e-5f);
}

TEST_F(Decals, ASprayStainsTheCarsInTheStepItIsFreed) {
  Player(1, 0.5f, 0.5f);
  // The zone rectangle surrounds the burst at (0.5, 0.5), so the spray touches the car.
  PlayerCarObject.hull.zoneRect[0] = Rect{0.4f, 0.4f, 0.6f, 0.6f};
  SpawnBloodBurstA(0.5f, 0.5f, 0.0f, 0.0f);
  UpdateBloodDecals(0.25f, 0.0f);
  ASSERT_EQ(CountLiveAnimatedBlood(), 1);
  // Clearing the mark between the two steps means that a 1 afterwards can only come from the step
  // that also frees the spray.
  PlayerCarObject.looks.hitSurface->dirty = 0;
  UpdateBloodDecals(0.25f, 0.0f);
  EXPECT_EQ(CountLiveAnimatedBlood(), 0);
  EXPECT_EQ(PlayerCarObject.looks.hitSurface->dirty, 1);
}

// ---- Dust ----

TEST_F(Decals, LayoutsTenAndElevenUseLookCAndNeverScuff) {
  for (int layout : {10, 11}) {
    SCOPED_TRACE(layout);
    Player(1, 0.5f, 0.5f);
    PlayerCarObject.hull.zoneRect[0] = Rect{0.4f, 0.4f, 0.6f, 0.6f};
    ClearDust();
    CurrentTrip.roadLayoutCode = layout;
    // Look 1 is asked for, yet the texture must come from row 2: these layouts override the
    // argument.
    SpawnDust(0.5f, 0.5f, 0.0f, 0.0f, 1);
    EXPECT_EQ(DustPool[0].sprite.texture, GetDustTexture(2, 0));
    PlayerCarObject.looks.hitSurface->dirty = 0;
    // Each 0.125 s step shows the next frame, so pass i expects frame i + 1. The puff is gone
    // before ten passes are over, hence the texture check inside the loop.
    for (int i = 0; i < 10; ++i) {
      UpdateDust(0.125f, 0.0f);
      if (DustPool[0].sprite.texture) {
        EXPECT_EQ(DustPool[0].sprite.texture, GetDustTexture(2, i + 1));
      }
    }
    EXPECT_EQ(PlayerCarObject.looks.hitSurface->dirty, 0);
  }
  // On an ordinary road the later frames scuff the car.
  CurrentTrip.roadLayoutCode = 48;
  // The surface's mark is still 0 from the last pass above, so the 1 expected below comes from
  // this puff's first step, into frame 1.
  ClearDust();
  SpawnDust(0.5f, 0.5f, 0.0f, 0.0f, 0);
  EXPECT_EQ(DustPool[0].sprite.texture, GetDustTexture(0, 0));
  UpdateDust(0.125f, 0.0f);
  EXPECT_EQ(PlayerCarObject.looks.hitSurface->dirty, 1);
}

// The tutorial trip is the tutorial car's first two stages; its dust always
// takes look B, and any other trip's dust keeps the look asked for.
TEST_F(Decals, TheTutorialTripUsesLookB) {
  struct Case {
    int model, stage, variant;
  } const cases[] = {{75, 0, 1}, {75, 1, 1}, {75, 2, 0}, {0, 0, 0}};
  // Every case asks for look 0. The last two rows each break one condition, the stage or the
  // model, and keep that look.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "model " << c.model << ", stage " << c.stage);
    ClearDust();
    PlayerCarObject.model = c.model;
    CurrentTrip.stageNumber = c.stage;
    SpawnDust(0.5f, 0.5f, 0.0f, 0.0f, 0);
    EXPECT_EQ(DustPool[0].variant, c.variant);
    EXPECT_EQ(DustPool[0].sprite.texture, GetDustTexture(c.variant, 0));
  }
}

TEST_F(Decals, DustLivesEightFramesAndScrollsWithTheStage) {
  SpawnDust(0.5f, 0.5f, 0.0f, 0.0f, 0);
  ScrollDust(0.25f);
  EXPECT_FLOAT_EQ(DustPool[0].sprite.y, 0.75f);
  // Eight steps of 0.125 s make one second, a frame per step, and the puff is freed as it passes
  // frame 7.
  for (int i = 0; i < 8; ++i) UpdateDust(0.125f, 0.0f);
  EXPECT_EQ(CountLiveDust(), 0);
}

TEST_F(Decals, LayerSplitZeroEmptiesTheBackLayer) {
  // Frame 0 lies under the cars and frames 1-7 over them; with the split at 0
  // every frame is in front.
  SpawnDust(0.5f, 0.5f, 0.0f, 0.0f, 0);
  SpawnDust(0.5f, 0.5f, 0.0f, 0.0f, 0);
  UpdateDust(0.0f, 0.0f);
  // Setting the clock by hand puts this puff in frame 3, while the one in slot 0 stays in frame 0,
  // so the pair lies on both sides of the default split.
  DustPool[1].animation.clock = 3.5f;
  EXPECT_TRUE(IsDustInBackLayer(DustPool[0]));
  EXPECT_FALSE(IsDustInBackLayer(DustPool[1]));
  SetDustLayerSplit(0);
  EXPECT_FALSE(IsDustInBackLayer(DustPool[0]));
  EXPECT_FALSE(IsDustInBackLayer(DustPool[1]));
}

// ---- Tracks and the batch ----

TEST_F(Decals, The257thPushReturns256) {
  ClearSpriteBatch();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(PushSpriteBatch(GetTyreTrackTexture(0), 0.5f, 0.001f * i, 0.5f), i);
  // A full batch answers with its capacity, 256, which is not a valid index, and stores nothing:
  // slot 255 keeps the earlier texture.
  EXPECT_EQ(PushSpriteBatch(GetTyreTrackTexture(1), 0.9f, 0.9f, 0.0f), 256);
  EXPECT_EQ(SpriteBatch.count, 256);
  EXPECT_EQ(SpriteBatch.sprites[255].texture, GetTyreTrackTexture(0));
  EXPECT_FLOAT_EQ(SpriteBatch.sprites[10].rotation, 0.5f);
  EXPECT_EQ(SpriteBatch.sprites[10].flags, kSpriteCentred | kSpriteDrawn);
  ClearSpriteBatch();
  EXPECT_EQ(SpriteBatch.count, 0);
  EXPECT_EQ(PushSpriteBatch(GetTyreTrackTexture(0), 0.5f, 0.5f, 0.0f), 0);
}

TEST_F(Decals, ATrackAtExactly1Point1Stays) {
  const float ys[] = {1.1f, -0.1f, 1.1001f, -0.1001f, 0.5f};
  const bool stays[] = {true, true, false, false, true};
  // Spawning takes positions outside the band as well; it is the update that removes them. Track i
  // lands in slot i, which the check below relies on.
  for (float y : ys) SpawnTyreTrack(0.5f, y, 1);
  UpdateTyreTracks(0.0f, 0.0f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TyreTracks.sprites[i].texture != nullptr, stays[i]) << ys[i];
  EXPECT_EQ(TyreTracks.sprites[0].texture, GetTyreTrackTexture(1));
  // Three tracks are still live, so 300 more would make 303. The pool takes 253 of them and drops
  // the other 47.
  for (int i = 0; i < 300; ++i) SpawnTyreTrack(0.5f, 0.5f, 0);
  EXPECT_EQ(CountLiveTyreTracks(), 256);
}

// ---- Sections ----

void StreamBlood() { SerializeBloodDecals(); }
// These wrappers share one plain signature, so loops and tables can hold them as pointers and the
// round trip can tell by address which section it is on.
void StreamDust() { SerializeDust(); }
void StreamTracks() { SerializeTyreTracks(); }
// Written straight after a section, this word is found at the offset equal to the section's size
// only if the section wrote exactly that many bytes.
constexpr uint32_t kMarker = 0x5EC71011u;
void Mark() {
  uint32_t m = kMarker;
  SerializeBytes(&m, 4);
}
void BloodThenMark() { SerializeBloodDecals(), Mark(); }
void EffectsThenMark() { SerializeEffects(), Mark(); }
void TracksThenMark() { SerializeTyreTracks(), Mark(); }
void DustThenMark() { SerializeDust(), Mark(); }

TEST_F(Decals, SectionsHaveTheirSizes) {
  SaveHarness h;
  const struct {
    void (*stream)();
    size_t size;
  } cases[] = {{BloodThenMark, 38400}, {EffectsThenMark, 512 * 106}, {TracksThenMark, 256 * 60},
               {DustThenMark, 512 * 92}};
  // Sizes do not depend on what is live, as whole pools are written. The blood section is 256
  // splats of 60 bytes plus 256 animated records of 90: 15360 + 23040 = 38400.
  for (const auto& c : cases) {
    const std::vector<uint8_t> image = h.Save(c.stream);
    ASSERT_TRUE(h.LastSaveOk());
    EXPECT_EQ(SaveHarness::Read<uint32_t>(image, c.size), kMarker) << c.size;
  }
}

TEST_F(Decals, TheFileHoldsTheTagsReversed) {
  SaveHarness h;
  const std::vector<uint8_t> image = h.Save([] {});
  // The header, then BLOD, BULT, FX, VREL, DUST, each section empty here.
  const char* expected[] = {"DOLB", "TLUB", "XF\0\0", "LERV", "TSUD"};
  // An empty section is just its four-byte tag, so tag i sits at 16 + 4 * i. The comparison is by
  // bytes because the FX tag contains zeros, which would end a string comparison early.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::memcmp(image.data() + 16 + 4 * i, expected[i], 4), 0) << i;
}

// Fills all the effect pools with records caught partway through their animations, for the save
// tests to stream. Textures are registered after the base set-up because a save finds a picture
// again by its table index. In freshly emptied pools the animated blood takes slots in spawn
// order: the drop in 0, burst B in 1, burst C in 2.
class DecalSections : public EffectsRoad {
 protected:
  void SetUp() override {
    EffectsRoad::SetUp();
    RegisterTextures();
  }
  void Fill() {
    for (int i = 0; i < 20; ++i) SpawnBloodSplat(0.1f + 0.01f * i, 0.3f);
    SpawnBloodDrop(0.5f, 0.5f, 0.1f, 0.2f);
    SpawnBloodBurstB(0.5f, 0.5f, 0.1f, 0.2f);
    SpawnBloodBurstC(0.5f, 0.5f, 0.1f, 0.2f);
    for (int i = 0; i < 30; ++i) SpawnDust(0.5f, 0.01f * i, 0.1f, 0.2f, i & 1);
    for (int i = 0; i < 40; ++i) SpawnTyreTrack(0.3f, 0.01f * i, i & 1);
    // Both steps are shorter than the clips, half a second for a spray and one second for dust, so
    // new records are saved live with clocks that are not zero.
    UpdateBloodDecals(0.1f, 0.0f);
    UpdateDust(0.2f, 0.0f);
  }
};

TEST_F(DecalSections, RoundTripsAreByteForByte) {
  Fill();
  SaveHarness h;
  for (void (*stream)() : {StreamBlood, StreamDust, StreamTracks}) {
    const std::vector<uint8_t> first = h.Save(stream);
    ASSERT_TRUE(h.LastSaveOk());
    const int blood = CountLiveAnimatedBlood(), dust = CountLiveDust(), tracks = CountLiveTyreTracks();
    // With the pools emptied first, whatever the counts and the second save find must have come
    // from the load.
    ResetEffectPools();
    ASSERT_TRUE(h.Load(stream, first));
    const std::vector<uint8_t> second = h.Save(stream);
    EXPECT_EQ(FirstDifference(first, second), -1);
    if (stream == StreamBlood) {
      EXPECT_EQ(CountLiveAnimatedBlood(), blood);
      EXPECT_EQ(AnimatedBlood[1].animation.frames[0], 5) << "the second list, saved at offset 4";
    } else if (stream == StreamDust) {
      EXPECT_EQ(CountLiveDust(), dust);
    } else {
      EXPECT_EQ(CountLiveTyreTracks(), tracks);
    }
    // The reset emptied all three pools but the load restored only one, so without refilling, the
    // next section would be tested with no live records.
    Fill();
  }
}

// One altered field: at is a byte offset from the start of the section, and isFloat chooses
// whether value or word is written there.
struct Bad {
  const char* what;
  void (*stream)();
  size_t at;
  int32_t word;
  float value;
  bool isFloat;
};

TEST_F(DecalSections, CorruptedRecordsFailTheLoad) {
  Fill();
  SaveHarness h;
  // NaN compares false with everything, so a test such as clock < 0 lets it through; it needs
  // cases of its own beside the negative ones.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // BLOD: 256 splats of 60 bytes, then records of 90 (sprite 60, animation 22, speeds 8).
  const size_t drop = 256 * 60;
  // Within a record the clock is at 60, the rate at 64, the frame count at 68, the list offset at
  // 76 and the first speed at 82. Dust records begin the same way, without the splats before them.
  // A blood list holds four frames and the second starts at 4, so offset 2 points into the middle
  // of the first and a count of 5 overruns.
  const Bad cases[] = {
      {"blood frame offset 2", StreamBlood, drop + 76, 2, 0, false},
      {"blood frame offset 12", StreamBlood, drop + 76, 12, 0, false},
      {"blood frame count 0", StreamBlood, drop + 68, 0, 0.0f, true},
      {"blood frame count 5", StreamBlood, drop + 68, 0, 5.0f, true},
      {"blood NaN clock", StreamBlood, drop + 60, 0, nan, true},
      {"blood negative clock", StreamBlood, drop + 60, 0, -0.5f, true},
      {"blood NaN speed", StreamBlood, drop + 82, 0, nan, true},
      {"dust frame offset 8", StreamDust, 76, 8, 0, false},
      {"dust frame count -1", StreamDust, 68, 0, -1.0f, true},
      {"dust frame count 9", StreamDust, 68, 0, 9.0f, true},
      {"dust NaN rate", StreamDust, 64, 0, nan, true},
      {"track NaN x", StreamTracks, 4, 0, nan, true},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = h.Save(c.stream);
    if (c.isFloat)
      SaveHarness::Write<float>(bad, c.at, c.value);
    else
      SaveHarness::Write<int32_t>(bad, c.at, c.word);
    // The image differs from a fresh save in this one field, and the round trip shows that an
    // unaltered save loads, so the refusal is due to the field.
    EXPECT_FALSE(h.Load(c.stream, bad));
    Fill();
  }
}

}  // namespace
}  // namespace decals_test
