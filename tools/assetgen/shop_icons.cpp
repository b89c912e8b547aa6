/*
 * Paints one shop or seat picture from its entry number. The number is first turned into an item
 * where it stands for one, weapon items are turned on into a weapon number, and a painter for that
 * group then builds the picture from a tile, shared symbols and short texts. Drawing mostly goes
 * through a pen that scales a fixed design box to the picture, while the back button and the trait
 * panel take their scale from the picture's own sides. Later shapes cover earlier ones, so the
 * order of the drawing calls is the layering. Shapes, colours and mark counts come from dividing
 * the numbers, so the ranges tested at the end must match the tables the painters index.
 */
#include "tools/assetgen/shop_icons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};
const Rgba kGold{255, 200, 40, 255}, kSteel{185, 190, 200, 255}, kGrip{110, 75, 40, 255};

Rgba WithAlpha(Rgba c, uint8_t a) { return {c.r, c.g, c.b, a}; }

// All drawing is in a 96 x 96 design box scaled to the picture.
struct Pen {
  // Held by reference: the pen paints straight into the caller's image, which must outlive it.
  Image& img;
  // Pixels per design unit. A 192 pixel square picture gives 2, so a radius of 20 becomes 40
  // pixels.
  float s;
  // Used for both axes and for radii, line widths and text sizes too, so circles stay round and
  // strokes keep their proportion at any picture size.
  float X(float v) const { return v * s; }
  void rect(float x0, float y0, float x1, float y1, Rgba c) { img.fillRect(X(x0), X(y0), X(x1), X(y1), c); }
  void round(float x0, float y0, float x1, float y1, float r, Rgba c) {
    img.fillRoundRect(X(x0), X(y0), X(x1), X(y1), X(r), c);
  }
  void stroke(float x0, float y0, float x1, float y1, float r, float w, Rgba c) {
    img.strokeRoundRect(X(x0), X(y0), X(x1), X(y1), X(r), X(w), c);
  }
  void disc(float cx, float cy, float rx, float ry, Rgba c) { img.fillEllipse(X(cx), X(cy), X(rx), X(ry), c); }
  void glow(float cx, float cy, float rx, float ry, Rgba c) { img.softEllipse(X(cx), X(cy), X(rx), X(ry), c, 0.2f); }
  void line(float x0, float y0, float x1, float y1, float w, Rgba c) { img.line(X(x0), X(y0), X(x1), X(y1), X(w), c); }
  // Takes the points by value because they are scaled in place; the list alternates x and y in
  // design units.
  void poly(std::vector<float> xy, Rgba c) {
    for (float& v : xy) v = X(v);
    img.fillPolygon(xy, c);
  }
  void text(float cx, float cy, const std::string& t, float px, Rgba c, float maxWidth) {
    // A dark copy one design unit down and right goes first, so the words stay readable on pale
    // and on dark tiles. Both copies get the same width limit and so keep the same size.
    img.textCentred(X(cx) + X(1), X(cy) + X(1), t, X(px), {0, 0, 0, 200}, X(maxWidth));
    img.textCentred(X(cx), X(cy), t, X(px), c, X(maxWidth));
  }
};

// The rounded tile every icon sits on, in its group's colour.
void Tile(Pen& p, Rgba c) {
  // The darker plate goes first and the face is inset by 3 units on it, which leaves an even rim.
  // The faint white ellipse comes last and lights the upper left of the face.
  p.round(2, 2, 94, 94, 14, Shade(c, 0.45f));
  p.round(5, 5, 91, 91, 12, c);
  p.img.softEllipse(p.X(40), p.X(30), p.X(34), p.X(20), WithAlpha(kWhite, 50), 0.1f);
}

// ---- symbols ----

enum Symbol {
  kPlate, kWheel, kBolt, kSpikes, kCrosshair, kHelmet, kShield, kFist, kSkull, kCoin, kFlag, kOffRoad, kTruck,
  kPill, kStar, kCross, kWrench
};

