#include "tools/assetgen/painters.h"

#include "tools/assetgen/shop_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// Small deterministic generator for the painters (never used by the game).
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {}
  uint32_t next() {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    return s;
  }
  float unit() { return (next() & 0xFFFFFF) / float(0x1000000); }
  float range(float a, float b) { return a + (b - a) * unit(); }
};

const Rgba kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

Rgba WithAlpha(Rgba c, uint8_t a) { return {c.r, c.g, c.b, a}; }

Rgba Hue(const PictureRow& r, float fallback) {
  if (r.params.count("colour")) return FromHex(r.paramText("colour", "808080"));
  return Hsv(float(r.param("hue", int(fallback))), 0.6f, 0.8f);
}

// ---- cars and vehicles ----

// Damage: dents, scorches and cracks over the body of a car box, more with each level.
void DrawDents(Image& img, float x0, float y0, float x1, float y1, int level, uint32_t seed) {
  float w = x1 - x0;
  float bx0 = x0 + w * 0.08f, bx1 = x1 - w * 0.08f;
  Rng rng(seed);
  for (int i = 0; i < level * 4; ++i) {
    float cx = rng.range(bx0 + 4, bx1 - 4), cy = rng.range(y0 + 4, y1 - 4);
    float r = rng.range(w * 0.05f, w * 0.12f) * (1 + level * 0.2f);
    img.softEllipse(cx, cy, r, r * rng.range(0.7f, 1.3f), {20, 15, 10, uint8_t(110 + level * 35)}, 0.3f);
    img.line(cx, cy, cx + rng.range(-r, r) * 2, cy + rng.range(-r, r) * 2, 1.2f, {15, 15, 15, 200});
  }
}

void DrawCarBody(Image& img, float x0, float y0, float x1, float y1, Rgba body, int level, uint32_t seed, Rgba stripe,
                 bool hasStripe) {
  float w = x1 - x0, h = y1 - y0;
  Rgba tyre{28, 28, 30, 255};
  float tw = w * 0.16f, th = h * 0.16f;
  for (float fy : {0.2f, 0.76f}) {
    img.fillRoundRect(x0 - tw * 0.15f, y0 + h * fy - th / 2, x0 + tw * 0.85f, y0 + h * fy + th / 2, tw * 0.3f, tyre);
    img.fillRoundRect(x1 - tw * 0.85f, y0 + h * fy - th / 2, x1 + tw * 0.15f, y0 + h * fy + th / 2, tw * 0.3f, tyre);
  }
  float bx0 = x0 + w * 0.08f, bx1 = x1 - w * 0.08f;
  img.fillRoundRect(bx0, y0, bx1, y1, w * 0.2f, Shade(body, 0.6f));
  img.fillRoundRect(bx0 + 2, y0 + 2, bx1 - 2, y1 - 2, w * 0.18f, body);
  if (hasStripe) img.fillRect(x0 + w * 0.42f, y0 + 3, x0 + w * 0.58f, y1 - 3, stripe);
  // Bonnet highlight, windscreen, roof, rear window.
  img.fillRoundRect(bx0 + w * 0.1f, y0 + h * 0.05f, bx1 - w * 0.1f, y0 + h * 0.22f, w * 0.08f, Shade(body, 1.15f));
  Rgba glass{40, 60, 80, 255};
  img.fillPolygon({bx0 + w * 0.06f, y0 + h * 0.36f, bx1 - w * 0.06f, y0 + h * 0.36f, bx1 - w * 0.14f, y0 + h * 0.26f,
                   bx0 + w * 0.14f, y0 + h * 0.26f},
                  glass);
  img.fillRoundRect(bx0 + w * 0.08f, y0 + h * 0.37f, bx1 - w * 0.08f, y0 + h * 0.68f, w * 0.06f, Shade(body, 0.85f));
  img.fillPolygon({bx0 + w * 0.1f, y0 + h * 0.69f, bx1 - w * 0.1f, y0 + h * 0.69f, bx1 - w * 0.14f, y0 + h * 0.77f,
                   bx0 + w * 0.14f, y0 + h * 0.77f},
                  glass);
  // Lights: head lights at the front (top), tail lights at the back.
  img.fillEllipse(bx0 + w * 0.14f, y0 + h * 0.03f, w * 0.09f, h * 0.02f + 1, {255, 240, 160, 255});
  img.fillEllipse(bx1 - w * 0.14f, y0 + h * 0.03f, w * 0.09f, h * 0.02f + 1, {255, 240, 160, 255});
  img.fillRect(bx0 + w * 0.06f, y1 - h * 0.03f, bx0 + w * 0.26f, y1 - 1, {200, 20, 20, 255});
  img.fillRect(bx1 - w * 0.26f, y1 - h * 0.03f, bx1 - w * 0.06f, y1 - 1, {200, 20, 20, 255});
  DrawDents(img, x0, y0, x1, y1, level, seed);
}

// Six body families so models differ by shape and not only by colour: saloon,
// pick-up, van, sports car, armoured car and buggy. Each model also gets its
// own proportions and its number on the roof, so a contact sheet can be read.
enum class BodyFamily { kSaloon, kPickup, kVan, kSports, kArmoured, kBuggy };

BodyFamily FamilyOfModel(int model) { return BodyFamily((model * 7 + model / 6) % 6); }

void DrawModelDetails(Image& img, float x0, float y0, float x1, float y1, int model, Rgba body) {
  float w = x1 - x0, h = y1 - y0;
  float bx0 = x0 + w * 0.08f, bx1 = x1 - w * 0.08f;
  Rgba dark = Shade(body, 0.45f), metal{150, 150, 155, 255};
  switch (FamilyOfModel(model)) {
    case BodyFamily::kSaloon:
      break;
    case BodyFamily::kPickup:  // open load bed behind the cab, with slats
      img.fillRoundRect(bx0 + w * 0.08f, y0 + h * 0.58f, bx1 - w * 0.08f, y1 - h * 0.05f, w * 0.04f, dark);
      for (float f : {0.66f, 0.74f, 0.82f, 0.9f})
        img.line(bx0 + w * 0.1f, y0 + h * f, bx1 - w * 0.1f, y0 + h * f, 1.5f, Shade(body, 0.7f));
      break;
    case BodyFamily::kVan:  // one long roof to the back, no rear window
      img.fillRoundRect(bx0 + w * 0.07f, y0 + h * 0.37f, bx1 - w * 0.07f, y1 - h * 0.06f, w * 0.05f, Shade(body, 0.9f));
      img.line(bx0 + w * 0.12f, y0 + h * 0.5f, bx1 - w * 0.12f, y0 + h * 0.5f, 1.5f, Shade(body, 0.6f));
      break;
    case BodyFamily::kSports:  // bonnet scoop and a rear wing
      img.fillRoundRect(x0 + w * 0.4f, y0 + h * 0.08f, x0 + w * 0.6f, y0 + h * 0.2f, 3, dark);
      img.fillRect(bx0 - w * 0.02f, y1 - h * 0.1f, bx1 + w * 0.02f, y1 - h * 0.05f, dark);
      break;
    case BodyFamily::kArmoured:  // riveted plates and slit windows
      img.strokeRoundRect(bx0 + 3, y0 + 3, bx1 - 3, y1 - 3, w * 0.16f, 3.0f, metal);
      for (float f : {0.15f, 0.45f, 0.85f}) {
        img.fillEllipse(bx0 + w * 0.06f, y0 + h * f, 2.5f, 2.5f, metal);
        img.fillEllipse(bx1 - w * 0.06f, y0 + h * f, 2.5f, 2.5f, metal);
      }
      img.fillRect(bx0 + w * 0.12f, y0 + h * 0.27f, bx1 - w * 0.12f, y0 + h * 0.33f, {20, 20, 22, 255});
      break;
    case BodyFamily::kBuggy:  // roll cage over open seats
      img.fillRoundRect(bx0 + w * 0.1f, y0 + h * 0.38f, bx1 - w * 0.1f, y0 + h * 0.66f, w * 0.05f, {45, 40, 38, 255});
      img.line(bx0 + w * 0.1f, y0 + h * 0.4f, bx1 - w * 0.1f, y0 + h * 0.64f, 3, metal);
      img.line(bx1 - w * 0.1f, y0 + h * 0.4f, bx0 + w * 0.1f, y0 + h * 0.64f, 3, metal);
      img.strokeRoundRect(bx0 + w * 0.1f, y0 + h * 0.38f, bx1 - w * 0.1f, y0 + h * 0.66f, w * 0.05f, 3, metal);
      break;
  }
  // The model number on the roof, light on a dark plate, readable at any hue.
  float cy = y0 + h * 0.52f, px = std::max(8.0f, w * 0.3f);
  img.fillRoundRect(x0 + w * 0.3f, cy - px * 0.62f, x1 - w * 0.3f, cy + px * 0.62f, 3, {0, 0, 0, 150});
  img.textCentred((x0 + x1) / 2, cy, std::to_string(model), px, kWhite, w * 0.38f);
}

// The body box of a model inside the given box: each model keeps its own width
// and length, so cars of one family still differ.
void ModelBodyBox(int model, float& x0, float& y0, float& x1, float& y1) {
  float w = x1 - x0, h = y1 - y0;
  float widthCut = float((model * 13) % 5) * 0.025f;  // 0 .. 0.1 of the width
  float lengthCut = float((model * 11) % 4) * 0.03f;  // 0 .. 0.09 of the length
  if (FamilyOfModel(model) == BodyFamily::kSports) widthCut += 0.04f;
  if (FamilyOfModel(model) == BodyFamily::kVan) lengthCut = 0;
  x0 += w * widthCut * 0.5f, x1 -= w * widthCut * 0.5f;
  y0 += h * lengthCut * 0.5f, y1 -= h * lengthCut * 0.5f;
}

void DrawCarOfModel(Image& img, float x0, float y0, float x1, float y1, int model, Rgba body, int level, uint32_t seed,
                    Rgba stripe, bool hasStripe) {
  ModelBodyBox(model, x0, y0, x1, y1);
  DrawCarBody(img, x0, y0, x1, y1, body, 0, seed, stripe, hasStripe);
  DrawModelDetails(img, x0, y0, x1, y1, model, body);
  DrawDents(img, x0, y0, x1, y1, level, seed);
}

Image PaintCar(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  int model = r.param("model", 0), level = std::min(r.param("level", 0), 4);
  Rgba body = model == 200 ? Rgba{150, 120, 60, 255} : CarModelColour(model);
  int look = r.param("look", 0);
  Rgba stripe = look == 33 ? Rgba{250, 250, 250, 255} : look == 34 ? Rgba{250, 200, 0, 255} : Rgba{150, 0, 200, 255};
  // bodyh: the car takes only the top rows of the picture (the rest stays clear).
  float w = r.width, h = float(std::clamp(r.param("bodyh", r.height), 1, r.height));
  if (model == 200)
    DrawCarBody(img, w * 0.1f, h * 0.02f, w * 0.9f, h * 0.98f, body, level, uint32_t(r.row), stripe, look != 0);
  else
    DrawCarOfModel(img, w * 0.1f, h * 0.02f, w * 0.9f, h * 0.98f, model, body, level, uint32_t(r.row), stripe, look != 0);
  if (model == 200) {  // the truck: cab at the front, cargo box behind
    img.fillRoundRect(w * 0.18f, h * 0.3f, w * 0.82f, h * 0.96f, 6, {120, 110, 100, 255});
    img.line(w * 0.2f, h * 0.5f, w * 0.8f, h * 0.5f, 2, {80, 70, 60, 255});
    img.line(w * 0.2f, h * 0.7f, w * 0.8f, h * 0.7f, 2, {80, 70, 60, 255});
  }
  return img;
}

// A car offered by the car selection: the car from above on a lit floor, its
// name on a plate at the foot. The locked entry shows a dark car behind a lock.
Image PaintCarPreview(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  float w = r.width, h = r.height;
  img.fillRoundRect(0, 0, w, h, 18, {50, 56, 66, 255});
  img.softEllipse(w / 2, h * 0.45f, w * 0.45f, h * 0.42f, {120, 130, 150, 90}, 0.2f);
  img.strokeRoundRect(2, 2, w - 2, h - 2, 16, 3, {110, 120, 140, 255});
  img.fillEllipse(w / 2, h * 0.45f, h * 0.22f, h * 0.38f, {0, 0, 0, 110});
  // The car stands lengthwise, as it drives: half as wide as it is long.
  const float len = h * 0.7f, cw = len * 0.5f;
  int model = r.param("model", 0);
  if (model < 0) {
    DrawCarBody(img, w / 2 - cw / 2, h * 0.1f, w / 2 + cw / 2, h * 0.1f + len, {60, 60, 60, 255}, 0, 1, kBlack, false);
    const float s = h * 0.12f;
    img.fillRoundRect(w / 2 - s, h * 0.45f - s * 0.2f, w / 2 + s, h * 0.45f + s, s * 0.15f, {220, 180, 40, 255});
    img.strokeRoundRect(w / 2 - s * 0.6f, h * 0.45f - s * 1.2f, w / 2 + s * 0.6f, h * 0.45f + s * 0.2f, s * 0.6f, s * 0.2f, {200, 200, 200, 255});
  } else {
    DrawCarOfModel(img, w / 2 - cw / 2, h * 0.1f, w / 2 + cw / 2, h * 0.1f + len, model, CarModelColour(model), 0,
                   uint32_t(r.row), kBlack, false);
  }
  // The car's name, and under it (after a '|') a line of what the car is.
  const size_t bar = r.label.find('|');
  if (bar == std::string::npos) {
    img.fillRoundRect(w * 0.2f, h * 0.84f, w * 0.8f, h * 0.96f, 10, {10, 12, 16, 220});
    img.textCentred(w / 2, h * 0.9f, r.label, h * 0.075f, kWhite, w * 0.56f, true);
  } else {
    img.fillRoundRect(w * 0.04f, h * 0.79f, w * 0.96f, h * 0.975f, 10, {10, 12, 16, 225});
    img.textCentred(w / 2, h * 0.84f, r.label.substr(0, bar), h * 0.07f, kWhite, w * 0.86f, true);
    img.textCentred(w / 2, h * 0.925f, r.label.substr(bar + 1), h * 0.05f, {235, 215, 150, 255}, w * 0.88f);
  }
  return img;
}

Image PaintShadow(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  float w = r.width, h = r.height;
  for (int i = 0; i < 3; ++i)
    img.softEllipse(w / 2, h / 2, w * (0.45f - i * 0.05f), h * (0.48f - i * 0.05f), {0, 0, 0, 70}, 0.4f);
  return img;
}

Image PaintWheel(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  float w = r.width, h = r.height;
  img.fillRoundRect(1, 1, w - 1, h - 1, w * 0.3f, {25, 25, 25, 255});
  for (float y = 4; y < h - 3; y += 5) img.line(3, y, w - 3, y, 1.5f, {60, 60, 60, 255});
  return img;
}

Image PaintTurret(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  float w = r.width, h = r.height;
  int set = r.param("set", 0);
  Rgba c = set == 0 ? Rgba{90, 96, 90, 255} : set == 1 ? Rgba{160, 130, 30, 255} : Rgba{120, 40, 160, 255};
  float len = h * (0.3f + 0.03f * r.param("index", 0));
  img.fillRect(w * 0.42f, h * 0.5f - len, w * 0.58f, h * 0.5f, Shade(c, 0.6f));
  img.fillEllipse(w / 2, h / 2, w * 0.36f, w * 0.36f, Shade(c, 0.7f));
  img.fillEllipse(w / 2, h / 2, w * 0.3f, w * 0.3f, c);
  return img;
}

Image PaintCarPart(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  float w = r.width, h = r.height;
  Rgba c = Shade(CarModelColour(r.param("model", 0)), 0.8f);
  Rng rng(uint32_t(r.row));
  img.fillRoundRect(w * 0.1f, h * 0.1f, w * 0.9f, h * 0.9f, std::min(w, h) * 0.12f, Shade(c, 0.6f));
  img.fillRoundRect(w * 0.14f, h * 0.14f, w * 0.86f, h * 0.86f, std::min(w, h) * 0.1f, c);
  int n = 2 + rng.next() % 4;
  for (int i = 0; i < n; ++i) {
    float y = h * (0.2f + 0.6f * i / n);
    img.line(w * 0.2f, y, w * 0.8f, y, std::max(1.0f, h * 0.02f), Shade(c, 0.7f));
  }
  for (float fx : {0.2f, 0.8f})
    for (float fy : {0.2f, 0.8f}) img.fillEllipse(w * fx, h * fy, w * 0.03f + 1, w * 0.03f + 1, {200, 200, 200, 255});
  return img;
}

Image PaintMountDamage(const PictureRow& r) {
  // The damaged mount is drawn at each of the eight mount places so the game
  // can copy the one it needs by its place.
  Image img(r.width, r.height, kClear);
  int type = r.param("type", 1), level = r.param("level", 0);
  Rgba c = Shade(Hsv(type * 40.0f, 0.4f, 0.7f), 1.0f - level * 0.15f);
  const int places[8][2] = {{0, 0}, {64, 0}, {0, 192}, {64, 192}, {0, 64}, {64, 64}, {0, 128}, {64, 128}};
  Rng rng(uint32_t(r.row));
  for (auto& p : places) {
    float x = p[0], y = p[1];
    img.fillEllipse(x + 32, y + 32, 22, 22, Shade(c, 0.6f));
    img.fillEllipse(x + 32, y + 32, 18, 18, c);
    img.fillRect(x + 29, y + 4, x + 35, y + 32, Shade(c, 0.5f));
    for (int i = 0; i < level * 2; ++i)
      img.softEllipse(x + rng.range(14, 50), y + rng.range(14, 50), 8, 8, {20, 10, 5, 200}, 0.3f);
  }
  return img;
}

Image PaintSurface(const PictureRow& r) {
  return Image(r.width, r.height, r.param("white", 1) ? kWhite : kClear);
}

Image PaintPhase(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  float w = r.width, h = r.height;
  Rgba c = Hsv(r.param("index", 0) * 37.0f, 0.8f, 1.0f, 200);
  img.strokeRoundRect(w * 0.1f, h * 0.03f, w * 0.9f, h * 0.97f, w * 0.2f, 4, c);
  img.softEllipse(w / 2, h / 2, w * 0.3f, w * 0.3f, WithAlpha(c, 120), 0.2f);
  return img;
}

Image PaintMoto(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  float w = r.width, h = r.height;
  img.fillRoundRect(w * 0.42f, h * 0.04f, w * 0.58f, h * 0.22f, 4, {20, 20, 20, 255});
  img.fillRoundRect(w * 0.42f, h * 0.78f, w * 0.58f, h * 0.96f, 4, {20, 20, 20, 255});
  img.fillRoundRect(w * 0.36f, h * 0.2f, w * 0.64f, h * 0.8f, 8, {180, 30, 30, 255});
  img.line(w * 0.15f, h * 0.25f, w * 0.85f, h * 0.25f, 3, {160, 160, 160, 255});
  img.fillEllipse(w / 2, h * 0.5f, w * 0.16f, w * 0.16f, {40, 40, 40, 255});
  return img;
}

Image PaintGyro(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  float w = r.width, h = r.height;
  img.fillRect(w * 0.46f, h * 0.5f, w * 0.54f, h * 0.95f, {70, 80, 60, 255});
  img.fillEllipse(w / 2, h * 0.4f, w * 0.2f, h * 0.28f, {90, 110, 70, 255});
  img.fillEllipse(w / 2, h * 0.3f, w * 0.12f, h * 0.1f, {60, 90, 120, 255});
  return img;
}

Image PaintRotor(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  float w = r.width, h = r.height, rad = std::min(w, h) * 0.48f;
  for (int i = 0; i < 3; ++i) {
    float a = i * 2 * kPi / 3 + 0.3f;
    img.line(w / 2, h / 2, w / 2 + std::cos(a) * rad, h / 2 + std::sin(a) * rad, std::max(2.0f, rad * 0.1f), {50, 50, 50, 220});
  }
  img.fillEllipse(w / 2, h / 2, rad * 0.12f, rad * 0.12f, {90, 90, 90, 255});
  return img;
}

// ---- people ----

Rgba SkinTone(uint32_t seed) {
  static const Rgba tones[5] = {{240, 200, 170, 255}, {220, 170, 130, 255}, {180, 130, 90, 255}, {130, 90, 60, 255}, {90, 60, 40, 255}};
  return tones[seed % 5];
}

Image PaintCrew(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  float w = r.width, h = r.height;
  int ch = r.param("char", 0), pose = r.param("pose", 0);
  Rgba shirt = ch < 0 ? Rgba{120, 120, 120, 255} : Hsv(ch * 41.0f, 0.7f, 0.75f);
  Rgba skin = SkinTone(uint32_t(ch + 7));
  Rgba hair = Hsv(30 + ch * 13.0f, 0.6f, 0.25f + (ch % 3) * 0.15f);
  if (pose == 10 || pose == 46 || pose == 47) {  // dead, remains, thrown body
    Rng rng(uint32_t(r.row));
    for (int i = 0; i < 7; ++i)
      img.fillEllipse(w / 2 + rng.range(-w, w) * 0.25f, h / 2 + rng.range(-h, h) * 0.25f, w * rng.range(0.06f, 0.16f),
                      h * rng.range(0.06f, 0.16f), {150, 10, 10, 230});
    if (pose != 46) {
      img.fillEllipse(w / 2, h * 0.55f, w * 0.28f, h * 0.16f, Shade(shirt, 0.7f));
      img.fillEllipse(w * 0.5f, h * 0.34f, w * 0.12f, w * 0.12f, Shade(skin, 0.8f));
    }
    return img;
  }
  // Seen from above: shoulders, arms by pose, head with hair.
  float turn = pose == 12 ? -0.35f : pose == 13 ? 0.35f : (pose % 7 - 3) * 0.1f;
  float ax = std::sin(turn) * w * 0.1f;
  img.line(w * 0.26f, h * 0.55f, w * 0.3f + ax, h * 0.22f, w * 0.1f, Shade(shirt, 0.85f));
  img.line(w * 0.74f, h * 0.55f, w * 0.7f + ax, h * 0.22f, w * 0.1f, Shade(shirt, 0.85f));
  img.fillEllipse(w * 0.3f + ax, h * 0.2f, w * 0.06f, w * 0.06f, skin);
  img.fillEllipse(w * 0.7f + ax, h * 0.2f, w * 0.06f, w * 0.06f, skin);
  img.fillEllipse(w / 2, h * 0.58f, w * 0.3f, h * 0.15f, shirt);
  img.fillEllipse(w / 2 + ax * 0.5f, h * 0.52f, w * 0.14f, w * 0.14f, skin);
  img.fillEllipse(w / 2 + ax * 0.5f, h * 0.56f, w * 0.14f, w * 0.11f, hair);
  return img;
}

void DrawFace(Image& img, float cx, float cy, float s, uint32_t seed, bool flash) {
  Rng rng(seed);
  Rgba skin = SkinTone(seed), hair = Hsv(rng.range(0, 60), 0.6f, rng.range(0.1f, 0.6f));
  if (flash) skin = Mix(skin, {255, 60, 60, 255}, 0.5f);
  img.fillEllipse(cx, cy + s * 0.95f, s * 0.8f, s * 0.45f, Hsv(rng.range(0, 360), 0.5f, 0.5f));  // shoulders
  img.fillEllipse(cx, cy + s * 0.05f, s * 0.46f, s * 0.58f, skin);
  img.fillEllipse(cx, cy - s * 0.38f, s * 0.5f, s * 0.28f, hair);
  float ey = cy - s * 0.05f, ex = s * rng.range(0.16f, 0.22f);
  for (float sx : {-1.0f, 1.0f}) {
    img.fillEllipse(cx + sx * ex, ey, s * 0.09f, s * 0.06f, kWhite);
    img.fillEllipse(cx + sx * ex, ey, s * 0.04f, s * 0.05f, {40, 30, 20, 255});
    img.line(cx + sx * (ex - s * 0.1f), ey - s * 0.12f, cx + sx * (ex + s * 0.1f), ey - s * rng.range(0.1f, 0.16f),
             std::max(1.0f, s * 0.04f), hair);
  }
  img.line(cx, ey + s * 0.04f, cx - s * 0.04f, cy + s * 0.2f, std::max(1.0f, s * 0.03f), Shade(skin, 0.7f));
  float mw = s * rng.range(0.14f, 0.24f), my = cy + s * 0.34f, smile = rng.range(-0.06f, 0.1f) * s;
  img.line(cx - mw, my, cx, my + smile, std::max(1.0f, s * 0.04f), {120, 30, 30, 255});
  img.line(cx, my + smile, cx + mw, my, std::max(1.0f, s * 0.04f), {120, 30, 30, 255});
}

