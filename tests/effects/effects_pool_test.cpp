// The effects pool: its texture table and registration order, spawning into a
// full pool, the animation's last frame, debris falling on the cars, shock
// waves, the shop effect below the screen, and section FX (frame-list offsets,
// round trip, corrupted records).
#include <cmath>
#include <limits>
#include <set>
#include <string_view>

#include "effects/effects_internal.h"
#include "effects/texture_loaders.h"
#include "trip/trip_state.h"
#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/loader_rows.h"
#include "engine/assets/texture_table.h"
#include "engine/store/save_file.h"
#include "effects/effects.h"
#include "cars/effects_on_cars.h"
#include "tests/support/effects_fixture.h"
#include "tests/support/save_harness.h"
#include "engine/assets/assets_test_seams.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace effects_pool_test {
namespace {

using Pool = EffectsRoad;

// A set's index does not give its place in the table: set 8 starts at 202, right after set 29 (193
// + 9). Every lookup must therefore go through the set's first entry, never through a running sum
// of sizes in set order.
TEST(EffectTable, SetsLieInTheTableOrderWithOneEmptyEntryBeforeSet33) {
  // Sets 0-7, 9-29, 8, 30, 31, 32, the empty entry, 33, 34.
  const int expectedFirst[kEffectSetCount] = {0,   8,   16,  20,  28,  32,  40,  48,  202, 56,  64,  72,
                                              76,  84,  90,  94,  102, 106, 110, 118, 126, 130, 138, 143,
                                              151, 159, 164, 182, 189, 193, 210, 215, 221, 230, 246};
  const int sizes[kEffectSetCount] = {8, 8, 4, 8, 4, 8, 8, 8, 8, 8, 8, 4, 8, 6, 4, 8, 4, 4,
                                      8, 8, 4, 8, 5, 8, 8, 5, 18, 7, 4, 9, 5, 6, 8, 16, 4};
  // The light half is either zero or exactly half of the set's size. It can't be worked out from
  // the size alone: sets 0 and 32 both have 8 entries, but only set 0 has a half, 4.
  const int half[kEffectSetCount] = {4, 4, 0, 4, 0, 4, 4, 4, 4, 4, 4, 2, 4, 3, 0, 4, 0, 0,
                                     4, 4, 0, 4, 0, 4, 4, 0, 9, 0, 0, 0, 0, 0, 0, 8, 0};
  for (int s = 0; s < kEffectSetCount; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(GetEffectSetFirst(s), expectedFirst[s]);
    EXPECT_EQ(GetEffectSetSize(s), sizes[s]);
    EXPECT_EQ(GetEffectSetLightHalf(s), half[s]);
    // The lookup from entry back to set is checked over each set's whole range, which also proves
    // that no two sets share an entry.
    for (int i = 0; i < sizes[s]; ++i) EXPECT_EQ(GetEffectSetOfEntry(expectedFirst[s] + i), s);
  }
  // Set 32 covers 221 to 228 and set 33 starts at 230, so 229 belongs to no set. The last entry is
  // 246 + 3 = 249, which makes 250 the first index past the table.
  EXPECT_EQ(GetEffectSetOfEntry(229), -1) << "the empty entry";
  EXPECT_EQ(GetEffectSetOfEntry(250), -1);
  EXPECT_EQ(GetEffectSetOfEntry(-1), -1);
}

TEST(EffectTable, RegistrationInterleavesSetsZeroAndOneSixToEightAndSixteenAndSeventeen) {
  // r[k] is the table entry that the k-th registered texture goes into, so positions here count
  // registrations and values count table entries.
  const int16_t* r = GetEffectRegistrationOrder();
  // Sets 0 and 1 interleaved, then 2, 3, 4, 5 whole.
  const int head[20] = {0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 16, 17, 18, 19};
  for (int k = 0; k < 20; ++k) EXPECT_EQ(r[k], head[k]) << k;
  // Sets 6, 7 and 8 interleaved (set 8 lies at 202 in the table).
  const int mid[9] = {40, 48, 202, 41, 49, 203, 42, 50, 204};
  // Sets 0 to 5 use up 8 + 8 + 4 + 8 + 4 + 8 = 40 registrations, so the three-way interleave
  // begins at 40 and ends at 40 + 24 = 64.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(r[40 + k], mid[k]) << k;
  EXPECT_EQ(r[64], 56) << "sets 9 to 15 follow";
  // Sets 16 and 17 interleaved after set 15 (which ends at registration 109).
  const int pair[8] = {102, 106, 103, 107, 104, 108, 105, 109};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(r[110 + k], pair[k]) << k;
  EXPECT_EQ(r[118], 110) << "sets 18 to 34 in order";
  // Set 8 is already registered, so after set 29 the order jumps from entry 201 to 210, where
  // registration number and entry agree. Skipping 229 then puts the entry one ahead: registration
  // 248 fills 249.
  EXPECT_EQ(r[248], 249);
  // Every entry but the empty one is registered once.
  std::set<int> seen(r, r + 249);
  // 249 distinct values out of 249 positions means that no entry is repeated.
  EXPECT_EQ(seen.size(), 249u);
  EXPECT_EQ(seen.count(229), 0u);
}

TEST(EffectTable, TheLoaderTakes249RowsAndFillsTheTableByTheOrder) {
  test_pictures::StartTextureTableOnPackDirectory();
  const int firstRow = test_pictures::FirstLoaderRow("LoadEffectTextures");
  // The loader takes its rows from the shared asset row counter, so the rows before its own must
  // be used up first.
  test_pictures::RegisterFillersUpTo(firstRow);
  const int before = GetTextureCount();
  LoadEffectTextures();
  ASSERT_EQ(GetTextureCount(), before + 249);
  EXPECT_EQ(GetNextAssetRow(), firstRow + 249);
  const int16_t* r = GetEffectRegistrationOrder();
  for (int k = 0; k < 249; ++k) {
    TextureRecord* t = GetEffectTableEntry(r[k]);
    ASSERT_NE(t, nullptr);
    // Textures get consecutive indices in load order, so the k-th one loaded must sit at entry
    // r[k]. A wrong order would still fill the table, but with the wrong pictures.
    EXPECT_EQ(t->index, before + k) << k;
    EXPECT_TRUE(t->flags & kTextureFlagHighlighted);
  }
  EXPECT_EQ(GetEffectTableEntry(229), nullptr);
  // The per-set getters count from the set's own start: set 20 starts at 126, so its frame 2 is
  // entry 128, and set 29 starts at 193, so its frame 8 is entry 201.
  EXPECT_EQ(GetFxTexture20(2), GetEffectTableEntry(128));
  EXPECT_EQ(GetFxTexture29(8), GetEffectTableEntry(201));
  ResetEffectTextures();
  ResetTexturesForTest(nullptr, nullptr);
  ResetAssetPackForTest();
}

TEST_F(Pool, AFullPoolDropsTheSpawn) {
  // Each spark's x is its slot number times 0.001, so the check further down can tell whether a
  // slot was overwritten.
  for (int i = 0; i < kEffectPoolSize; ++i) SpawnSparks(0.001f * i, 0.5f);
  ASSERT_EQ(CountLiveEffects(), kEffectPoolSize);
  SpawnExplosion(0.7f, 0.7f, 1.0f, 1.0f);
  SpawnMuzzleFlash2(&PlayerCarObject, 0.0f, 0.0f, 0.0f);
  SpawnDebrisPart(0.5f, 0.5f, 3, false);
  EXPECT_EQ(CountLiveEffects(), kEffectPoolSize);
  for (int i = 0; i < kEffectPoolSize; ++i) {
    EXPECT_EQ(GetEffectSet(Effects.items[i]), 3);
    EXPECT_FLOAT_EQ(Effects.items[i].sprite.x, 0.001f * i);
  }
  // A freed slot is taken again at once, the first free one first.
  Effects.items[7].sprite.texture = nullptr;
  // A slot is free when its sprite has no texture. Two are freed so the next spawn has a choice,
  // and it must take 7 and leave 300 empty.
  Effects.items[300].sprite.texture = nullptr;
  SpawnExplosion(0.7f, 0.7f, 1.0f, 1.0f);
  EXPECT_EQ(GetEffectSet(Effects.items[7]), 0);
  EXPECT_EQ(Effects.items[300].sprite.texture, nullptr);
}

TEST_F(Pool, CountFourAtRateEightShowsItsLastFrameOneExtraStep) {
  SpawnSparks(0.5f, 0.5f);
  EffectParticle& e = Effects.items[0];
  const int first = GetEffectSetFirst(3);
  const float dt = 1.0f / 16.0f;  // half a frame per step
  // The clock gains 0.5 a step and its whole part picks the frame: 0.5 gives 0, 1.0 and 1.5 give
  // 1, 2.0 and 2.5 give 2, 3.0 and 3.5 give 3. Step 8 reaches the count of 4, so the clock is held
  // at 3 and the last frame shows a third time.
  const int frames[8] = {0, 1, 1, 2, 2, 3, 3, 3};
  for (int step = 1; step <= 8; ++step) {
    SCOPED_TRACE(step);
    UpdateEffects(dt, 0.0f);
    ASSERT_TRUE(e.IsLive());
    EXPECT_EQ(e.sprite.texture, GetEffectTableEntry(first + frames[step - 1]));
  }
  EXPECT_EQ(e.animation.finished, 1) << "the clock reached 4 at 0.5 s";
  EXPECT_FLOAT_EQ(e.animation.clock, 3.0f);
  // Finishing and freeing are separate steps: one update sets the finished mark, and the next sees
  // it and clears the slot.
  UpdateEffects(dt, 0.0f);
  EXPECT_FALSE(e.IsLive()) << "freed on the step after";
}

TEST_F(Pool, AnAnimationWithoutFramesEndsInsteadOfLoopingForEver) {
  SpawnSmokePuff(0.5f, 0.5f);
  EffectParticle& e = Effects.items[0];
  // The loop flag matters here, because wrapping a clock by a count of zero makes no progress. The
  // update must end such an animation even though it is marked as looping.
  e.animation.loop = 1;
  e.animation.count = 0.0f;
  UpdateEffects(0.1f, 0.0f);
  EXPECT_EQ(e.animation.finished, 1);
  UpdateEffects(0.1f, 0.0f);
  EXPECT_FALSE(e.IsLive());
}

TEST_F(Pool, EffectsOffTheRoadBandAreFreedButTheShopEffectStays) {
  SpawnShopSeatEffect(0.5f, 1.5f, true);
  SpawnSmokePuff(0.5f, 1.5f);
  SpawnSmokePuff(0.5f, 1.1f);  // exactly at the edge: stays
  // The slots fill in spawn order, so items 0, 1 and 2 are the shop effect, the puff beyond the
  // edge and the puff on it.
  UpdateEffects(0.01f, 0.0f);
  EXPECT_TRUE(Effects.items[0].IsLive());
  EXPECT_EQ(GetEffectSet(Effects.items[0]), 30);
  EXPECT_FLOAT_EQ(Effects.items[0].sprite.rotation, 3.1415927f);
  EXPECT_FALSE(Effects.items[1].IsLive());
  EXPECT_TRUE(Effects.items[2].IsLive());
}

// The two cars stand well apart, so a part dropped at one car's centre can only meet that car. The
// enemy's hit zone is left to the test that needs it.
class Debris : public EffectsRoad {
 protected:
  void SetUp() override {
    EffectsRoad::SetUp();
    Player(1, 0.5f, 0.5f);
    Enemy(1, 0.2f, 0.2f);
    // A point of the player car's zone 0 (world y = screen y at scroll 0).
    PlayerCarObject.hull.zoneRect[0] = Rect{0.45f, 0.45f, 0.55f, 0.55f};
  }
};

TEST_F(Debris, APartWithoutThePlayerSideFlagVanishesOnThePlayerCarWithBloodAndSound148) {
  SpawnDebrisPart(0.5f, 0.5f, 2, false);
  const int bloodBefore = CountLiveAnimatedBlood();
  // The log is emptied after the spawn, so the sound counted below can only come from the update.
  ResetCarSoundLog();
  UpdateEffects(0.01f, 0.0f);
  EXPECT_FALSE(Effects.items[0].IsLive());
  EXPECT_EQ(CountLiveAnimatedBlood(), bloodBefore + 1);
  EXPECT_EQ(CountCarSoundPlays(148, &PlayerCarObject), 1);
}

TEST_F(Debris, APartWithTheFlagPassesOverThePlayerCarWithoutMoving) {
  // Place and piece are the same as in the test above; only the flag differs, so it alone decides
  // whether the player's car takes the part.
  SpawnDebrisPart(0.5f, 0.5f, 2, true);
  EffectParticle& e = Effects.items[0];
  ResetCarSoundLog();
  UpdateEffects(0.01f, 0.0f);
  EXPECT_TRUE(e.IsLive());
  EXPECT_FLOAT_EQ(e.sprite.x, 0.5f) << "a part over a car does not move that step";
  EXPECT_FLOAT_EQ(e.sprite.y, 0.5f);
  EXPECT_EQ(CountCarSoundPlays(148, &PlayerCarObject), 0);
}

TEST_F(Debris, APlayerSidePartIsAbsorbedByTheEnemyCar) {
  EnnemyCars[0].hull.zoneRect[0] = Rect{0.15f, 0.15f, 0.25f, 0.25f};
  SpawnDebrisPart(0.2f, 0.2f, 2, true);
  UpdateEffects(0.01f, 0.0f);
  EXPECT_FALSE(Effects.items[0].IsLive());
  EXPECT_EQ(CountCarSoundPlays(148, &EnnemyCars[0]), 1);
}

TEST_F(Debris, AShockWaveNeverPushesItsIgnoredCar) {
  // The enemy is moved onto the player's spot, so the wave reaches both cars and only the ignored
  // one can differ.
  EnnemyCars[0].widget.x = 0.5f;
  EnnemyCars[0].widget.y = 0.5f;
  SpawnEffectSet31(0.5f, 0.5f, 0.2f, 0.1f, &PlayerCarObject);
  UpdateEffects(0.01f, 0.0f);
  EXPECT_FLOAT_EQ(PlayerCarObject.pushC[0], 0.0f);
  EXPECT_FLOAT_EQ(EnnemyCars[0].pushC[0], 0.33f);
  // The push grows with the wave's own speed: 3 * 0.2 = 0.6 across, and 3 * (0.1 + 0.85) * 0.66 =
  // 1.881 along the road.
  EXPECT_NEAR(EnnemyCars[0].pushC[1], 3.0f * 0.2f, 1e-5f);
  EXPECT_NEAR(EnnemyCars[0].pushC[2], 3.0f * (0.1f + 0.85f) * 0.66f, 1e-5f);
  EXPECT_NEAR(Effects.items[0].offsetX, 0.15f, 1e-5f) << "the wave keeps 0.75 of its x speed";

  ClearEffects();
  // The push from the first wave stays on the car until it is cleared, and would hide whether the
  // second wave spared it.
  EnnemyCars[0].pushC[0] = 0.0f;
  SpawnEffectSet31(0.5f, 0.5f, 0.2f, 0.1f, &EnnemyCars[0]);
  UpdateEffects(0.01f, 0.0f);
  EXPECT_FLOAT_EQ(PlayerCarObject.pushC[0], 0.33f);
  EXPECT_FLOAT_EQ(EnnemyCars[0].pushC[0], 0.0f);
}

TEST_F(Pool, AttachedEffectsFollowTheirOwner) {
  PlayerCarObject.widget.x = 0.3f;
  PlayerCarObject.widget.y = 0.6f;
  CurrentTrip.roadScroll = 0.25f;
  SpawnMuzzleFlash7(&PlayerCarObject, 1.0f, 0.01f, -0.02f);
  EffectParticle& e = Effects.items[0];
  EXPECT_EQ(e.withCars, 1);
  EXPECT_FLOAT_EQ(e.sprite.pivotY, 0.4f);
  // The owner moves after the spawn, so x = 0.4 + 0.01 is right only if the update reads the
  // owner's place afresh.
  PlayerCarObject.widget.x = 0.4f;
  UpdateEffects(0.01f, 0.25f);
  EXPECT_FLOAT_EQ(e.sprite.x, 0.41f);
  EXPECT_FLOAT_EQ(e.sprite.y, 0.6f - 0.02f - 0.25f) << "the owner keeps screen y, the effect world y";
  EXPECT_FLOAT_EQ(e.sprite.rotation, 1.0f);
}

// ---- Section FX ----

void StreamEffects() { SerializeEffects(); }
constexpr int kRecord = 106;
// The animation block starts at byte 60 with the clock. The frame count is at 60 + 8 and the frame
// list's offset at 60 + 16.
constexpr int kFrameOffset = 60 + 16;
constexpr int kSetRef = 98;
constexpr int kOwner = 102;

class FxSection : public EffectsRoad {
 protected:
  void SetUp() override {
    EffectsRoad::SetUp();
    RegisterTextures();
  }
  // Spawn order fixes the record numbers that the tests below use: record 2 is the sparks, 8 the
  // debris part and 9 the fixed texture. The short update at the end moves the clocks off zero
  // without ending an effect.
  void Fill() {
    SpawnMuzzleFlash6(&PlayerCarObject, 0.5f, 0.01f, 0.02f);   // {0, 1}
    SpawnMuzzleFlash12(&EnnemyCars[0], 0.5f, 0.01f, 0.02f);    // {0, 1, 2}
    SpawnSparks(0.3f, 0.4f);                                   // {0, 1, 2, 3}
    SpawnPatternFlashA(0.3f, 0.4f, 0.1f, 0.2f, 0.7f);          // {0 .. 4}
    SpawnEffectSet31(0.3f, 0.4f, 0.1f, 0.2f, nullptr);         // {0 .. 5}
    SpawnExplosionFlash(&PlayerCarObject, 1);                  // {0 .. 6}
    SpawnExplosionB(0.3f, 0.4f, 0.0f, 0.0f);                   // the flicker list
    SpawnBigExplosion(&EnnemyCars[0], 1);                      // {0 .. 8}
    SpawnDebrisPart(0.3f, 0.4f, 5, true);                      // still pieces
    SpawnFlyingPiece(GetEffectTableEntry(10), 0.3f, 0.4f, false, 0.5f, 0.25f);
    UpdateEffects(0.02f, 0.0f);
  }
};

TEST_F(FxSection, FrameListsSaveAtTheirOffsets) {
  Fill();
  SaveHarness h;
  const std::vector<uint8_t> image = h.Save(StreamEffects);
  ASSERT_TRUE(h.LastSaveOk());
  // The gaps fit one byte per frame, rounded up to four: 3 frames take 84 to 88, 5 frames take 92
  // to 100, and 9 frames take 124 to 136. Moving a list would change what a saved offset means.
  const int32_t expected[10] = {0, 84, 88, 92, 100, 108, 116, 124, 136, 136};
  for (int r = 0; r < 10; ++r)
    EXPECT_EQ(SaveHarness::Read<int32_t>(image, r * kRecord + kFrameOffset), expected[r]) << r;
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, 9 * kRecord + kSetRef), -1) << "a fixed texture has no set";
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, 8 * kRecord + kSetRef), 193 + 5) << "a debris part saves its own entry";
  // Owners are saved as car table indices, since a pointer would mean nothing in a later run; -1
  // stands for no owner.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, 0 * kRecord + kOwner), PlayerCarObject.tableIndex);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, 2 * kRecord + kOwner), -1);
  // The section is 512 records of 106 bytes.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, 511 * kRecord + kFrameOffset), 88) << "a free slot at rest";
}