// Draws a symbol centred on (cx, cy). Every measure is a multiple of r, so the same shape serves
// as a 7 unit mark in the trait panel and as a 40 unit badge. Most shapes stay within r of the
// centre, but the helmet's brim reaches 1.1 r. The coin and the flag bring their own colours and
// take nothing from c.
void DrawSymbol(Pen& p, Symbol sym, float cx, float cy, float r, Rgba c) {
  const Rgba dark = Shade(c, 0.5f);
  switch (sym) {
    case kPlate:  // an armour plate with rivets
      p.round(cx - r, cy - r * 0.8f, cx + r, cy + r * 0.8f, r * 0.25f, c);
      p.stroke(cx - r, cy - r * 0.8f, cx + r, cy + r * 0.8f, r * 0.25f, r * 0.12f, dark);
      for (float dx : {-0.65f, 0.65f})
        for (float dy : {-0.5f, 0.5f}) p.disc(cx + dx * r, cy + dy * r, r * 0.12f, r * 0.12f, dark);
      break;
    case kWheel:
      p.disc(cx, cy, r, r, {30, 30, 30, 255});
      p.disc(cx, cy, r * 0.55f, r * 0.55f, c);
      p.disc(cx, cy, r * 0.2f, r * 0.2f, dark);
      break;
    case kBolt:
      p.poly({cx + r * 0.2f, cy - r, cx - r * 0.6f, cy + r * 0.15f, cx - r * 0.05f, cy + r * 0.15f, cx - r * 0.25f, cy + r,
              cx + r * 0.6f, cy - r * 0.2f, cx + r * 0.05f, cy - r * 0.2f},
             c);
      break;
    case kSpikes:  // a ram bar with spikes
      p.rect(cx - r, cy + r * 0.2f, cx + r, cy + r * 0.6f, dark);
      for (int i = 0; i < 4; ++i) {
        // The bar is cut in four parts of half r each with a spike in the middle of each part: the
        // centres lie at -0.75, -0.25, 0.25 and 0.75 r. A half width of 0.22 r leaves a thin gap
        // between neighbours.
        const float x = cx - r + r * 0.5f * i + r * 0.25f;
        p.poly({x - r * 0.22f, cy + r * 0.2f, x + r * 0.22f, cy + r * 0.2f, x, cy - r}, c);
      }
      break;
    case kCrosshair:
      // A box whose corner radius equals half its side makes the stroke a ring. The four arms
      // cross it and stop 0.3 r short of the centre, which keeps the red dot clear.
      p.img.strokeRoundRect(p.X(cx - r * 0.75f), p.X(cy - r * 0.75f), p.X(cx + r * 0.75f), p.X(cy + r * 0.75f),
                            p.X(r * 0.75f), p.X(r * 0.16f), c);
      p.line(cx - r, cy, cx - r * 0.3f, cy, r * 0.16f, c);
      p.line(cx + r * 0.3f, cy, cx + r, cy, r * 0.16f, c);
      p.line(cx, cy - r, cx, cy - r * 0.3f, r * 0.16f, c);
      p.line(cx, cy + r * 0.3f, cx, cy + r, r * 0.16f, c);
      p.disc(cx, cy, r * 0.12f, r * 0.12f, {230, 40, 30, 255});
      break;
    case kHelmet: {  // a dome with a brim
      std::vector<float> dome;
      for (int i = 0; i <= 12; ++i) {
        // The angle runs from pi to two pi. With y growing downwards the sine is negative there,
        // so the 13 points form the upper half of an ellipse, and the polygon closes along the
        // flat edge that the brim then covers.
        const float a = kPi + i * kPi / 12;
        dome.push_back(cx + std::cos(a) * r);
        dome.push_back(cy + r * 0.2f + std::sin(a) * r * 0.9f);
      }
      p.poly(dome, c);
      p.rect(cx - r * 1.1f, cy + r * 0.2f, cx + r * 1.1f, cy + r * 0.45f, dark);
      break;
    }
    case kShield:
      p.poly({cx - r * 0.85f, cy - r * 0.8f, cx + r * 0.85f, cy - r * 0.8f, cx + r * 0.8f, cy + r * 0.1f, cx, cy + r,
              cx - r * 0.8f, cy + r * 0.1f},
             c);
      p.line(cx, cy - r * 0.7f, cx, cy + r * 0.8f, r * 0.14f, dark);
      break;
    case kFist:
      p.round(cx - r * 0.8f, cy - r * 0.55f, cx + r * 0.8f, cy + r * 0.5f, r * 0.3f, c);
      for (int i = 0; i < 3; ++i)
        p.line(cx - r * 0.4f + r * 0.4f * i, cy - r * 0.5f, cx - r * 0.4f + r * 0.4f * i, cy - r * 0.05f, r * 0.08f,
               dark);
      p.round(cx - r * 0.45f, cy + r * 0.4f, cx + r * 0.45f, cy + r, r * 0.15f, Shade(c, 0.8f));
      break;
    case kSkull:
      p.disc(cx, cy - r * 0.15f, r * 0.8f, r * 0.7f, c);
      p.rect(cx - r * 0.45f, cy + r * 0.35f, cx + r * 0.45f, cy + r * 0.85f, c);
      p.disc(cx - r * 0.32f, cy - r * 0.15f, r * 0.2f, r * 0.22f, kBlack);
      p.disc(cx + r * 0.32f, cy - r * 0.15f, r * 0.2f, r * 0.22f, kBlack);
      for (int i = 0; i < 3; ++i) p.line(cx - r * 0.25f + r * 0.25f * i, cy + r * 0.45f, cx - r * 0.25f + r * 0.25f * i, cy + r * 0.85f, r * 0.06f, kBlack);
      break;
    case kCoin:
      // Counts down so that the lowest coin is painted first and the top one last, each hiding
      // part of the one below. Every coin is a dark ellipse with a gold one 0.1 r higher, which
      // shows as its edge. The sign is centred on the top coin's face, at -0.3 r.
      for (int i = 2; i >= 0; --i) {
        p.disc(cx, cy + r * 0.3f * i - r * 0.2f, r * 0.9f, r * 0.45f, Shade(kGold, 0.6f));
        p.disc(cx, cy + r * 0.3f * i - r * 0.3f, r * 0.9f, r * 0.45f, kGold);
      }
      p.text(cx, cy - r * 0.3f, "$", r * 0.8f, {120, 70, 0, 255}, r);
      break;
    case kFlag:
      p.line(cx - r * 0.7f, cy - r, cx - r * 0.7f, cy + r, r * 0.14f, kSteel);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
          p.rect(cx - r * 0.65f + x * r * 0.38f, cy - r + y * r * 0.33f, cx - r * 0.27f + x * r * 0.38f,
                 cy - r * 0.67f + y * r * 0.33f, (x + y) % 2 ? kBlack : kWhite);
      break;
    case kOffRoad:  // a car pushed over the road's edge
      p.rect(cx - r, cy - r, cx - r * 0.2f, cy + r, {70, 70, 75, 255});
      p.line(cx - r * 0.6f, cy - r, cx - r * 0.6f, cy + r, r * 0.08f, kWhite);
      p.round(cx - r * 0.1f, cy - r * 0.4f, cx + r * 0.6f, cy + r * 0.6f, r * 0.15f, c);
      p.poly({cx - r * 0.5f, cy - r * 0.6f, cx + r * 0.1f, cy - r * 0.9f, cx + r * 0.1f, cy - r * 0.3f}, kWhite);
      break;
    case kTruck:
      p.round(cx - r, cy - r * 0.3f, cx + r * 0.3f, cy + r * 0.5f, r * 0.1f, c);
      p.round(cx + r * 0.35f, cy - r * 0.1f, cx + r, cy + r * 0.5f, r * 0.1f, Shade(c, 0.8f));
      for (float x : {-0.6f, 0.1f, 0.7f}) p.disc(cx + x * r, cy + r * 0.6f, r * 0.2f, r * 0.2f, kBlack);
      break;
    case kPill:
      p.round(cx - r, cy - r * 0.4f, cx, cy + r * 0.4f, r * 0.4f, c);
      p.round(cx, cy - r * 0.4f, cx + r, cy + r * 0.4f, r * 0.4f, kWhite);
      break;
    case kStar: {
      std::vector<float> pts;
      for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up. Even ones lie at r and odd ones at
        // 0.45 r, which gives five points with the notches between them.
        const float a = -kPi / 2 + i * kPi / 5, d = i % 2 ? r * 0.45f : r;
        pts.push_back(cx + std::cos(a) * d);
        pts.push_back(cy + std::sin(a) * d);
      }
      p.poly(pts, c);
      break;
    }
    case kCross:
      p.rect(cx - r * 0.3f, cy - r, cx + r * 0.3f, cy + r, c);
      p.rect(cx - r, cy - r * 0.3f, cx + r, cy + r * 0.3f, c);
      break;
    case kWrench:  // handle and an open jaw
      p.line(cx - r * 0.7f, cy + r * 0.7f, cx + r * 0.35f, cy - r * 0.35f, r * 0.3f, c);
      p.disc(cx + r * 0.5f, cy - r * 0.5f, r * 0.45f, r * 0.45f, c);
      // The jaw's opening is a dark disc painted over the head, not a hole, so the tile behind
      // does not show through it.
      p.disc(cx + r * 0.72f, cy - r * 0.72f, r * 0.24f, r * 0.24f, Shade(c, 0.35f));
      break;
  }
}