Image PaintFace(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height);
  Rgba bg = Hue(r, 200);
  img.verticalGradient(Shade(bg, 1.2f), Shade(bg, 0.6f));
  float s = std::min(w, h) * 0.36f;
  DrawFace(img, w / 2, h * 0.45f, s, uint32_t(r.param("seed", r.row)), r.param("flash", 0) != 0);
  if (r.param("frame", 0)) img.strokeRoundRect(2, 2, w - 2, h - 2, 6, 4, {30, 30, 30, 255});
  return img;
}

// ---- interface pictures ----
//
// Buttons, panels, backdrops and frames of the screens. Each has the size of the
// place its screen draws it at, and its words are real words a player reads.

const Rgba kUiGold{255, 200, 40, 255}, kUiPanel{20, 24, 30, 235}, kUiText{235, 235, 228, 255};
const Rgba kHintText{250, 228, 170, 255};

// Lines of text, each centred on cx, the first baseline at y, one below the other.
void TextLinesCentred(Image& img, float cx, float y, const std::vector<std::string>& lines, float px, float step,
                      Rgba c, float maxWidth, bool bold = false) {
  for (const std::string& s : lines) {
    img.textCentred(cx, y - px * 0.35f, s, px, c, maxWidth, bold);
    y += step;
  }
}

// A text line with its left edge at x, shrunk to fit maxWidth.
void TextLeft(Image& img, float x, float baseline, const std::string& s, float px, Rgba c, float maxWidth,
              bool bold = false) {
  const float w = img.textWidth(s, px, bold);
  if (w > maxWidth && w > 0) px *= maxWidth / w;
  img.text(x, baseline, s, px, c, bold);
}

// A dark rounded plate with a coloured rim: the body of every panel.
void DrawPlate(Image& img, float x0, float y0, float x1, float y1, float radius, Rgba rim, uint8_t alpha = 235) {
  img.fillRoundRect(x0, y0, x1, y1, radius, WithAlpha(kUiPanel, alpha));
  img.strokeRoundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, radius, 3, rim);
}

// A recessed field where the game writes a number.
void DrawNumberWell(Image& img, float x0, float y0, float x1, float y1) {
  img.fillRoundRect(x0, y0, x1, y1, 6, {6, 8, 10, 240});
  img.strokeRoundRect(x0, y0, x1, y1, 6, 1.5f, {90, 96, 110, 255});
}

// White words ringed in black: the screens light a hovered button by
// multiplying its colours with a deep red (no blue, little green), which turns
// the button's body and its white letters into two reds; the black ring stays
// black, so the lit letters still stand out from it. The ring is thick enough
// to stay a ring in the half-size pictures of the base edition.
void OutlinedTextCentred(Image& img, float cx, float cy, const std::string& s, float px, float maxWidth,
                         float ringScale) {
  const float ring = std::max(3.0f, px * 0.15f) * ringScale;
  for (int k = 0; k < 16; ++k) {
    const float a = float(k) * 3.14159265f / 8.0f;
    img.textCentred(cx + ring * std::cos(a), cy + ring * std::sin(a), s, px, kBlack, maxWidth);
  }
  img.textCentred(cx, cy, s, px, kWhite, maxWidth);
}

// ringScale widens the ring round the words and textScale enlarges them: the
// base edition's picture is painted with a wider ring and larger letters before
// it is halved, so that its letters keep solid white cores and the ring still
// stands clear round them there.
Image PaintButton(const PictureRow& r, float ringScale = 1.0f, float textScale = 1.0f) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  Rgba base = r.param("on", 1) ? Rgba{70, 110, 160, 255} : Rgba{90, 90, 96, 255};
  if (r.params.count("hue")) base = Hsv(float(r.param("hue", 210)), 0.6f, 0.62f);
  img.fillRoundRect(1, 1, w - 1, h - 1, h * 0.25f, Shade(base, 0.5f));
  img.fillRoundRect(3, 3, w - 3, h - 3, h * 0.22f, base);
  img.fillRoundRect(5, 4, w - 5, h * 0.45f, h * 0.18f, WithAlpha(kWhite, 50));
  // A '|' in the label breaks it into two lines.
  const size_t bar = r.label.find('|');
  // Words of a size in hundredths of the button's height (the low, wide
  // buttons take larger ones).
  const float px = h * float(r.param("textsize", 42)) / 100.0f * textScale;
  if (bar == std::string::npos) {
    OutlinedTextCentred(img, w / 2, h / 2, r.label, px, w - 16, ringScale);
  } else {
    const std::string lines[2] = {r.label.substr(0, bar), r.label.substr(bar + 1)};
    const float px = h * 0.3f * textScale;
    for (int i = 0; i < 2; ++i)
      OutlinedTextCentred(img, w / 2, h * (i == 0 ? 0.33f : 0.67f), lines[i], px, w - 14, ringScale);
  }
  return img;
}

// The first-stage hint: a strip along the top of the road that says what to do
// now that the first enemy car is here. The car starts with the driver alone,
// who never fires, so the stage is won by ramming: the strip shows our car
// driving into the enemy's side and says to push it off the road. Its left
// part stays clear.
void PaintHintPanel(Image& img, const PictureRow& r) {
  float w = r.width, h = r.height;
  const float x0 = 168, y0 = 4, x1 = w - 4, y1 = h - 4;
  DrawPlate(img, x0, y0, x1, y1, 12, kUiGold, 225);
  // At the strip's left end: the enemy car, seen from above, knocked aside by
  // ours coming up from below, an arrow along the push.
  const float cx = x0 + 40, cy = (y0 + y1) / 2;
  const Rgba enemy{255, 80, 50, 255}, ours{90, 200, 255, 255};
  img.fillRoundRect(cx - 2, cy - 34, cx + 20, cy - 4, 5, enemy);
  img.fillRoundRect(cx - 24, cy + 2, cx - 2, cy + 32, 5, ours);
  img.line(cx - 13, cy - 2, cx + 22, cy - 24, 3, kWhite);
  img.line(cx + 22, cy - 24, cx + 12, cy - 24, 3, kWhite);
  img.line(cx + 22, cy - 24, cx + 20, cy - 14, 3, kWhite);
  const float tx = x0 + 80, tw = x1 - tx - 12;
  TextLeft(img, tx, y0 + 28, r.label, 22, kUiGold, tw, true);
  TextLeft(img, tx, y0 + 52, "Steer into it with W A S D", 16, kUiText, tw);
  TextLeft(img, tx, y0 + 74, "and push it off the road.", 16, kUiText, tw);
}

// The pause panel: its heading, a pause sign and the key that drives on; the
// two buttons are drawn over the wells at its foot.
void PaintPausePanel(Image& img, const PictureRow& r) {
  float w = r.width, h = r.height;
  DrawPlate(img, 0, 0, w, h, 16, {150, 160, 180, 255}, 245);
  img.fillRoundRect(6, 6, w - 6, 78, 12, {60, 70, 90, 255});
  img.textCentred(w / 2, 42, r.label, 44, kWhite, w - 40, true);
  const float cx = w / 2, cy = h * 0.36f;
  img.fillEllipse(cx, cy, 86, 86, {36, 42, 52, 255});
  img.strokeRoundRect(cx - 86, cy - 86, cx + 86, cy + 86, 86, 4, {150, 160, 180, 255});
  img.fillRoundRect(cx - 40, cy - 46, cx - 12, cy + 46, 5, kUiText);
  img.fillRoundRect(cx + 12, cy - 46, cx + 40, cy + 46, 5, kUiText);
  TextLinesCentred(img, w / 2, h * 0.6f, {"The road waits for you.", "Press Esc to drive on."}, 22, 32, kUiText, w - 60);
  // The buttons' wells: continue at (0.414, 0.774), quit at (0.548, 0.774) of
  // the screen, the panel's centre at (0.5, 0.425).
  const float py = 0.425f * 800 - h / 2, px = 640 - w / 2;
  for (float bx : {0.414f * 1280, 0.548f * 1280})
    img.fillRoundRect(bx - 84 - px, 0.774f * 800 - 34 - py, bx + 84 - px, 0.774f * 800 + 34 - py, 16, {8, 10, 12, 200});
}

// A banner panel that rests at the top-right corner: its heading in a band at
// the top, the achievement's icon in a well at the left (0.008, 0.0725 of the
// screen from the corner), the title line written by the game at 0.1.
void PaintCornerBanner(Image& img, const PictureRow& r, bool withIcon) {
  float w = r.width, h = r.height;
  DrawPlate(img, 0, 0, w, h, 14, kUiGold, 235);
  img.fillRoundRect(5, 5, w - 5, 48, 10, Shade(kUiGold, 0.45f));
  img.textCentred(w / 2, 26, r.label, 24, kWhite, w - 30, true);
  if (withIcon) {
    const float ix = 0.008f * 1280, iy = 0.0725f * 800;
    img.fillRoundRect(ix - 3, iy - 3, ix + 67, std::min(h - 4, iy + 67), 8, {6, 8, 10, 240});
  }
}

// The kill credits: the number in a well at the top right, the heading below.
void PaintCreditsPanel(Image& img, const PictureRow& r) {
  float w = r.width, h = r.height;
  DrawPlate(img, 0, 0, w, h, 14, {200, 40, 30, 255}, 230);
  // The number's right edge lies 0.205 - 0.28 x 0.4 + 0.4 / 2 of the screen
  // right of the panel's left edge, its top 0.35 x the panel's height above the
  // centre.
  const float right = (0.205f - 0.28f * (w / 1280) + (w / 1280) / 2) * 1280, top = h / 2 - 0.35f * h;
  DrawNumberWell(img, 24, top - 8, right + 16, top + 68);
  // A skull beside the well.
  const float sx = right + 60, sy = top + 22;
  img.fillEllipse(sx, sy, 20, 18, {235, 230, 220, 255});
  img.fillRect(sx - 11, sy + 10, sx + 11, sy + 22, {235, 230, 220, 255});
  img.fillEllipse(sx - 8, sy, 6, 7, kBlack);
  img.fillEllipse(sx + 8, sy, 6, 7, kBlack);
  img.textCentred(w / 2, h - 22, r.label, 26, kUiText, w - 40, true);
}

// The kilometres left: the number centred in a well at the top, the heading below.
void PaintKilometrePanel(Image& img, const PictureRow& r) {
  float w = r.width, h = r.height;
  DrawPlate(img, 0, 0, w, h, 14, {90, 160, 240, 255}, 230);
  const float top = h / 2 - 0.1f * 800;  // the number's top
  DrawNumberWell(img, w / 2 - 120, top - 8, w / 2 + 120, top + 68);
  // A road running to the horizon under the heading.
  img.fillPolygon({w / 2 - 6, top + 76, w / 2 + 6, top + 76, w / 2 + 60, h - 52, w / 2 - 60, h - 52}, {60, 62, 68, 255});
  img.textCentred(w / 2, h - 28, r.label, 26, kUiText, w - 40, true);
}

// The continue prompt: a pill with its words.
void PaintPromptPanel(Image& img, const PictureRow& r) {
  float w = r.width, h = r.height;
  img.fillRoundRect(0, 0, w, h, h / 2, {12, 12, 16, 220});
  img.strokeRoundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, h / 2, 2.5f, kUiGold);
  img.textCentred(w / 2, h / 2, r.label, h * 0.44f, kWhite, w - h);
}

// Where the plate of a shop lesson picture begins: the picture is drawn centred
// on the screen and its upper part stays clear over the category tabs.
float ShopLessonPlateTop(float h) { return h * 0.54f; }

// What each step of the shop's first-visit lesson asks, in two lines: steps
// 6..9 ask to go back to the menu first, by F1 or by the button that reads MENU
// (shop icon 79), named as it reads.
const std::vector<std::string>& ShopLessonLines(int step) {
  static const std::vector<std::string> kSteps[10] = {
      {"Click the HIRE & HEAL tab", "to see who wants a ride."},
      {"Drag the passenger on offer", "onto the empty seat."},
      {"Drag the driver's weapon", "onto the new passenger's card."},
      {"Open the CAR tab and drag", "the repair onto your car."},
      {"Open SEAT MODULES and drag", "a module onto a seat."},
      {"Your crew is ready.", "Click to go on shopping."},
      {"Press F1 or the MENU button,", "then hire a passenger."},
      {"Press F1 or the MENU button,", "then arm your crew."},
      {"Press F1 or the MENU button,", "then repair the car."},
      {"Press F1 or the MENU button,", "then fit a module."}};
  return kSteps[std::clamp(step, 0, 9)];
}

// The shop's first-visit lesson: a heading and what to do, one step a panel.
void PaintShopLessonPanel(Image& img, const PictureRow& r) {
  float w = r.width, h = r.height;
  const int step = std::clamp(r.param("step", 0), 0, 9);
  const float top = ShopLessonPlateTop(h), ph = h - top;
  DrawPlate(img, 0, top, w, h, 14, kUiGold, 235);
  const float bar = ph * 0.3f;
  img.fillRoundRect(6, top + 6, w - 6, top + 6 + bar, 10, {60, 44, 10, 255});
  img.textCentred(w / 2, top + 6 + bar / 2, r.label, bar * 0.62f, kUiGold, w - 32);
  TextLinesCentred(img, w / 2, top + ph * 0.62f, ShopLessonLines(step), ph * 0.14f, ph * 0.2f, kUiText, w - 40, true);
}

// A tutorial step's picture: the lesson's number in a gold bar, then what the
// step asks in one or two lines (a '|' in the label breaks them). The picture
// touches a corner of the screen; its plate may take only part of it, the rest
// left clear, so that the plate lands where the screen draws no control. The
// plate is given as fractions of the picture (left, top, right, bottom):
// `plate` for the extended edition, which draws the picture at twice its size,
// and `baseplate` for the base edition, which draws it at its own size (half
// the share of the screen), each edition's picture painted with its own plate.
struct PlateFractions {
  float l = 0, t = 0, r = 1, b = 1;
};
PlateFractions ReadPlate(const PictureRow& r, const std::string& key) {
  PlateFractions f;
  const std::string text = r.paramText(key, "");
  if (text.empty()) return f;
  float v[4] = {0, 0, 1, 1};
  std::stringstream ss(text);
  std::string part;
  for (int i = 0; i < 4 && std::getline(ss, part, ','); ++i) v[i] = std::strtof(part.c_str(), nullptr);
  return {v[0], v[1], v[2], v[3]};
}

void PaintTutorialStepPlate(Image& img, const PictureRow& r, const PlateFractions& f) {
  const float x0 = std::round(f.l * r.width), y0 = std::round(f.t * r.height);
  const float w = std::round(f.r * r.width) - x0, h = std::round(f.b * r.height) - y0;
  Image plate(int(w), int(h), kClear);
  DrawPlate(plate, 0, 0, w, h, std::min(10.0f, h * 0.12f), kUiGold, 235);
  const float bar = h * 0.26f;
  plate.fillRoundRect(5, 5, w - 5, 5 + bar, 7, {60, 44, 10, 255});
  plate.textCentred(w / 2, 5 + bar / 2, "LESSON " + std::to_string(r.param("step", 0)), bar * 0.66f, kUiGold, w - 20);
  std::vector<std::string> lines;
  const size_t cut = r.label.find('|');
  if (cut == std::string::npos)
    lines = {r.label};
  else
    lines = {r.label.substr(0, cut), r.label.substr(cut + 1)};
  const float body = h - bar - 5;
  // Both lines at one size: the size at which the wider one fits.
  float px = body * 0.3f;
  for (const std::string& line : lines) {
    const float lw = plate.textWidth(line, px, true);
    if (lw > w - 18 && lw > 0) px *= (w - 18) / lw;
  }
  const float lineStep = std::min(body * 0.38f, px * 1.45f);
  const float first = 5 + bar + body * 0.5f - lineStep * 0.5f * static_cast<float>(lines.size() - 1);
  TextLinesCentred(plate, w / 2, first + px * 0.35f, lines, px, lineStep, kWhite, w - 18, true);
  for (int y = 0; y < plate.height(); ++y)
    for (int x = 0; x < plate.width(); ++x) img.set(int(x0) + x, int(y0) + y, plate.at(x, y));
}

void PaintTutorialStepPanel(Image& img, const PictureRow& r) { PaintTutorialStepPlate(img, r, ReadPlate(r, "plate")); }

}  // namespace

bool HasOwnBasePicture(const PictureRow& r) { return r.kind == "button" || !r.paramText("baseplate", "").empty(); }

Image PaintBasePicture(const PictureRow& r) {
  if (r.kind == "button") return PaintButton(r, 1.5f, 1.12f);
  Image img(r.width, r.height, kClear);
  PaintTutorialStepPlate(img, r, ReadPlate(r, "baseplate"));
  return img;
}

