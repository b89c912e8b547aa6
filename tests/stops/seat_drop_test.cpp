// Where a drop lands among a seat column's four seats: the accepting seat under
// the probe (by its mark or its tile) whose measured widget lies nearest.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "stops/seat_drop.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace seat_drop_test {
namespace {

// A widget centred at (x, y) with a box of half-size h.
BoxedSprite Widget(float x, float y, float h) {
  BoxedSprite w;
  w.x = x;
  w.y = y;
  w.box = Rect{x - h, y - h, x + h, y + h};
  return w;
}

// Four seats down a column: cards at x 0.1, tiles at x 0.3, rows 0.2 apart.
struct Column {
  BoxedSprite card[4], tile[4];
  Column() {
    for (int s = 0; s < 4; ++s) {
      card[s] = Widget(0.1f, 0.2f + 0.2f * s, 0.05f);
      tile[s] = Widget(0.3f, 0.2f + 0.2f * s, 0.05f);
    }
  }
};

TEST(SeatDrop, TheNearestAcceptingSeatUnderTheProbe) {
  const Column c;
  const bool all[4] = {true, true, true, true};
  const bool notOne[4] = {true, false, true, true};
  const bool none[4] = {false, false, false, false};
  struct Case {
    const char* name;
    float x, y, half;  // the probe, also the point measured from
    const bool* accepts;
    int expected;
  };
  const Case cases[] = {
      {"on a card", 0.1f, 0.4f, 0.02f, all, 1},
      {"on a tile", 0.3f, 0.6f, 0.02f, all, 2},
      {"between the columns, over nothing", 0.2f, 0.4f, 0.02f, all, -1},
      {"over two cards, nearer the lower", 0.1f, 0.49f, 0.1f, all, 1},
      {"over two cards, nearer the higher", 0.1f, 0.51f, 0.1f, all, 2},
      {"the nearer seat refuses: the other one under the probe", 0.1f, 0.45f, 0.1f, notOne, 2},
      {"the only seat under the probe refuses", 0.1f, 0.4f, 0.02f, notOne, -1},
      {"no seat accepts", 0.1f, 0.4f, 0.02f, none, -1},
      {"off the column", 0.9f, 0.9f, 0.02f, all, -1},
  };
  for (const Case& k : cases) {
    const BoxedSprite probe = Widget(k.x, k.y, k.half);
    EXPECT_EQ(FindNearestSeatUnder(probe, c.card, c.tile, c.card, k.accepts, k.x, k.y), k.expected) << k.name;
  }
}

TEST(SeatDrop, DistanceIsMeasuredFromTheWidgetAsked) {
  // Card 0 and tile 1 both lie under a probe on the line between them: the
  // seat whose measured widget is nearer the point wins, whichever is asked.
  Column c;
  c.card[0] = Widget(0.1f, 0.2f, 0.05f);
  c.tile[1] = Widget(0.3f, 0.3f, 0.05f);
  c.card[1] = Widget(0.9f, 0.9f, 0.05f);
  c.tile[0] = Widget(0.9f, 0.1f, 0.05f);
  const bool all[4] = {true, true, true, true};
  const BoxedSprite probe = Widget(0.2f, 0.25f, 0.06f);
  EXPECT_EQ(FindNearestSeatUnder(probe, c.card, c.tile, c.card, all, 0.2f, 0.25f), 0);
  EXPECT_EQ(FindNearestSeatUnder(probe, c.card, c.tile, c.tile, all, 0.2f, 0.25f), 1);
}

TEST(SeatDrop, ATieGoesToTheFirstSeat) {
  // Distances that binary fractions give exactly: cards 1 and 2 a quarter above
  // and below the point.
  Column c;
  c.card[1] = Widget(0.5f, 0.25f, 0.125f);
  c.card[2] = Widget(0.5f, 0.75f, 0.125f);
  const bool all[4] = {true, true, true, true};
  const BoxedSprite probe = Widget(0.5f, 0.5f, 0.25f);
  EXPECT_EQ(FindNearestSeatUnder(probe, c.card, c.tile, c.card, all, 0.5f, 0.5f), 1);
  const bool notOne[4] = {true, false, true, true};
  EXPECT_EQ(FindNearestSeatUnder(probe, c.card, c.tile, c.card, notOne, 0.5f, 0.5f), 2);
}

TEST(SeatDrop, AProbeWithNoBoxLandsNowhere) {
  const Column c;
  const bool all[4] = {true, true, true, true};
  const BoxedSprite probe;  // a picture-less probe keeps the all-zero box
  EXPECT_EQ(FindNearestSeatUnder(probe, c.card, c.tile, c.card, all, 0.1f, 0.2f), -1);
}

}  // namespace
}  // namespace seat_drop_test