// A gun seen from the side: eight shapes.
void DrawGun(Pen& p, int style, Rgba metal, float y) {
  // Here y is the height of the barrel and the other parts hang from it; the x positions are
  // fixed, so a gun spans most of the tile. The metal colours the body, while grips, rocket tip,
  // fuel tank and flame keep colours of their own.
  const Rgba dark = Shade(metal, 0.55f);
  switch (style % 8) {
    case 0:  // pistol
      p.round(26, y - 10, 70, y + 2, 3, metal);
      p.poly({30, y, 44, y, 40, y + 26, 26, y + 26}, kGrip);
      break;
    case 1:  // sub-machine gun
      p.round(16, y - 10, 80, y + 2, 3, metal);
      p.rect(48, y + 2, 56, y + 24, dark);
      p.poly({22, y, 34, y, 30, y + 20, 18, y + 20}, kGrip);
      break;
    case 2:  // rifle
      p.rect(34, y - 6, 90, y + 1, metal);
      p.poly({6, y - 6, 38, y - 9, 40, y + 6, 8, y + 16}, kGrip);
      p.rect(50, y + 1, 58, y + 12, dark);
      break;
    case 3:  // double-barrelled shotgun
      p.rect(36, y - 9, 90, y - 4, metal);
      p.rect(36, y - 3, 90, y + 2, Shade(metal, 0.85f));
      p.poly({6, y - 6, 40, y - 10, 40, y + 6, 10, y + 16}, kGrip);
      break;
    case 4:  // rocket tube
      p.round(8, y - 12, 86, y + 6, 8, Shade(metal, 0.8f));
      p.poly({86, y - 14, 93, y - 3, 86, y + 8}, {220, 60, 30, 255});
      p.rect(40, y + 6, 48, y + 22, kGrip);
      break;
    case 5:  // flame thrower
      p.round(8, y - 16, 30, y + 18, 8, {200, 60, 30, 255});
      p.rect(30, y - 4, 80, y + 4, metal);
      p.glow(86, y, 9, 12, {255, 160, 30, 255});
      break;
    case 6:  // rotary gun
      for (int i = 0; i < 3; ++i) p.rect(40, y - 12 + i * 7, 92, y - 7 + i * 7, metal);
      p.round(12, y - 16, 44, y + 12, 4, dark);
      p.rect(22, y + 12, 32, y + 26, kGrip);
      break;
    default:  // sniper rifle with a scope
      p.rect(30, y - 4, 92, y + 1, metal);
      p.round(40, y - 15, 66, y - 8, 3, dark);
      p.poly({4, y - 4, 34, y - 7, 36, y + 6, 6, y + 14}, kGrip);
      break;
  }
}

