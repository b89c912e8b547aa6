// The game's screen table: every state has its three callbacks, and the music
// and road predicates name exactly their states.
#include <gtest/gtest.h>

#include <set>

#include "engine/game_interface.h"
#include "engine/app/screen_state.h"

TEST(ScreenTable, EveryStateHasItsCallbacksAndNoOtherValueHasAny) {
  for (int s = 1; s <= 33; ++s) {
    const ScreenEntry* e = GetScreenEntry(s);
    ASSERT_NE(e, nullptr) << "state " << s;
    EXPECT_NE(e->callbacks.enter, nullptr) << "state " << s;
    EXPECT_NE(e->callbacks.update, nullptr) << "state " << s;
    EXPECT_NE(e->callbacks.draw, nullptr) << "state " << s;
  }
  for (int s : {-1, 0, 34, 35, 1000}) EXPECT_EQ(GetScreenEntry(s), nullptr) << "value " << s;
}

TEST(ScreenTable, MusicKeepsItsLevelOnTheMenuScreensOnly) {
  const std::set<int> fullLevel = {3, 4, 5, 6, 12, 13, 22, 23, 25, 27};
  for (int s = 1; s <= 33; ++s) {
    const ScreenEntry* e = GetScreenEntry(s);
    EXPECT_EQ(e->musicAtFullLevel, fullLevel.count(s) == 1) << "state " << s;
    // Those screens let the music go on when entered; the shop decides for itself.
    if (fullLevel.count(s)) {
      ASSERT_NE(e->musicGoesOn, nullptr) << "state " << s;
      EXPECT_TRUE(e->musicGoesOn()) << "state " << s;
    } else if (s != ScreenState::Shop) {
      EXPECT_EQ(e->musicGoesOn, nullptr) << "state " << s;
    }
  }
  EXPECT_NE(GetScreenEntry(ScreenState::Shop)->musicGoesOn, nullptr);
}

TEST(ScreenTable, TheRoadScreensAreStatesNineAndTen) {
  for (int s = -1; s <= 35; ++s) EXPECT_EQ(IsRoadScreen(s), s == 9 || s == 10) << "state " << s;
  EXPECT_EQ(GetScreenEntry(9)->callbacks.update, GetScreenEntry(10)->callbacks.update);
}

TEST(ScreenTable, LogoAndTitleShowNoCursor) {
  for (int s : {ScreenState::Logo, ScreenState::Title}) {
    const ScreenEntry* e = GetScreenEntry(s);
    ASSERT_NE(e->cursor, nullptr);
    EXPECT_EQ(e->cursor().texture, nullptr);
  }
}
