// The vehicle texture bank: its asset rows, variants and empty names, the
// getters, the three orders of the 47 vehicle surfaces, and the CARS and GLB2
// sections; the shadow each car model queues from the bank.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/edition.h"
#include "engine/core/game_random.h"
#include "engine/render/paint_surface.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "actors/passenger.h"
#include "cars/cars.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "road_objects/road_objects.h"
#include "cars/vehicle_texture_bank.h"
#include "tests/support/recording_observer.h"
#include "tests/support/damage_fixture.h"
#include "tests/support/save_harness.h"
#include "driving/new_trip.h"
#include "engine/assets/assets_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace vehicle_bank_test {
namespace {

int ScreenState() { return 0; }
bool RendererUsable() { return true; }

// Every picture row i at offset i; sizes 2 x (1 + i % 3) so surfaces differ.
std::vector<AssetDirectoryRow> Directory() {
  std::vector<AssetDirectoryRow> rows(kAssetDirectoryRowCount);
  // The row number doubles as the offset, so a texture's offset later tells which directory row it
  // was built from. Heights cycle 1, 2, 3, which gives surfaces of 2, 4 or 6 pixels.
  for (int i = 0; i < kAssetDirectoryRowCount; ++i)
    rows[i] = {static_cast<uint32_t>(i), 2, static_cast<uint32_t>(1 + i % 3), 1};
  return rows;
}

// Loads the vehicle bank from a made-up directory before each test and resets the texture and pack
// state afterwards. The rows are a member, so the pointer handed to SetAssetDirectoryForTest stays
// valid for the whole test body.
class VehicleBank : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTexturesForTest(ScreenState, RendererUsable);
    ResetAssetPackForTest();
    rows_ = Directory();
    SetAssetDirectoryForTest(rows_.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
    // The bank takes directory rows from the current registration position on, so fillers advance
    // that position to 1913 first. The loop ends only because each RegisterTexture call moves
    // GetNextAssetRow forward. Bank row 0 then has offset 1913, and row 889 has offset 2802.
    firstRow_ = 1913;
    while (GetNextAssetRow() < firstRow_) RegisterTexture("filler", 0, 0);
    LoadVehicleTextures();
  }
  // Runs before the fixture's members are destroyed, so the texture and pack state is reset while
  // rows_ still exists.
  void TearDown() override {
    ResetTexturesForTest(nullptr, nullptr);
    ResetAssetPackForTest();
  }
  std::vector<AssetDirectoryRow> rows_;
  int firstRow_ = 0;
};

