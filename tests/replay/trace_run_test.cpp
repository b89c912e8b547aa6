// Recorded input traces replayed through the real shell, headless, in each
// edition, from a fresh user folder on the fixed-step clock (see
// tests/replay/replay_player.h for the trace format and the start-up):
//   new_trip_to_road     the front end by the keyboard to the first road, each
//                        screen state checked and photographed
//   opening_rams_<model> the opening stage won by the keys alone on Medium with
//                        the first car: the lead car, early special car <model>
//                        (chosen by the seed), rammed off the road until it is
//                        a wreck, and the fork's signs reached (recorded from
//                        the opening-stage bot, tests/soak/opening_bot.cpp;
//                        _base: the base edition's own courses)
//   opening_idle         the same start with no input after the controls page:
//                        the lead car pushes the idle car off the screen (base:
//                        off the road) until it is wrecked
//   shop_stop_save       on to the first stop, the shop, where the window is
//                        closed: the saved trip is the golden file, byte for byte
//   continue_shop_stop   that golden trip as the profile's save: Continue
//                        resumes it on the road with its money; saved at once,
//                        it is its own golden (the load runs the road's first
//                        update, which the save at the stop had not yet run);
//                        then it drives on by input alone: the pause panel's
//                        Continue, stage 1 seen out behind its lead car until
//                        the time runs out (keys recorded from the trip
//                        script's TrailLeadCar policy), the left sign, and the
//                        next stage's road (_base: the shop the sign leads to)
//   continue_resumed     that second golden continued in the same way: saved at
//                        once, it gives the very same bytes; then it drives on
//                        in the same way to the next stage's road (_base: the
//                        shop)
//   options_keys_reset   the options by the keyboard and the mouse: the key
//                        bindings (one key bound, Escape back) and the reset
//                        question, answered No and then Yes
//   pad_achievements_credits  the achievements (an icon's texts by the d-pad)
//                        and the credits, by the pad alone
//   pause_on_road        the first road paused by Escape and by the pad's Start,
//                        resumed by the mouse and by the pad's A, then quit from
//                        the pause panel to the main menu
//   ws_and_slot_stops    two stages beaten with the slot sign: the weapon smith
//                        (a weapon benched and returned) and the slot machine
//                        (a spin stopped at once, its pay checked)
//   reroll_and_lab_stops two stages beaten with the laboratory sign: the re-roll
//                        stop (the crew dealt anew) and the laboratory (its tier
//                        raised)
//   roulette_stop        the roulette sign's first stop played to the stranger's
//                        shot and back to the road (extended edition); the
//                        same play in roulette_wreck_base wrecks the car: the
//                        victims list, then the main menu (base edition)
//   shop_hire_passenger  with the hints skipped in the options, a passenger hired
//                        at the first shop: his picture, then the road
//   tutorial_stops_page_close  a new trip in the training car left alone on
//                        the road until the stage runs out, SHOP! clicked and
//                        the window closed on the page before the shop: the
//                        saved trip is the golden file tutorial_stops_page
//   continue_tutorial_stops_page  that golden trip continued: back on the
//                        road, then into the shop the page led to
//   training_shop_left_early  a training trip (Easy, recorded from the trip
//                        bot) whose first shop is left by its back button
//                        a few frames after the car upgrade is bought, while
//                        the shop's lesson step is still on show: the road's
//                        lesson goes on to the stage's enemy and fork, whose
//                        signs come and lead to the next shop
//   first_shop_lesson    the opening stage won as opening_rams_37, the left sign
//                        taken, and the first shop's six-step lesson done by
//                        the mouse: hire, arm, repair, a seat module, the last
//                        click; then the leave-shop button, the hire's picture
//                        and the road (extended edition)
//   first_shop_leave_in_lesson  the same shop left by LEAVE SHOP in the
//                        menu while the lesson still runs (after the hire)
//   gunner_fires         input alone: the hints skipped, the first stage left to
//                        run out until its enemy gets away, a passenger hired at
//                        the shop the signs lead to and armed with the shelf's
//                        pistol (bought with the driver's sold weapon); on the
//                        next road the left button held with the cursor on the
//                        enemy: the gunner's shots in flight (extended edition)
//   roulette_obituary    that hired passenger staked at the next stop, the
//                        roulette: shot, his obituary notice, then the road
//   whole_trip           a whole trip from the logo: every stage beaten with no
//                        stop and the longer branch taken, the S.W.! stop once,
//                        the milestone pictures, the special run at the trip's
//                        end, the victims list, the bad ending and the credits
//                        (whole_trip_base: the base edition's own course);
//                        each saves its trip near the end as trip_near_end
//   continue_near_end    the extended edition's save continued from the main
//                        menu: paused on the road, then driving on
//   ending_splash_base   that save continued: a passenger hired, the driver
//                        staked at roulettes until he is shot, the victims
//                        list, the ending splash and the credits
//   good_ending_alone    that save continued: the extra item of the good ending
//                        bought at a shop for the driver, who rides alone; the
//                        victims list, the good ending, the post-ending splash
//                        and the credits (good_ending_alone_base: the base
//                        edition's course)
//   ending_picture       that save continued: a passenger hired and given the
//                        good ending's extra item, the driver staked at a
//                        roulette until he is shot, the victims list, the
//                        ending picture, the seat walk of the survivor and the
//                        credits (ending_picture_base: the base edition's)
//   ending_splash        the extended edition's save continued to the ending
//                        splash: as ending_picture, but the item goes to the
//                        driver, who is shot, and his passenger lacks it
//   picture_card         a new trip with the profile's kill credits set to the
//                        picture card's price: the card bought at the
//                        trip-start shop, its reveal and the first road
//                        (picture_card_base: the base edition's)
//   texture_browser      the extended edition's texture browser by its three
//                        keys, paused and left; base_menu_ignores_browser_keys
//                        plays those keys on the base edition's main menu
// The goldens are tests/replay/golden/*.gvwr (word-run encoded, see
// tests/support/word_runs.h). To rewrite them after a deliberate change of the
// save or of the game's course, run this program with GV_UPDATE_GOLDEN=1 in the
// environment (the traces in this file's order: each continue trace loads the golden
// the one before it wrote), and
// look at the difference before committing it.
//
// Each trace runs in a child process (a death test), as the game runs once per
// process. The traces rasterise only the frames their shots read; one trace is
// also played with every frame rasterised, and its shots must be the very same.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/edition.h"
#include "engine/store/save_file.h"
#include "platform/image_decode.h"
#include "tests/app/trip_script.h"
#include "tests/replay/replay_player.h"
#include "tests/support/test_pictures.h"
#include "tests/support/word_runs.h"
#include "tests/support/file_bytes.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trace_run_test {
namespace {

int Replay(const char* name) {
  replay::Trace trace;
  std::string error;
  if (!replay::LoadTrace(name, trace, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return replay::kTraceUnreadable;
  }
  return replay::PlayTrace(trace);
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  return testfiles::ReadFileBytes(path.string());
}

// The frames a play of a trace ran and rasterised, from the cost file it wrote
// in `folder`; false when there is none.
bool ReadFrameCounts(const std::filesystem::path& folder, const replay::Trace& trace, int& frames, int& rasterised) {
  const std::vector<uint8_t> bytes = ReadFile(folder / replay::CostFileName(trace));
  const std::string text(bytes.begin(), bytes.end());
  const std::string lead = "trace " + trace.name + ": %d frames (%d rasterised)";
  return std::sscanf(text.c_str(), lead.c_str(), &frames, &rasterised) == 2;
}

// Removes everything inside a folder, keeping the folder.
void EmptyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
}

// Plays a trace (in a death test's child) from an emptied user folder, writing
// its shots and its cost into an emptied folder of its own: no file of an
// earlier play may stand in for a missing one.
int PlayAfresh(const replay::Trace& trace, const replay::PlayOptions& options, const std::string& userFolder) {
  EmptyFolder(userFolder);
  EmptyFolder(test_pictures::OutputFolder(options.shotFolder));
  return replay::PlayTrace(trace, options);
}

class TraceRunTest : public tripscript::ScenarioTest {};

TEST_F(TraceRunTest, NewTripToTheRoad) {
  EXPECT_EXIT(std::exit(Replay("new_trip_to_road")), ::testing::ExitedWithCode(0), "");
}

// The opening stage falls to the keys alone: the lead car, each of the early
// special cars a fresh profile meets most often, is rammed off the road and
// the fork's signs come. Each edition plays its own recorded course.
class OpeningStageWonByRamming : public TraceRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpeningStageWonByRamming, TheLeadCarIsForcedOffTheRoadAndTheSignsCome) {
  const std::string name = std::string("opening_rams_") + GetParam() + (kIsExtendedEdition ? "" : "_base");
  EXPECT_EXIT(std::exit(Replay(name.c_str())), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(EarlySpecialCars, OpeningStageWonByRamming, ::testing::Values("37", "38", "42", "75"));

TEST_F(TraceRunTest, AnIdlePlayerIsWreckedOnTheOpeningStage) {
  EXPECT_EXIT(std::exit(Replay(kIsExtendedEdition ? "opening_idle" : "opening_idle_base")),
              ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceRunTest, ShopStopSavesTheGoldenTrip) {
  EXPECT_EXIT(std::exit(Replay("shop_stop_save")), ::testing::ExitedWithCode(0), "");
}

// Both continues then drive on by input alone to the next stage; the editions'
// roads deal other lead cars and signs, so each edition has its own drive.
TEST_F(TraceRunTest, ContinuingTheStopSaveResumesItOnTheRoad) {
  EXPECT_EXIT(std::exit(Replay(kIsExtendedEdition ? "continue_shop_stop" : "continue_shop_stop_base")),
              ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceRunTest, ContinuingTheResumedTripSavesTheSameBytes) {
  EXPECT_EXIT(std::exit(Replay(kIsExtendedEdition ? "continue_resumed" : "continue_resumed_base")),
              ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceRunTest, OptionsKeyBindingsAndTheResetQuestion) {
  EXPECT_EXIT(std::exit(Replay("options_keys_reset")), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceRunTest, AchievementsAndCreditsByThePad) {
  EXPECT_EXIT(std::exit(Replay("pad_achievements_credits")), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceRunTest, PausingTheRoadAndQuittingToTheMainMenu) {
  EXPECT_EXIT(std::exit(Replay("pause_on_road")), ::testing::ExitedWithCode(0), "");
}

// Leaving out the rasterising of the frames no shot reads changes no shot: the
// trace played with every frame rasterised and played as the other tests play
// it gives the very same PNG files, byte for byte (the same pixels encode to the
// same bytes). The trace goes through every front-end screen to the road.
TEST_F(TraceRunTest, ShotsAreTheSameWithEveryFrameRasterised) {
  replay::Trace trace;
  std::string error;
  ASSERT_TRUE(replay::LoadTrace("new_trip_to_road", trace, error)) << error;
  std::vector<std::string> shots;
  for (const replay::TraceEvent& e : trace.events) {
    if (e.op == replay::Op::Shot) shots.push_back(e.name);
  }
  ASSERT_GE(shots.size(), 5u);
  // Folders of this edition's own: the other edition's test may run at the same time.
  const std::string edition = kIsExtendedEdition ? "" : "_base";
  const std::string everyName = "replay_every_frame" + edition, fewName = "replay_shot_frames" + edition;
  const std::filesystem::path every = test_pictures::OutputFolder(everyName), few = test_pictures::OutputFolder(fewName);
  ASSERT_FALSE(every.empty() || few.empty()) << "no test-output folder";
  // The environment's switch would rasterise every frame of both plays.
  ::unsetenv("GV_REPLAY_EVERY_FRAME");
  // Each play starts afresh: the one before saved its trip and settings.
  EXPECT_EXIT(std::exit(PlayAfresh(trace, {true, everyName, {}, 0}, folder_)), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(std::exit(PlayAfresh(trace, {false, fewName, {}, 0}, folder_)), ::testing::ExitedWithCode(0), "");

  int everyFrames = 0, everyRasterised = 0, fewFrames = 0, fewRasterised = 0;
  ASSERT_TRUE(ReadFrameCounts(every, trace, everyFrames, everyRasterised));
  ASSERT_TRUE(ReadFrameCounts(few, trace, fewFrames, fewRasterised));
  EXPECT_EQ(everyFrames, fewFrames);
  EXPECT_EQ(everyRasterised, everyFrames);
  // Only the frames before each shot.
  EXPECT_LE(fewRasterised, static_cast<int>(shots.size()) * replay::kFramesRasterisedBeforeShot);
  EXPECT_GT(fewRasterised, 0);
  int windowWidth = 0, windowHeight = 0;
  for (const std::string& shot : shots) {
    const std::string file = replay::ShotFileName(trace, shot);
    const std::vector<uint8_t> a = ReadFile(every / file), b = ReadFile(few / file);
    ASSERT_FALSE(a.empty()) << everyName << "/" << file;
    EXPECT_TRUE(a == b) << file << " differs between test-output/" << everyName << " and test-output/" << fewName;
    // A shot is the whole window, opaque, as a PNG file that decodes: every shot
    // of the play has the window's size.
    plat::Texture picture;
    ASSERT_TRUE(plat::DecodeImageFile(a.data(), a.size(), picture)) << file;
    EXPECT_EQ(picture.format, plat::PixelFormat::X8R8G8B8) << file;
    EXPECT_GE(picture.width, 640) << file;
    EXPECT_GE(picture.height, 480) << file;
    if (windowWidth == 0) {
      windowWidth = picture.width;
      windowHeight = picture.height;
    }
    EXPECT_EQ(picture.width, windowWidth) << file;
    EXPECT_EQ(picture.height, windowHeight) << file;
  }
}

TEST_F(TraceRunTest, TheWeaponSmithAndTheSlotMachineStops) {
  EXPECT_EXIT(std::exit(Replay("ws_and_slot_stops")), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceRunTest, TheRerollStopAndTheLaboratory) {
  EXPECT_EXIT(std::exit(Replay("reroll_and_lab_stops")), ::testing::ExitedWithCode(0), "");
}

// The editions' roads draw different numbers before the stop, so the same play
// ends differently: the stranger is shot in the extended edition, the driver in
// the base edition.
TEST_F(TraceRunTest, TheRouletteStopPlayedToItsEnd) {
  EXPECT_EXIT(std::exit(Replay(kIsExtendedEdition ? "roulette_stop" : "roulette_wreck_base")),
              ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceRunTest, APassengerHiredAtTheShopShowsHisPicture) {
  EXPECT_EXIT(std::exit(Replay("shop_hire_passenger")), ::testing::ExitedWithCode(0), "");
}

// The first shop's lesson done step by step by the mouse after the opening
// stage won by ramming; its course is the extended edition's seed-101 road.
TEST_F(TraceRunTest, TheFirstShopsLessonIsPlayedThroughAndTheShopLeft) {
  if (!kIsExtendedEdition) GTEST_SKIP() << "the base edition's opening stage runs another course";
  EXPECT_EXIT(std::exit(Replay("first_shop_lesson")), ::testing::ExitedWithCode(0), "");
}

// The same shop left by its leave-shop button while the lesson still runs.
TEST_F(TraceRunTest, TheFirstShopCanBeLeftDuringItsLesson) {
  if (!kIsExtendedEdition) GTEST_SKIP() << "the base edition's opening stage runs another course";
  EXPECT_EXIT(std::exit(Replay("first_shop_leave_in_lesson")), ::testing::ExitedWithCode(0), "");
}

// The base edition's opening stage runs another course (its car is wrecked
// before the enemy gets away), so the trace is the extended edition's.
TEST_F(TraceRunTest, AHiredGunnerFiresWhileTheLeftButtonIsHeld) {
  if (!kIsExtendedEdition) GTEST_SKIP() << "the base edition's opening stage wrecks the car on this course";
  EXPECT_EXIT(std::exit(Replay("gunner_fires")), ::testing::ExitedWithCode(0), "");
}

// A training trip closed on its page before the first shop, and continued: the
// trip goes on into that shop. The traces hold the extended edition's course.
TEST_F(TraceRunTest, ATrainingTripClosedOnThePageBeforeItsShopSavesTheGoldenTrip) {
  if (!kIsExtendedEdition) GTEST_SKIP() << "the traces hold the extended edition's course";
  EXPECT_EXIT(std::exit(Replay("tutorial_stops_page_close")), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceRunTest, ContinuingTheTrainingTripClosedBeforeItsShopOpensThatShop) {
  if (!kIsExtendedEdition) GTEST_SKIP() << "the traces hold the extended edition's course";
  EXPECT_EXIT(std::exit(Replay("continue_tutorial_stops_page")), ::testing::ExitedWithCode(0), "");
}

// The training trip's first shop left before its lesson step moved on: the
// road's lesson does not wait for that shop step for ever, and the trip
// reaches the next fork's signs and the next shop by input alone.
TEST_F(TraceRunTest, ATrainingShopLeftBeforeItsLessonMovesOnLetsTheTripGoOn) {
  if (!kIsExtendedEdition) GTEST_SKIP() << "the trace holds the extended edition's course";
  EXPECT_EXIT(std::exit(Replay("training_shop_left_early")), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceRunTest, AStakedPassengerShotAtTheRouletteHasHisObituary) {
  EXPECT_EXIT(std::exit(Replay("roulette_obituary")), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceRunTest, TheTextureBrowserOpensByItsThreeKeys) {
  if (!kIsExtendedEdition) GTEST_SKIP() << "the base edition has no texture browser";
  EXPECT_EXIT(std::exit(Replay("texture_browser")), ::testing::ExitedWithCode(0), "");
}

TEST_F(TraceRunTest, TheBaseEditionsMainMenuIgnoresTheBrowserKeys) {
  if (kIsExtendedEdition) GTEST_SKIP() << "the extended edition opens its texture browser";
  EXPECT_EXIT(std::exit(Replay("base_menu_ignores_browser_keys")), ::testing::ExitedWithCode(0), "");
}

// The editions' roads draw different numbers, so each edition has its own
// trace of the whole trip.
TEST_F(TraceRunTest, AWholeTripFromTheLogoToItsEnding) {
  EXPECT_EXIT(std::exit(Replay(kIsExtendedEdition ? "whole_trip" : "whole_trip_base")), ::testing::ExitedWithCode(0),
              "");
}

// The extended edition's trip saved near its end comes back on the road.
TEST_F(TraceRunTest, TheTripNearItsEndContinues) {
  if (!kIsExtendedEdition) GTEST_SKIP() << "the base edition's save is continued by ending_splash_base";
  EXPECT_EXIT(std::exit(Replay("continue_near_end")), ::testing::ExitedWithCode(0), "");
}

// The trip near its end played on to the ending splash: its driver shot at a
// roulette, his passenger without the extra item of the good ending. Each
// edition has its own trace.
TEST_F(TraceRunTest, TheTripNearItsEndContinuedToTheEndingSplash) {
  EXPECT_EXIT(std::exit(Replay(kIsExtendedEdition ? "ending_splash" : "ending_splash_base")),
              ::testing::ExitedWithCode(0), "");
}

// The trip near its end with the extra item of the good ending bought for the
// driver, who rides alone: the good ending, then the post-ending splash. Each
// edition's road deals its own shops, so each has its own trace.
TEST_F(TraceRunTest, TheDriverAloneWithTheItemReachesTheGoodEnding) {
  EXPECT_EXIT(std::exit(Replay(kIsExtendedEdition ? "good_ending_alone" : "good_ending_alone_base")),
              ::testing::ExitedWithCode(0), "");
}

// The trip near its end, its driver shot at a roulette and his passenger holding
// the extra item of the good ending: the ending picture, then the seat walk.
TEST_F(TraceRunTest, ACrewWithTheItemThatLostItsDriverReachesTheEndingPicture) {
  EXPECT_EXIT(std::exit(Replay(kIsExtendedEdition ? "ending_picture" : "ending_picture_base")),
              ::testing::ExitedWithCode(0), "");
}

// A new trip's trip-start shop sells the picture card for kill credits; leaving
// shows the card before the first road. Each edition's shop deals its own perks.
TEST_F(TraceRunTest, APictureCardBoughtAtTheTripStartShopIsRevealed) {
  EXPECT_EXIT(std::exit(Replay(kIsExtendedEdition ? "picture_card" : "picture_card_base")),
              ::testing::ExitedWithCode(0), "");
}

// A failed check names its trace line, and the game stops there.
TEST_F(TraceRunTest, AFailedExpectationNamesItsTraceLine) {
  replay::Trace trace;
  std::string error;
  ASSERT_TRUE(replay::ParseTrace("0 expect state 1\n2 expect state 7\n3 shot never\n", trace, error)) << error;
  trace.name = "wrong_state";
  EXPECT_EXIT(std::exit(replay::PlayTrace(trace)), ::testing::ExitedWithCode(tripscript::kChecksFailed),
              "line 2 \\(frame 2 expect state 7\\): the screen state is 1");
}

// The golden saves: whole loadable save files of this edition, kept in an
// encoding that gives back the same encoded bytes after a decode.
TEST(GoldenSaveTest, TheGoldenSavesAreLoadableFilesThatRoundTrip) {
  for (const char* name : {"shop_stop", "shop_stop_resumed", "trip_near_end"}) {
    const std::vector<uint8_t> encoded = testfiles::ReadFileBytes(replay::GoldenPath(name));
    ASSERT_FALSE(encoded.empty()) << replay::GoldenPath(name);
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(word_runs::Decode(encoded, file, error)) << name << ": " << error;
    ASSERT_EQ(file.size(), kSaveFileSize) << name;
    EXPECT_TRUE(IsSaveImageValid(file.data())) << name;
    EXPECT_EQ(word_runs::Encode(file), encoded) << name;
    // Small in the repository: the save is mostly runs of one word.
    EXPECT_LT(encoded.size(), 1u << 20) << name;
  }
}

}  // namespace
}  // namespace trace_run_test