namespace {

// The pulsing hint over the passengers' page: a passenger waits to be hired.
void PaintOfferHintPanel(Image& img, const PictureRow& r) {
  float w = r.width, h = r.height;
  DrawPlate(img, 0, 0, w, h, 14, kUiGold, 200);
  img.textCentred(w / 2, h * 0.32f, r.label, h * 0.22f, kUiGold, w - 24);
  img.textCentred(w / 2, h * 0.7f, "Drag the card onto a seat", h * 0.17f, kUiText, w - 24, true);
}

// The laboratory's report is written in black on a light sheet: the subject's
// lines and the report at the right of the table (from x 0.62, y 0.35) and the
// results below it (from x 0.475, y 0.70), whose longest texts run down
// beside the leave button. In screen units, the sheet's upper part, its lower
// part, and its foot left of the leave button:
struct ScreenRect {
  float x0, y0, x1, y1;
};
constexpr ScreenRect kLabSheet[3] = {
    {0.605f, 0.33f, 0.985f, 0.70f}, {0.46f, 0.68f, 0.985f, 0.895f}, {0.46f, 0.89f, 0.84f, 0.96f}};
constexpr Rgba kLabPaper{236, 229, 208, 255};
// The table picture lies centred at (0.5325, 0.5125) and spans 0.8 x 0.48 of
// the screen.
constexpr ScreenRect kLabTableOnScreen{0.1325f, 0.2725f, 0.9325f, 0.7525f};

// Paints the sheet into a picture that covers `area` of the screen.
void PaintLabSheet(Image& img, const ScreenRect& area) {
  const float w = float(img.width()), h = float(img.height());
  auto X = [&](float sx) { return (sx - area.x0) / (area.x1 - area.x0) * w; };
  auto Y = [&](float sy) { return (sy - area.y0) / (area.y1 - area.y0) * h; };
  for (const ScreenRect& part : kLabSheet) img.fillRect(X(part.x0), Y(part.y0), X(part.x1), Y(part.y1), kLabPaper);
}

// The operating table the subject lies on (its portrait at the table's
// centre, a little below), and with a report, the sheet beside it.
void PaintLabTable(Image& img, bool report) {
  const float w = float(img.width()), h = float(img.height());
  DrawPlate(img, 0, 0, w, h, 12, {120, 170, 150, 255}, 215);
  const float cx = w * 0.5f, cy = h * (0.5f + 0.05f / 0.48f);
  img.fillRoundRect(cx - w * 0.16f, cy - h * 0.2f, cx + w * 0.16f, cy + h * 0.2f, h * 0.05f, {150, 160, 165, 255});
  img.strokeRoundRect(cx - w * 0.16f, cy - h * 0.2f, cx + w * 0.16f, cy + h * 0.2f, h * 0.05f, 3, {70, 80, 85, 255});
  for (float lx : {cx - w * 0.13f, cx + w * 0.13f})
    img.fillRect(lx - w * 0.008f, cy + h * 0.2f, lx + w * 0.008f, h - 10, {70, 80, 85, 255});
  // A lamp above the table.
  img.softEllipse(cx, h * 0.08f, w * 0.07f, h * 0.06f, {255, 250, 210, 200}, 0.4f);
  if (report) PaintLabSheet(img, kLabTableOnScreen);
}

// The words of `s` in rows no wider than `maxWidth` at `px`, broken between
// words; a single word wider than that keeps a row of its own.
std::vector<std::string> WrapWords(Image& img, const std::string& s, float px, float maxWidth, bool bold) {
  std::vector<std::string> rows;
  std::string row;
  for (size_t at = 0; at < s.size();) {
    const size_t space = s.find(' ', at);
    const std::string word = s.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? s.size() : space + 1;
    if (word.empty()) continue;
    const std::string longer = row.empty() ? word : row + " " + word;
    if (!row.empty() && img.textWidth(longer, px, bold) > maxWidth) {
      rows.push_back(row);
      row = word;
    } else {
      row = longer;
    }
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

// A tooltip: what the hovered thing is and does. The label holds the title and
// up to two lines ("TITLE|line|line"); the picture is fully opaque, its title
// on a bar in the row's colour. The game writes a weapon's bonus line below the
// picture, so nothing is kept free inside it. A tooltip taller than the usual
// 128 (shape=tall: one that must stay narrow to leave its neighbours uncovered)
// keeps the usual title bar and word size and breaks its lines between words
// to fit its width, one under the other. clearleft=N keeps the first N columns
// see-through: the panel starts that far right of the picture's left edge, so
// that a tooltip placed close beside its element leaves the element's edge
// (and what is written there) in view.
void PaintTooltipPanel(Image& img, const PictureRow& r) {
  const float x0 = float(r.param("clearleft", 0));
  const float w = r.width, h = r.height;
  std::vector<std::string> parts;
  for (size_t at = 0;;) {
    const size_t bar = r.label.find('|', at);
    parts.push_back(r.label.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  const Rgba c = Hsv(float(r.param("hue", 210)), 0.55f, 0.55f);
  img.fillRect(x0, 0, w, h, Shade(c, 0.45f));
  img.fillRect(x0 + 3, 3, w - 3, h - 3, {22, 26, 32, 255});
  const bool tall = r.paramText("shape", "") == "tall";
  const float unit = tall ? std::min(h, 128.0f) : h;
  const float titleBar = unit * 0.32f;
  const float cx = (x0 + w) / 2, textWidth = w - x0 - 20;
  img.fillRect(x0 + 3, 3, w - 3, 3 + titleBar, c);
  img.textCentred(cx, 3 + titleBar / 2, parts[0], titleBar * 0.66f, kWhite, textWidth, true);
  const float top = 3 + titleBar, room = h - 3 - top;
  const float px = unit * 0.17f;
  if (tall) {
    // Each line's rows one under the other, a line's rows closer together than
    // two lines, the whole block centred in the room under the title.
    std::vector<std::vector<std::string>> blocks;
    float height = 0.0f;
    const float rowStep = px * 1.2f, lineGap = px * 0.7f;
    for (size_t i = 1; i < parts.size(); ++i) {
      blocks.push_back(WrapWords(img, parts[i], px, textWidth, true));
      height += rowStep * float(blocks.back().size());
    }
    height += lineGap * float(blocks.size() - 1);
    float y = top + (room - height) / 2 + rowStep / 2;
    for (const std::vector<std::string>& rows : blocks) {
      for (const std::string& row : rows) {
        img.textCentred(cx, y, row, px, kUiText, textWidth, true);
        y += rowStep;
      }
      y += lineGap;
    }
    return;
  }
  const size_t n = parts.size() - 1;
  for (size_t i = 0; i < n; ++i) {
    const float cy = top + room * (float(i) + 0.5f) / float(n);
    img.textCentred(cx, cy, parts[i + 1], px, kUiText, textWidth, true);
  }
}

// The label's parts between '|': "TITLE|line|line".
std::vector<std::string> LabelParts(const std::string& label) {
  std::vector<std::string> parts;
  for (size_t at = 0;;) {
    const size_t bar = label.find('|', at);
    parts.push_back(label.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  return parts;
}

// Lines of words centred in a box, one size for all (the size at which the
// widest fits), spread evenly down the box.
void HintLinesInBox(Image& img, float x0, float y0, float x1, float y1, const std::vector<std::string>& lines,
                    float px, Rgba c) {
  if (lines.empty()) return;
  const float width = x1 - x0;
  for (const std::string& line : lines) {
    const float lw = img.textWidth(line, px, true);
    if (lw > width && lw > 0) px *= width / lw;
  }
  const float step = std::min((y1 - y0) / float(lines.size()), px * 1.35f);
  float y = (y0 + y1) / 2 - step * float(lines.size() - 1) / 2;
  for (const std::string& line : lines) {
    img.textCentred((x0 + x1) / 2, y, line, px, c, width, true);
    y += step;
  }
}

// A stop's action panel: what the phase is on the bar, and under it, in one
// or two lines, what the player does now or what happened ("TITLE|line|line").
void PaintStopHintPanel(Image& img, const PictureRow& r) {
  const float w = r.width, h = r.height;
  const Rgba c = Hue(r, 210);
  DrawPlate(img, 0, 0, w, h, 10, Shade(c, 1.1f), 235);
  const float bar = std::min(h * 0.3f, 48.0f);
  img.fillRoundRect(4, 4, w - 4, 4 + bar, 8, Shade(c, 0.7f));
  const std::vector<std::string> parts = LabelParts(r.label);
  img.textCentred(w / 2, 4 + bar / 2, parts[0], bar * 0.62f, kWhite, w - 16);
  const std::vector<std::string> lines(parts.begin() + 1, parts.end());
  HintLinesInBox(img, 16, 4 + bar + 6, w - 16, h - 8, lines, h * 0.19f, kUiText);
}

Image PaintPanel(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  const std::string style = r.paramText("style", "");
  if (style == "hint") PaintHintPanel(img, r);
  else if (style == "pause") PaintPausePanel(img, r);
  else if (style == "achievement" || style == "mode") PaintCornerBanner(img, r, style == "achievement");
  else if (style == "credits") PaintCreditsPanel(img, r);
  else if (style == "km") PaintKilometrePanel(img, r);
  else if (style == "prompt") PaintPromptPanel(img, r);
  else if (style == "lesson") PaintShopLessonPanel(img, r);
  else if (style == "offerhint") PaintOfferHintPanel(img, r);
  else if (style == "tutorial") PaintTutorialStepPanel(img, r);
  else if (style == "labtable") PaintLabTable(img, r.paramText("report", "0") == "1");
  else if (style == "tooltip") PaintTooltipPanel(img, r);
  else if (style == "question") {
    // A yes/no question: the question on the heading, what it means below it;
    // the dialog's Yes and No buttons are drawn over the plate's lower part.
    Rgba c = Hue(r, 210);
    DrawPlate(img, 0, 0, w, h, 10, Shade(c, 1.1f), 240);
    const float bar = 48;
    img.fillRoundRect(4, 4, w - 4, 4 + bar, 8, Shade(c, 0.7f));
    img.textCentred(w / 2, 4 + bar / 2, r.label, bar * 0.62f, kWhite, w - 16);
    const std::vector<std::string> body =
        r.paramText("body", "plain") == "reset"
            ? std::vector<std::string>{"Your saved trip, achievements, finished cars,",
                                       "kill counts and picture cards will be erased."}
            : std::vector<std::string>{"This cannot be undone."};
    TextLinesCentred(img, w / 2, 4 + bar + 44, body, 22, 30, kUiText, w - 40, false);
  } else if (style == "stophint") {
    PaintStopHintPanel(img, r);
  } else {
    Rgba c = Hue(r, 210);
    DrawPlate(img, 0, 0, w, h, 10, Shade(c, 1.1f), 230);
    float bar = std::min(h * 0.3f, 48.0f);
    img.fillRoundRect(4, 4, w - 4, 4 + bar, 8, Shade(c, 0.7f));
    img.textCentred(w / 2, 4 + bar / 2, r.label, bar * 0.62f, kWhite, w - 16);
  }
  return img;
}

Image PaintBanner(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  Rgba c = Hue(r, 0);
  img.fillPolygon({h * 0.3f, 0, w, 0, w - h * 0.3f, h, 0, h}, Shade(c, 0.45f));
  img.fillPolygon({h * 0.35f, h * 0.08f, w - h * 0.06f, h * 0.08f, w - h * 0.35f, h * 0.92f, h * 0.06f, h * 0.92f}, c);
  img.textCentred(w / 2 + 3, h / 2 + 3, r.label, h * 0.42f, {0, 0, 0, 160}, w - h);
  img.textCentred(w / 2, h / 2, r.label, h * 0.42f, kWhite, w - h);
  return img;
}

// A medal: the achievements' icon, with its number.
void PaintMedal(Image& img, const PictureRow& r) {
  float w = r.width, h = r.height;
  Rgba c = Hue(r, 40);
  img.fillPolygon({w * 0.3f, 0, w * 0.45f, 0, w * 0.55f, h * 0.4f, w * 0.4f, h * 0.4f}, Shade(c, 0.6f));
  img.fillPolygon({w * 0.55f, 0, w * 0.7f, 0, w * 0.6f, h * 0.4f, w * 0.45f, h * 0.4f}, Shade(c, 0.8f));
  const float cx = w / 2, cy = h * 0.6f, rad = w * 0.36f;
  img.fillEllipse(cx, cy, rad, rad, Shade(kUiGold, 0.55f));
  img.fillEllipse(cx, cy, rad * 0.86f, rad * 0.86f, kUiGold);
  img.fillEllipse(cx, cy, rad * 0.66f, rad * 0.66f, Shade(c, 0.7f));
  img.textCentred(cx, cy, r.label, rad * 0.8f, kWhite, rad * 1.2f, true);
}

// The finished badge: drawn over the car preview at its size, a ribbon across
// the preview's top-right corner; the rest stays clear.
void PaintFinishedBadge(Image& img, const PictureRow& r) {
  float w = r.width;
  const float band = 48, reach = 150;
  img.fillPolygon({w - reach, 0, w - reach + band, 0, w, reach - band, w, reach}, {30, 140, 60, 240});
  img.line(w - reach + 4, 0, w, reach - 4, 2, {220, 255, 220, 255});
  img.line(w - reach + band - 4, 0, w, reach - band + 4, 2, {220, 255, 220, 255});
  // The word along the ribbon, one letter at a time down the diagonal.
  const std::string& s = r.label;
  const float len = (reach - band / 2) * 1.41421f, step = len / float(s.size() + 1);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = step * float(i + 1) / 1.41421f;
    img.textCentred(w - reach + band / 2 + t, t, std::string(1, s[i]), 16, kWhite, 30, true);
  }
}

Image PaintIcon(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  const std::string style = r.paramText("style", "");
  if (style == "medal") {
    PaintMedal(img, r);
    return img;
  }
  if (style == "finished") {
    PaintFinishedBadge(img, r);
    return img;
  }
  Rgba c = Hue(r, 40);
  img.fillEllipse(w / 2, h / 2, w * 0.47f, h * 0.47f, Shade(c, 0.5f));
  img.fillEllipse(w / 2, h / 2, w * 0.42f, h * 0.42f, c);
  img.softEllipse(w * 0.42f, h * 0.36f, w * 0.2f, h * 0.14f, WithAlpha(kWhite, 110), 0.1f);
  img.textCentred(w / 2, h / 2, r.label, h * 0.36f, kWhite, w * 0.8f);
  return img;
}

Image PaintKnob(const PictureRow& r) {
  Image img(r.width, r.height, kClear);
  float w = r.width;
  img.fillEllipse(w / 2, w / 2, w * 0.46f, w * 0.46f, {60, 60, 60, 255});
  img.fillEllipse(w / 2, w / 2, w * 0.38f, w * 0.38f, {200, 200, 205, 255});
  return img;
}

Image PaintArrow(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  int dir = r.param("dir", 1);
  Rgba c{250, 200, 40, 255};
  if (dir == 0)
    img.fillPolygon({w * 0.2f, h * 0.15f, w * 0.8f, h * 0.15f, w * 0.5f, h * 0.85f}, c);
  else if (dir > 0)
    img.fillPolygon({w * 0.2f, h * 0.15f, w * 0.85f, h * 0.5f, w * 0.2f, h * 0.85f}, c);
  else
    img.fillPolygon({w * 0.8f, h * 0.15f, w * 0.15f, h * 0.5f, w * 0.8f, h * 0.85f}, c);
  return img;
}

Image PaintSign(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  img.fillRoundRect(1, 1, w - 1, h - 1, h * 0.12f, kWhite);
  img.fillRoundRect(4, 4, w - 4, h - 4, h * 0.1f, {20, 110, 50, 255});
  img.textCentred(w / 2, h / 2, r.label, h * 0.45f, kWhite, w - 12);
  return img;
}

// A small skull, the mark of difficulty on the mode pictures.
void DrawSkull(Image& img, float cx, float cy, float s, Rgba c) {
  img.fillEllipse(cx, cy, s, s * 0.9f, c);
  img.fillRect(cx - s * 0.55f, cy + s * 0.5f, cx + s * 0.55f, cy + s * 1.05f, c);
  img.fillEllipse(cx - s * 0.4f, cy, s * 0.26f, s * 0.3f, kBlack);
  img.fillEllipse(cx + s * 0.4f, cy, s * 0.26f, s * 0.3f, kBlack);
}

// A game mode's picture: a road scene in the mode's colour, its difficulty in
// skulls, its extras as tags and its name along the foot.
void PaintModeCard(Image& img, const PictureRow& r) {
  float w = r.width, h = r.height;
  const int mode = r.param("mode", 1);
  static const int kDifficulty[13] = {0, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, -1};
  static const float kHue[13] = {110, 45, 0, 200, 220, 160, 140, 20, 350, 260, 280, 300, 0};
  const Rgba sky = Hsv(kHue[mode], 0.55f, 0.55f);
  img.fillRoundRect(0, 0, w, h, 14, {230, 222, 200, 255});
  Image scene(int(w - 16), int(h - 64));
  scene.verticalGradient(Shade(sky, 0.6f), Shade(sky, 1.3f));
  const float sw = scene.width(), sh = scene.height();
  scene.fillPolygon({0, sh * 0.62f, sw * 0.3f, sh * 0.5f, sw * 0.6f, sh * 0.58f, sw, sh * 0.48f, sw, sh, 0, sh},
                    Shade(sky, 0.35f));
  scene.fillPolygon({sw * 0.47f, sh * 0.55f, sw * 0.53f, sh * 0.55f, sw * 0.85f, sh, sw * 0.15f, sh}, {50, 50, 56, 255});
  for (int i = 0; i < 4; ++i) scene.fillRect(sw * 0.5f - 1.5f - i, sh * (0.6f + i * 0.1f), sw * 0.5f + 1.5f + i, sh * (0.65f + i * 0.1f), {230, 210, 60, 255});
  for (int y = 0; y < scene.height(); ++y)
    for (int x = 0; x < scene.width(); ++x) img.blend(8 + x, 8 + y, scene.at(x, y));
  img.strokeRoundRect(8, 8, w - 8, h - 56, 8, 2, {60, 50, 40, 255});
  // Difficulty: one skull for easy, two for medium, three for hard, a question
  // mark for the random mode.
  if (kDifficulty[mode] < 0) {
    img.textCentred(w / 2, (h - 56) * 0.38f, "?", h * 0.4f, kWhite, w, true);
  } else {
    const int n = kDifficulty[mode] + 1;
    for (int i = 0; i < n; ++i) DrawSkull(img, w / 2 + (i - (n - 1) / 2.0f) * 46, 46, 16, {240, 236, 226, 255});
  }
  // Tags for the extras.
  std::vector<std::string> tags;
  if (mode == 3 || mode == 4 || mode == 9 || mode == 10) tags.push_back("ARCADE");
  if ((mode >= 7 && mode <= 10) || mode == 11) tags.push_back("TURBO");
  if (mode == 5 || mode == 6) tags.push_back("LONG ROAD");
  if (mode == 11) tags.push_back("BOSSES ONLY");
  float tx = 16;
  for (const std::string& t : tags) {
    const float tw = img.textWidth(t, 16, true) + 16;
    img.fillRoundRect(tx, h - 90, tx + tw, h - 64, 6, {20, 20, 24, 220});
    img.text(tx + 8, h - 71, t, 16, kUiGold, true);
    tx += tw + 8;
  }
  img.textCentred(w / 2, h - 28, r.label, 28, {40, 30, 20, 255}, w - 24, true);
}

Image PaintCard(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  if (r.params.count("mode")) {
    PaintModeCard(img, r);
    return img;
  }
  Rgba c = Hsv(r.row * 53.0f, 0.5f, 0.75f);
  if (r.paramText("layout", "") == "wide") {
    // A landscape card: a square picture at the left, the name large at the right.
    img.fillRoundRect(0, 0, w, h, h * 0.1f, {240, 232, 210, 255});
    const float side = h * 0.8f, x0 = h * 0.1f, y0 = h * 0.1f;
    img.fillRoundRect(x0, y0, x0 + side, y0 + side, h * 0.06f, c);
    Rng rng(uint32_t(r.row));
    for (int i = 0; i < 3; ++i)
      img.fillEllipse(x0 + side * rng.range(0.25f, 0.75f), y0 + side * rng.range(0.25f, 0.75f),
                      side * rng.range(0.1f, 0.22f), side * rng.range(0.1f, 0.22f),
                      Shade(Hsv(rng.range(0, 360), 0.6f, 0.9f), 1.0f));
    const float textLeft = x0 + side + h * 0.08f, textRight = w - h * 0.08f;
    const std::string& label = r.label;
    const size_t cut = label.find('|');
    const float cx = (textLeft + textRight) / 2, width = textRight - textLeft;
    if (cut == std::string::npos) {
      img.textCentred(cx, h * 0.5f, label, h * 0.22f, {40, 30, 20, 255}, width);
    } else {
      img.textCentred(cx, h * 0.36f, label.substr(0, cut), h * 0.22f, {40, 30, 20, 255}, width);
      img.textCentred(cx, h * 0.66f, label.substr(cut + 1), h * 0.22f, {40, 30, 20, 255}, width);
    }
    return img;
  }
  img.fillRoundRect(0, 0, w, h, w * 0.06f, {240, 232, 210, 255});
  img.fillRoundRect(w * 0.06f, h * 0.06f, w * 0.94f, h * 0.7f, w * 0.04f, c);
  Rng rng(uint32_t(r.row));
  for (int i = 0; i < 3; ++i)
    img.fillEllipse(w * rng.range(0.25f, 0.75f), h * rng.range(0.2f, 0.55f), w * rng.range(0.08f, 0.2f),
                    w * rng.range(0.08f, 0.2f), Shade(Hsv(rng.range(0, 360), 0.6f, 0.9f), 1.0f));
  // The card's name, and under it (after a '|') a line of what it is.
  const size_t bar = r.label.find('|');
  if (bar == std::string::npos) {
    img.textCentred(w / 2, h * 0.83f, r.label, h * 0.1f, {40, 30, 20, 255}, w * 0.85f);
  } else {
    img.textCentred(w / 2, h * 0.8f, r.label.substr(0, bar), h * 0.085f, {40, 30, 20, 255}, w * 0.86f);
    img.textCentred(w / 2, h * 0.9f, r.label.substr(bar + 1), h * 0.05f, {110, 80, 50, 255}, w * 0.86f);
  }
  return img;
}

// A lock over a picture that cannot be chosen yet. Over a mode picture it keeps
// to the scene and leaves the mode's name along the foot readable.
Image PaintLock(const PictureRow& r) {
  float w = r.width, h = r.height;
  const bool mode = r.paramText("style", "") == "mode";
  const float band = mode ? 56 : 0;  // the mode picture's name band
  Image img(r.width, r.height, mode ? kClear : Rgba{0, 0, 0, 150});
  if (mode) {  // the mode picture's rounded corners, a light shade over its name
    img.fillRoundRect(0, 0, w, h, 14, {0, 0, 0, 150});
    for (int y = int(h - band); y < int(h); ++y)
      for (int x = 0; x < int(w); ++x) {
        const Rgba c = img.at(x, y);
        img.set(x, y, {0, 0, 0, uint8_t(std::min<int>(c.a, 40))});
      }
  }
  const float sh = h - band;  // the part the lock stands in
  if (mode) {
    // Over a mode picture the lock and its word stand side by side in the
    // middle of the scene, above the row of tags (ARCADE, TURBO...) that runs
    // along the scene's foot from 90 to 64 pixels above the picture's bottom.
    const float s = sh * 0.2f, cx = w * 0.3f, cy = sh * 0.45f;
    img.strokeRoundRect(cx - s * 0.6f, cy - s * 1.2f, cx + s * 0.6f, cy + s * 0.2f, s * 0.6f, s * 0.2f, {200, 200, 200, 255});
    img.fillRoundRect(cx - s, cy - s * 0.2f, cx + s, cy + s, s * 0.15f, {220, 180, 40, 255});
    img.fillEllipse(cx, cy + s * 0.3f, s * 0.15f, s * 0.15f, kBlack);
    img.textCentred(w * 0.66f, cy, "LOCKED", s * 0.8f, kWhite, w * 0.5f, true);
    return img;
  }
  float s = std::min(w, sh) * 0.28f, cx = w / 2, cy = sh * 0.45f;
  img.strokeRoundRect(cx - s * 0.6f, cy - s * 1.2f, cx + s * 0.6f, cy + s * 0.2f, s * 0.6f, s * 0.2f, {200, 200, 200, 255});
  img.fillRoundRect(cx - s, cy - s * 0.2f, cx + s, cy + s, s * 0.15f, {220, 180, 40, 255});
  img.fillEllipse(cx, cy + s * 0.3f, s * 0.15f, s * 0.15f, kBlack);
  if (sh >= 160) img.textCentred(cx, std::min(cy + s * 1.6f, sh - s * 0.3f), "LOCKED", s * 0.4f, kWhite, w * 0.8f, true);
  return img;
}

// A wooden frame line along a path of boxes (x0, y0, x1, y1 each).
void DrawFrameBar(Image& img, float x0, float y0, float x1, float y1) {
  img.fillRect(x0, y0, x1, y1, {120, 92, 52, 255});
  img.fillRect(x0, y0, x1, y0 + 2, {200, 170, 110, 255});
  img.fillRect(x0, y1 - 2, x1, y1, {60, 44, 24, 255});
}

// The mode selection's foreground: a frame along the top and the sides and
// along the bottom as far as the Go button, with bolts at its corners; its
// inside and the corner of Go stay clear.
void PaintModeFrame(Image& img) {
  const float w = img.width(), h = img.height(), t = 22;
  // Go at (0.849989, 0.956875), 256 by 64: the bottom bar ends short of it and
  // the right bar ends above it.
  const float goLeft = 0.849989f * w - 128 * w / 1280 - 24, goTop = 0.956875f * h - 32 * h / 800 - 24;
  DrawFrameBar(img, 0, 0, w, t);
  DrawFrameBar(img, 0, 0, t, h);
  DrawFrameBar(img, w - t, 0, w, goTop);
  DrawFrameBar(img, 0, h - t, goLeft, h);
  for (float x : {t / 2, w - t / 2})
    for (float y : {t / 2, h - t / 2}) {
      if (x > w / 2 && y > h / 2) continue;
      img.fillEllipse(x, y, 7, 7, {210, 200, 180, 255});
      img.fillEllipse(x, y, 3, 3, {90, 80, 60, 255});
    }
  img.fillEllipse(goLeft - 4, h - t / 2, 7, 7, {210, 200, 180, 255});
  img.fillEllipse(w - t / 2, goTop - 4, 7, 7, {210, 200, 180, 255});
}

// The frame over picture screens and the pause panel: the edges darken a little
// and a thin gold line runs round, the middle stays clear.
void PaintScreenFrame(Image& img) {
  const int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = std::min(x, w - 1 - x) / (w * 0.12f), dy = std::min(y, h - 1 - y) / (h * 0.12f);
      const float d = std::min(1.0f, std::min(dx, dy));
      if (d < 1.0f) img.set(x, y, {0, 0, 0, uint8_t(110 * (1.0f - d) * (1.0f - d))});
    }
  img.strokeRoundRect(4, 4, w - 4, h - 4, 12, 2, WithAlpha(kUiGold, 200));
}

// The victims list's overlay: a dark band behind the names in the left 0.3 of
// the screen, fading out to its right (long names spill a little past it); the
// rest clear.
void PaintVictimsOverlay(Image& img) {
  const int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float f = float(x) / w;
      float a = f < 0.3f ? 170.0f : f < 0.38f ? 170.0f * (0.38f - f) / 0.08f : 0.0f;
      const float top = float(y) / h;
      if (top < 0.06f) a *= top / 0.06f;
      if (a > 0) img.set(x, y, {8, 6, 6, uint8_t(a)});
    }
}

// The W.S! stop's workbench, drawn centred at (0.827, 0.78) of the screen: a
// plate along the top for the main weapon (its picture sits at its left), a tray
// below it with three wells for the stored weapons, and an arrow from the tray up
// to the plate. The upgrade button lies right of the tray, and the leave button
// in the clear bottom-right corner.
void PaintWsBench(Image& img) {
  const float w = img.width(), h = img.height();
  const float sx = w / 448.0f, sy = h / 352.0f;  // laid out at the extended size
  DrawPlate(img, 4 * sx, 4 * sy, 388 * sx, 168 * sy, 14 * sx, kUiGold, 210);
  img.textCentred(300 * sx, 142 * sy, "MAIN WEAPON", 16 * sy, WithAlpha(kUiGold, 220), 150 * sx, true);
  DrawPlate(img, 4 * sx, 196 * sy, 270 * sx, 344 * sy, 14 * sx, kUiGold, 210);
  for (float cx : {74.0f, 150.0f, 227.0f}) {
    img.fillRoundRect((cx - 32) * sx, 208 * sy, (cx + 32) * sx, 272 * sy, 8 * sx, {6, 8, 10, 220});
    img.strokeRoundRect((cx - 32) * sx, 208 * sy, (cx + 32) * sx, 272 * sy, 8 * sx, 1.5f, {90, 96, 110, 255});
  }
  img.textCentred(137 * sx, 312 * sy, "STORAGE", 16 * sy, WithAlpha(kUiGold, 220), 200 * sx, true);
  img.fillPolygon({138 * sx, 194 * sy, 162 * sx, 194 * sy, 162 * sx, 182 * sy, 172 * sx, 182 * sy, 150 * sx, 166 * sy,
                   128 * sx, 182 * sy, 138 * sx, 182 * sy},
                  kUiGold);
}

Image PaintFrame(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  const std::string style = r.paramText("style", "");
  if (style == "modes") PaintModeFrame(img);
  else if (style == "screen") PaintScreenFrame(img);
  else if (style == "victims") PaintVictimsOverlay(img);
  else if (style == "wsbench") PaintWsBench(img);
  else if (style == "perks") {
    // The car the perk cards are dropped on, seen from above: an outline over a
    // light shade, so that the cards laid on it (drawn beneath) show through.
    const float t = std::max(4.0f, h * 0.025f);
    img.fillRoundRect(0, 0, w, h, t * 3, {0, 0, 0, 40});
    img.strokeRoundRect(t / 2, t / 2, w - t / 2, h - t / 2, t * 3, t, {255, 210, 90, 255});
    const float cx = w / 2, cy = h * 0.47f, bw = w * 0.7f, bh = h * 0.66f;
    for (float wx : {cx - bw * 0.33f, cx + bw * 0.3f})
      for (float wy : {cy - bh / 2, cy + bh / 2})
        img.fillRoundRect(wx - w * 0.05f, wy - h * 0.05f, wx + w * 0.05f, wy + h * 0.05f, h * 0.02f, {25, 25, 25, 200});
    img.fillRoundRect(cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2, bh * 0.3f, {150, 40, 35, 60});
    img.strokeRoundRect(cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2, bh * 0.3f, t * 0.8f, {200, 60, 50, 255});
    img.strokeRoundRect(cx - bw * 0.1f, cy - bh * 0.4f, cx + bw * 0.08f, cy + bh * 0.4f, bh * 0.12f, t * 0.6f,
                        {120, 160, 190, 220});
    img.strokeRoundRect(cx + bw * 0.22f, cy - bh * 0.38f, cx + bw * 0.36f, cy + bh * 0.38f, bh * 0.1f, t * 0.6f,
                        {120, 160, 190, 220});
    if (!r.label.empty() && r.label != "-")
      img.textCentred(cx, h * 0.91f, r.label, h * 0.09f, {255, 230, 170, 255}, w * 0.9f);
  } else if (style == "lesson") {  // a gold rim round the lesson picture's plate
    const float t = std::max(3.0f, h * 0.016f), top = ShopLessonPlateTop(h);
    img.strokeRoundRect(t / 2, top + t / 2, w - t / 2, h - t / 2, 14, t, {255, 210, 90, 255});
  } else {
    float t = std::max(6.0f, std::min(w, h) * 0.04f);
    img.strokeRoundRect(0, 0, w, h, t * 2, t, {180, 150, 90, 255});
    img.strokeRoundRect(t, t, w - t, h - t, t, 2, {90, 70, 40, 255});
  }
  return img;
}

// Sky, hills and a road to the horizon: the game's road trip in every backdrop.
void DrawRoadScene(Image& img, uint32_t seed, float horizon) {
  float w = img.width(), h = img.height();
  Rng rng(seed);
  Rgba sky = Hsv(rng.range(0, 360), 0.45f, 0.55f);
  img.verticalGradient(Shade(sky, 0.5f), Shade(sky, 1.1f));
  std::vector<float> hill{0, h};
  for (int i = 0; i <= 16; ++i) hill.insert(hill.end(), {w * i / 16, h * (horizon + rng.range(-0.08f, 0.05f))});
  hill.insert(hill.end(), {w, h});
  img.fillPolygon(hill, Shade(sky, 0.35f));
  img.fillPolygon({w * 0.48f, h * (horizon + 0.05f), w * 0.52f, h * (horizon + 0.05f), w * 0.8f, h, w * 0.2f, h}, {50, 50, 55, 255});
  for (int i = 0; i < 6; ++i) {
    float t0 = horizon + 0.07f + i * (0.93f - horizon) / 6, t1 = t0 + 0.03f;
    img.fillRect(w * 0.5f - 2 - i, h * t0, w * 0.5f + 2 + i, h * t1, {230, 210, 60, 255});
  }
}

// A darkened band: alpha rises from 0 at y0 to `alpha` at y1 (or falls, y0 > y1).
void DarkBand(Image& img, float y0, float y1, uint8_t alpha) {
  const int w = img.width();
  const float lo = std::min(y0, y1), hi = std::max(y0, y1);
  for (int y = std::max(0, int(lo)); y < std::min(img.height(), int(hi) + 1); ++y) {
    const float t = (y - y0) / (y1 - y0);
    for (int x = 0; x < w; ++x) img.blend(x, y, {0, 0, 0, uint8_t(alpha * std::clamp(t, 0.0f, 1.0f))});
  }
}

void ShadowedTitle(Image& img, float cx, float cy, const std::string& s, float px, float maxW) {
  img.textCentred(cx + px * 0.05f, cy + px * 0.05f, s, px, {0, 0, 0, 170}, maxW, true);
  img.textCentred(cx, cy, s, px, kWhite, maxW, true);
}

Image PaintBackdropTitled(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height);
  const std::string style = r.paramText("style", "");
  DrawRoadScene(img, uint32_t(r.row) * 7 + 3, 0.55f);
  if (style == "menu") {
    // The title at the left, clear of the buttons at the right; the bottom
    // darkened under the version line and the share buttons.
    const float s = w / 1280;
    DarkBand(img, h * 0.86f, h, 170);
    for (int x = int(w * 0.6f); x < int(w); ++x) {  // a shade behind the buttons
      const float a = 80.0f * std::min(1.0f, (x - w * 0.6f) / (w * 0.15f));
      for (int y = 0; y < int(h); ++y) img.blend(x, y, {0, 0, 0, uint8_t(a)});
    }
    ShadowedTitle(img, w * 0.36f, h * 0.2f, r.label, 110 * s, w * 0.6f);
    img.textCentred(w * 0.36f, h * 0.3f, "A ROAD TRIP WITH GUNS", 30 * s, {230, 220, 200, 230}, w * 0.6f, true);
  } else if (style == "modes" || style == "achievements") {
    const float s = w / 1280;
    DarkBand(img, h * 0.1f, 0, 150);
    // The achievements' heading keeps left of where the banners rest.
    const float cx = style == "achievements" ? w * 0.3f : w / 2;
    ShadowedTitle(img, cx, h * 0.065f, r.label, 48 * s, w * 0.55f);
    if (style == "achievements") {
      // The texts of the hovered achievement are written at x 0.05 from y 0.625.
      img.fillRoundRect(w * 0.03f, h * 0.6f, w * 0.97f, h * 0.9f, 14 * s, {0, 0, 0, 150});
    }
  } else if (style == "perks") {
    // The title at the top left, clear of the car at the top centre; dark plates
    // under the kill credits (bottom left) and the hovered card's price (bottom right).
    const float s = w / 1280;
    DarkBand(img, h * 0.3f, 0, 120);
    ShadowedTitle(img, w * 0.14f, h * 0.1f, r.label, 64 * s, w * 0.24f);
    img.fillRoundRect(w * 0.04f, h * 0.72f, w * 0.33f, h * 0.9f, 14 * s, {0, 0, 0, 170});
    img.textCentred(w * 0.185f, h * 0.75f, "KILL CREDITS", 24 * s, {230, 220, 200, 255}, w * 0.27f, true);
    img.fillRoundRect(w * 0.79f, h * 0.72f, w * 0.96f, h * 0.855f, 14 * s, {0, 0, 0, 170});
    img.textCentred(w * 0.875f, h * 0.745f, "PRICE", 20 * s, {230, 220, 200, 255}, w * 0.15f, true);
  } else if (style == "lab" || style == "labreport") {
    // The title above the table, right of the seat cards' column; with a
    // report, its sheet where the table does not cover it. Without one, the
    // word for the number the game writes over the two tier buttons.
    ShadowedTitle(img, w * 0.55f, h * 0.13f, r.label, h * 0.07f, w * 0.6f);
    if (style == "lab") img.textCentred(w * 0.75f, h * 0.79f, "TIER", 22 * (w / 1280), kUiGold, w * 0.1f, true);
    if (style == "labreport") PaintLabSheet(img, {0.0f, 0.0f, 1.0f, 1.0f});
  } else if (style == "options") {
    // The title high up, above the lines the key bindings write over this
    // screen; the grooves of the three sliders (the game draws only their
    // knobs) with their names at their left; the display modes' caption at the
    // left of their two rows. The lower part is shaded under the buttons.
    const float s = w / 1280;
    DarkBand(img, h * 0.14f, 0, 150);
    DarkBand(img, h * 0.45f, h * 0.56f, 120);
    for (int y = int(h * 0.56f); y < int(h); ++y)
      for (int x = 0; x < int(w); ++x) img.blend(x, y, {0, 0, 0, 120});
    ShadowedTitle(img, w / 2, h * 0.075f, r.label, 64 * s, w * 0.6f);
    const float x0 = w * 0.28f, x1 = w * (0.28f + 0.1671875f);
    const std::pair<float, const char*> sliders[3] = {{0.635f, "BRIGHTNESS"}, {0.708f, "SOUND"}, {0.78f, "MUSIC"}};
    for (const auto& [row, name] : sliders) {
      const float cy = h * row;
      img.fillRoundRect(x0 - 4 * s, cy - 6 * s, x1 + 4 * s, cy + 6 * s, 6 * s, {10, 10, 14, 230});
      img.strokeRoundRect(x0 - 4 * s, cy - 6 * s, x1 + 4 * s, cy + 6 * s, 6 * s, 1.5f * s, {150, 160, 180, 255});
      img.fillRoundRect(x0, cy - 2 * s, x1, cy + 2 * s, 2 * s, kUiGold);
      const float px = 24 * s;
      const float tw = img.textWidth(name, px, true);
      img.text(x0 - 28 * s - tw + 1.5f * s, cy + px * 0.35f + 1.5f * s, name, px, {0, 0, 0, 170}, true);
      img.text(x0 - 28 * s - tw, cy + px * 0.35f, name, px, kUiText, true);
    }
    const float px = 20 * s, cy = h * 0.8775f;
    const char* caption = "DISPLAY";
    const float tw = img.textWidth(caption, px, true);
    img.text(w * 0.4f - 136 * s - tw, cy + px * 0.35f, caption, px, kUiText, true);
  } else if (style == "roulette") {
    // The title at the top centre, above the revolver's cylinder; under the
    // revolver, a plate that names the number the game writes on it from
    // (0.46, 0.71): the pulls left.
    ShadowedTitle(img, w / 2, h * 0.1f, r.label, h * 0.1f, w * 0.5f);
    const float s = w / 1280;
    img.fillRoundRect(w * 0.42f, h * 0.685f, w * 0.58f, h * 0.91f, 12 * s, {0, 0, 0, 225});
    img.strokeRoundRect(w * 0.42f, h * 0.685f, w * 0.58f, h * 0.91f, 12 * s, 2 * s, WithAlpha(kUiGold, 200));
    img.textCentred(w / 2, h * 0.712f, "PULLS LEFT", 20 * s, kUiGold, w * 0.15f, true);
  } else if (style == "shop") {
    // The title high on the screen, right of the seat cards' column and left
    // of the seat-module offers, clear of the shelf panel below it.
    ShadowedTitle(img, w * 0.55f, h * 0.14f, r.label, h * 0.055f, w * 0.6f);
  } else {
    ShadowedTitle(img, w / 2, h * 0.25f, r.label, h * 0.1f, w * 0.85f);
  }
  return img;
}

// A plate of hints on a screen's background: what the player does there, in a
// few lines, inside the box `hint` gives in fractions of the picture
// (left,top,right,bottom), which the manifest keeps off every control.
void PaintBackdropHints(Image& img, const PictureRow& r, const std::vector<std::string>& lines) {
  const PlateFractions f = ReadPlate(r, "hint");
  const float w = img.width(), h = img.height(), s = w / 1280;
  const float x0 = f.l * w, y0 = f.t * h, x1 = f.r * w, y1 = f.b * h;
  DrawPlate(img, x0, y0, x1, y1, 12 * s, WithAlpha(kUiGold, 220), 215);
  // A warm cream, not white: the titles are the backgrounds' white words.
  HintLinesInBox(img, x0 + 14 * s, y0 + 8 * s, x1 - 14 * s, y1 - 8 * s, lines, 24 * s, kHintText);
}

Image PaintBackdrop(const PictureRow& row) {
  // The title is the label up to its first '|'; the parts after it are hints.
  const std::vector<std::string> parts = LabelParts(row.label);
  PictureRow r = row;
  r.label = parts[0];
  const std::vector<std::string> hints(parts.begin() + 1, parts.end());
  if (!hints.empty() && !r.paramText("hint", "").empty()) {
    Image img = PaintBackdropTitled(r);
    PaintBackdropHints(img, r, hints);
    return img;
  }
  return PaintBackdropTitled(r);
}

// ---- the picture sequence's pages ----

struct PageText {
  const char* subtitle;
  std::vector<std::pair<std::string, std::string>> rows;  // a key and what it does, or a line with no key
};

PageText KeyboardControls(bool azerty, const char* subtitle) {
  return {subtitle,
          {{azerty ? "Z Q S D" : "W A S D", "drive the car"},
           {"MOUSE", "aim your crew's guns"},
           {"LEFT BUTTON", "hold to fire, once a gunner rides along"},
           {"SPACE", "hold for slow motion while an enemy is shown"},
           {"ESC", "pause the trip"}}};
}

PageText PadControls(const char* subtitle) {
  return {subtitle,
          {{"LEFT STICK", "drive the car"},
           {"RIGHT STICK", "aim and fire, once a gunner rides along"},
           {"STICK CLICK", "hold for slow motion while an enemy is shown"},
           {"START", "pause the trip"}}};
}

PageText PageContent(int page) {
  switch (page) {
    case 0: return KeyboardControls(false, "How to drive and fight on the road.");
    case 5: return PadControls("How to drive and fight with a game pad.");
    case 6: return KeyboardControls(false, "An arcade trip: one fight after another.");
    case 7: return PadControls("An arcade trip with a game pad.");
    case 8: return KeyboardControls(false, "The training car: your instructor rides along.");
    case 13: return KeyboardControls(true, "An arcade trip: one fight after another.");
    case 14: return PadControls("How to drive and fight with a game pad.");
    case 15: return KeyboardControls(true, "The training car: your instructor rides along.");
    case 1:
    case 9:
      return {"Drive to the end of the road.",
              {{"", "Every stage of the road brings enemy cars."},
               {"", "Wreck them all to drive on to the next stage."},
               {"", "Your money is at the top left, your car's hull below it."},
               {"", "If your car is wrecked, the trip is over."}}};
    case 2:
    case 10:
      return {"Up to four people ride with you.",
              {{"", "Each seat shows its face, health and weapon at the left."},
               {"", "Your gunners fire where you aim."},
               {"", "Keep them alive: a fallen crew member is gone."}}};
    case 3:
    case 11:
      return {"Places to stop between the fights.",
              {{"SHOP!", "weapons, upgrades and new passengers"},
               {"LAB!", "the laboratory"},
               {"SLOT!", "a slot machine"},
               {"R.R.!", "a game of chance you may not survive"}}};
    default:
      return {"Choose where to go next.",
              {{"", "At a fork two signs show what lies down each road."},
               {"", "Click a sign to pick your road."},
               {"", "Stops and enemies are marked on the signs."}}};
  }
}

// A page of the picture sequence: its title, what it says, and the bottom-right
// corner left clear for the blinking continue prompt.
Image PaintPage(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height);
  DrawRoadScene(img, uint32_t(r.param("page", 0)) * 13 + 5, 0.62f);
  DarkBand(img, h * 0.2f, 0, 160);
  ShadowedTitle(img, w / 2, h * 0.09f, r.label, 64, w * 0.9f);
  const PageText t = PageContent(r.param("page", 0));
  img.textCentred(w / 2, h * 0.17f, t.subtitle, 26, {235, 225, 200, 255}, w * 0.9f, true);
  // The body: a dark plate in the middle of the page.
  const float x0 = w * 0.12f, x1 = w * 0.88f, y0 = h * 0.25f, y1 = h * 0.25f + 60 + 64 * float(t.rows.size());
  DrawPlate(img, x0, y0, x1, y1, 16, kUiGold, 215);
  float y = y0 + 62, kw = 150.0f;  // the keys' column is as wide as its widest key
  for (const auto& row : t.rows) kw = std::max(kw, img.textWidth(row.first, 26, true) + 28);
  for (const auto& row : t.rows) {
    if (row.first.empty()) {
      TextLeft(img, x0 + 40, y, row.second, 28, kUiText, x1 - x0 - 80);
    } else {
      img.fillRoundRect(x0 + 36, y - 30, x0 + 36 + kw, y + 10, 8, {60, 66, 80, 255});
      img.textCentred(x0 + 36 + kw / 2, y - 10, row.first, 26, kUiGold, kw - 10, true);
      TextLeft(img, x0 + 60 + kw, y, row.second, 28, kUiText, x1 - x0 - kw - 100);
    }
    y += 64;
  }
  return img;
}

// ---- the picture screens' pictures ----

// The new-passenger picture: a card with its heading, the newcomer's face in a
// window, and who he is in words under it.
Image PaintNewPassenger(const PictureRow& r) {
  const float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  const Rgba hue = Hue(r, 200);
  DrawPlate(img, 0, 0, w, h, 18, kUiGold, 240);
  img.fillRoundRect(6, 6, w - 6, 70, 12, Shade(kUiGold, 0.45f));
  img.textCentred(w / 2, 38, "NEW PASSENGER", 44, kWhite, w - 40, true);
  // The face in a window of its own colour.
  const float fx0 = w * 0.25f, fx1 = w * 0.75f, fy0 = 86, fy1 = h - 128;
  img.fillRoundRect(fx0, fy0, fx1, fy1, 14, Shade(hue, 0.7f));
  const float s = std::min(fx1 - fx0, fy1 - fy0) * 0.36f;
  DrawFace(img, w / 2, (fy0 + fy1) / 2 - s * 0.1f, s, uint32_t(r.param("seed", r.row)), false);
  img.strokeRoundRect(fx0, fy0, fx1, fy1, 14, 4, kUiGold);
  img.textCentred(w / 2, h - 92, r.label, 38, kWhite, w - 60, true);
  img.textCentred(w / 2, h - 44, "rides with you now", 28, kUiText, w - 60, false);
  return img;
}

// A milestone of the trip: its words over a strip of road from start to the
// concert, with the car at the quarter it has reached.
Image PaintMilestone(const PictureRow& r) {
  const float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  const int quarter = std::clamp(r.param("quarter", 1), 1, 3);
  DrawPlate(img, 0, 0, w, h, 20, kUiGold, 240);
  img.fillRoundRect(6, 6, w - 6, 96, 14, Shade(kUiGold, 0.45f));
  img.textCentred(w / 2, 52, r.label, 56, kWhite, w - 60, true);
  const int driven = 666 * quarter / 4;
  img.textCentred(w / 2, 146, std::to_string(driven) + " KM DRIVEN, " + std::to_string(666 - driven) + " TO GO", 34,
                  kUiText, w - 80, true);
  // The road strip with its dashes, start and finish flags and the car.
  const float x0 = 70, x1 = w - 70, y0 = h * 0.5f, y1 = h * 0.5f + 70;
  img.fillRoundRect(x0, y0, x1, y1, 10, {56, 56, 62, 255});
  for (float x = x0 + 16; x < x1 - 30; x += 44) img.fillRect(x, (y0 + y1) / 2 - 3, x + 22, (y0 + y1) / 2 + 3, {230, 210, 60, 255});
  const float done = x0 + (x1 - x0) * quarter / 4.0f;
  img.fillRoundRect(x0, y0, done, y1, 10, WithAlpha(kUiGold, 90));
  for (int q = 1; q < 4; ++q) {
    const float x = x0 + (x1 - x0) * q / 4.0f;
    img.fillRect(x - 2, y0 - 14, x + 2, y1 + 14, q <= quarter ? kUiGold : Rgba{120, 120, 128, 255});
  }
  img.fillRoundRect(done - 34, y0 + 12, done + 6, y1 - 12, 8, {200, 40, 30, 255});
  img.fillRect(done - 26, y0 + 18, done - 6, y1 - 18, {40, 60, 80, 255});
  img.textCentred(x0 + 44, y1 + 40, "START", 24, kUiText, 120, true);
  img.textCentred(x1 - 60, y1 + 40, "CONCERT", 24, kUiText, 160, true);
  img.textCentred(w / 2, h - 40, "Keep your crew alive.", 28, kUiText, w - 80, false);
  return img;
}

// The obituary portrait: a face in a dark frame, turned grey, with a black
// mourning band across its corner and its words on a plate at the foot.
Image PaintObituaryPhoto(const PictureRow& r, int width, int height) {
  const float w = float(width), h = float(height);
  Image img(width, height);
  const Rgba bg = Hue(r, 200);
  img.verticalGradient(Shade(bg, 0.9f), Shade(bg, 0.45f));
  const float s = std::min(w, h) * 0.3f;
  DrawFace(img, w / 2, h * 0.4f, s, uint32_t(r.param("seed", r.row)), false);
  // Faded to grey, as an old photograph.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const Rgba c = img.at(x, y);
      const uint8_t g = uint8_t((c.r * 3 + c.g * 5 + c.b * 2) / 10 * 0.8f);
      img.set(x, y, {uint8_t((g + c.r) / 2), uint8_t((g + c.g) / 2), uint8_t((g + c.b) / 2), c.a});
    }
  img.line(w * 0.66f, h * 0.02f, w * 0.98f, h * 0.34f, w * 0.09f, {10, 10, 10, 255});
  img.fillRoundRect(w * 0.12f, h * 0.76f, w * 0.88f, h * 0.94f, 8, {12, 12, 14, 235});
  img.textCentred(w / 2, h * 0.85f, r.label, h * 0.12f, kWhite, w * 0.7f, true);
  // The frame covers the picture's edge to the last pixel.
  img.strokeRoundRect(0, 0, w, h, 2, 12, {30, 26, 22, 255});
  img.strokeRoundRect(10, 10, w - 10, h - 10, 6, 2, WithAlpha(kUiGold, 200));
  return img;
}

// The whole picture is drawn centred on the screen, 0.45 of its width and 0.88
// of its height: the photograph (a fifth of the screen wide, 0.32 high) in the
// middle, see-through around it, and at the foot, from 0.785 of the screen's
// height down, a dark plate under the notice's name and obituary lines
// (written from 0.805 to about 0.9), so they read over the road and the
// player's car beneath; it also hides the road's sign hint blinking at 0.9.
Image PaintObituaryPortrait(const PictureRow& r) {
  constexpr float kScreenW = 0.45f, kScreenH = 0.88f, kTop = 0.5f - kScreenH / 2;
  const float w = r.width, h = r.height;
  Image img(r.width, r.height);
  const int pw = int(w * (0.2f / kScreenW) + 0.5f), ph = int(h * (0.32f / kScreenH) + 0.5f);
  const Image photo = PaintObituaryPhoto(r, pw, ph);
  const int px = (r.width - pw) / 2, py = (r.height - ph) / 2;
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) img.set(px + x, py + y, photo.at(x, y));
  const float stroke = std::max(1.0f, h * 0.003f);
  const float top = h * ((0.785f - kTop) / kScreenH), bottom = h - stroke;
  const float edge = w * 0.01f;
  img.fillRoundRect(edge, top, w - edge, bottom, h * 0.02f, {12, 12, 14, 255});
  img.strokeRoundRect(edge, top, w - edge, bottom, h * 0.02f, stroke, WithAlpha(kUiGold, 170));
  return img;
}

