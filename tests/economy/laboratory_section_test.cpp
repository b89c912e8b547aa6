// The laboratory's part of a saved trip: every field back as it was (the
// subject's names and its experiment mark too), and values no laboratory could
// hold failing the load with the running trip's laboratory left as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "stops/laboratory.h"
#include "tests/support/save_harness.h"
#include "economy/laboratory_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace laboratory_section_test {
namespace {

// Byte offsets in the section (from the start of its data): four words, the
// unused widget (76 bytes), the subject's record (368 bytes), two words, the
// report byte, the two names, then the experiment marks of the subject and the
// four crew records.
constexpr size_t kTierAt = 0, kExperimentTierAt = 4, kDragAt = 8, kTemplateAt = 12, kSubjectAt = 92;
constexpr size_t kSubjectCharacterAt = kSubjectAt + 121;
constexpr size_t kEntryCharacterAt = 460, kEntrySerialAt = 464, kReportAt = 468, kNamesAt = 469, kMarksAt = 597;

void FillLab() {
  LabState& lab = GetLabState();
  lab.tier = -2;
  lab.experimentTier = 6;
  lab.dragIndex = 3;
  lab.reportTemplate = 2;
  lab.entryCharacter = 9;
  lab.entrySerial = 4321;
  lab.reportShown = true;
  Passenger& s = LabSubject;
  s.character = 9;
  s.active = 1;
  s.health = 42.0f;
  s.maxHealth = 120.0f;
  s.stats[1] = 3;
  s.experimented = 1;
  s.firstName = "Ada";
  s.secondName = "Quill";
  for (int i = 0; i < 4; ++i) PlayerCarObject.crew[i].experimented = i == 2 ? 1 : 0;
}

TEST(LabSection, ARoundTripKeepsEveryField) {
  SaveHarness h;
  FillLab();
  const std::vector<uint8_t> image = h.Save(SerializeLaboratory);
  ASSERT_TRUE(h.LastSaveOk());
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kTierAt), -2);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kSubjectCharacterAt), 9);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kEntryCharacterAt), 9);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kEntrySerialAt), 4321);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, kReportAt), 1);
  EXPECT_EQ(SaveHarness::Read<char>(image, kNamesAt), 'A');
  EXPECT_EQ(SaveHarness::Read<char>(image, kNamesAt + 64), 'Q');
  ResetLaboratory();
  GetLabState() = LabState{};
  PlayerCarObject.crew[2].experimented = 0;
  ASSERT_TRUE(h.Load(SerializeLaboratory, image));
  const LabState& lab = GetLabState();
  EXPECT_EQ(lab.tier, -2);
  EXPECT_EQ(lab.experimentTier, 6);
  EXPECT_EQ(lab.dragIndex, 3);
  EXPECT_EQ(lab.reportTemplate, 2);
  EXPECT_EQ(lab.entryCharacter, 9);
  EXPECT_EQ(lab.entrySerial, 4321);
  EXPECT_TRUE(lab.reportShown);
  const Passenger& s = LabSubject;
  EXPECT_TRUE(IsLabOccupied());
  EXPECT_EQ(s.character, 9);
  EXPECT_FLOAT_EQ(s.health, 42.0f);
  EXPECT_FLOAT_EQ(s.maxHealth, 120.0f);
  EXPECT_EQ(s.stats[1], 3);
  EXPECT_EQ(s.experimented, 1);
  EXPECT_EQ(PlayerCarObject.crew[2].experimented, 1) << "a crew member's mark";
  EXPECT_EQ(PlayerCarObject.crew[1].experimented, 0);
  ASSERT_NE(s.firstName, nullptr);
  ASSERT_NE(s.secondName, nullptr);
  EXPECT_STREQ(s.firstName, "Ada");
  EXPECT_STREQ(s.secondName, "Quill");
  // Saved again straight after the load, the names stay.
  const std::vector<uint8_t> again = h.Save(SerializeLaboratory);
  ASSERT_TRUE(h.LastSaveOk());
  ASSERT_TRUE(h.Load(SerializeLaboratory, again));
  EXPECT_STREQ(LabSubject.firstName, "Ada");
  EXPECT_STREQ(LabSubject.secondName, "Quill");
}

TEST(LabSection, ImpossibleValuesFailTheLoad) {
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
    bool byte;
  } const cases[] = {
      {"an experiment tier of 0 with a subject", kExperimentTierAt, 0, false},
      {"an experiment tier of 9", kExperimentTierAt, 9, false},
      {"a huge experiment tier", kExperimentTierAt, 1 << 30, false},
      {"a drag index of 5", kDragAt, 5, false},
      {"a drag index of -2", kDragAt, -2, false},
      {"a template of 3", kTemplateAt, 3, false},
      {"a negative template", kTemplateAt, -1, false},
      {"an entry character of 37", kEntryCharacterAt, 37, false},
      {"a negative entry character", kEntryCharacterAt, -1, false},
      {"a subject character of 37", kSubjectCharacterAt, 37, false},
      {"a report byte of 2", kReportAt, 2, true},
      {"a subject's mark of 2", kMarksAt, 2, true},
      {"a crew mark of 7", kMarksAt + 4, 7, true},
  };
  SaveHarness h;
  FillLab();
  const std::vector<uint8_t> image = h.Save(SerializeLaboratory);
  ASSERT_TRUE(h.LastSaveOk());
  // The image as saved loads: each case below differs from it in one value.
  ASSERT_TRUE(h.Load(SerializeLaboratory, image));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillLab();
    std::vector<uint8_t> bad = image;
    if (c.byte)
      SaveHarness::Write<uint8_t>(bad, c.at, static_cast<uint8_t>(c.value));
    else
      SaveHarness::Write<int32_t>(bad, c.at, c.value);
    EXPECT_FALSE(h.Load(SerializeLaboratory, bad));
    // A failed load leaves the fresh run the load began with (its laboratory
    // emptied): nothing of the bad image reaches the laboratory.
    const LabState& lab = GetLabState();
    EXPECT_FALSE(IsLabOccupied());
    EXPECT_EQ(LabSubject.experimented, 0);
    EXPECT_EQ(LabSubject.firstName, nullptr);
    EXPECT_EQ(lab.entrySerial, 0);
    EXPECT_EQ(lab.entryCharacter, kEmptySeatCharacter);
  }
  // An empty laboratory may keep any experiment tier (nothing is rolled).
  FillLab();
  LabSubject.character = kEmptySeatCharacter;
  GetLabState().experimentTier = 0;
  const std::vector<uint8_t> empty = h.Save(SerializeLaboratory);
  EXPECT_TRUE(h.Load(SerializeLaboratory, empty));
}

}  // namespace
}  // namespace laboratory_section_test