// A second weapon (thrown or carried): seven shapes.
void DrawSecond(Pen& p, int style, Rgba c) {
  // The shape repeats after seven, so the caller has to change c to tell further weapons apart.
  // Each shape carries c on a large or central part, beside fixed colours for metal, glass and
  // fire.
  const float cx = 48, cy = 50;
  switch (style % 7) {
    case 0:  // grenade
      p.disc(cx, cy + 4, 18, 22, Shade(c, 0.7f));
      for (int i = -1; i <= 1; ++i) p.line(cx - 16, cy + 4 + i * 8, cx + 16, cy + 4 + i * 8, 2, Shade(c, 0.45f));
      p.rect(cx - 6, cy - 24, cx + 6, cy - 16, kSteel);
      p.line(cx + 6, cy - 20, cx + 18, cy - 10, 3, kSteel);
      break;
    case 1:  // fire bottle
      p.poly({cx - 6, cy - 26, cx + 6, cy - 26, cx + 6, cy - 8, cx + 16, cy + 26, cx - 16, cy + 26, cx - 6, cy - 8},
             {200, 220, 230, 230});
      p.poly({cx - 12, cy + 4, cx + 12, cy + 4, cx + 16, cy + 26, cx - 16, cy + 26}, c);
      p.glow(cx, cy - 30, 8, 10, {255, 170, 30, 255});
      break;
    case 2:  // mine
      p.disc(cx, cy, 26, 18, {70, 80, 60, 255});
      p.disc(cx, cy - 4, 20, 12, Shade(c, 0.8f));
      p.disc(cx, cy - 6, 6, 5, {230, 40, 20, 255});
      break;
    case 3:  // dynamite
      for (int i = 0; i < 3; ++i) p.round(cx - 20 + i * 14, cy - 16, cx - 8 + i * 14, cy + 24, 4, c);
      p.rect(cx - 22, cy - 2, cx + 22, cy + 4, {60, 40, 20, 255});
      p.line(cx, cy - 16, cx + 10, cy - 30, 2, {90, 80, 70, 255});
      p.glow(cx + 10, cy - 30, 5, 5, {255, 230, 100, 255});
      break;
    case 4:  // ammunition box
      p.rect(cx - 26, cy - 16, cx + 26, cy + 20, {110, 100, 50, 255});
      p.rect(cx - 26, cy - 4, cx + 26, cy + 4, c);
      for (int i = 0; i < 4; ++i) p.round(cx - 18 + i * 10, cy - 28, cx - 12 + i * 10, cy - 14, 3, kGold);
      break;
    case 5:  // throwing blade
      p.poly({cx, cy - 28, cx + 8, cy - 6, cx + 28, cy, cx + 8, cy + 6, cx, cy + 28, cx - 8, cy + 6, cx - 28, cy,
              cx - 8, cy - 6},
             c);
      p.disc(cx, cy, 5, 5, Shade(c, 0.4f));
      break;
    default:  // canister
      p.round(cx - 16, cy - 24, cx + 16, cy + 26, 8, c);
      p.rect(cx - 6, cy - 30, cx + 6, cy - 24, kSteel);
      p.text(cx, cy + 2, "!", 26, kBlack, 20);
      break;
  }
}

// Always shows four pips and lights the first `level` of them. Level 2 lights those at x 24 and 40
// and leaves those at 56 and 72 dim, so the maximum can be read as well.
void LevelPips(Pen& p, int level, Rgba c) {
  for (int i = 0; i < 4; ++i) {
    const float x = 24 + i * 16;
    p.disc(x, 82, 5, 5, i < level ? c : Rgba{0, 0, 0, 120});
  }
}

// The person whose stats a crew upgrade raises, as a small bust at the left.
void Bust(Pen& p) {
  p.disc(26, 36, 10, 11, {230, 190, 150, 255});
  p.round(12, 48, 40, 78, 10, {60, 110, 60, 255});
}