// ---- the victims list's ending pictures ----

// A small scene of the road after the trip: the wreck by the roadside under a
// sky of the picture's own colour, with smoke, crows or a setting sun.
Image PaintEndingScene(const PictureRow& r) {
  float w = r.width, h = r.height;
  const int index = r.param("index", 0);
  Image img(r.width, r.height);
  Rng rng(uint32_t(index) * 31 + 7);
  Rgba sky = Hsv(float((index * 47) % 360), 0.5f, 0.6f);
  img.verticalGradient(Shade(sky, 0.45f), Shade(sky, 1.2f));
  if (index % 3 == 0) img.softEllipse(w * rng.range(0.6f, 0.9f), h * 0.55f, h * 0.3f, h * 0.3f, {255, 190, 90, 220}, 0.6f);
  std::vector<float> hill{0, h};
  for (int i = 0; i <= 10; ++i) hill.insert(hill.end(), {w * i / 10, h * rng.range(0.5f, 0.62f)});
  hill.insert(hill.end(), {w, h});
  img.fillPolygon(hill, Shade(sky, 0.3f));
  img.fillRect(0, h * 0.74f, w, h * 0.92f, {48, 48, 52, 255});
  for (float x = 8; x < w; x += 44) img.fillRect(x, h * 0.82f, x + 22, h * 0.84f, {220, 200, 60, 255});
  // The wreck: a car on its side, burnt; sized to the picture's width, whole
  // inside it.
  const float s = std::min(1.0f, w / 150.0f);
  const float cx = w * rng.range(0.35f, 0.65f), cy = h * 0.7f;
  img.fillRoundRect(cx - 46 * s, cy - 16 * s, cx + 46 * s, cy + 14 * s, 8 * s, Shade(CarModelColour(index), 0.45f));
  img.fillRoundRect(cx - 30 * s, cy - 30 * s, cx + 18 * s, cy - 14 * s, 6 * s, Shade(CarModelColour(index), 0.35f));
  for (float fx : {-28.0f, 28.0f}) img.fillEllipse(cx + fx * s, cy + 14 * s, 11 * s, 11 * s, {20, 20, 20, 255});
  for (int i = 0; i < 6; ++i)
    img.softEllipse(cx + (rng.range(-10, 30) + i * 6) * s, cy - (36 + i * 12) * s, (14 + i * 3) * s, (12 + i * 2) * s,
                    {70, 70, 70, uint8_t(170 - i * 20)}, 0.3f);
  if (index % 3 == 1)  // crows
    for (int i = 0; i < 4; ++i) {
      float bx = rng.range(w * 0.1f, w * 0.9f), by = rng.range(h * 0.1f, h * 0.4f);
      img.line(bx - 8, by - 3, bx, by + 2, 2, kBlack);
      img.line(bx, by + 2, bx + 8, by - 3, 2, kBlack);
    }
  if (index % 3 == 2) img.fillEllipse(cx + 50 * s, cy + 6 * s, 16 * s, 4 * s, {150, 10, 10, 230});  // a stain on the road
  img.strokeRoundRect(1, 1, w - 1, h - 1, 6, 2, {20, 16, 14, 255});
  return img;
}

