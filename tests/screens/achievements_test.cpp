// Achievements: the unlock and its two cascades, the banner queue and the
// banner's timing, the mode banner, and the achievements screen's hover texts
// and exits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/game_interface.h"
#include "screens/achievements.h"
#include "screens/front_end.h"
#include "trip/game_state.h"
#include "cars/achievements.h"
#include "tests/support/screen_states.h"
#include "tests/support/trip_end_test_support.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"
#include "screens/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace achievements_test {
namespace {

using tripend::SetStep;

int QueuedBanners() {
  int n = 0;
  for (int s = 0; s < kBannerQueueLength; ++s) n += GetBannerQueueSlot(s) != -1;
  return n;
}

class Achievements : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTrip.difficulty = 1;
    SetStep(1.0f / 60.0f);
  }
  void TearDown() override { ShutDownAudio(); }
};

TEST_F(Achievements, TextsWordForWord) {
  EXPECT_STREQ(GetAchievementTitle(0), "Mecha Vrell");
  EXPECT_STREQ(GetAchievementCondition(1), "Kill 25000 people in all games combined.");
  EXPECT_STREQ(GetAchievementReward(3), "Unlock the machine cannon turret car.");
  EXPECT_STREQ(GetAchievementTitle(8), "Pella5 dissassembled.");
  EXPECT_STREQ(GetAchievementReward(11), "Unlock Shield Car");
  EXPECT_STREQ(GetAchievementTitle(29), "BJ/HJ/whatever.");
  EXPECT_STREQ(GetAchievementReward(29), "Unlock his/her car.");
  EXPECT_EQ(GetAchievementTitle(30), nullptr);
  EXPECT_EQ(GetAchievementTitle(-1), nullptr);
  EXPECT_STREQ(GetGameModeName(0), "Easy");
  EXPECT_STREQ(GetGameModeName(11), "Boss Mode");
  EXPECT_STREQ(GetGameModeName(12), "Random");
  EXPECT_EQ(GetGameModeName(13), nullptr);
}

TEST_F(Achievements, NothingUnlocksOnEasy) {
  CurrentTrip.difficulty = 0;
  for (int id = 0; id <= 30; ++id) UnlockAchievement(id);
  EXPECT_EQ(GetAchievementMask(), 0);
  EXPECT_EQ(QueuedBanners(), 0);
  // Not even the completion check at the main menu.
  AddAchievementBits(0x3FFFFFFE);
  CheckCompletionAchievement();
  EXPECT_EQ(GetAchievementMask() & 1, 0);
}

TEST_F(Achievements, EndingsInAnyOrderAlsoUnlockSixWithTwoBanners) {
  const int orders[][4] = {{2, 3, 4, 5}, {5, 4, 3, 2}, {3, 5, 2, 4}, {4, 2, 5, 3}};
  for (const auto& order : orders) {
    ResetGameState();
    CurrentTrip.difficulty = 2;
    for (int k = 0; k < 3; ++k) UnlockAchievement(order[k]);
    EXPECT_EQ(GetAchievementMask() & (1 << 6), 0);
    EXPECT_EQ(QueuedBanners(), 3);
    UnlockAchievement(order[3]);
    EXPECT_EQ(GetAchievementMask(), 0x3C | (1 << 6)) << order[3];
    EXPECT_EQ(QueuedBanners(), 5);
    EXPECT_EQ(GetBannerQueueSlot(3), order[3]);
    EXPECT_EQ(GetBannerQueueSlot(4), 6);
  }
}

TEST_F(Achievements, TheLastOfOneToTwentyNineQueuesBannerZero) {
  AddAchievementBits(0x3FFFFFFE & ~(1 << 17));
  UnlockAchievement(17);
  EXPECT_EQ(GetAchievementMask(), 0x3FFFFFFF);
  EXPECT_EQ(GetBannerQueueSlot(0), 17);
  EXPECT_EQ(GetBannerQueueSlot(1), 0);
  EXPECT_EQ(QueuedBanners(), 2);
  // The hidden bit has no banner and takes no part in the cascade.
  UnlockAchievement(30);
  EXPECT_EQ(GetAchievementMask(), 0x7FFFFFFF);
  EXPECT_EQ(QueuedBanners(), 2);
  UnlockAchievement(31);
  EXPECT_EQ(GetAchievementMask(), 0x7FFFFFFF);
}