TEST_F(VehicleBank, TakesItsRowsAtTheirPositionsWithTheirVariants) {
  // Positions with an empty name use up no directory row: 909 positions less 19 empty ones leave
  // 890 rows.
  EXPECT_EQ(GetNextAssetRow() - firstRow_, 890);
  enum V { Plain, High, Hidden, Empty };
  // The spots sit on both sides of the places where the row falls behind the position or the
  // variant changes. The lag grows with each empty run: 4 from position 473, 7 from 478, 11 from
  // 486, 14 from 491 and 19 from 880, so the last position, 908, is row 889.
  struct Spot {
    int position;
    int row;  // from the bank's first row
    V variant;
  } spots[] = {
      {0, 0, Plain},      {439, 439, Plain},  {440, 440, Plain},  {452, 452, Plain},  {468, 468, Plain},
      {469, -1, Empty},   {472, -1, Empty},   {473, 469, Plain},  {475, -1, Empty},   {477, -1, Empty},
      {478, 471, Plain},  {482, -1, Empty},   {486, 475, Plain},  {488, -1, Empty},   {490, -1, Empty},
      {491, 477, Plain},  {554, 540, Plain},  {555, 541, High},   {557, 543, High},   {558, 544, Plain},
      {562, 548, High},   {569, 555, High},   {570, 556, Plain},  {616, 602, Plain},  {617, 603, Hidden},
      {692, 678, Hidden}, {693, 679, Plain},  {789, 775, Plain},  {790, 776, Hidden}, {807, 793, Hidden},
      {808, 794, Plain},  {853, 839, Plain},  {854, 840, High},   {856, 842, High},   {857, 843, Plain},
      {874, 860, Plain},  {875, -1, Empty},   {879, -1, Empty},   {880, 861, Plain},  {907, 888, Plain},
      {908, 889, High},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.position);
    const TextureRecord* r = GetVehicleBankTexture(s.position);
    // An empty position still has a record, only one of width 0. Null is kept for positions
    // outside the bank, as the two checks at the end of this test show.
    ASSERT_NE(r, nullptr);
    if (s.variant == Empty) {
      EXPECT_FALSE(VehicleBankHasImage(s.position));
      EXPECT_EQ(r->width, 0);
      continue;
    }
    EXPECT_TRUE(VehicleBankHasImage(s.position));
    // Works because Directory() makes the offset equal to the row number; position 473, for
    // instance, must have offset 1913 + 469 = 2382.
    EXPECT_EQ(r->offset, static_cast<uint32_t>(firstRow_ + s.row));
    // The highlight and hidden flags are checked in the extended edition only. Comparing both
    // flags for each spot also proves that a plain picture has neither and that no picture has
    // both.
    if (kIsExtendedEdition) {
      EXPECT_EQ((r->flags & kTextureFlagHighlighted) != 0, s.variant == High);
      EXPECT_EQ((r->flags & kTextureFlagHidden) != 0, s.variant == Hidden);
    }
  }
  int empty = 0;
  // Counts the empty positions over the whole bank, which catches one that the sampled spots above
  // would miss.
  for (int p = 0; p < kVehicleBankSize; ++p) empty += VehicleBankHasImage(p) ? 0 : 1;
  EXPECT_EQ(empty, 19);
  EXPECT_EQ(GetVehicleBankTexture(909), nullptr);
  EXPECT_EQ(GetVehicleBankTexture(-1), nullptr);
}

TEST_F(VehicleBank, SurfacesGetTheirRecordsInRegistrationOrderAndWhitePixels) {
  // The first 38 surfaces each take two neighbouring bank pictures, front then back: surface 0 has
  // 617 and 618, surface 37 has 691 and 692. These are exactly the hidden positions 617 to 692.
  for (int k = 0; k < 38; ++k) {
    const PaintSurface* s = GetVehicleSurfaceInRegistrationOrder(k);
    EXPECT_EQ(s->texture, GetVehicleBankTexture(617 + 2 * k)) << k;
    EXPECT_EQ(s->backTexture, GetVehicleBankTexture(618 + 2 * k)) << k;
  }
  // The nine overlays also step by two, from 790 to 806, inside the second hidden run. Only their
  // front texture is checked here.
  for (int k = 0; k < 9; ++k) {
    const PaintSurface* s = GetVehicleSurfaceInRegistrationOrder(38 + k);
    EXPECT_EQ(s->texture, GetVehicleBankTexture(790 + 2 * k)) << k;
  }
  // Registration order: S1..S5, player hit, enemy hits, lead looks, slot looks, overlays.
  EXPECT_EQ(GetVehicleSurfaceInRegistrationOrder(5), &VehicleSurfaces.playerHit);
  // The group starts follow from the group sizes: 5 looks and the player hit make 6, 8 enemy hits
  // lead to 14, 10 lead looks to 24, and 14 slot looks to 38, where the overlays begin.
  EXPECT_EQ(GetVehicleSurfaceInRegistrationOrder(6), &VehicleSurfaces.enemyHit[0]);
  EXPECT_EQ(GetVehicleSurfaceInRegistrationOrder(14), &VehicleSurfaces.leadLooks[0]);
  EXPECT_EQ(GetVehicleSurfaceInRegistrationOrder(24), &VehicleSurfaces.slotLooks[0]);
  for (int k = 0; k < kVehicleSurfaceCount; ++k) {
    const PaintSurface* s = GetVehicleSurfaceInRegistrationOrder(k);
    ASSERT_NE(s->pixels, nullptr);
    // The pixel buffer must cover the same number of pixels as the texture. The assertion in the
    // loop below stops the test at the first wrong pixel, so one bad surface does not flood the
    // log.
    EXPECT_EQ(s->pixelWidth * s->pixelHeight, s->texture->width * s->texture->height);
    for (int i = 0; i < s->pixelWidth * s->pixelHeight; ++i) ASSERT_EQ(s->pixels[i], 0xFFFFFFFFu);
  }
  // The look surfaces start dirty, while the hit and overlay surfaces start with the flag clear.
  EXPECT_EQ(VehicleSurfaces.looks[0].dirty, 1);
  EXPECT_EQ(VehicleSurfaces.playerHit.dirty, 0);
  EXPECT_EQ(VehicleSurfaces.enemyHit[3].dirty, 0);
  EXPECT_EQ(VehicleSurfaces.overlays[8].dirty, 0);
}