// ---- the endings, the survivors' portraits, the splash and the credits ----

// An ending's two pictures: the base is the scene (sky, hills and the road in the
// ending's own light, with the car where the trip left it); the overlay, clear
// but for its words, fades in over it (the good ending's slides in from the top
// left): the ending's title in a dark band at the top and one line at the foot,
// both clear of the middle where the survivors' portraits stand and of the
// bottom-right corner where the continue prompt blinks.
struct EndingLook {
  float hue, sat, val;  // sky
  bool sun;
  bool smoke;
};

EndingLook LookOf(const std::string& look) {
  if (look == "bad") return {8, 0.75f, 0.45f, false, true};
  if (look == "good") return {32, 0.7f, 0.85f, true, false};
  if (look == "picture") return {200, 0.45f, 0.7f, true, false};
  if (look == "splash") return {265, 0.5f, 0.4f, false, true};
  return {20, 0.55f, 0.65f, true, false};  // the road goes on
}

void PaintEndingRoad(Image& img, const EndingLook& l, uint32_t seed) {
  const float w = img.width(), h = img.height();
  Rng rng(seed);
  const Rgba sky = Hsv(l.hue, l.sat, l.val);
  img.verticalGradient(Shade(sky, 0.45f), Shade(sky, 1.15f));
  if (l.sun) img.softEllipse(w * 0.7f, h * 0.5f, h * 0.16f, h * 0.16f, {255, 210, 120, 235}, 0.7f);
  std::vector<float> hill{0, h};
  for (int i = 0; i <= 16; ++i) hill.insert(hill.end(), {w * i / 16, h * rng.range(0.47f, 0.56f)});
  hill.insert(hill.end(), {w, h});
  img.fillPolygon(hill, Shade(sky, 0.3f));
  img.fillPolygon({w * 0.47f, h * 0.55f, w * 0.53f, h * 0.55f, w * 0.86f, h, w * 0.14f, h}, {46, 46, 50, 255});
  for (int i = 0; i < 6; ++i) {
    const float t0 = 0.58f + i * 0.07f, t1 = t0 + 0.03f;
    img.fillRect(w * 0.5f - 2 - i, h * t0, w * 0.5f + 2 + i, h * t1, {225, 205, 60, 255});
  }
  // The car, small on the road ahead, and what rises from it.
  const float cx = w * 0.56f, cy = h * 0.64f, s = w / 1280;
  img.fillRoundRect(cx - 44 * s, cy - 14 * s, cx + 44 * s, cy + 14 * s, 8 * s, {70, 60, 56, 255});
  img.fillRoundRect(cx - 26 * s, cy - 30 * s, cx + 20 * s, cy - 12 * s, 6 * s, {50, 44, 42, 255});
  for (float fx : {-28.0f, 28.0f}) img.fillEllipse(cx + fx * s, cy + 14 * s, 10 * s, 10 * s, {18, 18, 18, 255});
  if (l.smoke)
    for (int i = 0; i < 7; ++i)
      img.softEllipse(cx + (i * 9 + rng.range(-6, 6)) * s, cy - (40 + i * 26) * s, (16 + i * 5) * s,
                      (12 + i * 4) * s, {60, 60, 64, uint8_t(190 - i * 22)}, 0.3f);
}

const char* EndingLine(const std::string& look) {
  if (look == "bad") return "You reached the end of the road. Nobody else did.";
  if (look == "good") return "You drove all 666 kilometres and lived to tell it.";
  if (look == "picture") return "Your crew drove on to the end without you.";
  if (look == "splash") return "The road took its toll. Someone else tells the story.";
  return "Thank you for driving with us.";
}

void PaintEndingWords(Image& img, const PictureRow& r, const std::string& look, bool band) {
  const float w = img.width(), h = img.height(), s = w / 1280;
  if (band) {
    for (int y = 0; y < int(h * 0.19f); ++y) {
      const float t = float(y) / (h * 0.19f);
      const uint8_t a = uint8_t(190 * (t < 0.8f ? 1.0f : (1.0f - t) / 0.2f));
      for (int x = 0; x < int(w); ++x) img.blend(x, y, {0, 0, 0, a});
    }
    for (int y = int(h * 0.8f); y < int(h * 0.9f); ++y) {
      const float t = std::min(y - h * 0.8f, h * 0.9f - y) / (h * 0.02f);
      const uint8_t a = uint8_t(170 * std::min(1.0f, t));
      for (int x = int(w * 0.04f); x < int(w * 0.96f); ++x) img.blend(x, y, {0, 0, 0, a});
    }
  }
  ShadowedTitle(img, w / 2, h * 0.09f, r.label, 84 * s, w * 0.85f);
  img.textCentred(w / 2 + 2 * s, h * 0.85f + 2 * s, EndingLine(look), 34 * s, {0, 0, 0, 200}, w * 0.88f, true);
  img.textCentred(w / 2, h * 0.85f, EndingLine(look), 34 * s, kWhite, w * 0.88f, true);
}

Image PaintEnding(const PictureRow& r) {
  const std::string look = r.paramText("look", "post"), layer = r.paramText("layer", "base");
  const EndingLook l = LookOf(look);
  if (layer == "overlay") {
    Image img(r.width, r.height, kClear);
    PaintEndingWords(img, r, look, true);
    return img;
  }
  Image img(r.width, r.height);
  PaintEndingRoad(img, l, uint32_t(r.row) * 11 + 5);
  if (layer == "titled") PaintEndingWords(img, r, look, true);
  return img;
}

// A survivor of the trip, face to face: a framed portrait of the character with
// a plate below that says what he is.
Image PaintSurvivor(const PictureRow& r) {
  const float w = r.width, h = r.height;
  const int ch = r.param("char", 1);
  Image img(r.width, r.height, kClear);
  img.fillRoundRect(0, 0, w, h, w * 0.05f, {28, 22, 16, 255});
  img.fillRoundRect(w * 0.05f, w * 0.05f, w * 0.95f, h * 0.8f, w * 0.03f, Shade(Hsv(ch * 37.0f, 0.45f, 0.7f), 1.0f));
  DrawFace(img, w / 2, h * 0.43f, w * 0.3f, uint32_t(ch * 7 + 3), false);
  img.strokeRoundRect(w * 0.05f, w * 0.05f, w * 0.95f, h * 0.8f, w * 0.03f, 3, kUiGold);
  img.textCentred(w / 2, h * 0.9f, r.label, h * 0.085f, kWhite, w * 0.86f, true);
  img.strokeRoundRect(2, 2, w - 2, h - 2, w * 0.05f, 4, kUiGold);
  return img;
}

// The credits' backdrop: the road scene at the left with the game's name, and
// the right third dark and plain so the rolling names read well. The second
// picture is the same place at another hour.
Image PaintCreditsBackdrop(const PictureRow& r) {
  const float w = r.width, h = r.height, s = w / 1280;
  const bool second = r.param("second", 0) != 0;
  Image img(r.width, r.height);
  PaintEndingRoad(img, second ? EndingLook{230, 0.55f, 0.35f, false, false} : EndingLook{25, 0.6f, 0.75f, true, false},
                   77);
  for (int x = int(w * 0.6f); x < int(w); ++x) {
    const float a = std::min(1.0f, (x - w * 0.6f) / (w * 0.06f));
    for (int y = 0; y < int(h); ++y) img.blend(x, y, {6, 6, 10, uint8_t(235 * a)});
  }
  ShadowedTitle(img, w * 0.31f, h * 0.14f, "GOREVANE", 110 * s, w * 0.56f);
  img.textCentred(w * 0.31f, h * 0.24f, second ? "THE PEOPLE WHO DROVE IT" : "THE PEOPLE WHO MADE IT", 30 * s,
                  {235, 225, 205, 255}, w * 0.56f, true);
  return img;
}

Image PaintTint(const PictureRow& r) {
  Rgba c = FromHex(r.paramText("colour", "000000"), uint8_t(r.param("alpha", 128)));
  return Image(r.width, r.height, c);
}

// ---- the road ----

Rgba RegionVerge(int region) {
  switch (region) {
    case 0: return {206, 180, 120, 255};  // desert
    case 1: return {80, 130, 60, 255};    // grassland
    case 2: return {225, 232, 238, 255};  // snow
    case 3: return {110, 92, 74, 255};    // wasteland
    case 4: return {120, 120, 128, 255};  // city pavement
    default: return {96, 110, 80, 255};   // training ground
  }
}

Image PaintRoad(const PictureRow& r) {
  int w = r.width, h = r.height, region = r.param("region", 0), variant = r.param("variant", 0);
  bool transition = r.param("transition", 0) != 0;
  Image img(w, h);
  Rgba verge = RegionVerge(region), prev = RegionVerge(std::max(0, region - 1));
  float roadL = w * 0.2f, roadR = w * 0.8f;
  auto& px = img.bytes();
  for (int y = 0; y < h; ++y) {
    Rgba v = transition ? Mix(verge, prev, std::clamp((y - h * 0.3f) / (h * 0.4f), 0.0f, 1.0f)) : verge;
    for (int x = 0; x < w; ++x) {
      Rgba c = (x >= roadL && x < roadR) ? Rgba{64, 64, 68, 255} : v;
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
  }
  img.noise(uint32_t(r.row), 14, 3);
  // Kerbs, edge lines and the dashed centre line (period 200 px, so tiles join).
  img.fillRect(roadL - 8, 0, roadL, h, {200, 200, 200, 255});
  img.fillRect(roadR, 0, roadR + 8, h, {200, 200, 200, 255});
  img.fillRect(roadL + 14, 0, roadL + 20, h, {235, 235, 235, 255});
  img.fillRect(roadR - 20, 0, roadR - 14, h, {235, 235, 235, 255});
  for (int y = 0; y < h; y += 200) img.fillRect(w * 0.5f - 5, y + 50, w * 0.5f + 5, y + 150, {240, 210, 50, 255});
  Rng rng(uint32_t(r.row) * 31 + 5);
  // Roadside things of the region; variants add cracks, patches and marks.
  for (int i = 0; i < 14; ++i) {
    float x = rng.unit() < 0.5f ? rng.range(10, roadL - 40) : rng.range(roadR + 40, w - 10);
    float y = rng.range(30, h - 30), s = rng.range(14, 34);
    switch (region) {
      case 0: img.fillRoundRect(x - s * 0.2f, y - s, x + s * 0.2f, y + s, s * 0.2f, {60, 130, 60, 255}); break;
      case 1: img.fillEllipse(x, y, s, s, {40, 90, 35, 255}), img.fillEllipse(x - s * 0.2f, y - s * 0.2f, s * 0.6f, s * 0.6f, {60, 120, 50, 255}); break;
      case 2: img.fillEllipse(x, y, s, s * 0.7f, {250, 252, 255, 255}), img.fillEllipse(x, y, s * 0.3f, s * 0.3f, {40, 80, 50, 255}); break;
      case 3: img.fillEllipse(x, y, s * 0.8f, s * 0.6f, {80, 70, 60, 255}); break;
      case 4: img.fillRect(x - s, y - s, x + s, y + s, {90, 90, 100, 255}), img.fillRect(x - s + 4, y - s + 4, x + s - 4, y + s - 4, {150, 140, 130, 255}); break;
      default: img.fillEllipse(x, y, s * 0.5f, s * 0.5f, {230, 120, 30, 255}); break;
    }
  }
  for (int i = 0; i < (variant ? 3 + variant % 5 : 1); ++i) {
    float x = rng.range(roadL + 30, roadR - 30), y = rng.range(20, h - 20);
    if (variant % 3 == 1)
      img.fillRoundRect(x - 40, y - 25, x + 40, y + 25, 6, {52, 52, 55, 255});
    else
      img.line(x, y, x + rng.range(-60, 60), y + rng.range(-80, 80), 2, {35, 35, 38, 255});
  }
  return img;
}

Image PaintRoadBand(const PictureRow& r) {
  int w = r.width, h = r.height, piece = r.param("piece", 0);
  Image img(w, h, kClear);
  Rng rng(uint32_t(r.row));
  switch ((piece + r.param("top", 0) * 2) % 5) {
    case 0:  // zebra crossing
      for (float x = w * 0.22f; x < w * 0.78f; x += 50) img.fillRect(x, h * 0.3f, x + 28, h * 0.7f, {240, 240, 240, 230});
      break;
    case 1:  // a bridge's shadow across the road
      img.fillRect(0, h * 0.25f, w, h * 0.75f, {0, 0, 0, 110});
      img.fillRect(0, h * 0.25f, w, h * 0.3f, {0, 0, 0, 60});
      break;
    case 2:  // road works: cones and a barrier
      img.fillRect(w * 0.25f, h * 0.45f, w * 0.45f, h * 0.55f, {240, 140, 20, 255});
      for (int i = 0; i < 8; ++i) img.fillPolygon({w * 0.25f + i * 30.0f, h * 0.7f, w * 0.25f + i * 30 + 20.0f, h * 0.7f, w * 0.25f + i * 30 + 10.0f, h * 0.58f}, {250, 110, 20, 255});
      break;
    case 3:  // puddles
      for (int i = 0; i < 6; ++i) img.softEllipse(rng.range(w * 0.25f, w * 0.75f), rng.range(h * 0.2f, h * 0.8f), rng.range(40, 110), rng.range(20, 50), {60, 80, 110, 160}, 0.6f);
      break;
    default:  // tree canopy leaning over the road
      for (int i = 0; i < 10; ++i) img.softEllipse(rng.unit() < 0.5f ? rng.range(0, w * 0.3f) : rng.range(w * 0.7f, w), rng.range(0, h), rng.range(60, 140), rng.range(60, 140), {30, 80, 30, 220}, 0.5f);
      break;
  }
  return img;
}

// ---- effects ----

Image PaintEffect(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  int set = r.param("set", 0), frame = r.param("frame", 0), frames = std::max(1, r.param("frames", 8));
  static const Rgba kSetColours[6] = {{255, 150, 30, 255}, {130, 130, 130, 255}, {255, 240, 120, 255},
                                      {90, 160, 255, 255}, {200, 60, 40, 255},   {170, 220, 120, 255}};
  Rgba c = kSetColours[set % 6];
  Rng rng(uint32_t(set * 100 + frame));
  if (r.param("piece", 0)) {  // a separate flying piece: a shard or a scrap of debris
    std::vector<float> pts;
    int n = 3 + int(rng.next() % 4);
    for (int i = 0; i < n; ++i) {
      float a = i * 2 * kPi / n + rng.range(-0.3f, 0.3f), d = rng.range(0.2f, 0.42f);
      pts.insert(pts.end(), {w / 2 + std::cos(a) * w * d, h / 2 + std::sin(a) * h * d});
    }
    img.fillPolygon(pts, set == 32 ? Rgba{180, 210, 230, 220} : Shade(Hsv(rng.range(0, 360), 0.3f, 0.5f), 1.0f));
    return img;
  }
  float t = frames > 1 ? float(frame) / (frames - 1) : 0.0f;
  if (r.param("light", 0)) {  // the glow drawn over the same frame
    img.softEllipse(w / 2, h / 2, w * (0.3f + 0.2f * t), h * (0.3f + 0.2f * t), WithAlpha(Shade(c, 1.6f), uint8_t(200 - 120 * t)), 0.0f);
    return img;
  }
  float rad = w * (0.16f + 0.3f * t);
  uint8_t a = uint8_t(235 - 170 * t);
  img.softEllipse(w / 2, h / 2, rad, rad, WithAlpha(c, a), 0.2f);
  img.softEllipse(w / 2, h / 2, rad * 0.5f, rad * 0.5f, WithAlpha(Shade(c, 1.5f), a), 0.3f);
  for (int i = 0; i < 6; ++i) {
    float ang = rng.range(0, 2 * kPi), d = rad * rng.range(0.6f, 1.2f);
    img.softEllipse(w / 2 + std::cos(ang) * d, h / 2 + std::sin(ang) * d, w * 0.06f, w * 0.06f, WithAlpha(c, a), 0.3f);
  }
  return img;
}

Image PaintBlood(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  Rng rng(uint32_t(r.row));
  int idx = r.param("index", 0);
  float spread = 0.12f + 0.05f * (idx % 4);
  for (int i = 0; i < 9; ++i)
    img.fillEllipse(w / 2 + rng.range(-w, w) * spread, h / 2 + rng.range(-h, h) * spread, w * rng.range(0.04f, 0.14f),
                    w * rng.range(0.04f, 0.14f), {uint8_t(140 + rng.next() % 60), 0, 0, 230});
  return img;
}

Image PaintBullet(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  bool glow = r.param("glow", 0) != 0;
  Rgba c = Hsv(30 + r.param("index", 0) * 9.0f, 0.7f, 1.0f);
  if (glow)
    img.softEllipse(w / 2, h / 2, w * 0.5f, h * 0.5f, WithAlpha(c, 200), 0.0f);
  else {
    img.fillEllipse(w / 2, h / 2, w * 0.22f, h * 0.42f, c);
    img.fillEllipse(w / 2, h * 0.4f, w * 0.12f, h * 0.2f, {255, 255, 230, 255});
  }
  return img;
}

Image PaintDust(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  float t = r.param("frame", 0) / 7.0f;
  img.softEllipse(w / 2, h / 2, w * (0.2f + 0.28f * t), h * (0.2f + 0.28f * t), {170, 150, 120, uint8_t(200 - 150 * t)}, 0.1f);
  return img;
}

Image PaintTrack(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  for (float y = 0; y < h; y += 8) img.fillRect(w * 0.2f, y, w * 0.8f, y + 4, {20, 20, 20, uint8_t(r.param("index", 0) ? 90 : 140)});
  return img;
}

// One symbol of the slot machine's reels in a box of `size` centred at (cx, cy):
// 0 a gold bar, 1 a bell, 2 a red seven, 3 the skull, 4 cherries, 5 a lemon,
// 6 a star.
void DrawSlotSymbol(Image& img, float cx, float cy, float size, int symbol) {
  const float u = size / 2;
  auto X = [&](float f) { return cx + u * f; };
  auto Y = [&](float f) { return cy + u * f; };
  switch (symbol) {
    case 0:
      img.fillRoundRect(X(-0.9f), Y(-0.45f), X(0.9f), Y(0.45f), u * 0.12f, {120, 80, 10, 255});
      img.fillRoundRect(X(-0.82f), Y(-0.37f), X(0.82f), Y(0.37f), u * 0.1f, {245, 190, 40, 255});
      img.textCentred(cx, cy, "BAR", u * 0.55f, {60, 30, 0, 255}, u * 1.5f);
      break;
    case 1:
      img.fillPolygon({X(-0.15f), Y(-0.7f), X(0.15f), Y(-0.7f), X(0.45f), Y(-0.3f), X(0.55f), Y(0.35f), X(0.8f), Y(0.55f),
                       X(-0.8f), Y(0.55f), X(-0.55f), Y(0.35f), X(-0.45f), Y(-0.3f)},
                      {235, 170, 20, 255});
      img.fillEllipse(cx, Y(-0.7f), u * 0.16f, u * 0.12f, {200, 140, 10, 255});
      img.fillEllipse(cx, Y(0.7f), u * 0.18f, u * 0.16f, {150, 100, 10, 255});
      img.fillRect(X(-0.8f), Y(0.45f), X(0.8f), Y(0.55f), {190, 130, 10, 255});
      break;
    case 2:
      img.textCentred(cx + u * 0.06f, cy + u * 0.06f, "7", u * 1.9f, {90, 0, 0, 200}, u * 1.8f);
      img.textCentred(cx, cy, "7", u * 1.9f, {225, 20, 30, 255}, u * 1.8f);
      break;
    case 3: {
      const Rgba bone{236, 232, 220, 255}, dark{25, 20, 20, 255};
      img.fillEllipse(cx, Y(-0.15f), u * 0.72f, u * 0.62f, bone);
      img.fillRoundRect(X(-0.4f), Y(0.2f), X(0.4f), Y(0.72f), u * 0.12f, bone);
      img.fillEllipse(X(-0.3f), Y(-0.12f), u * 0.2f, u * 0.22f, dark);
      img.fillEllipse(X(0.3f), Y(-0.12f), u * 0.2f, u * 0.22f, dark);
      img.fillPolygon({cx, Y(0.12f), X(0.1f), Y(0.32f), X(-0.1f), Y(0.32f)}, dark);
      for (int i = -2; i <= 2; ++i) img.line(X(i * 0.14f), Y(0.45f), X(i * 0.14f), Y(0.72f), u * 0.05f, dark);
      break;
    }
    case 4:
      img.line(X(-0.35f), Y(0.2f), X(0.1f), Y(-0.7f), u * 0.08f, {60, 130, 40, 255});
      img.line(X(0.4f), Y(0.3f), X(0.1f), Y(-0.7f), u * 0.08f, {60, 130, 40, 255});
      img.fillEllipse(X(0.25f), Y(-0.72f), u * 0.3f, u * 0.12f, {70, 160, 50, 255});
      img.fillEllipse(X(-0.38f), Y(0.42f), u * 0.36f, u * 0.36f, {200, 10, 30, 255});
      img.fillEllipse(X(0.42f), Y(0.5f), u * 0.36f, u * 0.36f, {200, 10, 30, 255});
      img.fillEllipse(X(-0.5f), Y(0.3f), u * 0.1f, u * 0.08f, {255, 150, 150, 255});
      img.fillEllipse(X(0.3f), Y(0.38f), u * 0.1f, u * 0.08f, {255, 150, 150, 255});
      break;
    case 5:
      img.fillEllipse(cx, cy, u * 0.85f, u * 0.58f, {200, 175, 10, 255});
      img.fillEllipse(cx, cy, u * 0.78f, u * 0.52f, {250, 225, 40, 255});
      img.fillEllipse(X(-0.85f), cy, u * 0.12f, u * 0.1f, {200, 175, 10, 255});
      img.fillEllipse(X(0.85f), cy, u * 0.12f, u * 0.1f, {200, 175, 10, 255});
      img.fillEllipse(X(-0.25f), Y(-0.2f), u * 0.25f, u * 0.1f, {255, 250, 180, 255});
      break;
    default: {
      std::vector<float> star;
      for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? 0.4f : 0.9f;
        star.push_back(X(std::cos(a) * rr));
        star.push_back(Y(std::sin(a) * rr + 0.05f));
      }
      img.fillPolygon(star, {60, 120, 230, 255});
      break;
    }
  }
}

