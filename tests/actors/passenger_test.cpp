// Crew records: reset, clocks, copies, names, deck, traits, sprites and the
// record's save with its checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "trip/name_table_data.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/game_state.h"
#include "engine/render/paint_surface.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "platform/texture.h"
#include "actors/passenger.h"
#include "tests/support/save_harness.h"
#include "tuning/tuning.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace passenger_test {
namespace {

using namespace stream_offsets;

// Each field is first given a value that differs from its start value, so a field Reset skips
// fails its check. The fields that Reset leaves alone are dirtied as well, which shows that they
// keep what they held.
TEST(PassengerRecord, ResetPutsTheStartValuesBack) {
  Passenger& p = ShopPassengers[1];
  PaintSurface* wound = &CrewSurfaces.player[1];
  p.woundSurface = wound;
  p.seatNumber = 2;
  p.faceVariant = 1;
  p.character = 4;
  p.weapon = 3;
  p.dead = 1;
  p.active = 0;
  p.health = 5;
  p.gibbed = p.remains = p.counted = 1;
  p.kind = 99;
  p.firstName = "X";
  p.upgradeLevel = 7;
  p.clocks[2].value = 1.5f;
  p.SetHeading(2.0f);
  p.Reset();
  EXPECT_EQ(p.kind, kEntityPassenger);
  EXPECT_EQ(p.character, kEmptySeatCharacter);
  EXPECT_EQ(p.weapon, kNoWeapon);
  EXPECT_EQ(p.spareWeapon, kNoWeapon);
  EXPECT_EQ(p.lastHitWeapon, kNoWeapon);
  EXPECT_EQ(p.dead, 0);
  EXPECT_EQ(p.active, 1);
  EXPECT_EQ(p.gibbed + p.remains + p.counted, 0);
  EXPECT_FLOAT_EQ(p.health, p.maxHealth);
  EXPECT_EQ(p.upgradeLevel, 0);
  EXPECT_EQ(p.firstName, nullptr);
  EXPECT_EQ(p.repairZone, -1);
  EXPECT_EQ(p.patientSeat, -1);
  // The start value is checked as a range, 1 up to but not including 2, so the test needs no seed.
  EXPECT_GE(p.controlC, 1.0f);
  EXPECT_LT(p.controlC, 2.0f);
  EXPECT_FLOAT_EQ(p.GetHeading(), 0.0f);
  // Left alone: the seat number, the wound surface, the clocks, the face variant.
  EXPECT_EQ(p.seatNumber, 2);
  EXPECT_EQ(p.woundSurface, wound);
  EXPECT_FLOAT_EQ(p.clocks[2].value, 1.5f);
  EXPECT_EQ(p.faceVariant, 1);
  // The record's own number in the object table, which Reset must not touch: AiTable::Lookup finds
  // records by it.
  EXPECT_EQ(p.tableIndex, 49);
}

// The upgrade level packs two counts: 0x0302 holds 2 in its low byte and 3 in its high byte. Each
// step adds 0.05 to its factor here, so damage is 1 + 2 * 0.05 = 1.1 and speed 1 + 3 * 0.05 =
// 1.15.
TEST(PassengerRecord, ClockRatesFollowTheSpeedStepsAndDamageFactorTheDamageSteps) {
  Passenger& p = ShopPassengers[2];
  p.upgradeLevel = 0x0302;  // 2 damage steps, 3 speed steps
  EXPECT_FLOAT_EQ(p.GetDamageFactor(), 1.1f);
  GameSrand(77);
  p.InitClocks();
  // The same seed again replays the draws InitClocks took. The expected rates hold only while it
  // draws once per clock, in clock order, and takes nothing else from the generator before them.
  GameSrand(77);
  float r[7];
  for (float& v : r) v = Random01();
  const float f = 1.15f;
  EXPECT_FLOAT_EQ(p.clocks[0].rate, 8.0f + (r[0] - 0.5f) * 0.5f);
  EXPECT_FLOAT_EQ(p.clocks[1].rate, (r[1] - 0.5f) + f * kCrewClockRate(1));
  EXPECT_FLOAT_EQ(p.clocks[2].rate, (r[2] - 0.5f) + f * kCrewClockRate(2));
  // Clocks 0 and 3 run around a fixed 8 and ignore the speed factor; a draw of 0.9 gives 8 + 0.4 *
  // 0.5 = 8.2. Because clock 3 has no entry in the rate table, clocks 4 to 6 use entries 3 to 5.
  EXPECT_FLOAT_EQ(p.clocks[3].rate, 8.0f + (r[3] - 0.5f) * 0.5f);
  EXPECT_FLOAT_EQ(p.clocks[4].rate, f * kCrewClockRate(3) + (r[4] - 0.5f) * 0.5f);
  EXPECT_FLOAT_EQ(p.clocks[5].rate, f * kCrewClockRate(4) + (r[5] - 0.5f) * 1.5f);
  EXPECT_FLOAT_EQ(p.clocks[6].rate, (r[6] - 0.5f) + f * kCrewClockRate(5));
  // With every bit set the level is no longer read as step counts: the damage factor becomes the
  // special crew's own.
  p.upgradeLevel = 0xFFFF;
  EXPECT_FLOAT_EQ(p.GetDamageFactor(), kSpecialCrewDamageFactor());
}

// Swaps two seats through a temporary, as plain record copies. The table index travels with the
// contents, while the table goes on pointing at the seat's storage, so after a swap Lookup(b)
// gives crew[1] although crew[0] now carries index b.
TEST(PassengerRecord, CopyingIntoAnotherSeatMovesTheIdentityAndLeavesTheTable) {
  CarTemplate& car = EnnemyCars[3];
  // Both indices are read before the swap, since afterwards each seat holds the other's.
  const int a = car.crew[0].tableIndex, b = car.crew[1].tableIndex;
  car.crew[0].character = 5;
  car.crew[1].character = 9;
  Passenger temp = car.crew[0];
  car.crew[0] = car.crew[1];
  car.crew[1] = temp;
  EXPECT_EQ(car.crew[0].tableIndex, b);
  EXPECT_EQ(car.crew[1].tableIndex, a);
  EXPECT_EQ(car.crew[0].character, 9);
  EXPECT_EQ(AiTable::Lookup(b), &car.crew[1]);  // the table still points at the storage
  EXPECT_EQ(AiTable::Lookup(a), &car.crew[0]);
}

// Compares the text, not the pointer, and counts a null name as not found, so a roll that leaves
// no first name fails the check.
bool InNameTable(const char* name, const char* const* table, int size) {
  if (!name) return false;
  for (int i = 0; i < size; ++i)
    if (std::strcmp(name, table[i]) == 0) return true;
  return false;
}

TEST(PassengerNames, RollByCharacter) {
  struct Case {
    int character;
    const char* first;
    bool hasSecond;
  } cases[] = {{34, "<mascot>", false}};
  for (const Case& c : cases) {
    Passenger& p = ShopPassengers[3];
    p.character = c.character;
    p.RollName();
    // The mascot character takes a name of its species' six.
    EXPECT_TRUE(InNameTable(p.firstName, kMascotNameTable, kMascotNameTableSize)) << c.first;
    EXPECT_EQ(p.secondName != nullptr, c.hasSecond);
    EXPECT_NE(p.namePrefix, nullptr);
  }
  // Over many rolls: a female character gets female names, character 17 keeps
  // its first name, one roll in eight gives no second name.
  Passenger& p = ShopPassengers[3];
  // A fixed seed makes the counts below the same on every run.
  GameSrand(5);
  int noSecond = 0;
  for (int i = 0; i < 800; ++i) {
    // With no second name the first one must come from the nickname table; with one, the pair
    // comes from the first-name and surname tables. The branch therefore checks that the two
    // choices are made together.
    p.character = 4;
    p.RollName();
    if (p.secondName == nullptr) {
      ++noSecond;
      ASSERT_TRUE(InNameTable(p.firstName, kFemaleNicknameTable, kFemaleNicknameTableSize)) << p.firstName;
    } else {
      ASSERT_TRUE(InNameTable(p.firstName, kFemaleFirstNameTable, kFemaleFirstNameTableSize)) << p.firstName;
      ASSERT_TRUE(InNameTable(p.secondName, kSurnameTable, kSurnameTableSize)) << p.secondName;
    }
  }
  // One in eight of 800 rolls is 100, and the limits leave 40 on either side.
  EXPECT_GT(noSecond, 60);
  EXPECT_LT(noSecond, 140);
  p.character = 17;
  p.firstName = "Keep";
  for (int i = 0; i < 50; ++i) {
    p.RollName();
    ASSERT_STREQ(p.firstName, "Keep");
  }
}

// A rolled member gets one of his character's two faces, about as often the
// one as the other, and with every name prefix.
TEST(PassengerNames, RollingAMemberGivesOneOfTheTwoFaces) {
  Passenger& p = ShopPassengers[3];
  GameSrand(11);
  int faces[2] = {0, 0};
  // The set compares prefixes by address, not by text. That is enough because the prefixes are
  // entries of one fixed table.
  std::set<std::pair<const char*, int>> prefixAndFace;
  for (int i = 0; i < 400; ++i) {
    // Goes through characters 1 to 17 in turn: i = 16 gives 17 and i = 17 gives 1 again.
    p.character = 1 + i % 17;
    // 7 is no valid face, so a roll that leaves the face unset fails the check after it.
    p.faceVariant = 7;
    p.RollName();
    // This has to stop the test, because the face is the index into the two counters on the next
    // line.
    ASSERT_LE(p.faceVariant, 1);
    ++faces[p.faceVariant];
    prefixAndFace.insert({p.namePrefix, p.faceVariant});
  }
  // An even split of 400 rolls is 200 each; 150 allows for chance.
  EXPECT_GT(faces[1], 150);
  EXPECT_GT(faces[0], 150);
  EXPECT_EQ(prefixAndFace.size(), 10u) << "each of the five prefixes with each face";
}

// Sixteen draws must give each of 1 to 16 exactly once. Further draws do not fail but give 6, a
// character already dealt, so a caller that draws too often gets a repeat.
TEST(CrewDeck, ShuffleKeepsThe16CharactersAndDrawGives6WhenEmpty) {
  GameSrand(3);
  CrewCharacterDeck::Shuffle();
  EXPECT_EQ(CrewCharacterDeck::GetDrawPosition(), 0);
  int seen[17] = {};
  for (int i = 0; i < 16; ++i) ++seen[CrewCharacterDeck::Draw()];
  for (int c = 1; c <= 16; ++c) EXPECT_EQ(seen[c], 1) << c;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(CrewCharacterDeck::Draw(), 6);
  CrewCharacterDeck::Shuffle();
  EXPECT_NE(CrewCharacterDeck::Draw(), 0);
}

// The game reset puts the deck back in its first order with nothing drawn, so
// what one game leaves drawn or shuffled does not carry into the next.
TEST(CrewDeck, TheGameResetPutsTheDeckBackInOrder) {
  GameSrand(11);
  CrewCharacterDeck::Shuffle();
  for (int i = 0; i < 5; ++i) CrewCharacterDeck::Draw();
  ResetGameState();
  EXPECT_EQ(CrewCharacterDeck::GetDrawPosition(), 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(CrewCharacterDeck::GetEntry(i), i + 1) << i;
  EXPECT_EQ(CrewCharacterDeck::Draw(), 1);
}

// A trait is -1, 0 or 1. Characters 36 and -3 lie outside the table and must read as four zeros,
// the same answer that 0 and 25 give from inside the range.
TEST(CrewTraits, TableByCharacterAndSafeOutsideIt) {
  struct Case {
    int character;
    int traits[4];
  } cases[] = {{1, {1, 0, 0, -1}},  {5, {1, -1, 1, -1}}, {13, {-1, -1, -1, -1}}, {15, {1, 1, 1, 1}},
               {16, {1, -1, -1, -1}}, {34, {-1, -1, -1, -1}}, {35, {1, 1, 1, 1}}, {0, {0, 0, 0, 0}},
               {25, {0, 0, 0, 0}},  {36, {0, 0, 0, 0}},   {-3, {0, 0, 0, 0}}};
  for (const Case& c : cases)
    for (int t = 0; t < 4; ++t) EXPECT_EQ(GetCharacterTrait(c.character, t), c.traits[t]) << c.character << "/" << t;
}

// Models 84 apart share a driver here: 1 and 85 both give 18, 4 and 88 both give 21.
TEST(CrewDriverCharacter, ByModel) {
  struct Case {
    int model, character;
  } cases[] = {{0, 6}, {17, 6}, {1, 18}, {85, 18}, {2, 19}, {86, 19}, {3, 20}, {87, 20}, {4, 21}, {88, 21}, {22, 22}, {109, 22}};
  for (const Case& c : cases) EXPECT_EQ(GetDriverCharacterForModel(c.model), c.character) << c.model;
}

// ---- The record's save ----

Passenger* g_streamed = nullptr;
// The harness takes a function without arguments, so the record goes through g_streamed, which
// each test sets before its first save. The same function serves saving and loading; the harness
// decides the direction.
void StreamPassenger() { g_streamed->Save(); }

// Reset comes first because it would wipe most of the values set here. It leaves the clocks alone,
// so any clock field not set below keeps what the record had before.
void FillPassenger(Passenger& p) {
  p.Reset();
  p.character = 12;
  p.seatNumber = 3;
  p.weapon = 44;
  p.spareWeapon = 67;
  p.lastHitWeapon = 8;
  p.health = 42.5f;
  p.upgradeLevel = 0x0201;
  p.woundSurface = &CrewSurfaces.enemy[5];
  p.stats[2] = 3;
  p.clocks[1].value = 2.25f;
  p.clocks[3].done = 1;
  p.namePrefix = NamePrefix[2];
  p.faceVariant = 1;
  p.widget.x = 0.4f;
}

// Pointers cannot go into the file, so the wound surface is stored as its index and the name
// prefix as its place in NamePrefix; the load must turn both back into the same addresses.
TEST(PassengerSave, RoundTripsByteForByte) {
  SaveHarness h;
  Passenger& p = SwStopPassengers[1];
  g_streamed = &p;
  FillPassenger(p);
  const auto image = h.Save(StreamPassenger);
  ASSERT_TRUE(h.LastSaveOk());
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kPassengerCharacter), 12);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kPassengerWoundSurface), CrewSurfaces.enemy[5].index);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kPassengerPrefix), 2);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, kPassengerFaceVariant), 1);
  const Passenger before = p;
  p.Reset();
  // Reset keeps the wound surface and the clocks, so they are cleared by hand. Otherwise the
  // checks after the load would pass on values that were never read from the image.
  p.woundSurface = nullptr;
  p.clocks[1] = Clock{};
  ASSERT_TRUE(h.Load(StreamPassenger, image));
  EXPECT_EQ(p.character, 12);
  EXPECT_EQ(p.woundSurface, &CrewSurfaces.enemy[5]);
  EXPECT_EQ(p.clocks[1].table, before.clocks[1].table);
  EXPECT_FLOAT_EQ(p.clocks[1].value, 2.25f);
  EXPECT_EQ(p.namePrefix, NamePrefix[2]);
  EXPECT_EQ(p.faceVariant, 1);
  const auto again = h.Save(StreamPassenger);
  // FirstDifference gives -1 when the two images are equal.
  EXPECT_EQ(FirstDifference(again, image), -1);
}