TEST_F(VehicleBank, GettersReturnTheirBankEntries) {
  // This is the program's shared player car, not a copy, so what is changed on it here stays
  // changed for later tests unless it is put back.
  PlayerCar& probe = PlayerCarObject;
  for (Passenger& p : probe.crew) p.Reset();
  // With seat i pointing at crew i, a character set through crew[0] is also the one found through
  // seat 0.
  for (int i = 0; i < 4; ++i) probe.seat[i] = &probe.crew[i];
  struct Case {
    const char* what;
    TextureRecord* got;
    int position;
  };
  // Each case pairs a getter's result with the bank position it must come from. Hull pictures sit
  // at their own index, so 4 * 57 + 2 is position 230. An index past 439, or a model without a
  // look for that character, gives position 0, while an unknown damage part falls back to 750, the
  // picture of part 0.
  std::vector<Case> cases = {
      {"hull 4*57+2", GetHullTexture(4 * 57 + 2), 230},   {"hull out of range", GetHullTexture(440), 0},
      {"33: model 2 level 1", GetCharacter33Look(2, 1), 441}, {"33: model 77 level 3", GetCharacter33Look(77, 3), 447},
      {"33: model 53", GetCharacter33Look(53, 0), 448},   {"33: model 5", GetCharacter33Look(5, 0), 0},
      {"34: model 5 level 2", GetCharacter34Look(5, 2), 513}, {"34: model 86 level 1", GetCharacter34Look(86, 1), 508},
      {"34: model 81 level 3", GetCharacter34Look(81, 3), 522}, {"34: model 9", GetCharacter34Look(9, 0), 0},
      {"35: model 10 level 2", GetCharacter35Look(10, 2), 545}, {"35: model 82", GetCharacter35Look(82, 0), 551},
      {"35: model 14 level 3", GetCharacter35Look(14, 3), 538}, {"35: model 5", GetCharacter35Look(5, 0), 0},
      {"car part 54", GetCarPartTexture(54), 748},        {"damage part 0", GetDamagePartTexture(0, 3), 750},
      {"damage part 3/2", GetDamagePartTexture(3, 2), 762}, {"damage part 8/4", GetDamagePartTexture(8, 4), 789},
      {"damage part 9", GetDamagePartTexture(9, 0), 750}, {"car top 3", GetCarTopTexture(3), 813},
      {"body part 2", GetCarBodyPartTexture(2), 829},     {"spinning mount", GetSpinningMountTexture(), 693},
      {"model 91 part", GetModel91PartTexture(), 560},     {"flying part", GetFlyingPartTexture(), 561},
      {"detail 27", GetCarDetailTexture27(), 587},
  };
  // Compares record addresses, so a different picture of equal size cannot pass.
  for (const Case& c : cases) EXPECT_EQ(c.got, GetVehicleBankTexture(c.position)) << c.what;
  EXPECT_TRUE(HasCharacter34Look(5));
  EXPECT_FALSE(HasCharacter34Look(9));
  EXPECT_TRUE(HasCharacter35Look(9));
  EXPECT_FALSE(HasCharacter35Look(5));
  EXPECT_FALSE(HasCharacter34Look(84));

  // Turret looks: a missing character-34 or -35 picture falls back to the base look.
  probe.crew[0].character = 34;
  // The base looks lie at 452 plus the index. Character 34 has a picture of its own for index 2,
  // at 467, but none for index 5, which gives 452 + 5 = 457. Likewise index 11 for character 35
  // gives 463.
  EXPECT_EQ(GetTurretTexture(2, &probe), GetVehicleBankTexture(467));
  EXPECT_EQ(GetTurretTexture(5, &probe), GetVehicleBankTexture(457));
  probe.crew[0].character = 35;
  EXPECT_EQ(GetTurretTexture(9, &probe), GetVehicleBankTexture(487));
  EXPECT_EQ(GetTurretTexture(11, &probe), GetVehicleBankTexture(463));
  probe.crew[0].character = 1;
  EXPECT_EQ(GetTurretTexture(12, &probe), GetVehicleBankTexture(464));

  // Phase looks.
  probe.model = 1;
  probe.crew[0].character = 34;
  EXPECT_EQ(GetPhaseLook(2, &probe), GetVehicleBankTexture(865));
  probe.crew[0].character = 35;
  EXPECT_EQ(GetPhaseLook(40, &probe), GetVehicleBankTexture(857));
  probe.crew[0].character = 1;
  probe.model = 109;
  probe.hull.SetMaximum(100);
  probe.hull.SetAllZones(100);
  // Position 875 is an empty entry. The getter returns that empty record for model 109 with a full
  // hull, neither null nor the fallback picture at 857.
  EXPECT_EQ(GetPhaseLook(0, &probe), GetVehicleBankTexture(875));
  EXPECT_FALSE(VehicleBankHasImage(875));
  // Only one zone is lowered, to 60 and then to 0 of 100, and that alone moves the look to a
  // different group of pictures. The accepted phases end at 5 for this model: both -1 and 6 give
  // 857.
  probe.hull.SetZone(1, 60);
  EXPECT_EQ(GetPhaseLook(3, &probe), GetVehicleBankTexture(891));
  probe.hull.SetZone(1, 0);
  EXPECT_EQ(GetPhaseLook(5, &probe), GetVehicleBankTexture(904));
  EXPECT_EQ(GetPhaseLook(-1, &probe), GetVehicleBankTexture(857));
  EXPECT_EQ(GetPhaseLook(6, &probe), GetVehicleBankTexture(857));
  // Puts the shared player car back to model 0 with a full hull for the tests that follow.
  probe.model = 0;
  probe.hull.SetAllZones(probe.hull.Maximum());

  // Health looks of the current enemy car.
  EnemyCarRecord* enemy = SelectEnemyCar(0);
  enemy->hull.SetMaximum(100);
  enemy->hull.SetAllZones(100);
  enemy->hull.SetZone(2, 60);  // bracket 1
  EXPECT_EQ(GetHealthLookA(false), GetVehicleBankTexture(591));
  EXPECT_EQ(GetHealthLookB(true), GetVehicleBankTexture(600));
  EXPECT_EQ(GetHealthLookBlink(true), GetVehicleBankTexture(610));
  enemy->hull.SetZone(2, 10);  // bracket 3
  EXPECT_EQ(GetHealthLookA(true), GetVehicleBankTexture(603));
  enemy->hull.SetMaximum(0);  // no division by zero: the lowest bracket
  EXPECT_EQ(GetHealthLookB(false), GetVehicleBankTexture(596));
  // The enemy record outlives this test, so its maximum must not be left at zero.
  enemy->hull.SetMaximum(100);
}