// The slot machine's face, drawn over the reels from the top-left corner: a
// cabinet with three clear windows (where the reels at x 0.375, 0.53 and 0.685
// show the third band of 0.16 from the top, y 0.32 to 0.48, with a little of
// their neighbours), the pay table at the left, the wells the money (ending at
// x 0.215, y 0.81) and the bet (ending at x 0.485, y 0.72) are written in,
// and room for the buttons: the bet's plus and minus under the bet, the spin
// button at the right under the lever, leave in the bottom-right corner.
Image PaintSlotFace(const PictureRow& r) {
  const float w = r.width, h = r.height, s = w / 1280;
  Image img(r.width, r.height);
  img.verticalGradient({70, 14, 30, 255}, {24, 6, 14, 255});
  img.noise(uint32_t(r.row) * 11 + 5, 6);
  const Rgba gold{235, 185, 50, 255}, cream{250, 236, 200, 255};
  // The cabinet's rim and title.
  img.strokeRoundRect(8 * s, 8 * s, w - 8 * s, h - 8 * s, 24 * s, 5 * s, gold);
  img.fillRoundRect(w * 0.34f, h * 0.05f, w * 0.82f, h * 0.2f, 20 * s, {30, 6, 12, 255});
  img.strokeRoundRect(w * 0.34f, h * 0.05f, w * 0.82f, h * 0.2f, 20 * s, 3 * s, gold);
  for (int i = 0; i < 14; ++i) {
    const float x = w * (0.36f + i * 0.0323f);
    img.fillEllipse(x, h * 0.065f, 5 * s, 5 * s, i % 2 ? gold : cream);
    img.fillEllipse(x, h * 0.185f, 5 * s, 5 * s, i % 2 ? cream : gold);
  }
  // The title is the label up to its first '|'; the parts after it are the
  // hints written between the reels' window and the bet.
  const std::vector<std::string> parts = LabelParts(r.label);
  ShadowedTitle(img, w * 0.58f, h * 0.125f, parts[0], h * 0.085f, w * 0.4f);
  // The reel panel with its three windows and the pay line.
  const float wy0 = h * 0.29f, wy1 = h * 0.51f;
  img.fillRoundRect(w * 0.355f, h * 0.25f, w * 0.805f, h * 0.55f, 18 * s, {20, 4, 8, 255});
  img.strokeRoundRect(w * 0.355f, h * 0.25f, w * 0.805f, h * 0.55f, 18 * s, 4 * s, gold);
  const float reelX[3] = {0.375f, 0.53f, 0.685f};
  for (float rx : reelX) {
    const int x0 = int(w * rx), x1 = int(w * (rx + 0.1f));
    for (int y = int(wy0); y < int(wy1); ++y)
      for (int x = x0; x < x1; ++x) {
        // Clear, darkening towards the top and bottom edges as the drum turns away.
        const float t = (y - wy0) / (wy1 - wy0);
        const float edge = std::max(0.0f, std::abs(t - 0.5f) * 2.0f - 0.45f) / 0.55f;
        img.set(x, y, {0, 0, 0, uint8_t(200 * edge * edge)});
      }
    img.strokeRoundRect(x0 - 3 * s, wy0 - 3 * s, x1 + 3 * s, wy1 + 3 * s, 6 * s, 3 * s, {150, 110, 40, 255});
  }
  img.line(w * 0.362f, h * 0.4f, w * 0.8f, h * 0.4f, 2.5f * s, {255, 40, 40, 150});
  img.fillPolygon({w * 0.357f, h * 0.385f, w * 0.372f, h * 0.4f, w * 0.357f, h * 0.415f}, {255, 60, 60, 255});
  img.fillPolygon({w * 0.803f, h * 0.385f, w * 0.788f, h * 0.4f, w * 0.803f, h * 0.415f}, {255, 60, 60, 255});
  // The pay table.
  const float px0 = w * 0.025f, px1 = w * 0.325f, py0 = h * 0.06f, py1 = h * 0.7f;
  img.fillRoundRect(px0, py0, px1, py1, 16 * s, {15, 4, 8, 230});
  img.strokeRoundRect(px0, py0, px1, py1, 16 * s, 3 * s, gold);
  img.textCentred((px0 + px1) / 2, py0 + 30 * s, "PAYS", 30 * s, gold, px1 - px0);
  struct PayRow {
    int symbol, count;
    const char* pays;
  } const table[] = {{2, 3, "x10"}, {1, 3, "x5"}, {0, 3, "x4"}, {6, 3, "x3"},
                     {5, 3, "x2"},  {4, 1, "x1 EACH"}, {3, 3, "KILLS!"}};
  const float rowH = (py1 - py0 - 60 * s) / 7, icon = std::min(rowH * 0.82f, 44 * s);
  for (int i = 0; i < 7; ++i) {
    const float cy = py0 + 60 * s + rowH * (i + 0.5f);
    for (int k = 0; k < table[i].count; ++k)
      DrawSlotSymbol(img, px0 + 34 * s + k * (icon + 6 * s), cy, icon, table[i].symbol);
    const Rgba c = table[i].symbol == 3 ? Rgba{255, 70, 60, 255} : cream;
    img.textCentred(px0 + (px1 - px0) * 0.76f, cy, table[i].pays, 24 * s, c, (px1 - px0) * 0.44f);
  }
  // The money well at the bottom left, the bet well above the bet buttons,
  // each fitted to the digits of the pixel font (a line about 0.02 high).
  img.textCentred(w * 0.165f, h * 0.775f, "MONEY", 22 * s, gold, w * 0.12f);
  DrawNumberWell(img, w * 0.11f, h * 0.797f, w * 0.225f, h * 0.845f);
  img.textCentred(w * 0.375f, h * 0.73f, "BET", 24 * s, gold, w * 0.06f);
  if (parts.size() > 1)
    HintLinesInBox(img, w * 0.36f, h * 0.565f, w * 0.82f, h * 0.69f,
                   std::vector<std::string>(parts.begin() + 1, parts.end()), 22 * s, kHintText);
  DrawNumberWell(img, w * 0.415f, h * 0.707f, w * 0.495f, h * 0.755f);
  // The lever above the spin button.
  img.fillRoundRect(w * 0.9f, h * 0.26f, w * 0.94f, h * 0.5f, 8 * s, {110, 110, 120, 255});
  img.line(w * 0.92f, h * 0.28f, w * 0.92f, h * 0.48f, 5 * s, {200, 200, 210, 255});
  img.fillEllipse(w * 0.92f, h * 0.25f, 22 * s, 22 * s, {210, 20, 30, 255});
  img.fillEllipse(w * 0.913f, h * 0.24f, 7 * s, 6 * s, {255, 160, 160, 255});
  return img;
}

// The skull flash: drawn over the whole machine from the top-left corner and
// faded out in a second; a red wash with a great skull in the middle.
Image PaintSlotSkullFlash(const PictureRow& r) {
  const float w = r.width, h = r.height;
  Image img(r.width, r.height, {150, 0, 0, 110});
  img.softEllipse(w / 2, h * 0.45f, w * 0.4f, h * 0.45f, {255, 30, 20, 140}, 0.3f);
  DrawSlotSymbol(img, w / 2, h * 0.45f, h * 0.6f, 3);
  return img;
}

Image PaintFlash(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  Rgba c = FromHex(r.paramText("colour", "ffffff"));
  img.softEllipse(w / 2, h / 2, w * 0.5f, h * 0.5f, WithAlpha(c, 220), 0.15f);
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    img.line(w / 2, h / 2, w / 2 + std::cos(a) * w * 0.48f, h / 2 + std::sin(a) * h * 0.48f, w * 0.03f, WithAlpha(c, 160));
  }
  return img;
}

Image PaintGauge(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  int level = r.param("level", 0);
  float f = 1.0f - level / 4.0f;
  Rgba c = Mix({220, 40, 30, 255}, {60, 200, 60, 255}, f);
  if (w > h * 2) {
    img.fillRoundRect(0, 0, w, h, h * 0.3f, {20, 20, 20, 220});
    img.fillRoundRect(4, 4, 4 + (w - 8) * f, h - 4, h * 0.25f, c);
  } else {
    img.strokeRoundRect(w * 0.1f, h * 0.1f, w * 0.9f, h * 0.9f, w * 0.2f, w * 0.06f, WithAlpha(c, r.param("blink", 0) ? 255 : 200));
    img.fillRoundRect(w * 0.25f, h * (0.75f - 0.5f * f), w * 0.75f, h * 0.75f, 4, WithAlpha(c, 200));
  }
  return img;
}

Image PaintDigit(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  Rgba c = r.param("set", 0) ? Rgba{255, 210, 40, 255} : kWhite;
  img.textCentred(w / 2 + 1, h / 2 + 1, r.label, h * 0.8f, {0, 0, 0, 200}, w);
  img.textCentred(w / 2, h / 2, r.label, h * 0.8f, c, w);
  return img;
}

Image PaintWeapon(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  Rgba metal{70, 74, 80, 255};
  if (w >= h) {
    img.fillRoundRect(w * 0.1f, h * 0.38f, w * 0.92f, h * 0.52f, 3, metal);
    img.fillRoundRect(w * 0.15f, h * 0.3f, w * 0.5f, h * 0.6f, 5, Shade(metal, 1.3f));
    img.fillRoundRect(w * 0.22f, h * 0.55f, w * 0.32f, h * 0.85f, 4, {90, 60, 30, 255});
  } else {
    img.fillRoundRect(w * 0.42f, h * 0.05f, w * 0.58f, h * 0.7f, 3, metal);
    img.fillRoundRect(w * 0.3f, h * 0.5f, w * 0.7f, h * 0.9f, 5, Shade(metal, 1.3f));
  }
  img.textCentred(w * 0.7f, h * 0.2f, r.label, std::min(h, w) * 0.22f, {255, 220, 60, 255}, w * 0.5f);
  return img;
}

Image PaintSmallThing(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  Rng rng(uint32_t(r.row));
  if (r.kind == "oil") {
    img.softEllipse(w / 2, h / 2, w * 0.46f, h * 0.36f, {10, 10, 15, 230}, 0.7f);
    img.softEllipse(w * 0.4f, h * 0.42f, w * 0.14f, h * 0.06f, {90, 60, 140, 120}, 0.2f);
  } else if (r.kind == "pothole") {
    const int style = r.param("style", 0);  // 0 a hole, 1 rough gravel, 2 the rough strip's end, 3 a patch
    if (style == 1 || style == 2) {
      img.fillRect(w * 0.06f, style == 2 ? h * 0.3f : 0, w * 0.94f, h, {70, 66, 60, 255});
      for (int i = 0; i < 40; ++i)
        img.fillEllipse(rng.range(w * 0.1f, w * 0.9f), rng.range(style == 2 ? h * 0.35f : h * 0.05f, h * 0.95f),
                        w * 0.04f, h * 0.03f, {40, 37, 34, 255});
    } else if (style == 3) {
      img.fillRoundRect(w * 0.15f, h * 0.2f, w * 0.85f, h * 0.8f, w * 0.1f, {50, 50, 56, 255});
      img.strokeRoundRect(w * 0.15f, h * 0.2f, w * 0.85f, h * 0.8f, w * 0.1f, 2, {30, 30, 34, 255});
    } else {
      img.fillEllipse(w / 2, h / 2, w * 0.42f, h * 0.32f, {90, 85, 80, 255});
      img.fillEllipse(w / 2, h * 0.53f, w * 0.34f, h * 0.24f, {25, 22, 20, 255});
    }
  } else if (r.kind == "mine") {
    img.fillEllipse(w / 2, h / 2, w * 0.42f, h * 0.42f, {60, 70, 50, 255});
    img.fillEllipse(w / 2, h / 2, w * 0.12f, h * 0.12f, r.param("lit", 0) ? Rgba{255, 40, 20, 255} : Rgba{90, 20, 20, 255});
  } else if (r.kind == "lamp") {
    bool on = r.param("on", 0) != 0;
    if (on) img.softEllipse(w / 2, h / 2, w * 0.5f, h * 0.5f, {255, 240, 150, 200}, 0.2f);
    img.fillEllipse(w / 2, h / 2, w * 0.22f, h * 0.22f, on ? Rgba{255, 255, 200, 255} : Rgba{80, 80, 70, 255});
  } else if (r.kind == "shield") {
    img.softEllipse(w / 2, h / 2, w * 0.5f, h * 0.5f, {80, 160, 255, 90}, 0.8f);
    img.strokeRoundRect(w * 0.04f, h * 0.04f, w * 0.96f, h * 0.96f, w * 0.46f, 4, {140, 200, 255, 200});
  } else if (r.kind == "revolver") {
    img.fillEllipse(w / 2, h / 2, w * 0.44f, h * 0.44f, {70, 70, 76, 255});
    for (int i = 0; i < 6; ++i) {
      float a = i * kPi / 3;
      img.fillEllipse(w / 2 + std::cos(a) * w * 0.25f, h / 2 + std::sin(a) * h * 0.25f, w * 0.08f, w * 0.08f, {15, 15, 15, 255});
    }
  } else if (r.kind == "reel") {
    // The slot machine draws the strip from y = its height x the reel's
    // fraction f and once more a strip height above, and stops each reel at
    // f = symbol / 7; its window shows the third band from the top of the
    // screen. So the band j from the top holds symbol (2 - j) mod 7: the reel
    // stopped on a symbol shows that symbol in the window.
    const float band = h / 7;
    for (int j = 0; j < 7; ++j) {
      const float y0 = j * band;
      img.fillRect(0, y0, w, y0 + band, j % 2 ? Rgba{240, 236, 220, 255} : Rgba{226, 221, 204, 255});
      img.fillRect(0, y0, w, y0 + 2, {180, 172, 150, 255});
      DrawSlotSymbol(img, w / 2, y0 + band / 2, std::min(w, band) * 0.8f, ((2 - j) % 7 + 7) % 7);
    }
  } else {  // junk, props: boxes, tyres, barrels, crates
    int t = r.param("index", r.row) % 4;
    Rgba c = Hsv(rng.range(0, 360), 0.4f, 0.55f);
    if (t == 0) img.fillRect(w * 0.2f, h * 0.2f, w * 0.8f, h * 0.8f, c), img.line(w * 0.2f, h * 0.2f, w * 0.8f, h * 0.8f, 2, Shade(c, 0.6f));
    if (t == 1) img.fillEllipse(w / 2, h / 2, w * 0.38f, h * 0.38f, {25, 25, 25, 255}), img.fillEllipse(w / 2, h / 2, w * 0.16f, h * 0.16f, {120, 120, 120, 255});
    if (t == 2) img.fillEllipse(w / 2, h / 2, w * 0.32f, h * 0.32f, c), img.strokeRoundRect(w * 0.18f, h * 0.18f, w * 0.82f, h * 0.82f, w * 0.32f, 3, Shade(c, 0.5f));
    if (t == 3) img.fillPolygon({w * 0.1f, h * 0.7f, w * 0.4f, h * 0.2f, w * 0.9f, h * 0.4f, w * 0.7f, h * 0.85f}, c);
  }
  return img;
}

// ---- the HUD, the route signs and the encounter banner ----
//
// Each picture has the size and look of what the HUD draws it as: faces with
// their wounds, a thin health bar beside the face, small badges and icons at
// the face's corners, digit-sized glyphs, a car-shaped hull gauge with four
// zone fills, tall boss gauges in a panel at the right edge, road signs with
// room for the texts the game writes over them, and the banner's crew faces
// that show through the windows of the line-up car.

const Rgba kHudDark{18, 20, 24, 215}, kHudEdge{200, 205, 215, 255}, kHudGold{255, 200, 40, 255};

// A plain gun seen from the side inside the box: 0 pistol, 1 sub-machine gun,
// 2 rifle or shotgun, 3 rocket tube, 4 flame thrower, 5 rotary gun.
void DrawGun(Image& img, float x0, float y0, float x1, float y1, int style, Rgba c) {
  float w = x1 - x0, h = y1 - y0;
  Rgba dark = Shade(c, 0.55f), grip{100, 70, 40, 255};
  auto X = [&](float f) { return x0 + w * f; };
  auto Y = [&](float f) { return y0 + h * f; };
  switch (style % 6) {
    case 0:
      img.fillRoundRect(X(0.2f), Y(0.3f), X(0.85f), Y(0.5f), 2, c);
      img.fillPolygon({X(0.22f), Y(0.45f), X(0.42f), Y(0.45f), X(0.36f), Y(0.85f), X(0.18f), Y(0.85f)}, grip);
      break;
    case 1:
      img.fillRoundRect(X(0.1f), Y(0.32f), X(0.92f), Y(0.52f), 2, c);
      img.fillRect(X(0.45f), Y(0.5f), X(0.55f), Y(0.85f), dark);
      img.fillPolygon({X(0.18f), Y(0.5f), X(0.32f), Y(0.5f), X(0.28f), Y(0.8f), X(0.14f), Y(0.8f)}, grip);
      break;
    case 2:
      img.fillRect(X(0.3f), Y(0.38f), X(0.98f), Y(0.48f), c);
      img.fillPolygon({X(0.02f), Y(0.4f), X(0.35f), Y(0.36f), X(0.38f), Y(0.56f), X(0.05f), Y(0.7f)}, grip);
      img.fillRect(X(0.5f), Y(0.48f), X(0.62f), Y(0.6f), dark);
      break;
    case 3:
      img.fillRoundRect(X(0.02f), Y(0.3f), X(0.98f), Y(0.56f), h * 0.1f, Shade(c, 0.8f));
      img.fillPolygon({X(0.98f), Y(0.28f), X(1.0f), Y(0.43f), X(0.98f), Y(0.58f)}, {220, 60, 30, 255});
      img.fillRect(X(0.4f), Y(0.56f), X(0.48f), Y(0.8f), grip);
      break;
    case 4:
      img.fillRoundRect(X(0.05f), Y(0.2f), X(0.3f), Y(0.8f), w * 0.08f, {200, 60, 30, 255});
      img.fillRect(X(0.3f), Y(0.42f), X(0.9f), Y(0.52f), c);
      img.softEllipse(X(0.95f), Y(0.47f), w * 0.08f, h * 0.12f, {255, 160, 30, 255}, 0.3f);
      break;
    default:
      for (int i = 0; i < 3; ++i) img.fillRect(X(0.35f), Y(0.3f + i * 0.1f), X(0.98f), Y(0.36f + i * 0.1f), c);
      img.fillRoundRect(X(0.1f), Y(0.24f), X(0.4f), Y(0.62f), 3, dark);
      img.fillRect(X(0.18f), Y(0.6f), X(0.3f), Y(0.85f), grip);
      break;
  }
}

// A small thing the crew carries that is not a gun.
void DrawItem(Image& img, float cx, float cy, float s, int style, Rgba c) {
  switch (style % 5) {
    case 0:  // grenade
      img.fillEllipse(cx, cy + s * 0.1f, s * 0.5f, s * 0.6f, Shade(c, 0.7f));
      img.fillRect(cx - s * 0.18f, cy - s * 0.65f, cx + s * 0.18f, cy - s * 0.4f, {150, 150, 150, 255});
      img.line(cx + s * 0.18f, cy - s * 0.55f, cx + s * 0.5f, cy - s * 0.3f, std::max(1.5f, s * 0.1f), {150, 150, 150, 255});
      break;
    case 1:  // first-aid box
      img.fillRoundRect(cx - s * 0.65f, cy - s * 0.5f, cx + s * 0.65f, cy + s * 0.5f, s * 0.12f, kWhite);
      img.fillRect(cx - s * 0.12f, cy - s * 0.38f, cx + s * 0.12f, cy + s * 0.38f, {210, 30, 30, 255});
      img.fillRect(cx - s * 0.38f, cy - s * 0.12f, cx + s * 0.38f, cy + s * 0.12f, {210, 30, 30, 255});
      break;
    case 2:  // flask
      img.fillPolygon({cx - s * 0.15f, cy - s * 0.7f, cx + s * 0.15f, cy - s * 0.7f, cx + s * 0.15f, cy - s * 0.2f, cx + s * 0.55f,
                       cy + s * 0.6f, cx - s * 0.55f, cy + s * 0.6f, cx - s * 0.15f, cy - s * 0.2f},
                      {200, 220, 230, 230});
      img.fillPolygon({cx - s * 0.32f, cy + s * 0.15f, cx + s * 0.32f, cy + s * 0.15f, cx + s * 0.55f, cy + s * 0.6f, cx - s * 0.55f,
                       cy + s * 0.6f},
                      c);
      break;
    case 3:  // mine or charge
      img.fillEllipse(cx, cy, s * 0.6f, s * 0.6f, {70, 80, 60, 255});
      img.fillEllipse(cx, cy, s * 0.2f, s * 0.2f, {230, 40, 20, 255});
      break;
    default:  // crate of ammunition
      img.fillRect(cx - s * 0.6f, cy - s * 0.45f, cx + s * 0.6f, cy + s * 0.5f, {120, 100, 50, 255});
      img.line(cx - s * 0.6f, cy - s * 0.45f, cx + s * 0.6f, cy + s * 0.5f, std::max(1.5f, s * 0.08f), {70, 55, 25, 255});
      img.fillRect(cx - s * 0.6f, cy - s * 0.08f, cx + s * 0.6f, cy + s * 0.08f, c);
      break;
  }
}

// One character's face: the same person in every quarter; each quarter more
// hurt. Variant 1 wears a bandana, variant 2 (the model-105 driver) a cap.
Image PaintPortrait(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height);
  if (r.param("dead", 0)) {
    img.verticalGradient({60, 60, 64, 255}, {25, 25, 28, 255});
    img.fillEllipse(w / 2, h * 0.48f, w * 0.28f, h * 0.32f, {150, 150, 150, 255});
    for (float sx : {-1.0f, 1.0f}) {
      float ex = w / 2 + sx * w * 0.11f, ey = h * 0.44f, d = w * 0.06f;
      img.line(ex - d, ey - d, ex + d, ey + d, 3, {30, 30, 30, 255});
      img.line(ex - d, ey + d, ex + d, ey - d, 3, {30, 30, 30, 255});
    }
    img.line(w * 0.4f, h * 0.66f, w * 0.6f, h * 0.66f, 3, {30, 30, 30, 255});
    img.strokeRoundRect(1, 1, w - 1, h - 1, 6, 3, {90, 90, 95, 255});
    return img;
  }
  int ch = r.param("char", 0), variant = r.param("variant", 0), hurt = std::clamp(r.param("hurt", 0), 0, 3);
  uint32_t seed = uint32_t(ch * 7 + 3);
  // The background keeps to the greens, blues and violets (hues 120..270),
  // whose red is low: the shop's lesson hints draw a ghost of a card with
  // only its red channel, lifted, and on a red background that ghost would be
  // a plain red square; on these the face stands out in it.
  Rgba bg = Hsv(float(120 + ch * 41 % 150), 0.45f, 0.55f);
  if (hurt == 3) bg = Mix(bg, {160, 20, 20, 255}, 0.5f);
  img.verticalGradient(Shade(bg, 1.2f), Shade(bg, 0.55f));
  float s = std::min(w, h) * 0.36f, cx = w / 2, cy = h * 0.47f;
  DrawFace(img, cx, cy, s, seed, false);
  if (variant == 1) img.fillRect(cx - s * 0.5f, cy - s * 0.5f, cx + s * 0.5f, cy - s * 0.32f, Hsv(float(ch * 67 % 360), 0.8f, 0.7f));
  if (variant == 2 || r.param("helmet", 0)) {
    Rgba cap = variant == 2 ? Rgba{40, 70, 40, 255} : Rgba{200, 200, 210, 255};
    img.fillEllipse(cx, cy - s * 0.4f, s * 0.56f, s * 0.36f, cap);
    img.fillRect(cx - s * 0.56f, cy - s * 0.4f, cx + s * 0.56f, cy - s * 0.28f, Shade(cap, 0.7f));
  }
  Rng rng(seed + uint32_t(hurt) * 101u);
  Rgba blood{170, 10, 10, 235};
  if (hurt >= 1) img.fillEllipse(cx + s * 0.3f, cy - s * 0.25f, s * 0.1f, s * 0.08f, blood);
  if (hurt >= 2) {
    img.softEllipse(cx - s * 0.22f, cy - s * 0.02f, s * 0.16f, s * 0.12f, {90, 40, 90, 200}, 0.4f);  // a black eye
    img.line(cx + s * 0.3f, cy - s * 0.2f, cx + s * 0.26f, cy + s * 0.3f, std::max(1.5f, s * 0.06f), blood);
  }
  if (hurt >= 3) {
    for (int i = 0; i < 5; ++i)
      img.fillEllipse(cx + rng.range(-s, s) * 0.4f, cy + rng.range(-s, s) * 0.4f, s * rng.range(0.05f, 0.12f), s * rng.range(0.05f, 0.12f), blood);
    img.fillRect(cx - s * 0.5f, cy - s * 0.45f, cx + s * 0.5f, cy - s * 0.3f, {235, 235, 225, 255});  // bandage
    img.fillEllipse(cx + s * 0.1f, cy - s * 0.38f, s * 0.08f, s * 0.06f, blood);
  }
  img.strokeRoundRect(1, 1, w - 1, h - 1, 6, 3, {20, 20, 20, 255});
  return img;
}