// A small car from above, whose stats a car upgrade raises.
void SmallCar(Pen& p) {
  p.round(14, 20, 40, 80, 8, {60, 90, 170, 255});
  p.rect(18, 32, 36, 44, {150, 200, 240, 255});
  for (float y : {28.0f, 70.0f}) {
    p.rect(10, y - 6, 14, y + 6, kBlack);
    p.rect(40, y - 6, 44, y + 6, kBlack);
  }
}

// Car stat and crew stat symbols.
constexpr Symbol kCarStat[4] = {kPlate, kWheel, kBolt, kSpikes};
// Both the crew upgrades and the trait panel index this table, and the panel shows it from top to
// bottom, so reordering it changes the row each stat has there.
constexpr Symbol kCrewStat[4] = {kShield, kCrosshair, kFist, kHelmet};

// Takes items 0 to 5 only, as the item indexes the table directly.
void PaintCarUpgrade(Pen& p, int item) {
  Tile(p, {45, 70, 130, 255});
  SmallCar(p);
  // Indexes into kCarStat for each item, with -1 for no second stat. Item 1 gives {0, -1}, one
  // large plate with "+1"; item 4 gives {3, 1}, small spikes above a small wheel with a plain "+".
  static constexpr int kStats[6][2] = {{3, -1}, {0, -1}, {2, -1}, {1, -1}, {3, 1}, {2, 0}};
  const int a = kStats[item][0], b = kStats[item][1];
  if (b < 0) {
    DrawSymbol(p, kCarStat[a], 66, 46, 20, kGold);
    p.text(66, 78, "+1", 16, kWhite, 40);
  } else {
    DrawSymbol(p, kCarStat[a], 64, 30, 13, kGold);
    DrawSymbol(p, kCarStat[b], 64, 62, 13, kGold);
    p.text(82, 82, "+", 18, kWhite, 20);
  }
}

// Takes items 6 to 15, in three groups: four single upgrades, two drugs, and four stronger single
// upgrades.
void PaintCrewUpgrade(Pen& p, int item) {
  Tile(p, {45, 115, 60, 255});
  Bust(p);
  if (item <= 9) {
    // Item 6 shows stat 1, the crosshair, and item 9 stat 2, the fist. The stronger group below
    // repeats this order, so item 12 raises the same stat as item 6 and the two tables must change
    // together.
    static constexpr int kStats[4] = {1, 3, 0, 2};
    DrawSymbol(p, kCrewStat[kStats[item - 6]], 66, 44, 20, kGold);
    p.text(66, 78, "+1", 16, kWhite, 40);
  } else if (item <= 11) {  // the super drugs: two stats at once
    // Item 10 pairs the helmet with the shield and item 11 the crosshair with the fist, so the two
    // drugs cover all four stats between them.
    const int a = item == 10 ? 3 : 1, b = item == 10 ? 0 : 2;
    DrawSymbol(p, kPill, 66, 20, 14, {230, 60, 200, 255});
    DrawSymbol(p, kCrewStat[a], 56, 52, 11, kGold);
    DrawSymbol(p, kCrewStat[b], 80, 52, 11, kGold);
    p.text(68, 80, "+1 +1", 14, kWhite, 44);
  } else {
    static constexpr int kStats[4] = {1, 3, 0, 2};
    DrawSymbol(p, kCrewStat[kStats[item - 12]], 66, 42, 20, kGold);
    // Laid over the finished symbol, so it has to stay translucent or it would hide it. The glow
    // and the gold "+2" set these apart from the "+1" pictures of the same stats.
    p.glow(66, 42, 26, 26, WithAlpha(kGold, 90));
    p.text(66, 78, "+2", 18, kGold, 40);
  }
}

// Primary weapon w (0..31; 16..31 the improved twins of 0..15).
void PaintPrimary(Pen& p, int w) {
  // The number splits three ways: 16 and up is improved, the upper half of each sixteen is copper,
  // and the rest picks the gun. Weapon 27 has base 11, so it is the double-barrelled shotgun,
  // style 3, in copper with four marks, plus the gold border and star.
  const int base = w % 16;
  const bool improved = w >= 16;
  Tile(p, improved ? Rgba{70, 60, 30, 255} : Rgba{40, 48, 62, 255});
  static const Rgba kMetals[2] = {{185, 190, 200, 255}, {200, 140, 80, 255}};
  DrawGun(p, base % 8, kMetals[base / 8], 46);
  // Which of the sixteen: a row of marks under the gun (the second eight in
  // copper, the marks count within the eight).
  for (int i = 0; i <= base % 8; ++i) p.rect(14 + i * 9, 74, 20 + i * 9, 82, kMetals[base / 8]);
  if (improved) {
    p.stroke(5, 5, 91, 91, 12, 3, kGold);
    DrawSymbol(p, kStar, 80, 18, 11, kGold);
  }
}

void PaintSecond(Pen& p, int w) {
  Tile(p, {70, 66, 36, 255});
  // Counts from 0 for weapon 32. Seven shapes in three colours keep 21 weapons apart, 32 to 52;
  // after that the pictures repeat. Weapon 42 gives k = 10, so shape 3, the dynamite, in the
  // second colour, green.
  const int k = w - 32;
  static const Rgba kColours[3] = {{200, 70, 50, 255}, {90, 170, 80, 255}, {80, 130, 210, 255}};
  DrawSecond(p, k % 7, kColours[(k / 7) % 3]);
}