// Needs no loaded bank, because only the addresses of the surfaces are compared and not their
// pictures.
TEST(VehicleSurfaces, LookHitAndOverlaySurfacesByPlayerModelAndEnemySlot) {
  struct PlayerCase {
    int model;
    PaintSurface* s;
  } players[] = {{64, &VehicleSurfaces.looks[1]}, {68, &VehicleSurfaces.looks[2]}, {69, &VehicleSurfaces.looks[2]},
                 {72, &VehicleSurfaces.looks[3]}, {73, &VehicleSurfaces.looks[4]}, {0, &VehicleSurfaces.looks[0]},
                 {75, &VehicleSurfaces.looks[0]}};
  // Models 64, 68, 69, 72 and 73 have special look surfaces, with 68 and 69 sharing one; the other
  // models tried use looks[0].
  for (const PlayerCase& c : players) {
    PlayerCarObject.model = c.model;
    EXPECT_EQ(GetPlayerLookSurface(), c.s) << c.model;
  }
  PlayerCarObject.model = 0;
  struct EnemyCase {
    int slot, look;
    PaintSurface* s;
  } enemies[] = {{0, 3, &VehicleSurfaces.leadLooks[3]}, {0, 9, &VehicleSurfaces.leadLooks[9]},
                 {1, 2, &VehicleSurfaces.slotLooks[0]}, {1, 8, &VehicleSurfaces.slotLooks[1]},
                 {3, 2, &VehicleSurfaces.slotLooks[4]}, {3, 8, &VehicleSurfaces.slotLooks[5]},
                 {7, 8, &VehicleSurfaces.slotLooks[13]}};
  // Slot 0 indexes the lead looks directly by look number. A later slot owns two surfaces, for
  // looks 2 and 8, starting at 2 * (slot - 1): slot 3 with look 8 gives 2 * 2 + 1 = 5, and slot 7
  // ends at 13. Overlay 0 belongs to the player, hence the 1 + slot below.
  for (const EnemyCase& c : enemies) {
    SelectEnemyCar(c.slot);
    EXPECT_EQ(GetEnemyLookSurface(c.look), c.s) << c.slot << "/" << c.look;
    EXPECT_EQ(GetCurrentEnemyBodySurface(), &VehicleSurfaces.enemyHit[c.slot]);
    EXPECT_EQ(GetCurrentEnemyOverlaySurface(), &VehicleSurfaces.overlays[1 + c.slot]);
  }
  SelectEnemyCar(0);
  EXPECT_EQ(GetPlayerBodySurface(), &VehicleSurfaces.playerHit);
  EXPECT_EQ(GetPlayerOverlaySurface(), &VehicleSurfaces.overlays[0]);
}