// A hit flash drawn over a face: strongest at frame 0, gone by frame 4.
Image PaintFaceFlash(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  int f = std::clamp(r.param("frame", 0), 0, 4);
  float t = f / 4.0f;
  img.fillRoundRect(0, 0, w, h, 6, {255, 40, 30, uint8_t(150 - 110 * t)});
  img.softEllipse(w / 2, h / 2, w * (0.25f + 0.3f * t), h * (0.25f + 0.3f * t), {255, 240, 220, uint8_t(200 - 170 * t)}, 0.2f);
  return img;
}

Image PaintHud(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  const std::string part = r.paramText("part", "");
  if (part == "barfill") {  // red, lighter down the middle; the HUD shortens it from the top
    img.fillRect(0, 0, w, h, {200, 20, 20, 255});
    img.fillRect(w * 0.25f, 0, w * 0.55f, h, {255, 90, 80, 255});
  } else if (part == "barframe") {  // the trough behind the fill, with a light rim
    img.fillRect(0, 0, w, h, {15, 15, 18, 220});
    img.strokeRoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, 1, 1.5f, kHudEdge);
  } else if (part == "percent") {
    img.textCentred(w / 2 + 1, h / 2 + 1, "%", h * 0.8f, {0, 0, 0, 220}, w);
    img.textCentred(w / 2, h / 2, "%", h * 0.8f, {255, 210, 40, 255}, w);
  } else if (part == "money") {  // a gold coin with the dollar sign
    img.fillEllipse(w / 2, h / 2, w * 0.46f, h * 0.46f, {150, 100, 10, 255});
    img.fillEllipse(w / 2, h / 2, w * 0.38f, h * 0.38f, kHudGold);
    img.textCentred(w / 2, h / 2, "$", h * 0.62f, {120, 70, 0, 255}, w);
  } else if (part == "launch") {  // a plate for the launch count (left) with the launched car (right)
    bool big = r.param("model", 35) == 108;
    Rgba c = big ? Rgba{200, 60, 200, 255} : Rgba{230, 140, 30, 255};
    img.fillRoundRect(0, 0, w, h, 10, kHudDark);
    img.strokeRoundRect(1, 1, w - 1, h - 1, 10, 2.5f, c);
    img.fillRoundRect(8, 8, w * 0.52f, h - 8, 6, {0, 0, 0, 200});
    float cx = w * 0.74f, cy = h / 2;
    DrawCarBody(img, cx - 10, cy - 22, cx + 10, cy + 22, c, 0, 3, kBlack, false);
    img.line(cx + 18, cy + 14, cx + 18, cy - 16, 3, kWhite);
    img.fillPolygon({cx + 12, cy - 12, cx + 24, cy - 12, cx + 18, cy - 22}, kWhite);
  } else if (part == "kills") {  // skull on top, a dark plate below for the count
    img.fillRoundRect(0, 0, w, h, 8, kHudDark);
    img.strokeRoundRect(1, 1, w - 1, h - 1, 8, 2, {200, 40, 30, 255});
    float cx = w / 2, cy = h * 0.27f;
    img.fillEllipse(cx, cy, w * 0.14f, h * 0.17f, {235, 230, 220, 255});
    img.fillRect(cx - w * 0.08f, cy + h * 0.08f, cx + w * 0.08f, cy + h * 0.2f, {235, 230, 220, 255});
    img.fillEllipse(cx - w * 0.055f, cy, w * 0.04f, h * 0.05f, kBlack);
    img.fillEllipse(cx + w * 0.055f, cy, w * 0.04f, h * 0.05f, kBlack);
    img.fillRoundRect(6, h * 0.55f, w - 6, h - 6, 4, {0, 0, 0, 200});
  } else if (part == "lootgrid") {  // a frame with a title and four item wells
    bool live = r.param("live", 1) != 0;
    Rgba c = live ? kHudGold : Rgba{120, 120, 120, 255};
    img.fillRoundRect(0, 0, w, h, 14, {15, 15, 20, 200});
    img.strokeRoundRect(2, 2, w - 2, h - 2, 14, 4, c);
    img.fillRoundRect(8, 8, w - 8, 60, 10, Shade(c, 0.45f));
    img.textCentred(w / 2, 34, r.label, 34, kWhite, w - 24);
    // The wells sit where the HUD centres the four items.
    for (float cy : {120.0f, 248.0f})
      for (float cx : {80.0f, 208.0f}) {
        img.fillRoundRect(cx - 54, cy - 54, cx + 54, cy + 54, 10, {0, 0, 0, 230});
        img.strokeRoundRect(cx - 54, cy - 54, cx + 54, cy + 54, 10, 2, Shade(c, 0.8f));
      }
    if (!live) {
      img.line(30, 80, w - 30, h - 20, 8, {200, 30, 30, 230});
      img.line(w - 30, 80, 30, h - 20, 8, {200, 30, 30, 230});
    }
  } else if (part == "zoneburst") {  // a destroyed zone blowing apart
    std::vector<float> star;
    for (int i = 0; i < 16; ++i) {
      float a = i * kPi / 8, d = (i % 2 ? 0.25f : 0.48f) * w;
      star.insert(star.end(), {w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d});
    }
    img.fillPolygon(star, {255, 120, 20, 230});
    img.softEllipse(w / 2, h / 2, w * 0.25f, h * 0.25f, {255, 240, 160, 255}, 0.3f);
  } else if (part == "bosspanel" || part == "shield") {
    // Full-screen overlays (the HUD draws them at the screen's centre); only the
    // panel around the boss gauges at the right edge is painted.
    float s = w / 1280.0f;
    if (part == "bosspanel") {
      img.fillRoundRect(1150 * s, 220 * s, 1272 * s, 790 * s, 12 * s, {15, 12, 14, 190});
      img.strokeRoundRect(1150 * s, 220 * s, 1272 * s, 790 * s, 12 * s, 3 * s, {200, 40, 30, 255});
      img.textCentred(1211 * s, 238 * s, r.label, 24 * s, {255, 80, 60, 255}, 110 * s);
      img.textCentred(1211 * s, 516 * s, "FRONT / REAR", 11 * s, {200, 200, 200, 255}, 110 * s);
    } else {
      img.fillRoundRect(1158 * s, 252 * s, 1262 * s, 508 * s, 16 * s, {70, 150, 255, 110});
      img.strokeRoundRect(1158 * s, 252 * s, 1262 * s, 508 * s, 16 * s, 4 * s, {150, 210, 255, 230});
      img.fillRoundRect(1162 * s, 366 * s, 1258 * s, 394 * s, 6 * s, {10, 30, 70, 220});
      img.textCentred(1210 * s, 380 * s, r.label, 18 * s, kWhite, 92 * s);
    }
  } else if (part == "gaugeback") {  // a tall trough with ticks every quarter
    img.fillRoundRect(0, 0, w, h, 6, {10, 10, 12, 220});
    img.strokeRoundRect(1, 1, w - 1, h - 1, 6, 2, kHudEdge);
    for (int i = 1; i < 4; ++i) img.line(2, h * i / 4, 7, h * i / 4, 2, kHudEdge), img.line(w - 7, h * i / 4, w - 2, h * i / 4, 2, kHudEdge);
  } else if (part == "gaugefill" || part == "gaugedrop") {  // the fill, or its bright look while it drops
    bool drop = part == "gaugedrop";
    img.fillRoundRect(0, 0, w, h, 4, drop ? Rgba{255, 250, 200, 255} : Rgba{200, 30, 20, 255});
    img.fillRect(w * 0.2f, 2, w * 0.45f, h - 2, drop ? kWhite : Rgba{255, 110, 80, 255});
  } else if (part == "gaugecover") {  // an armoured plate: this zone cannot be hit yet
    img.fillRoundRect(0, 0, w, h, 6, {110, 115, 120, 255});
    img.strokeRoundRect(1, 1, w - 1, h - 1, 6, 2, {60, 60, 65, 255});
    for (float y = -w; y < h; y += 18) img.line(2, y + w, w - 2, y, 3, {80, 84, 90, 255});
    for (float y : {10.0f, h - 10}) for (float x : {8.0f, w - 8}) img.fillEllipse(x, y, 3, 3, {200, 200, 205, 255});
    float cy = h / 2;
    img.strokeRoundRect(w * 0.3f, cy - 14, w * 0.7f, cy + 2, 6, 3, {230, 230, 235, 255});
    img.fillRoundRect(w * 0.18f, cy - 4, w * 0.82f, cy + 16, 3, {230, 200, 60, 255});
  }
  return img;
}

// A badge at a face's bottom-right corner telling the seat's class.
Image PaintClassTile(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  int cls = r.param("class", 0);
  static const Rgba kColours[6] = {{60, 110, 200, 255}, {60, 150, 70, 255}, {110, 110, 110, 255},
                                   {180, 90, 30, 255},  {150, 60, 170, 255}, {170, 150, 40, 255}};
  Rgba c = kColours[cls % 6];
  img.fillRoundRect(1, 1, w - 1, h - 1, 7, Shade(c, 0.45f));
  img.fillRoundRect(3, 3, w - 3, h - 3, 6, c);
  float cx = w / 2, cy = h / 2;
  switch (cls) {
    case 0:  // steering wheel
      img.strokeRoundRect(cx - 12, cy - 12, cx + 12, cy + 12, 12, 3, kWhite);
      img.line(cx - 11, cy, cx + 11, cy, 3, kWhite);
      img.line(cx, cy, cx, cy + 11, 3, kWhite);
      break;
    case 1: DrawGun(img, 6, 8, w - 6, h - 6, 0, kWhite); break;
    case 2:  // no weapon: an empty ring, struck through
      img.strokeRoundRect(cx - 11, cy - 11, cx + 11, cy + 11, 11, 3, kWhite);
      img.line(cx - 8, cy + 8, cx + 8, cy - 8, 3, kWhite);
      break;
    case 3: DrawGun(img, 4, 8, w - 4, h - 6, 2, kWhite); break;
    case 4: DrawItem(img, cx, cy, 13, 0, kWhite); break;
    default:  // turret from above
      img.fillRect(cx - 2.5f, 5, cx + 2.5f, cy, kWhite);
      img.fillEllipse(cx, cy + 3, 11, 11, kWhite);
      img.fillEllipse(cx, cy + 3, 6, 6, c);
      break;
  }
  return img;
}

// The key that fires a seat: a key cap, or a coloured game-pad button.
Image PaintKeyLabel(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  if (r.param("pad", 0)) {
    const char k = r.label.empty() ? 'A' : r.label[0];
    Rgba c = k == 'A' ? Rgba{40, 160, 60, 255} : k == 'B' ? Rgba{200, 40, 40, 255} : k == 'X' ? Rgba{40, 90, 210, 255} : Rgba{220, 180, 20, 255};
    img.fillEllipse(w / 2, h / 2, w * 0.47f, h * 0.47f, Shade(c, 0.5f));
    img.fillEllipse(w / 2, h / 2, w * 0.4f, h * 0.4f, c);
    img.textCentred(w / 2, h / 2, r.label, h * 0.55f, kWhite, w * 0.7f);
  } else {
    img.fillRoundRect(1, 1, w - 1, h - 1, 5, {70, 70, 75, 255});
    img.fillRoundRect(3, 2, w - 3, h - 5, 4, {225, 225, 220, 255});
    img.textCentred(w / 2, h / 2 - 1.5f, r.label, h * 0.55f, {25, 25, 30, 255}, w * 0.7f);
  }
  return img;
}

// Weapon, item and special-weapon icons of the crew column: a dark disc in the
// group's colour with the thing itself and its icon number small at the foot.
Image PaintHudIcon(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  const std::string group = r.paramText("group", "light");
  int index = r.param("index", 0);
  Rgba c = group == "light" ? Rgba{90, 170, 230, 255} : group == "heavy" ? Rgba{240, 150, 50, 255}
           : group == "item" ? Rgba{120, 210, 110, 255} : Rgba{230, 80, 230, 255};
  img.fillRoundRect(1, 1, w - 1, h - 1, 9, {15, 17, 22, 220});
  img.strokeRoundRect(1, 1, w - 1, h - 1, 9, 2.5f, c);
  if (group == "special") img.softEllipse(w / 2, h * 0.45f, w * 0.4f, h * 0.32f, WithAlpha(c, 150), 0.2f);
  if (group == "item")
    DrawItem(img, w / 2, h * 0.42f, w * 0.24f, index, c);
  else
    DrawGun(img, 5, 6, w - 5, h * 0.82f, group == "light" ? index % 3 : group == "heavy" ? 2 + index % 4 : index % 6,
            group == "special" ? kWhite : Shade(c, 1.1f));
  img.textCentred(w * 0.72f, h * 0.82f, r.label, h * 0.24f, kWhite, w * 0.45f);
  return img;
}

// The player car's hull gauge: the car from above (back), four zone fills in
// white so the HUD's tint shows the zone's health, and the outline on top.
Image PaintHullGauge(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  const std::string part = r.paramText("part", "back");
  if (part == "zone") {
    img.fillRoundRect(2, 2, w - 2, h - 2, 8, {255, 255, 255, 170});
    img.strokeRoundRect(3, 3, w - 3, h - 3, 8, 2, {255, 255, 255, 230});
  } else if (part == "back") {
    for (float fy : {0.2f, 0.8f})
      for (float fx : {0.06f, 0.94f}) img.fillRoundRect(w * fx - 7, h * fy - 14, w * fx + 7, h * fy + 14, 4, {10, 10, 10, 230});
    img.fillRoundRect(8, 2, w - 8, h - 2, 26, {25, 28, 34, 200});
  } else {
    img.strokeRoundRect(8, 2, w - 8, h - 2, 26, 3, kHudEdge);
    img.line(w / 2, 8, w / 2, h - 8, 2, WithAlpha(kHudEdge, 160));
    img.line(12, h / 2, w - 12, h / 2, 2, WithAlpha(kHudEdge, 160));
    img.line(w * 0.28f, h * 0.3f, w * 0.72f, h * 0.3f, 3, {140, 190, 230, 230});  // windscreen
    img.fillRoundRect(w * 0.2f, 6, w * 0.34f, 11, 2, {255, 240, 160, 255});    // head lights
    img.fillRoundRect(w * 0.66f, 6, w * 0.8f, 11, 2, {255, 240, 160, 255});
  }
  return img;
}

// The small icons of what waits on a branch.
Image PaintRouteIcon(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  int i = r.param("index", 0);
  img.fillEllipse(w / 2, h / 2, w * 0.48f, h * 0.48f, {250, 250, 245, 255});
  img.fillEllipse(w / 2, h / 2, w * 0.42f, h * 0.42f, i == 1 || i == 0 ? Rgba{170, 20, 20, 255} : Rgba{30, 40, 45, 255});
  float cx = w / 2, cy = h / 2, s = w * 0.3f;
  Rgba fg = kWhite;
  auto figure = [&](float x, float y, float k) {
    img.fillEllipse(x, y - s * 0.55f * k, s * 0.2f * k, s * 0.2f * k, fg);
    img.line(x, y - s * 0.35f * k, x, y + s * 0.25f * k, 2.5f, fg);
    img.line(x, y + s * 0.25f * k, x - s * 0.3f * k, y + s * 0.8f * k, 2.5f, fg);
    img.line(x, y + s * 0.25f * k, x + s * 0.3f * k, y + s * 0.8f * k, 2.5f, fg);
    img.line(x - s * 0.35f * k, y - s * 0.1f * k, x + s * 0.35f * k, y - s * 0.1f * k, 2.5f, fg);
  };
  auto car = [&](float x, float y, float k, Rgba c) {
    img.fillRoundRect(x - s * 0.35f * k, y - s * 0.7f * k, x + s * 0.35f * k, y + s * 0.7f * k, s * 0.15f * k, c);
    img.fillRect(x - s * 0.25f * k, y - s * 0.35f * k, x + s * 0.25f * k, y - s * 0.15f * k, {40, 60, 80, 255});
  };
  switch (i) {
    case 0: {  // a scheduled special: a star
      std::vector<float> star;
      for (int k = 0; k < 10; ++k) {
        float a = -kPi / 2 + k * kPi / 5, d = (k % 2 ? 0.45f : 1.0f) * s;
        star.insert(star.end(), {cx + std::cos(a) * d, cy + std::sin(a) * d});
      }
      img.fillPolygon(star, kHudGold);
      break;
    }
    case 1:  // a boss: a skull
      img.fillEllipse(cx, cy - s * 0.15f, s * 0.6f, s * 0.55f, fg);
      img.fillRect(cx - s * 0.35f, cy + s * 0.2f, cx + s * 0.35f, cy + s * 0.6f, fg);
      img.fillEllipse(cx - s * 0.25f, cy - s * 0.15f, s * 0.16f, s * 0.18f, kBlack);
      img.fillEllipse(cx + s * 0.25f, cy - s * 0.15f, s * 0.16f, s * 0.18f, kBlack);
      break;
    case 2:  // gyrocopter
      img.fillEllipse(cx, cy + s * 0.1f, s * 0.35f, s * 0.5f, {120, 160, 90, 255});
      img.line(cx - s, cy - s * 0.5f, cx + s, cy - s * 0.1f, 2.5f, fg);
      img.line(cx - s, cy - s * 0.1f, cx + s, cy - s * 0.5f, 2.5f, fg);
      break;
    case 3: figure(cx, cy, 1.0f); break;
    case 4:  // junk: a crate and a tyre
      img.fillRect(cx - s * 0.8f, cy - s * 0.2f, cx, cy + s * 0.6f, {170, 130, 70, 255});
      img.fillEllipse(cx + s * 0.4f, cy + s * 0.1f, s * 0.45f, s * 0.45f, {10, 10, 10, 255});
      img.fillEllipse(cx + s * 0.4f, cy + s * 0.1f, s * 0.18f, s * 0.18f, {150, 150, 150, 255});
      break;
    case 5:  // suicide bomber: a figure with a lit bomb
      figure(cx - s * 0.3f, cy, 0.9f);
      img.fillEllipse(cx + s * 0.45f, cy + s * 0.2f, s * 0.35f, s * 0.35f, {10, 10, 10, 255});
      img.fillEllipse(cx + s * 0.7f, cy - s * 0.3f, s * 0.14f, s * 0.14f, {255, 160, 20, 255});
      break;
    case 6:  // motorbike
      img.strokeRoundRect(cx - s, cy, cx - s * 0.2f, cy + s * 0.8f, s * 0.4f, 2.5f, fg);
      img.strokeRoundRect(cx + s * 0.2f, cy, cx + s, cy + s * 0.8f, s * 0.4f, 2.5f, fg);
      img.line(cx - s * 0.6f, cy + s * 0.4f, cx, cy - s * 0.3f, 3, fg);
      img.line(cx, cy - s * 0.3f, cx + s * 0.6f, cy + s * 0.4f, 3, fg);
      break;
    case 7:  // oil: a black drop with a sheen
      img.fillEllipse(cx, cy + s * 0.25f, s * 0.55f, s * 0.55f, {5, 5, 10, 255});
      img.fillPolygon({cx - s * 0.45f, cy + s * 0.05f, cx, cy - s * 0.9f, cx + s * 0.45f, cy + s * 0.05f}, {5, 5, 10, 255});
      img.fillEllipse(cx - s * 0.2f, cy + s * 0.15f, s * 0.12f, s * 0.2f, {150, 110, 220, 255});
      break;
    case 8:  // pot-hole
      img.fillEllipse(cx, cy, s * 0.9f, s * 0.6f, {120, 115, 110, 255});
      img.fillEllipse(cx, cy + s * 0.08f, s * 0.65f, s * 0.4f, {10, 8, 6, 255});
      break;
    case 9:  // rocket soldier: a figure with a tube on the shoulder
      figure(cx - s * 0.2f, cy, 0.9f);
      img.line(cx - s * 0.8f, cy - s * 0.1f, cx + s * 0.9f, cy - s * 0.55f, 4, {120, 150, 90, 255});
      break;
    case 10:  // truck
      img.fillRect(cx - s * 0.9f, cy - s * 0.45f, cx + s * 0.35f, cy + s * 0.4f, {190, 160, 90, 255});
      img.fillRect(cx + s * 0.35f, cy - s * 0.15f, cx + s * 0.9f, cy + s * 0.4f, {200, 60, 40, 255});
      img.fillEllipse(cx - s * 0.5f, cy + s * 0.5f, s * 0.2f, s * 0.2f, fg);
      img.fillEllipse(cx + s * 0.6f, cy + s * 0.5f, s * 0.2f, s * 0.2f, fg);
      break;
    case 11: img.textCentred(cx, cy, "?", h * 0.6f, kHudGold, w); break;  // re-rolled: not known
    default: {  // waves of cars: one, two or three cars
      int n = i == 13 ? 1 : i == 12 ? 2 : 3;
      for (int k = 0; k < n; ++k) car(cx + (k - (n - 1) / 2.0f) * s * 0.8f, cy, n == 1 ? 1.1f : 0.8f, Hsv(k * 120.0f + 10, 0.7f, 0.9f));
      break;
    }
  }
  return img;
}

// A green road sign. The game writes the place name at its top left, the
// branch's icons across its middle and the kilometres and stop label low down;
// the two boards point up-left and up-right, the single boards carry their text.
Image PaintRouteBoard(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  int side = r.param("side", 0);
  if (side == 4) {  // the hint under the signs: a dark plate with yellow writing
    img.fillRoundRect(0, 0, w, h, h * 0.3f, {10, 10, 14, 210});
    img.strokeRoundRect(2, 2, w - 2, h - 2, h * 0.3f, 2.5f, kHudGold);
    img.textCentred(w / 2, h / 2, r.label, h * 0.38f, kHudGold, w - 30);
    return img;
  }
  Rgba board = side == 3 ? Rgba{170, 120, 20, 255} : Rgba{20, 110, 50, 255};
  img.fillRoundRect(0, 0, w, h, 16, {245, 245, 240, 255});
  img.fillRoundRect(5, 5, w - 5, h - 5, 12, board);
  img.line(14, 50, w - 14, 50, 2, {240, 240, 235, 200});
  img.line(14, 128, w - 14, 128, 2, {240, 240, 235, 200});
  auto arrow = [&](float cx, float cy, float dx, float dy) {
    float len = 26, nx = -dy, ny = dx;
    img.line(cx - dx * len, cy - dy * len, cx + dx * len * 0.4f, cy + dy * len * 0.4f, 7, kWhite);
    img.fillPolygon({cx + dx * len, cy + dy * len, cx + dx * len * 0.2f + nx * 16, cy + dy * len * 0.2f + ny * 16,
                     cx + dx * len * 0.2f - nx * 16, cy + dy * len * 0.2f - ny * 16},
                    kWhite);
  };
  const float d = 0.7071f;
  if (side == 0) arrow(w - 30, 90, -d, -d);
  else if (side == 1) arrow(w - 30, 90, d, -d);
  else {
    arrow(w / 2, 92, 0, -1);
    img.textCentred(w / 2, 27, r.label, 28, kWhite, w - 40);
    img.textCentred(w / 2, 158, side == 3 ? "THE TRIP IS WON" : "NO STOPS ON THIS ROAD", 18, {230, 230, 220, 255}, w - 40);
  }
  return img;
}

