// The saved trip through the real shell, headless, in each edition: a trip on the
// road with every road-object pool full is saved when the player quits from the
// pause panel and when the window is closed on the road, the main menu then
// offers Continue, and Continue brings back the same trip (saving it again right
// after the load gives the same stream, byte for byte).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/assets/asset_pack.h"
#include "engine/edition.h"
#include "engine/store/save_file.h"
#include "road_objects/global_objects.h"
#include "actors/passenger.h"
#include "road_objects/road_objects.h"
#include "fuzz/save_seeds.h"
#include "platform/platform.h"
#include "screens/car_selection.h"
#include "screens/front_end.h"
#include "screens/mode_selection.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "tests/store/temp_folder.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"
#include "road_objects/world_lists.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_save_run_test {
namespace {

using namespace tripscript;

using apptest::PostKey;

// A left click at a point of the screen (0..1 units), all in one frame.
void PostClick(float x, float y) {
  PostMove(x, y);
  PostDown(x, y);
  PostUp(x, y);
}

uint32_t Word(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The sections' sizes in a stream (each with its tag), found by walking the
// tags in their order; and the whole stream's length.
std::string DescribeStream(const uint8_t* image) {
  const uint32_t length = Word(image + 12);
  std::string out = "stream " + std::to_string(length) + " of " + std::to_string(kSaveImageSize) + " bytes:";
  const SaveSection* sections = GetSaveSections();
  std::vector<size_t> at;
  size_t from = 16;
  for (int i = 0; i < kSaveSectionCount; ++i) {
    const uint32_t tag = sections[i].tag;
    size_t found = from;
    while (found + 4 <= length && Word(image + found) != tag) ++found;
    at.push_back(found);
    from = found + 4;
  }
  at.push_back(length);
  for (int i = 0; i < kSaveSectionCount; ++i)
    out += " " + std::string(sections[i].name) + " " + std::to_string(at[i + 1] - at[i]);
  return out;
}

// "SECTION+offset" of a byte of the stream (the offset counted after the tag).
std::string DescribeOffset(const uint8_t* image, size_t offset) {
  const uint32_t length = Word(image + 12);
  const SaveSection* sections = GetSaveSections();
  size_t from = 16;
  std::string name = "header";
  size_t start = 0;
  for (int i = 0; i < kSaveSectionCount; ++i) {
    size_t found = from;
    while (found + 4 <= length && Word(image + found) != sections[i].tag) ++found;
    if (found > offset) break;
    name = sections[i].name;
    start = found + 4;
    from = found + 4;
  }
  return name + "+" + std::to_string(offset - start) + " (" + std::to_string(offset) + ")";
}

std::vector<uint8_t> ReadSaveFileBytes() { return TempAppData::ReadBytes(GetSaveFilePath()); }

// The file holds a loadable trip: the whole image, this edition's header and a
// matching checksum.
bool IsLoadableSaveFile(const std::vector<uint8_t>& file) {
  return file.size() == kSaveFileSize && IsSaveImageValid(file.data());
}

bool EveryPoolFull() {
  return JunkPool.used == 1024 && TruckPool.used == 1024 && OilPool.used == 1024 && PedestrianPool.used == 1024 &&
         PotHolePool.used == 1024 && RpgPool.used == 1024 && SuicideBomberPool.used == 1024 &&
         MotoPool.used == 1024 && GyroPool.used == 1024 && MinePool.used == 1024 &&
         GetWorldListACount() == kWorldListCapacity && GetWorldListBCount() == kWorldListCapacity;
}

// How a run leaves the road with its full trip.
enum class Leave { PauseQuit, WindowClose };

struct Run {
  Leave leave = Leave::PauseQuit;
  bool continueFirst = false;  // start by continuing the saved trip
  int phase = 0;
  int drivingFrames = 0;
  int waited = 0;
  bool savedPaused = true;  // the saved trip was paused (saved from the pause panel)
  bool resumed = false;
  std::vector<uint8_t> saved;  // the file as the quit left it
} g_run;

// Menus: through a new trip on Medium with the first car, or Continue.
void WalkMenus(int frame) {
  if (StepMenus(frame) && Walk().PressedMenuButton() && g_run.continueFirst && !IsSavedGameValid())
    Fail("the main menu offers Continue");
}

// Saves the trip again right after Continue loaded it and compares the stream
// with the file the load came from: the same trip gives the same bytes.
void CheckResumedTrip() {
  if (!IsPaused()) Fail("the resumed trip starts paused");
  // The load pauses the trip whatever it was: a trip saved by a close was
  // running, one saved from the pause panel was paused.
  if (!g_run.savedPaused) ClearPaused();
  if (!EveryPoolFull()) Fail("the pools and lists come back full");
  if (IsSavedGameValid()) Fail("the save is used once");
  if (!IsLoadableSaveFile(g_run.saved)) {
    Fail("the saved file was loadable");
    return;
  }
  SaveGameNow();
  const uint8_t* image = GetSaveImage();
  if (!image) {
    Fail("the image exists");
    return;
  }
  const uint32_t length = Word(image + 12);
  std::fprintf(stderr, "resumed trip: %s\n", DescribeStream(image).c_str());
  if (length != Word(g_run.saved.data() + 12)) Fail("the resumed trip streams as many bytes as the saved one");
  int differing = 0;
  for (size_t at = 16; at < length && at < g_run.saved.size(); ++at) {
    if (image[at] == g_run.saved[at]) continue;
    if (++differing <= 40) {
      float was, now;
      std::memcpy(&was, &g_run.saved[at & ~size_t{3}], 4);
      std::memcpy(&now, &image[at & ~size_t{3}], 4);
      std::fprintf(stderr, "differs at %s: %02x -> %02x (word %g -> %g)\n", DescribeOffset(g_run.saved.data(), at).c_str(),
                   g_run.saved[at], image[at], was, now);
    }
  }
  if (differing != 0) {
    std::fprintf(stderr, "%d bytes differ\n", differing);
    Fail("the resumed trip saves the same bytes");
  }
}

// After the first frame of the continued trip: on by input alone to the next
// stage.
DriveOn g_driveOn;

void RoadHook(int frame) {
  PlayNextStep();
  if (g_run.phase == 5) {
    if (g_driveOn.Step()) {
      g_run.phase = 6;
      RequestQuit();
    }
    return;
  }
  const int state = GetScreenState();
  if (state != ScreenState::Driving || IsScreenChangePending()) {
    if (state == ScreenState::MainMenu && g_run.phase == 3) {
      // Back on the menu after Quit: the file holds the trip and Continue is offered.
      g_run.saved = ReadSaveFileBytes();
      if (!IsLoadableSaveFile(g_run.saved)) Fail("quit from the pause panel wrote a loadable save");
      if (!IsSavedGameValid()) Fail("the main menu offers Continue");
      std::fprintf(stderr, "saved on quit: %s\n",
                   g_run.saved.size() == kSaveFileSize ? DescribeStream(g_run.saved.data()).c_str() : "no file");
      g_run.continueFirst = true;
      Walk().SetRoute({.button = kContinueButton});
      g_run.phase = 4;
    }
    WalkMenus(frame);
    return;
  }
  if (g_run.phase == 4) {
    // The first frame of the continued trip.
    CheckResumedTrip();
    g_run.resumed = true;
    g_driveOn.Start();
    g_run.phase = 5;
    return;
  }
  if (g_run.phase != 0 && g_run.phase != 1 && g_run.phase != 2) return;
  ++g_run.drivingFrames;
  if (g_run.phase == 0 && g_run.drivingFrames == 60) {
    // The first stage as it stands, then every pool full.
    StreamSaveSections();
    if (!HasSaveStreamFailed())
      std::fprintf(stderr, "first stage: %s\n", DescribeStream(GetSaveImage()).c_str());
    else
      Fail("the first stage streams into the image");
    FillEveryPool();
    GiveUnnamedCrewTheLoadedPrefix();
    if (!EveryPoolFull()) Fail("every pool and list filled");
    StreamSaveSections();
    if (HasSaveStreamFailed()) Fail("the full trip streams into the image");
    else std::fprintf(stderr, "every pool full: %s\n", DescribeStream(GetSaveImage()).c_str());
    g_run.phase = 1;
    return;
  }
  if (g_run.phase != 1 || ++g_run.waited % 4 != 0) return;
  if (g_run.leave == Leave::WindowClose) {
    PushWindowClose();
    g_run.phase = 2;
    return;
  }
  if (!IsPaused()) {
    PostKey(apptest::kKeyEscape);  // pauses
    return;
  }
  BoxedSprite& quit = GetPauseButton(1);
  if (g_run.waited < 12 || quit.texture == nullptr) return;
  PostClick(0.5f * (quit.box.left + quit.box.right), 0.5f * (quit.box.top + quit.box.bottom));
  g_run.phase = 3;
}

int RunGame(int safetyFrames) {
  const int button = g_run.continueFirst ? kContinueButton : kNewTripButton;
  return RunTripScenario(RoadHook, {.button = button}, safetyFrames, PhaseOf(g_run.phase));
}

int Finish(int code) {
  if (code == 0 && !Failure().empty()) {
    std::fprintf(stderr, "check failed: %s\n", Failure().c_str());
    return kChecksFailed;
  }
  return code;
}

// New trip -> every pool full -> pause -> Quit -> the menu offers Continue ->
// Continue -> the same trip, which goes on by input alone to the next stage.
int QuitAndContinueScenario() {
  g_run = Run{};
  g_run.leave = Leave::PauseQuit;
  g_driveOn = DriveOn{};
  const int code = RunGame(20000 + 60 * 210);
  if (code == 0 && !g_run.resumed) Fail("the saved trip was continued");
  if (code == 0 && !g_driveOn.Reached()) Fail("the continued trip went on to the next stage");
  return Finish(code);
}

// New trip -> every pool full -> the window closed on the road: the file holds
// the trip.
int CloseScenario() {
  g_run = Run{};
  g_run.leave = Leave::WindowClose;
  const int code = RunGame(20000);
  if (code != 0) return code;
  if (g_run.phase != 2) Fail("the window was closed on the road");
  const std::vector<uint8_t> file = ReadSaveFileBytes();
  if (!IsLoadableSaveFile(file)) Fail("closing the window wrote a loadable save");
  else std::fprintf(stderr, "saved on close: %s\n", DescribeStream(file.data()).c_str());
  return Finish(0);
}

// The next start of the game: the menu offers the trip the close saved, and
// Continue brings it back; it goes on by input alone to the next stage.
int ContinueAfterCloseScenario() {
  g_run = Run{};
  g_run.continueFirst = true;
  g_run.savedPaused = false;
  g_run.phase = 4;
  g_run.saved = ReadSaveFileBytes();
  if (!IsLoadableSaveFile(g_run.saved)) {
    Fail("the close left a save to continue");
    return Finish(0);
  }
  g_driveOn = DriveOn{};
  const int code = RunGame(4000 + 60 * 210);
  if (code == 0 && !g_run.resumed) Fail("the saved trip was continued");
  if (code == 0 && !g_driveOn.Reached()) Fail("the continued trip went on to the next stage");
  return Finish(code);
}

class TripSaveRunTest : public ScenarioTest {};

TEST_F(TripSaveRunTest, QuitFromThePausePanelWithEveryPoolFullSavesAndContinueResumesIt) {
  EXPECT_EXIT(std::exit(QuitAndContinueScenario()), ::testing::ExitedWithCode(0), "");
}

TEST_F(TripSaveRunTest, ClosingTheWindowOnTheRoadWithEveryPoolFullSavesAndTheNextStartContinuesIt) {
  EXPECT_EXIT(std::exit(CloseScenario()), ::testing::ExitedWithCode(0), "");
  // The second start reads the file the first one wrote (same user folder).
  EXPECT_EXIT(std::exit(ContinueAfterCloseScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace trip_save_run_test