TEST(VehicleSurfaces, PlayerCarTypesMapToModels) {
  // Indexed by car type. Several types share a model: 5 to 9 all map to 17, and 22 to 24 to 68. A
  // type outside the table gives model 0, as the two checks after the loop show.
  const int expected[35] = {0,  6,  8,  10, 12, 17, 17, 17, 17, 17, 56, 57, 58,  59,  60, 61, 62, 63,
                            64, 65, 66, 67, 68, 68, 68, 69, 70, 71, 72, 73, 74, 75, 104, 105, 0};
  for (int t = 0; t < 35; ++t) EXPECT_EQ(PlayerCarTypeToCarModel(t), expected[t]) << t;
  EXPECT_EQ(PlayerCarTypeToCarModel(-1), 0);
  EXPECT_EQ(PlayerCarTypeToCarModel(1000), 0);
}

// ---- CARS and GLB2 ----

void FillSurfacesWithTheirIndexes() {
  // Each pixel encodes its place: a fixed top byte, the registry index from bit 8 up, and the
  // pixel number in the low byte. Pixel 3 of surface 5 is 0xAB000503. The pixel number must stay
  // below 256, which the tiny test pictures ensure. Clearing dirty lets a test see who sets it
  // later.
  for (int i = 0; i < GetPaintSurfaceCount(); ++i) {
    PaintSurface* s = GetPaintSurface(i);
    for (int p = 0; p < s->pixelWidth * s->pixelHeight; ++p) s->pixels[p] = 0xAB000000u | (i << 8) | p;
    s->dirty = 0;
  }
}