// The stop on a branch, shown under its sign as a panel of the sign: the
// sign's white rim and green board around a small picture of the building and
// its name. The signs are drawn over the road and everything on it, so the
// panel is framed as part of the sign, with no ground or shadow under the
// building that would set it on the road among the cars.
Image PaintStopPicture(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  const std::string look = r.paramText("look", "shop0");
  Rgba wall{150, 140, 130, 255}, accent{200, 40, 40, 255};
  if (look == "slot") wall = {120, 60, 140, 255}, accent = {250, 210, 40, 255};
  else if (look == "roulette") wall = {60, 40, 40, 255}, accent = {200, 20, 20, 255};
  else if (look == "lab" || look == "labfull") wall = {200, 205, 210, 255}, accent = {40, 170, 90, 255};
  else if (look == "ws") wall = {80, 90, 70, 255}, accent = {230, 130, 30, 255};
  else if (look == "sw") wall = {60, 70, 90, 255}, accent = {90, 160, 240, 255};
  else if (look == "reroll") wall = {40, 40, 45, 255}, accent = {240, 240, 240, 255};
  else if (look.rfind("shop", 0) == 0) {
    int v = std::atoi(look.c_str() + 4);
    wall = Hsv(float(v * 45), 0.25f, 0.65f), accent = Hsv(float(v * 45 + 180), 0.75f, 0.85f);
  }
  // The panel: the route board's rim and green.
  img.fillRoundRect(0, 0, w, h, 14, {245, 245, 240, 255});
  img.fillRoundRect(5, 5, w - 5, h - 5, 10, {20, 110, 50, 255});
  // The building, on the panel's sky-blue window, inside the rim.
  const float bx0 = w * 0.1f, bx1 = w * 0.9f, by0 = h * 0.3f, by1 = h - 12;
  img.fillRoundRect(bx0, by0, bx1, by1, 6, {120, 170, 210, 255});
  auto X = [&](float f) { return bx0 + (bx1 - bx0) * f; };
  auto Y = [&](float f) { return by0 + (by1 - by0) * f; };
  img.fillRect(X(0.1f), Y(0.3f), X(0.9f), by1, wall);
  img.fillPolygon({X(0.04f), Y(0.32f), X(0.5f), Y(0.06f), X(0.96f), Y(0.32f)}, Shade(wall, 0.6f));
  // The shop's awning, stripes in its variant's colour.
  if (look.rfind("shop", 0) == 0)
    for (int i = 0; i < 8; ++i)
      img.fillRect(X(0.1f + i * 0.1f), Y(0.34f), X(0.2f + i * 0.1f), Y(0.48f), i % 2 ? kWhite : accent);
  img.fillRect(X(0.42f), Y(0.6f), X(0.58f), by1, Shade(wall, 0.4f));  // door
  img.fillRect(X(0.16f), Y(0.56f), X(0.34f), Y(0.82f), {60, 90, 120, 255});
  img.fillRect(X(0.66f), Y(0.56f), X(0.84f), Y(0.82f), {60, 90, 120, 255});
  if (look == "labfull") img.softEllipse(X(0.25f), Y(0.69f), (bx1 - bx0) * 0.1f, (by1 - by0) * 0.14f, {120, 255, 120, 220}, 0.2f);
  // The stop's name across the top of the panel.
  img.fillRoundRect(w * 0.1f, 9, w * 0.9f, h * 0.27f, 6, {20, 20, 24, 240});
  img.strokeRoundRect(w * 0.1f, 9, w * 0.9f, h * 0.27f, 6, 2.5f, accent);
  img.textCentred(w / 2, 9 + (h * 0.27f - 9) / 2, r.label, h * 0.14f, accent, w * 0.72f);
  return img;
}

// A car seen from the side, for the banner. With windows open the crew faces,
// drawn first, show through them.
void DrawSideCar(Image& img, float x0, float y0, float x1, float y1, Rgba body, bool openWindows, int model) {
  float w = x1 - x0, h = y1 - y0;
  auto X = [&](float f) { return x0 + w * f; };
  auto Y = [&](float f) { return y0 + h * f; };
  Rgba dark = Shade(body, 0.5f);
  float roof = 0.28f + 0.02f * (model % 3);
  // Roof and pillars around the window band (rows 0.34 .. 0.68 of the picture);
  // open windows keep only a light glass so the faces behind stay clear.
  img.fillRoundRect(X(0.16f), Y(roof), X(0.8f), Y(0.34f), h * 0.04f, dark);
  img.fillRect(X(0.17f), Y(0.34f), X(0.78f), Y(0.68f), openWindows ? Rgba{90, 120, 150, 35} : Rgba{40, 60, 80, 235});
  for (float f : {0.17f, 0.33f, 0.47f, 0.61f, 0.78f}) img.fillRect(X(f) - w * 0.008f, Y(0.33f), X(f) + w * 0.008f, Y(0.69f), dark);
  // The body below the windows: boot at the left, bonnet at the right.
  img.fillPolygon({X(0.02f), Y(0.7f), X(0.2f), Y(0.68f), X(0.8f), Y(0.68f), X(0.97f), Y(0.72f), X(0.99f), Y(0.88f), X(0.01f), Y(0.88f)}, body);
  img.fillRect(X(0.02f), Y(0.76f), X(0.98f), Y(0.79f), Shade(body, 1.25f));
  for (float f : {0.2f, 0.8f}) {
    img.fillEllipse(X(f), Y(0.87f), h * 0.12f, h * 0.12f, {20, 20, 20, 255});
    img.fillEllipse(X(f), Y(0.87f), h * 0.055f, h * 0.055f, {160, 160, 165, 255});
  }
  img.fillEllipse(X(0.97f), Y(0.74f), w * 0.012f, h * 0.025f, {255, 240, 160, 255});
  if (model % 2) img.fillPolygon({X(0.9f), Y(0.69f), X(0.99f), Y(0.72f), X(0.9f), Y(0.75f)}, {180, 180, 185, 255});  // a ram
}

// The car of one model as the road and the car selection show it (from above,
// in the model's colour, with its body's details and number), turned a quarter
// turn so that it drives to the right across a landscape card: centred on
// (cx, cy), at most `length` long and half as wide, with a shadow under it.
void DrawBannerCarOfModel(Image& img, float cx, float cy, float length, int model, uint32_t seed) {
  const int cw = int(length * 0.5f), cl = int(length);
  Image car(cw, cl, kClear);
  DrawCarOfModel(car, 0, 0, float(cw), float(cl), model, CarModelColour(model), 0, seed, kBlack, false);
  img.softEllipse(cx, cy + cw * 0.08f, length * 0.5f, cw * 0.5f, {0, 0, 0, 120}, 0.3f);
  // The picture's top row (the car's front) goes to the right.
  const int x0 = int(cx - cl * 0.5f), y0 = int(cy - cw * 0.5f);
  for (int y = 0; y < cl; ++y)
    for (int x = 0; x < cw; ++x) {
      const Rgba c = car.at(x, y);
      if (c.a > 0) img.blend(x0 + (cl - 1 - y), y0 + x, c);
    }
}

Image PaintVersus(const PictureRow& r) {
  float w = r.width, h = r.height;
  Image img(r.width, r.height, kClear);
  const std::string part = r.paramText("part", "face");
  Rgba c = Hue(r, 0);
  if (part == "box") {
    // Stretched to exactly the width of the name drawn on it: a dark fill to
    // every edge, so the first and last letters stand on it too, with a light
    // rule along the foot.
    img.fillRect(0, 0, w, h, {10, 10, 14, 210});
    img.fillRect(0, h - 2, w, h, {200, 200, 200, 210});
  } else if (part == "prompt") {
    img.fillRoundRect(0, 0, w, h, h * 0.3f, {10, 10, 14, 200});
    img.strokeRoundRect(2, 2, w - 2, h - 2, h * 0.3f, 2.5f, kHudGold);
    img.textCentred(w / 2, h / 2, r.label, h * 0.42f, kHudGold, w - 30);
  } else if (part == "title") {
    img.fillPolygon({h * 0.3f, 0, w, 0, w - h * 0.3f, h, 0, h}, Shade(c, 0.4f));
    img.fillPolygon({h * 0.36f, h * 0.1f, w - h * 0.08f, h * 0.1f, w - h * 0.36f, h * 0.9f, h * 0.08f, h * 0.9f}, c);
    img.textCentred(w / 2 + 2, h / 2 + 2, r.label, h * 0.5f, {0, 0, 0, 180}, w - h);
    img.textCentred(w / 2, h / 2, r.label, h * 0.5f, kWhite, w - h);
  } else if (part == "face") {  // head and shoulders, no background: seen through a car window
    uint32_t seed = uint32_t(r.param("seed", r.row));
    float s = w * 0.42f, cx = w / 2, cy = h * 0.4f;
    if (r.param("woman", 0)) {
      Rng rng(seed);
      Rgba hair = Hsv(rng.range(0, 60), 0.6f, rng.range(0.15f, 0.6f));
      img.fillRoundRect(cx - s * 0.62f, cy - s * 0.6f, cx + s * 0.62f, cy + s * 0.75f, s * 0.5f, hair);
    }
    DrawFace(img, cx, cy, s, seed, false);
    if (r.param("special", 0)) {  // a masked gunner with a glowing weapon
      img.fillRect(cx - s * 0.48f, cy - s * 0.25f, cx + s * 0.48f, cy + s * 0.12f, {20, 20, 20, 235});
      for (float sx : {-1.0f, 1.0f}) img.fillEllipse(cx + sx * s * 0.2f, cy - s * 0.06f, s * 0.08f, s * 0.05f, {255, 60, 40, 255});
    }
  } else if (part == "badge") {  // a weapon badge at the face's bottom-right corner
    int index = r.param("index", 0);
    float cx = w * 0.74f, cy = h * 0.7f, rad = w * 0.22f;
    img.fillEllipse(cx, cy, rad, rad, {20, 20, 24, 235});
    img.strokeRoundRect(cx - rad, cy - rad, cx + rad, cy + rad, rad, 2.5f, kHudGold);
    if (index == 3)  // the driver's badge: a steering wheel
      img.strokeRoundRect(cx - rad * 0.55f, cy - rad * 0.55f, cx + rad * 0.55f, cy + rad * 0.55f, rad * 0.55f, 3, kWhite),
          img.line(cx - rad * 0.5f, cy, cx + rad * 0.5f, cy, 3, kWhite);
    else
      DrawGun(img, cx - rad * 0.8f, cy - rad * 0.7f, cx + rad * 0.8f, cy + rad * 0.7f, index, kWhite);
  } else if (part == "lineup" || part == "car") {
    Rgba body = Hsv(float(r.param("hue", 0) + r.param("model", 0) * 9), 0.65f, 0.7f);
    DrawSideCar(img, 0, 0, w, h, body, part == "lineup", r.param("model", 0));
  } else if (part == "boss" || part == "pack") {  // a framed portrait of the opponent
    int index = r.param("index", 0);
    Rgba bg = Hsv(float(index * 37 % 360), 0.5f, 0.35f);
    img.fillRoundRect(0, 0, w, h, 18, Shade(bg, 0.5f));
    img.fillRoundRect(6, 6, w - 6, h - 6, 14, bg);
    img.strokeRoundRect(3, 3, w - 3, h - 3, 16, 4, {210, 40, 30, 255});
    if (part == "pack") {
      for (int k = 0; k < 3; ++k) {
        float x0 = w * (0.05f + 0.3f * k), y0 = h * (0.38f + 0.08f * ((k + index) % 2));
        DrawSideCar(img, x0, y0, x0 + w * 0.32f, y0 + h * 0.36f, Hsv(float(index * 60 + k * 40), 0.6f, 0.7f), false, k);
      }
    } else {
      const int model = r.param("model", -1);
      if (model >= 0)
        DrawBannerCarOfModel(img, w / 2, h * 0.62f, w * 0.8f, model, uint32_t(r.row));
      else
        DrawSideCar(img, w * 0.1f, h * 0.3f, w * 0.9f, h * 0.88f, Hsv(float(index * 53 % 360), 0.7f, 0.6f), false, index);
      if (r.param("boss", 0)) {  // a skull over a boss
        float cx = w / 2, cy = h * 0.33f, s = h * 0.07f;
        img.fillEllipse(cx, cy, s, s * 0.9f, {235, 230, 220, 255});
        img.fillRect(cx - s * 0.55f, cy + s * 0.5f, cx + s * 0.55f, cy + s * 1.05f, {235, 230, 220, 255});
        img.fillEllipse(cx - s * 0.4f, cy, s * 0.26f, s * 0.3f, kBlack);
        img.fillEllipse(cx + s * 0.4f, cy, s * 0.26f, s * 0.3f, kBlack);
      }
    }
    // The opponent's name, and under it (after a '|') a line of what it does.
    const size_t bar = r.label.find('|');
    if (bar == std::string::npos) {
      img.fillRoundRect(w * 0.1f, 14, w * 0.9f, h * 0.2f, 10, {0, 0, 0, 180});
      img.textCentred(w / 2, h * 0.12f, r.label, h * 0.09f, {255, 220, 60, 255}, w * 0.76f);
    } else {
      img.fillRoundRect(w * 0.06f, 14, w * 0.94f, h * 0.27f, 10, {0, 0, 0, 190});
      img.textCentred(w / 2, h * 0.11f, r.label.substr(0, bar), h * 0.09f, {255, 220, 60, 255}, w * 0.8f);
      img.textCentred(w / 2, h * 0.21f, r.label.substr(bar + 1), h * 0.06f, kWhite, w * 0.84f);
    }
  }
  return img;
}

// ---- built-in pictures ----

Image PaintCursor(const std::string& shape, int w, int h) {
  Image img(w, h, kClear);
  float s = w / 48.0f;
  if (shape == "arrow") {
    std::vector<float> pts{2, 2, 2, 40, 12, 30, 20, 46, 27, 43, 19, 28, 34, 28};
    for (auto& v : pts) v *= s;
    img.fillPolygon(pts, kBlack);
    std::vector<float> in{5, 8, 5, 33, 13, 25, 21, 41, 23, 40, 15, 25, 27, 25};
    for (auto& v : in) v *= s;
    img.fillPolygon(in, kWhite);
  } else if (shape == "hand") {
    float c = w / 2.0f;
    img.fillRoundRect(c - 7 * s, 4 * s, c + 7 * s, 50 * s, 7 * s, kBlack);
    img.fillRoundRect(c - 5 * s, 6 * s, c + 5 * s, 48 * s, 5 * s, {250, 220, 190, 255});
    img.fillRoundRect(4 * s, 40 * s, w - 4 * s, 90 * s, 12 * s, kBlack);
    img.fillRoundRect(6 * s, 42 * s, w - 6 * s, 88 * s, 10 * s, {250, 220, 190, 255});
  } else {
    bool gunner = shape == "gunner";
    Rgba c = gunner ? Rgba{255, 60, 40, 255} : Rgba{255, 255, 255, 255};
    float m = w / 2.0f;
    if (gunner) img.strokeRoundRect(m - 18 * s, m - 18 * s, m + 18 * s, m + 18 * s, 18 * s, 3 * s, c);
    for (float sx : {-1.0f, 1.0f}) {
      img.line(m + sx * 6 * s, m, m + sx * 22 * s, m, 3 * s, c);
      img.line(m, m + sx * 6 * s, m, m + sx * 22 * s, 3 * s, c);
    }
    img.fillEllipse(m, m, 2 * s, 2 * s, c);
  }
  return img;
}

}  // namespace

std::vector<std::string> PictureWords(const PictureRow& r) {
  std::vector<std::string> words;
  if (r.kind == "page") {
    const PageText t = PageContent(r.param("page", 0));
    words.push_back(t.subtitle);
    for (const auto& [key, what] : t.rows) words.push_back(key.empty() ? what : key + ": " + what);
  } else if (r.kind == "panel" && r.paramText("style", "") == "lesson") {
    words = ShopLessonLines(r.param("step", 0));
  }
  return words;
}

Rgba CarModelColour(int model) {
  // Spread the models around the colour wheel; every fifth model is darker.
  float hue = float((model * 67) % 360);
  return Hsv(hue, 0.7f, model % 5 == 4 ? 0.55f : 0.85f);
}

Image PaintPicture(const PictureRow& r) {
  const std::string& k = r.kind;
  Image img;
  if (k == "car") img = PaintCar(r);
  else if (k == "carpreview") img = PaintCarPreview(r);
  else if (k == "shadow") img = PaintShadow(r);
  else if (k == "wheel") img = PaintWheel(r);
  else if (k == "turret") img = PaintTurret(r);
  else if (k == "carpart") img = PaintCarPart(r);
  else if (k == "mountdamage") img = PaintMountDamage(r);
  else if (k == "surface") img = PaintSurface(r);
  else if (k == "phase") img = PaintPhase(r);
  else if (k == "moto") img = PaintMoto(r);
  else if (k == "gyro") img = PaintGyro(r);
  else if (k == "rotor") img = PaintRotor(r);
  else if (k == "crew") img = PaintCrew(r);
  else if (k == "face") img = PaintFace(r);
  else if (k == "button") img = PaintButton(r);
  else if (k == "panel") img = PaintPanel(r);
  else if (k == "banner") img = PaintBanner(r);
  else if (k == "icon") img = PaintIcon(r);
  else if (k == "shopicon") img = PaintShopIcon(r);
  else if (k == "knob") img = PaintKnob(r);
  else if (k == "arrow") img = PaintArrow(r);
  else if (k == "sign") img = PaintSign(r);
  else if (k == "card") img = PaintCard(r);
  else if (k == "lock") img = PaintLock(r);
  else if (k == "frame") img = PaintFrame(r);
  else if (k == "backdrop") img = PaintBackdrop(r);
  else if (k == "slotface") img = PaintSlotFace(r);
  else if (k == "slotskull") img = PaintSlotSkullFlash(r);
  else if (k == "tint") img = PaintTint(r);
  else if (k == "road") img = PaintRoad(r);
  else if (k == "roadband") img = PaintRoadBand(r);
  else if (k == "effect") img = PaintEffect(r);
  else if (k == "blood") img = PaintBlood(r);
  else if (k == "bullet") img = PaintBullet(r);
  else if (k == "dust") img = PaintDust(r);
  else if (k == "track") img = PaintTrack(r);
  else if (k == "flash") img = PaintFlash(r);
  else if (k == "gauge") img = PaintGauge(r);
  else if (k == "digit") img = PaintDigit(r);
  else if (k == "weapon") img = PaintWeapon(r);
  else if (k == "portrait") img = PaintPortrait(r);
  else if (k == "faceflash") img = PaintFaceFlash(r);
  else if (k == "hud") img = PaintHud(r);
  else if (k == "classtile") img = PaintClassTile(r);
  else if (k == "keylabel") img = PaintKeyLabel(r);
  else if (k == "hudicon") img = PaintHudIcon(r);
  else if (k == "hullgauge") img = PaintHullGauge(r);
  else if (k == "routeicon") img = PaintRouteIcon(r);
  else if (k == "routeboard") img = PaintRouteBoard(r);
  else if (k == "stoppicture") img = PaintStopPicture(r);
  else if (k == "versus") img = PaintVersus(r);
  else if (k == "page") img = PaintPage(r);
  else if (k == "endingscene") img = PaintEndingScene(r);
  else if (k == "ending") img = PaintEnding(r);
  else if (k == "survivor") img = PaintSurvivor(r);
  else if (k == "creditsbackdrop") img = PaintCreditsBackdrop(r);
  else if (k == "newpassenger") img = PaintNewPassenger(r);
  else if (k == "milestone") img = PaintMilestone(r);
  else if (k == "obituary") img = PaintObituaryPortrait(r);
  else img = PaintSmallThing(r);  // prop, junk, oil, pothole, mine, lamp, shield, revolver, reel
  return img;
}

Image PaintBuiltin(const BuiltinImage& b, int w, int h) {
  auto param = [&](const char* key, const std::string& fallback) {
    auto it = b.params.find(key);
    return it == b.params.end() ? fallback : it->second;
  };
  if (b.kind == "cursor") return PaintCursor(param("shape", "arrow"), w, h);
  if (b.kind == "plain") return Image(w, h, FromHex(param("colour", "ffffff")));
  if (b.kind == "postoverlay") {
    // A soft vignette; with the scan lines it sums to about full brightness.
    Image img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
        uint8_t v = uint8_t(std::clamp(140.0f - 160.0f * (dx * dx + dy * dy), 0.0f, 255.0f));
        img.set(x, y, {v, v, v, 255});
      }
    return img;
  }
  if (b.kind == "scanlines") {
    Image img(w, h);
    int period = std::max(2, h / 200);
    for (int y = 0; y < h; ++y) {
      uint8_t v = (y % period) < period / 2 ? 118 : 100;
      for (int x = 0; x < w; ++x) img.set(x, y, {v, v, v, 255});
    }
    return img;
  }
  if (b.kind == "transition") {
    // A dark sheet with a torn red leading edge; it slides in from the left.
    Image img(w, h, {12, 10, 10, 255});
    img.noise(77, 10, 6);
    Rng rng(5);
    std::vector<float> edge{float(w), 0};
    for (int i = 0; i <= 32; ++i) edge.insert(edge.end(), {w - rng.range(0, w * 0.06f), h * i / 32.0f});
    edge.insert(edge.end(), {float(w), float(h)});
    img.fillPolygon(edge, {150, 10, 10, 255});
    float s = w / 1280.0f;
    img.textCentred(w * 0.5f, h * 0.2f, "GOREVANE", 120 * s, {60, 50, 50, 255}, w * 0.8f);
    return img;
  }
  std::string text = param("text", "");
  if (b.kind == "logo" || b.kind == "title" || b.kind == "backdrop") {
    Image img(w, h);
    PictureRow fake;
    fake.row = int(std::hash<std::string>{}(b.symbol) & 0xFFFF);
    fake.width = w, fake.height = h, fake.label = text, fake.shows = b.shows, fake.kind = "backdrop";
    fake.params = b.params;
    if (b.kind == "logo") {
      img.verticalGradient({10, 10, 14, 255}, {40, 20, 20, 255});
      img.fillEllipse(w / 2, h * 0.42f, h * 0.16f, h * 0.16f, {180, 20, 20, 255});
      img.textCentred(w / 2, h * 0.42f, "GV", h * 0.12f, kWhite, w);
      img.textCentred(w / 2, h * 0.7f, text, h * 0.07f, {220, 220, 220, 255}, w * 0.8f);
      return img;
    }
    img = PaintBackdrop(fake);
    if (b.kind == "title") {
      float cw = w * 0.12f;
      DrawCarBody(img, w / 2 - cw / 2, h * 0.45f, w / 2 + cw / 2, h * 0.45f + cw * 2, {200, 30, 30, 255}, 1, 9, kBlack, false);
    }
    return img;
  }
  if (b.kind == "highlight") {
    // A warm band over the hovered button, brightest along its middle, clear at
    // its ends.
    Image img(w, h, kClear);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float dx = std::fabs((x + 0.5f) / w - 0.5f) * 2, dy = std::fabs((y + 0.5f) / h - 0.5f) * 2;
        const float a = (1.0f - std::pow(dx, 6.0f)) * (1.0f - dy * dy);
        if (a > 0) img.set(x, y, {255, 200, 80, uint8_t(120 * a)});
      }
    return img;
  }
  PictureRow fake;
  fake.width = w, fake.height = h, fake.label = text, fake.kind = "button", fake.params = b.params;
  return PaintButton(fake);
}

}  // namespace assetgen