void PaintSpecial(Pen& p, int w, bool forSale) {
  Tile(p, {70, 30, 90, 255});
  p.glow(48, 46, 42, 28, {230, 80, 230, 170});
  DrawGun(p, w - 53, kWhite, 46);
  // The count of dots tells the weapon's place: one for 53, eight for 60. At 9.5 units apart the
  // eighth is centred at x 80.5, still on the tile.
  for (int i = 0; i <= (w - 53); ++i) p.disc(14 + i * 9.5f, 80, 3.5f, 3.5f, {255, 170, 255, 255});
  // The same weapon has two pictures, one with this priced corner and one without. Entries 137 and
  // 129 both show weapon 53, and only the first gets the corner.
  if (forSale) {
    p.poly({62, 6, 90, 6, 90, 30}, kGold);
    p.text(82, 14, "$", 14, {90, 50, 0, 255}, 14);
  }
}

void PaintService(Pen& p, int kind) {
  // Both tables are indexed by kind, 0 to 3 for heals and 4 and 5 for repairs. The words and the
  // bar's fill are separate values, so an amount has to be changed in both.
  static const char* kAmounts[6] = {"10%", "FULL", "25%", "50%", "25%", "50%"};
  static constexpr float kFill[6] = {0.1f, 1.0f, 0.25f, 0.5f, 0.25f, 0.5f};
  if (kind < 4) {
    // Heals: the more they heal, the redder the tile and the bigger the cross;
    // a full heal glows.
    static const Rgba kTiles[4] = {{235, 235, 230, 255}, {200, 60, 60, 255}, {240, 200, 200, 255}, {230, 140, 140, 255}};
    static constexpr float kSizes[4] = {13, 26, 18, 22};
    Tile(p, kTiles[kind]);
    // Painted before the cross so that the cross stays crisp on top of it.
    if (kind == 1) p.glow(48, 38, 34, 30, {255, 240, 160, 200});
    DrawSymbol(p, kCross, 48, 38, kSizes[kind], kind == 1 ? kWhite : Rgba{210, 30, 30, 255});
  } else {
    // Repairs: one wrench for a quarter, two crossed for a half.
    Tile(p, kind == 4 ? Rgba{90, 95, 105, 255} : Rgba{60, 80, 120, 255});
    DrawSymbol(p, kWrench, 48, 40, 24, kSteel);
    if (kind == 5) {
      p.line(30, 22, 66, 58, 7, Shade(kSteel, 0.8f));
      p.disc(26, 18, 10, 10, Shade(kSteel, 0.8f));
    }
  }
  p.round(14, 70, 82, 84, 4, {20, 20, 20, 220});
  // A full bar is 64 units long and ends at 80, two short of the dark track's end. Ten percent
  // gives 6.4 units, from 16 to 22.4.
  p.round(16, 72, 16 + 64 * kFill[kind], 82, 3, kind < 4 ? Rgba{220, 40, 40, 255} : Rgba{240, 180, 40, 255});
  // Dark words for the two pale heal tiles, 10% and 25%, where white would be hard to read.
  p.text(48, 62, kAmounts[kind], 15, kind == 0 || kind == 2 ? Rgba{40, 40, 40, 255} : kWhite, 60);
}

// Seat module kind 0..44: type (kind - 1) / 4 at level (kind - 1) % 4 + 1.
void PaintModule(Pen& p, int kind) {
  // Has to return before the division below: for kind 0 the remainder of -1 by 4 is -1 in C++,
  // which would give level 0 of the first type.
  if (kind == 0) {  // an empty socket
    p.round(12, 12, 84, 84, 14, {30, 30, 34, 160});
    for (int i = 0; i < 12; ++i) {
      // A dash every 30 degrees, each covering 15, so dashes and gaps are equally long.
      const float a0 = i * kPi / 6, a1 = a0 + kPi / 12;
      p.line(48 + std::cos(a0) * 28, 48 + std::sin(a0) * 28, 48 + std::cos(a1) * 28, 48 + std::sin(a1) * 28, 3,
             {150, 150, 150, 255});
    }
    return;
  }
  // Kind 30 gives type 29 / 4 = 7 and level 29 % 4 + 1 = 2: the skull with a fist and two lit
  // pips.
  const int type = (kind - 1) / 4, level = (kind - 1) % 4 + 1;
  // The type sets the hue, 33 degrees apart, so the eleven types end at 330 without meeting the
  // first again. The level sets the brightness, from 0.45 at level 1 to 0.75 at level 4.
  const Rgba c = Hsv(float(type * 33 % 360), 0.55f, 0.35f + 0.1f * level);
  p.round(4, 4, 92, 92, 46, Shade(c, 0.5f));
  p.round(8, 8, 88, 88, 42, c);
  struct Look {
    Symbol main;
    int mark;  // 0 none, 1 fist (melee), 2 crosshair (ranged)
  };
  // One row per type, in type order. Types 1 to 3 share the plate and 6 to 8 the skull, so there
  // only the hue and the small corner mark tell them apart.
  static constexpr Look kLooks[11] = {{kOffRoad, 0}, {kPlate, 0}, {kPlate, 1}, {kPlate, 2}, {kCoin, 0}, {kTruck, 0},
                                      {kSkull, 0},   {kSkull, 1}, {kSkull, 2}, {kStar, 0},  {kFlag, 0}};
  const Look look = kLooks[type];
  const Rgba fg = look.main == kCoin ? kGold : Rgba{235, 235, 225, 255};
  DrawSymbol(p, look.main, 44, 42, 20, fg);
  if (look.mark == 1) DrawSymbol(p, kFist, 72, 26, 10, kGold);
  if (look.mark == 2) DrawSymbol(p, kCrosshair, 72, 26, 10, kGold);
  p.text(74, 60, "$", 16, kGold, 16);
  LevelPips(p, level, {255, 230, 120, 255});
}