TEST_F(VehicleBank, CarsSectionStoresThe47SurfacesInItsOwnOrderAndRoundTrips) {
  SaveHarness h;
  FillSurfacesWithTheirIndexes();
  const auto image = h.Save(SaveVehicleSurfaces);
  ASSERT_TRUE(h.LastSaveOk());
  // CARS order: S1..S5, player hit, lead looks, slot looks, enemy hits, overlays.
  const int order[kVehicleSurfaceCount] = {0,  1,  2,  3,  4,  29, 5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                           15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31,
                                           32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};
  // The byte position runs on across surfaces without a gap, 4 bytes a pixel, so a header or a
  // padding byte anywhere in the section would shift the values and fail the test.
  size_t at = 0;
  for (int k = 0; k < kVehicleSurfaceCount; ++k) {
    const PaintSurface* s = GetPaintSurface(order[k]);
    EXPECT_EQ(GetVehicleSurfaceInSaveOrder(k), s) << k;
    for (int p = 0; p < s->pixelWidth * s->pixelHeight; ++p, at += 4)
      ASSERT_EQ(SaveHarness::Read<uint32_t>(image, at), 0xAB000000u | (order[k] << 8) | p) << k;
  }
  EXPECT_EQ(SaveHarness::Read<uint32_t>(image, at), 0u);  // nothing else in the section
  for (int k = 0; k < kVehicleSurfaceCount; ++k) {
    // Saving alone has set the dirty flag, which the fill had cleared. The pixels and the flag are
    // then wiped, so what is found after the load can only come from the load.
    PaintSurface* s = GetVehicleSurfaceInSaveOrder(k);
    EXPECT_EQ(s->dirty, 1);
    PaintSurface::Clear(s);
    s->dirty = 0;
  }
  ASSERT_TRUE(h.Load(SaveVehicleSurfaces, image));
  for (int k = 0; k < kVehicleSurfaceCount; ++k) {
    const PaintSurface* s = GetVehicleSurfaceInSaveOrder(k);
    EXPECT_EQ(s->dirty, 1) << k;
    // Pixel 0 has a zero low byte, so the expected value is just the tag and the surface's
    // registry index.
    EXPECT_EQ(s->pixels[0], 0xAB000000u | (s->index << 8)) << k;
  }
  EXPECT_EQ(FirstDifference(h.Save(SaveVehicleSurfaces), image), -1);
}

TEST_F(VehicleBank, CrewSectionRoundTripsAndRejectsABadDeck) {
  // The crew surfaces must exist before the fill, or they would not get their index patterns.
  Passenger::LoadTextures();
  SaveHarness h;
  FillSurfacesWithTheirIndexes();
  CrewCharacterDeck::Shuffle();
  // Two draws make the saved draw position 2, which a load that merely reset the deck would not
  // reproduce.
  CrewCharacterDeck::Draw();
  CrewCharacterDeck::Draw();
  const auto image = h.Save(SaveCrewGlobals);
  ASSERT_TRUE(h.LastSaveOk());
  // The section starts with the draw position, then 16 deck entries of 4 bytes each, so the pixels
  // begin at 4 + 16 * 4 = 68.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, 0), 2);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(SaveHarness::Read<int32_t>(image, 4 + 4 * i), CrewCharacterDeck::GetEntry(i));
  // The 36 crew surfaces follow in registry order (47..82).
  size_t at = 68;
  for (int i = 47; i < 83; ++i) {
    const PaintSurface* s = GetPaintSurface(i);
    ASSERT_GT(s->pixelWidth * s->pixelHeight, 0);
    EXPECT_EQ(SaveHarness::Read<uint32_t>(image, at), 0xAB000000u | (i << 8)) << i;
    at += static_cast<size_t>(s->pixelWidth) * s->pixelHeight * 4;
  }
  // The third draw happens after the save. Loading must take the position back to 2, so the next
  // draw has to give the same character again.
  const int drawn = CrewCharacterDeck::Draw();
  PaintSurface::Clear(&CrewSurfaces.enemy[3]);
  ASSERT_TRUE(h.Load(SaveCrewGlobals, image));
  EXPECT_EQ(CrewCharacterDeck::GetDrawPosition(), 2);
  EXPECT_EQ(CrewCharacterDeck::Draw(), drawn);
  // The fourth enemy crew surface has registry index 54; it was cleared above, so its pattern must
  // come back from the image.
  EXPECT_EQ(CrewSurfaces.enemy[3].pixels[0], 0xAB000000u | (54 << 8));
  EXPECT_EQ(CrewSurfaces.enemy[3].dirty, 1);

  // Each case overwrites one 4-byte value of a good image. Offset 0 is the draw position and 4 + 4
  // * i is deck entry i, so the third case hits entry 5 at offset 24.
  struct Corruption {
    const char* what;
    size_t at;
    int32_t value;
  } cases[] = {{"draw position 17", 0, 17}, {"negative draw position", 0, -1}, {"character 36 in the deck", 4 + 4 * 5, 36},
               {"negative character in the deck", 4, -2}};
  // A refused load leaves what the load's fresh trip made (the deck shuffled in
  // place, the player's crew surfaces white) and nothing of the bad file: the
  // same fresh trip from the same deck and draws gives the same bytes.
  for (const Corruption& c : cases) {
    auto bad = image;
    SaveHarness::Write<int32_t>(bad, c.at, c.value);
    // The good image is loaded before both runs so that they shuffle the same deck. The seed is
    // set after that load, because a load makes a fresh trip of its own and could use up random
    // numbers. Swapping the two steps could make the byte comparison fail for no real reason.
    ASSERT_TRUE(h.Load(SaveCrewGlobals, image));
    GameSrand(31);
    StartNewRun();
    const auto fresh = h.Save(SaveCrewGlobals);
    ASSERT_TRUE(h.Load(SaveCrewGlobals, image));
    GameSrand(31);
    EXPECT_FALSE(h.Load(SaveCrewGlobals, bad)) << c.what;
    EXPECT_EQ(FirstDifference(h.Save(SaveCrewGlobals), fresh), -1) << c.what;
  }
}