TEST_F(Achievements, CompletionCheckAtTheMainMenu) {
  AddAchievementBits(0x3FFFFFFE);
  CheckCompletionAchievement();
  EXPECT_EQ(GetAchievementMask() & 1, 1);
  EXPECT_EQ(GetBannerQueueSlot(0), 0);
  // Missing one: nothing.
  ResetGameState();
  CurrentTrip.difficulty = 1;
  AddAchievementBits(0x3FFFFFFE & ~(1 << 9));
  CheckCompletionAchievement();
  EXPECT_EQ(GetAchievementMask() & 1, 0);
}

TEST_F(Achievements, NineUnlocksInOneFrameQueueEightBanners) {
  for (int id = 7; id < 16; ++id) UnlockAchievement(id);
  EXPECT_EQ(QueuedBanners(), 8);
  for (int s = 0; s < 8; ++s) EXPECT_EQ(GetBannerQueueSlot(s), 7 + s);
  EXPECT_NE(GetAchievementMask() & (1 << 15), 0);  // the ninth is set silently
}

TEST_F(Achievements, BannersPlaySoundOnlyForNewBits) {
  ASSERT_TRUE(tripend::StartNullAudio());
  UnlockAchievement(9);
  EXPECT_EQ(tripend::SlotsHolding(183), 1);
  UnlockAchievement(9);  // already set: nothing
  EXPECT_EQ(tripend::SlotsHolding(183), 1);
  EXPECT_EQ(QueuedBanners(), 1);
  UnlockAchievement(10);  // queued behind: its sound waits for its turn
  EXPECT_EQ(tripend::SlotsHolding(183), 1);
  EXPECT_EQ(QueuedBanners(), 2);
}

// The banner slides down, rests at the top edge from about 1 s to 3.3 s, slides
// back up and is gone after about 6.7 s; the next one then takes slot 0.
TEST_F(Achievements, BannerRestsAboutThreeSecondsAndLeavesAfterSix) {
  UnlockAchievement(12);
  UnlockAchievement(13);
  const float dt = 1.0f / 60.0f;
  float t = 0.0f;
  auto runUntil = [&](float until) {
    while (t < until - 1e-4f) {
      DrawAchievementBanners();
      t += dt;
    }
  };
  runUntil(3.2f);
  EXPECT_EQ(GetBannerQueueSlot(0), 12);
  EXPECT_NEAR(GetBannerPosition(), 0.0f, 1e-6f);  // at rest
  runUntil(3.6f);
  EXPECT_LT(GetBannerPosition(), -0.01f);  // sliding back up
  runUntil(6.6f);
  EXPECT_EQ(GetBannerQueueSlot(0), 12);
  while (GetBannerQueueSlot(0) == 12 && t < 8.0f) {
    DrawAchievementBanners();
    t += dt;
  }
  EXPECT_NEAR(t, 10.0f / 1.5f, 0.03f);
  EXPECT_EQ(GetBannerQueueSlot(0), -1);
  // The next frame moves the queued banner in, with a fresh clock.
  DrawAchievementBanners();
  EXPECT_EQ(GetBannerQueueSlot(0), 13);
  EXPECT_EQ(GetBannerQueueSlot(1), -1);
  EXPECT_FLOAT_EQ(GetBannerClock(), 0.0f);
  EXPECT_FLOAT_EQ(GetBannerPosition(), -1.0f);
}

TEST_F(Achievements, ModeBannerSharesTheClockAndHoldsTheQueue) {
  UnlockAchievement(20);
  for (int i = 0; i < 60; ++i) DrawAchievementBanners();
  ShowModeUnlockedBanner(4);
  EXPECT_EQ(GetPendingModeBanner(), 4);
  EXPECT_FLOAT_EQ(GetBannerClock(), 0.0f);
  EXPECT_FLOAT_EQ(GetBannerPosition(), -1.0f);
  int frames = 0;
  while (GetPendingModeBanner() != 0 && frames < 1000) {
    DrawAchievementBanners();
    ++frames;
    EXPECT_EQ(GetBannerQueueSlot(0), 20);  // held while the mode banner shows
  }
  EXPECT_NEAR(frames / 60.0f, 10.0f / 1.5f, 0.05f);
  // The shared clock is past 10: the held achievement banner ends on the next frame.
  DrawAchievementBanners();
  EXPECT_EQ(GetBannerQueueSlot(0), -1);
}