// The seat card's small pictures and the leave button.
void PaintCardPart(Pen& p, int entry) {
  // An entry without a case draws nothing, and the picture stays fully transparent.
  switch (entry) {
    case 26:  // badge over the car picture
      // The larger dark star under the gold one leaves a rim around it, which sets the badge off
      // from the picture it lies on.
      DrawSymbol(p, kStar, 48, 48, 40, {120, 80, 0, 255});
      DrawSymbol(p, kStar, 48, 48, 34, kGold);
      break;
    case 27:  // tile behind an occupied seat's card
    case 28: {  // ... and behind an empty seat's card
      const bool occupied = entry == 27;
      // The empty seat gets greyer, more transparent colours and a thin outline, so that its edge
      // still shows.
      const Rgba c = occupied ? Rgba{120, 70, 40, 255} : Rgba{60, 60, 64, 200};
      p.round(4, 4, 92, 92, 10, occupied ? Rgba{40, 30, 25, 230} : Rgba{25, 25, 28, 150});
      p.round(24, 14, 72, 56, 12, c);
      p.round(18, 54, 78, 80, 8, Shade(c, 0.85f));
      if (!occupied) p.stroke(4, 4, 92, 92, 10, 2, {120, 120, 120, 200});
      break;
    }
    case 78:  // the card of a seat without a portrait
      p.round(4, 4, 92, 92, 10, {50, 50, 56, 255});
      p.disc(48, 36, 16, 18, {100, 100, 108, 255});
      p.round(22, 56, 74, 92, 14, {100, 100, 108, 255});
      p.text(48, 36, "?", 22, kWhite, 20);
      break;
    case 80:  // stat pip: a gold coin filling its small box
      p.disc(48, 48, 46, 46, {150, 100, 0, 255});
      p.disc(48, 48, 36, 36, kGold);
      break;
    case 81:  // a good trait
      p.disc(48, 48, 46, 46, {30, 120, 40, 255});
      p.poly({48, 14, 80, 54, 60, 54, 60, 82, 36, 82, 36, 54, 16, 54}, kWhite);
      break;
    case 82:  // a bad trait
      p.disc(48, 48, 46, 46, {150, 30, 30, 255});
      p.poly({48, 82, 80, 42, 60, 42, 60, 14, 36, 14, 36, 42, 16, 42}, kWhite);
      break;
    default:
      break;
  }
}

// The back button (79), wider than high: a red plate with its word, the row's
// label. It takes the shop from a counter back to its menu of counters, so the
// label says MENU.
void PaintLeaveButton(Image& img, const std::string& word) {
  // Works in pixels and not through a pen, because a pen scaled to the short side would leave the
  // rest of a wide picture unused.
  const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
  // The border is a twentieth of the height but at least 1.5 pixels, which takes over below a
  // height of 30, so it does not fade away in small pictures.
  const float r = h * 0.25f, t = std::max(1.5f, h * 0.05f);
  img.fillRoundRect(1, 1, w - 1, h - 1, r, {120, 30, 30, 255});
  img.strokeRoundRect(1 + t / 2, 1 + t / 2, w - 1 - t / 2, h - 1 - t / 2, r, t, {240, 200, 190, 255});
  // The width limit leaves a quarter of the height free at each end, as much as the corner radius,
  // so a long word stays off the rounded corners.
  img.textCentred(w / 2 + 1, h / 2 + 1, word, h * 0.45f, {0, 0, 0, 200}, w - h * 0.5f);
  img.textCentred(w / 2, h / 2, word, h * 0.45f, kWhite, w - h * 0.5f);
}