// Every shadow row: the bank picture, the place (default, or the model's own
// offset without jitter) and the spin of model 27.
TEST_F(VehicleBank, ShadowTableByModel) {
  EnnemyCar& car = EnnemyCars[3];
  SetUpDamageCar(car, 0, 0.5f, 0.5f);
  // The checks below compare addresses, which means something only if the bank is loaded and
  // neighbouring entries are different records.
  ASSERT_NE(GetVehicleBankTexture(555), nullptr);
  ASSERT_NE(GetVehicleBankTexture(555), GetVehicleBankTexture(556));
  // The two jitter values differ in size and sign, so a swapped or forgotten axis shows up.
  car.jitter[0] = 0.004f;
  car.jitter[1] = -0.002f;
  // With this jitter the default place is 0.029 right and 0.023 down from the centre. Rows with
  // literal offsets such as 0.026 and 0.05 must ignore the jitter, while the motorbike rows add it
  // to an offset of their own.
  const float dx = 0.025f + 0.004f, dy = 0.025f - 0.002f;  // the default place
  struct Case {
    int model;
    int position;  // -1: the motorbike's shadow
    float x, y;    // offsets from the car's centre
  } cases[] = {
      {0, 555, dx, dy},        {10, 555, dx, dy},       {26, 555, dx, dy},        {63, 555, dx, dy},
      {105, 555, dx, dy},      {109, 555, dx, dy},      {11, 556, dx, dy},        {12, 556, dx, dy},
      {28, 563, 0.026f, 0.05f}, {31, 563, 0.026f, 0.05f}, {69, 563, 0.026f, 0.05f}, {29, 564, dx, dy},
      {30, 565, dx, dy},       {32, 566, 0.026f, 0.05f}, {35, 568, dx, dy},        {72, 568, dx, dy},
      {64, 569, dx, dy},       {73, -1, 0.004f + 0.007f * 0.25f, -0.002f},          {108, -1, 0.004f + 0.007f * 0.25f, -0.002f},
      {80, 855, dx, dy},       {84, 855, dx, dy},       {90, 856, dx, dy},        {97, 856, dx, dy},
      {98, 575, dx, dy},       {99, 576, dx, dy},       {100, 574, 0.037f, 0.048f}, {106, 574, 0.037f, 0.048f},
      {103, 854, dx, dy},
  };
  int queued = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    car.model = c.model;
    car.QueueShadow();
    ++queued;
    const EffectCounts& got = ObservedEffects();
    // Exactly one sprite must be queued per call. Without this check, a model that queued nothing
    // would be judged by the sprite of the model before it.
    ASSERT_EQ(got.spriteBatch, queued);
    const void* want = c.position < 0 ? static_cast<const void*>(GetMotoShadowTexture())
                                      : static_cast<const void*>(GetVehicleBankTexture(c.position));
    EXPECT_EQ(got.lastBatchTexture, want);
    EXPECT_NEAR(got.lastBatchX, 0.5f + c.x, 1e-5f);
    // The queued position is relative to the road, so the scroll is taken off y but not off x.
    EXPECT_NEAR(got.lastBatchY, 0.5f + c.y - GetRoadScroll(), 1e-5f);
    EXPECT_FLOAT_EQ(got.lastBatchAngle, 0.0f);
  }
  // Model 107's shadow is raised by a quarter of its picture's height.
  car.model = 107;
  car.QueueShadow();
  const TextureRecord* t107 = GetVehicleBankTexture(908);
  ASSERT_NE(t107, nullptr);
  // The height comes from the loaded picture, so the expected place follows the made-up directory
  // instead of a fixed number. The jitter still counts here, as the -0.002 shows.
  EXPECT_NEAR(ObservedEffects().lastBatchY, 0.5f - 0.002f + 0.05f - 0.25f * t107->scaledHeight, 1e-5f);
  ReleaseDamageCar(car);
}