TEST_F(Achievements, ScreenLeavesForTheMainMenuOnClickOrKeys) {
  struct Case {
    const char* what;
    void (*input)();
  } const cases[] = {
      {"click", [] { tripend::Click(0.9f, 0.9f); }},
      {"escape", [] { tripend::ReleaseKey(27); }},
      {"enter", [] { tripend::ReleaseKey(13); }},
      {"space", [] { tripend::ReleaseKey(' '); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutScreenState(ScreenState::Achievements, ScreenState::Achievements, 0.0f);
    c.input();
    UpdateAchievementsScreen();
    EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
    ClearInput();
  }
  // Nothing while a change is pending.
  PutScreenState(ScreenState::Achievements, ScreenState::Options, 0.0f);
  tripend::ReleaseKey(27);
  UpdateAchievementsScreen();
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Options);
  ClearInput();
  ScreenStates.Reset();
}

TEST_F(Achievements, PadFocusMovesByRowsAndColumnsAndWraps) {
  PutScreenState(ScreenState::Achievements, ScreenState::Achievements, 0.0f);
  struct Step {
    int key;  // a direction key
    int focus;
  } const steps[] = {{'W', 20}, {'S', 0}, {'A', 29}, {'D', 0}, {'D', 1}, {'S', 11}, {'W', 1}};
  for (const Step& s : steps) {
    tripend::ReleaseKey(s.key);
    UpdateAchievementsScreen();
    EXPECT_EQ(GetAchievementFocus(), s.focus) << static_cast<char>(s.key);
    EXPECT_NEAR(GetCursorX(), (s.focus % 10) * 0.09375f + 0.075f, 1e-6f);
    EXPECT_NEAR(GetCursorY(), (s.focus / 10) * 0.15f + 0.22f, 1e-6f);
  }
  ClearInput();
  ScreenStates.Reset();
}

}  // namespace

namespace {

TEST_F(Achievements, HoverTextsShowTheRewardOnlyOnceWon) {
  char title[96], condition[160], reward[96];
  FormatAchievementHover(9, title, condition, reward, 96);
  EXPECT_STREQ(title, "Roswell 666.");
  EXPECT_STREQ(condition, "Destroy the groupie from outer space.");
  EXPECT_STREQ(reward, "");
  UnlockAchievement(9);
  FormatAchievementHover(9, title, condition, reward, 96);
  EXPECT_STREQ(reward, "Unlock the armored truck.");
  // Id 1 counts the lifetime kills.
  for (int k = 0; k < 7; ++k) RegisterKill(0, nullptr);
  FormatAchievementHover(1, nullptr, condition, nullptr, sizeof condition);
  EXPECT_STREQ(condition, "7 / Kill 25000 people in all games combined.");
  FormatAchievementHover(1, title, nullptr, reward, 96);
  EXPECT_STREQ(title, "They're all dead!");
  EXPECT_STREQ(reward, "");
  // A small buffer is cut, never overrun.
  char tiny[6];
  FormatAchievementHover(1, tiny, nullptr, nullptr, sizeof tiny);
  EXPECT_STREQ(tiny, "They'");
}

TEST_F(Achievements, LoaderTakesThirtyThreeRowsAndEmptiesTheQueue) {
  UnlockAchievement(14);
  ASSERT_EQ(QueuedBanners(), 1);
  const tripend::LoaderCount n = tripend::CountLoader(LoadAchievementTextures);
  EXPECT_EQ(n.rows, 33);
  EXPECT_EQ(QueuedBanners(), 0);
  tripend::EndLoaderCount();
}

}  // namespace

namespace {

TEST_F(Achievements, EnteringTheMainMenuChecksCompletion) {
  AddAchievementBits(0x3FFFFFFE);
  EnterMainMenu();
  EXPECT_EQ(GetAchievementMask() & 1, 1);
  EXPECT_EQ(GetBannerQueueSlot(0), 0);
}

}  // namespace
}  // namespace achievements_test