// The prefix is looked up by address, so equal text elsewhere is unknown. Unlike the fields in the
// next test, an index outside the table does not fail the load: both -1 and 77 fall back to entry
// 4.
TEST(PassengerSave, AnUnknownPrefixSavesAsMinus1AndLoadsAsMega) {
  SaveHarness h;
  Passenger& p = SwStopPassengers[2];
  g_streamed = &p;
  FillPassenger(p);
  p.namePrefix = "Mega";  // same text, not one of the five entries
  auto image = h.Save(StreamPassenger);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kPassengerPrefix), -1);
  ASSERT_TRUE(h.Load(StreamPassenger, image));
  EXPECT_EQ(p.namePrefix, NamePrefix[4]);
  SaveHarness::Write<int32_t>(image, kPassengerPrefix, 77);
  ASSERT_TRUE(h.Load(StreamPassenger, image));
  EXPECT_EQ(p.namePrefix, NamePrefix[4]);
}

// Each case damages one field of a good image. The load must refuse it and change nothing, which
// means that the values have to be checked before any of them reaches the record.
TEST(PassengerSave, BadValuesFailTheLoadAndLeaveTheRecordAsItWas) {
  SaveHarness h;
  Passenger& p = SwStopPassengers[3];
  g_streamed = &p;
  FillPassenger(p);
  const auto good = h.Save(StreamPassenger);
  const float nan = std::nanf("");
  // A case overwrites the four bytes at position "at". For a float field the value is the float's
  // bit pattern; the NaN cases ignore it and are recognised by the start of their text.
  struct Corruption {
    const char* what;
    size_t at;
    int32_t value;
  } cases[] = {
      {"table index of another object", kAiTableIndex, 6},
      {"table index past the table", kAiTableIndex, 40000},
      {"negative table index", kAiTableIndex, -1},
      {"kind", kAiKind, kEntityJunk},
      {"character 37", kPassengerCharacter, 37},
      {"negative character", kPassengerCharacter, -1},
      {"seat number", kPassengerSeatNumber, 8},
      {"weapon 69", kPassengerWeapon, 69},
      {"negative weapon", kPassengerWeapon, -1},
      {"spare weapon", kPassengerSpareWeapon, 1000},
      {"last hit weapon", kPassengerLastHitWeapon, -5},
      {"wound surface past the registry", kPassengerWoundSurface, 83},
      {"wound surface -2", kPassengerWoundSurface, -2},
      {"frame table inside a table", kPassengerClocks + 16, 8},
      {"frame table past the tables", kPassengerClocks + 16, 48},
      {"frame table before the tables", kPassengerClocks + 16, -16},
      {"looping clock with end 0", kPassengerClocks + 8, 0},
      {"clock value past its end", kPassengerClocks + 0, 0x447A0000},  // 1000.0f
      {"NaN health", kPassengerHealth, 0},
      {"NaN hit points", kAiHitPoints, 0},
  };
  for (const Corruption& c : cases) {
    auto bad = good;
    if (std::strncmp(c.what, "NaN", 3) == 0)
      SaveHarness::Write<float>(bad, c.at, nan);
    else
      SaveHarness::Write<int32_t>(bad, c.at, c.value);
    // Something else changes before the load, so a partly applied load shows.
    p.character = 3;
    p.health = 77.0f;
    // The record is saved after the two changes above, so an equal save after the failed load
    // proves that not even the image's good fields were taken over.
    const auto stateBefore = h.Save(StreamPassenger);
    EXPECT_FALSE(h.Load(StreamPassenger, bad)) << c.what;
    EXPECT_EQ(FirstDifference(h.Save(StreamPassenger), stateBefore), -1) << c.what;
    EXPECT_EQ(p.tableIndex, 55) << c.what;
    EXPECT_EQ(p.kind, kEntityPassenger) << c.what;
  }
  // A face other than the character's two would draw another character's face.
  {
    // The face takes a single byte, so it is tested apart from the table, whose four-byte writes
    // would also change the bytes after it.
    auto bad = good;
    SaveHarness::Write<uint8_t>(bad, kPassengerFaceVariant, 2);
    const auto stateBefore = h.Save(StreamPassenger);
    EXPECT_FALSE(h.Load(StreamPassenger, bad)) << "face variant 2";
    EXPECT_EQ(FirstDifference(h.Save(StreamPassenger), stateBefore), -1);
  }
  // Another crew record's identity is a valid content for this storage.
  auto moved = good;
  // Crew records may trade indices when they are copied between seats, so the load accepts the
  // index of any crew record tried here, but not that of another kind of object.
  SaveHarness::Write<int32_t>(moved, kAiTableIndex, EnnemyCars[1].crew[2].tableIndex);
  EXPECT_TRUE(h.Load(StreamPassenger, moved));
  EXPECT_EQ(p.tableIndex, EnnemyCars[1].crew[2].tableIndex);
  // Gives the storage its own index back, since the load has just replaced it with the other
  // record's.
  p.tableIndex = 55;
}