// The picture each zone look and model 99's driver look copy, by model,
// level and the driver's character.
TEST_F(VehicleBank, DamageLookPicturesByModelLevelAndDriver) {
  EnnemyCar& car = EnnemyCars[3];
  SetUpDamageCar(car, 0, 0.5f, 0.5f);
  Passenger& driver = car.crew[0];
  // A hull picture is normally at 4 * model + level: model 5 at level 1 gives 21 and model 98 at
  // level 3 gives 395. Model 102 instead reads the row that starts at 400, so level 3 gives 403.
  // Model 99 has a fifth look at 577, since 4 * 99 + 4 would run into the next row.
  struct Case {
    const char* what;
    int model, character, seatNumber, level;
    TextureRecord* want;
  } cases[] = {
      {"model 0, level 2", 0, 1, 0, 2, GetHullTexture(2)},
      {"model 5, level 1", 5, 1, 0, 1, GetHullTexture(21)},
      {"model 98, level 3", 98, 1, 0, 3, GetHullTexture(395)},
      {"model 102 has its own row", 102, 1, 0, 3, GetHullTexture(403)},
      {"model 99 at level 4", 99, 1, 0, 4, GetVehicleBankTexture(577)},
      {"model 99 at level 2", 99, 1, 0, 2, GetHullTexture(398)},
      {"a character-33 driver", 5, 33, 0, 2, GetCharacter33Look(5, 2)},
      {"character 33 moved from seat 0", 5, 33, 1, 2, GetHullTexture(22)},
      {"a character-34 driver", 7, 34, 0, 1, GetCharacter34Look(7, 1)},
      {"a character-35 driver", 7, 35, 0, 3, GetCharacter35Look(7, 3)},
      {"character 34 on a convoy car", 92, 34, 0, 1, GetHullTexture(369)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    car.model = c.model;
    driver.character = c.character;
    // The seat number matters: the same character 33 gives his own look in seat 0 but the plain
    // hull picture 22 once it is 1.
    driver.seatNumber = c.seatNumber;
    EXPECT_EQ(car.ZoneLookTexture(c.level), c.want);
  }
  // The character looks are pictures of their own, so the cases tell them apart.
  EXPECT_NE(GetCharacter33Look(5, 2), GetHullTexture(22));
  EXPECT_NE(GetCharacter34Look(7, 1), GetHullTexture(29));
  EXPECT_NE(GetCharacter35Look(7, 3), GetHullTexture(31));
  // Model 99's driver look: by quarters of the driver's health, the last
  // look once he is dead; no driver look on other models.
  car.model = 99;
  driver.character = 1;
  driver.maxHealth = 100.0f;
  // Health of 30 out of 100 has lost two full quarters, so the look is 4 * 99 + 2 = 398. Full
  // health gives 396, and zero gives the separate picture at 577.
  driver.health = 30.0f;
  EXPECT_EQ(car.DriverLookTexture(), GetHullTexture(398));
  driver.health = 100.0f;
  EXPECT_EQ(car.DriverLookTexture(), GetHullTexture(396));
  driver.health = 0.0f;
  EXPECT_EQ(car.DriverLookTexture(), GetVehicleBankTexture(577));
  car.model = 98;
  EXPECT_EQ(car.DriverLookTexture(), nullptr);
  ReleaseDamageCar(car);
}

}  // namespace
}  // namespace vehicle_bank_test