TEST_F(FxSection, ARoundTripIsByteForByte) {
  Fill();
  SaveHarness h;
  const std::vector<uint8_t> first = h.Save(StreamEffects);
  // The pool is emptied so that everything found after the load must have come from the image.
  ClearEffects();
  ASSERT_TRUE(h.Load(StreamEffects, first));
  EXPECT_EQ(Effects.items[0].owner, &PlayerCarObject);
  EXPECT_EQ(Effects.items[7].owner, &EnnemyCars[0]);
  EXPECT_EQ(CountLiveEffects(), 10);
  const std::vector<uint8_t> second = h.Save(StreamEffects);
  EXPECT_EQ(FirstDifference(first, second), -1);
}

// One changed field of a record. isFloat picks whether value or word is written; the other is
// ignored.
struct Corruption {
  const char* what;
  int at;  // byte offset in record 2
  int32_t word;
  float value;
  bool isFloat;
};

TEST_F(FxSection, CorruptedRecordsFailTheLoad) {
  Fill();
  SaveHarness h;
  const std::vector<uint8_t> good = h.Save(StreamEffects);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Record 2 is a loose spark with four frames. Set entry 248 lies inside the table, but four
  // frames from it would reach 251, past the last entry 249. A count of 5 likewise overruns its
  // list of four.
  const Corruption cases[] = {
      {"set index 250", kSetRef, 250, 0, false},
      {"set index -2", kSetRef, -2, 0, false},
      {"set index whose frames run past the table", kSetRef, 248, 0, false},
      {"owner beyond the table", kOwner, 32767, 0, false},
      {"owner -7", kOwner, -7, 0, false},
      {"frame offset 12", kFrameOffset, 12, 0, false},
      {"frame offset 2", kFrameOffset, 2, 0, false},
      {"frame count 0", 68, 0, 0.0f, true},
      {"frame count -4", 68, 0, -4.0f, true},
      {"frame count past its list", 68, 0, 5.0f, true},
      {"NaN clock", 60, 0, nan, true},
      {"negative clock", 60, 0, -1.0f, true},
      {"NaN speed", 82, 0, nan, true},
  };
  for (const Corruption& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy, so a failed load can be put down to that one field.
    std::vector<uint8_t> bad = good;
    if (c.isFloat)
      SaveHarness::Write<float>(bad, 2 * kRecord + c.at, c.value);
    else
      SaveHarness::Write<int32_t>(bad, 2 * kRecord + c.at, c.word);
    EXPECT_FALSE(h.Load(StreamEffects, bad));
  }
  // The untouched image must still load after all the refusals, which shows that a failed load
  // leaves nothing behind to block a good one.
  EXPECT_TRUE(h.Load(StreamEffects, good));
}

}  // namespace
}  // namespace effects_pool_test