// ---- Crew wound surfaces at a stage entry ----

// A CPU picture that the end-of-frame upload can write into.
struct UploadPicture {
  TextureRecord record;
  plat::Texture texture;
  UploadPicture(int w, int h) {
    texture.width = w;
    texture.height = h;
    texture.format = plat::PixelFormat::A8R8G8B8;
    texture.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    record.width = w;
    record.height = h;
    record.texture = &texture;
  }
};

// Counts in pixels of four bytes: i = 5 reads bytes 20 to 23.
uint32_t TexturePixel(const TextureRecord* r, int i) {
  uint32_t v = 0;
  std::memcpy(&v, r->texture->pixels.data() + static_cast<size_t>(i) * 4, 4);
  return v;
}

// Wounds painted in the last stage are gone when the next one is entered: the
// entry whitens every crew surface, and the frame's upload puts the white into
// the picture the crew is drawn with.
TEST(CrewSurfaces, AStageEntryShowsEveryCrewUnmarkedAgain) {
  constexpr int kW = 4, kH = 3;
  constexpr uint32_t kWound = 0xFF8A0000u;
  // What a surface held before the test. The surfaces are shared by the whole program, so each
  // must get its own pointers and sizes back before the local pictures are destroyed.
  struct Lent {
    PaintSurface* surface;
    TextureRecord* texture;
    TextureRecord* back;
    uint32_t* pixels;
    int w, h;
  };
  std::vector<std::unique_ptr<UploadPicture>> pictures;
  std::vector<std::vector<uint32_t>> pixels;
  std::vector<Lent> lent;
  for (int i = 0; i < kCrewSurfaceCount; ++i) {
    PaintSurface* s = GetCrewSurface(i);
    // The frame's upload finds surfaces through the registry, so a crew surface missing there
    // would never reach its picture.
    ASSERT_EQ(GetPaintSurface(s->index), s) << "crew surface " << i << " is not uploaded by the frame";
    lent.push_back({s, s->texture, s->backTexture, s->pixels, s->pixelWidth, s->pixelHeight});
    pictures.push_back(std::make_unique<UploadPicture>(kW, kH));
    pictures.push_back(std::make_unique<UploadPicture>(kW, kH));
    // The outer vector may grow without harm to the pointers taken below: the inner vectors are
    // moved and keep their buffers.
    pixels.emplace_back(static_cast<size_t>(kW) * kH, kWound);
    // The two pictures just added are the last two: for i = 1 the vector holds four, and the
    // surface gets numbers 2 and 3.
    s->texture = &pictures[pictures.size() - 2]->record;
    s->backTexture = &pictures.back()->record;
    s->pixels = pixels.back().data();
    s->pixelWidth = kW;
    s->pixelHeight = kH;
    // Starts clean, so the upload has work to do only if the stage entry marks the surface as
    // changed.
    s->dirty = 0;
  }

  // The order matters: the first call whitens the surfaces' own pixels, the second carries them
  // into the pictures. The pictures start as zeros, so white in them can only have come through
  // both.
  UploadCrewSurfaces();
  UploadPaintSurfaces();

  for (int i = 0; i < kCrewSurfaceCount; ++i) {
    const PaintSurface* s = GetCrewSurface(i);
    EXPECT_EQ(s->dirty, 0) << "crew surface " << i;
    for (int p = 0; p < kW * kH; ++p)
      ASSERT_EQ(TexturePixel(s->texture, p), 0xFFFFFFFFu) << "crew surface " << i << ", pixel " << p;
  }
  for (const Lent& l : lent) {
    l.surface->texture = l.texture;
    l.surface->backTexture = l.back;
    l.surface->pixels = l.pixels;
    l.surface->pixelWidth = l.w;
    l.surface->pixelHeight = l.h;
    l.surface->dirty = 0;
  }
}

}  // namespace
}  // namespace passenger_test