// The offered passenger's trait panel (83): four rows, one per crew stat, a
// stat symbol at the left and room at the right where the game draws the
// trait mark of the row. The rows are 0.0299 of the screen (24 pixels) apart,
// the marks 0.012 of the screen right of the centre.
void PaintTraitPanel(Image& img) {
  const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
  const float s = w / 64.0f;  // the panel is 64 wide in the extended edition
  img.fillRoundRect(0, 0, w, h, 6 * s, {20, 22, 28, 220});
  // This pen is scaled to a box 64 wide, not 96, so the numbers below are in the panel's own
  // units. A 128 pixel wide panel gives a scale of 2.
  Pen p{img, s};
  for (int i = 0; i < 4; ++i) {
    // The centres are 16, 40, 64 and 88. Rows 20 high leave gaps of 4, and the last one ends at
    // 98. Their spacing has to match the one the game uses for its marks, or marks and symbols
    // drift apart.
    const float cy = 16 + 24 * i;  // row centres, in the 64 x 112 design box
    p.round(4, cy - 10, 60, cy + 10, 4, {50, 55, 65, 255});
    DrawSymbol(p, kCrewStat[i], 17, cy, 7, kGold);
  }
}

// The item that icon entry `entry` shows, or -1.
int ItemOfEntry(int entry) {
  // Services and card parts sit between the items in the entry numbering, so the amount taken off
  // grows with each gap: entries 26 to 28 are not items, which raises it from 6 to 9, and entry 29
  // becomes item 20. The last range has no upper end.
  if (entry <= 5) return entry;
  if (entry >= 10 && entry <= 19) return entry - 4;
  if (entry >= 22 && entry <= 25) return entry - 6;
  if (entry >= 29 && entry <= 77) return entry - 9;
  if (entry >= 137) return entry - 68;
  return -1;
}

// The weapon items 16..19 and 20..68 give (68 for item 57).
int WeaponOfItem(int item) {
  // These items are not in weapon order, hence the tables: item 17 gives weapon 35 and item 20
  // weapon 8. The improved items 36 to 51 reuse the second table with 16 added, so item 36 gives
  // weapon 24, the twin of 8. Elsewhere the item less 16 is the weapon, except that 57 stands
  // apart and 67 and 68 are swapped.
  static constexpr int kSecond16[4] = {32, 35, 33, 34};
  static constexpr int kPrimary[16] = {8, 9, 10, 1, 0, 3, 2, 11, 4, 5, 6, 7, 12, 13, 14, 15};
  if (item >= 16 && item <= 19) return kSecond16[item - 16];
  if (item >= 20 && item <= 35) return kPrimary[item - 20];
  if (item >= 36 && item <= 51) return kPrimary[item - 36] + 16;
  if (item >= 52 && item <= 56) return item - 16;
  if (item == 57) return 68;
  if (item >= 58 && item <= 66) return item - 16;
  if (item == 67) return 52;
  if (item == 68) return 51;
  return item - 16;  // 69..76: the special weapons 53..60
}

}  // namespace

Image PaintShopIcon(const PictureRow& r) {
  // Starts fully transparent, so whatever the painters leave uncovered, such as the corners
  // outside a rounded tile, lets the background through.
  Image img(r.width, r.height, kClear);
  // Scaled to the shorter side so that the whole design box fits. In a picture that is not square
  // the rest, at the right or the bottom, stays clear.
  Pen p{img, std::min(r.width, r.height) / 96.0f};
  const int entry = r.param("entry", 0);
  const int item = ItemOfEntry(entry);
  // Items are tested before entries. An entry that is not an item gives -1, which fails each item
  // test because they all have a lower bound, and so reaches the entry tests further down.
  if (item >= 0 && item <= 5) {
    PaintCarUpgrade(p, item);
  } else if (item >= 6 && item <= 15) {
    // The charm is caught before the range 16 to 68 that contains it. Otherwise its number 68
    // would go to PaintSecond as k = 36 and come out as a blue fire bottle.
    PaintCrewUpgrade(p, item);
  } else if (item == 57) {  // the extra item: a lucky charm
    Tile(p, {70, 66, 36, 255});
    p.disc(48, 46, 26, 26, {120, 200, 120, 255});
    DrawSymbol(p, kStar, 48, 46, 18, kGold);
    p.line(48, 20, 48, 8, 3, kSteel);
  } else if (item >= 16 && item <= 68) {
    const int w = WeaponOfItem(item);
    // Weapons up to 31 come from items 20 to 51; the other items in this range give 32 to 52,
    // which the second painter counts from 32.
    if (w <= 31)
      PaintPrimary(p, w);
    else
      PaintSecond(p, w);
  } else if (item >= 69) {
    PaintSpecial(p, WeaponOfItem(item), true);
  } else if (entry >= 6 && entry <= 9) {
    PaintService(p, entry - 6);
  } else if (entry == 20 || entry == 21) {
    // Continues the service kinds after the four heals: entry 20 becomes kind 4 and entry 21 kind
    // 5.
    PaintService(p, entry - 16);
  } else if (entry >= 84 && entry <= 128) {
    // The 45 entries map onto kinds 0 to 44, with the empty socket first at entry 84.
    PaintModule(p, entry - 84);
  } else if (entry >= 129 && entry <= 136) {
    PaintSpecial(p, 53 + entry - 129, false);
  } else if (entry == 79) {
    PaintLeaveButton(img, r.label);
  } else if (entry == 83) {
    PaintTraitPanel(img);
  } else {
    PaintCardPart(p, entry);
  }
  return img;
}

}  // namespace assetgen
