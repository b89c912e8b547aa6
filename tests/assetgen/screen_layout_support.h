// What the screens' layout tests share: a picture of this edition's pack (or a
// picture built into the program) decoded, and its place on the screen in screen
// units (0..1 across and down), as the screen that draws it places it. Both
// editions keep the same share of the screen: the base edition's pictures are
// half the size on a screen half the size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EmbeddedBlob;

namespace layout_test {

// A box on the screen in screen units.
struct Box {
  float left, top, right, bottom;
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
};
bool Overlap(const Box& a, const Box& b);
bool Inside(const Box& in, const Box& out);
bool OnScreen(const Box& b);
// A box of w x h screen units centred at (x, y), or with its top-left corner there.
Box CentredBox(float x, float y, float w, float h);
Box CornerBox(float x, float y, float w, float h);
std::string Describe(const Box& b);

// A count of pixels of the extended edition's pictures, in this edition's: a
// quarter of it in the base edition, whose pictures are half as wide and high.
int Pixels(int extendedCount);
// Whether this is the extended edition's pack.
bool ExtendedPack();

// A decoded picture: B, G, R, A rows of its pixels.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> bgra;
  bool Valid() const { return width > 0 && height > 0; }
  // Its size on the screen at `scale` times its size.
  float ScreenWidth(float scale = 1.0f) const;
  float ScreenHeight(float scale = 1.0f) const;
  Box Centred(float x, float y, float scale = 1.0f) const;
  Box Corner(float x, float y, float scale = 1.0f) const;
  const uint8_t* At(int x, int y) const { return &bgra[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Row `row` of this edition's pack, decoded; empty (not Valid) when it cannot be read.
Picture PackPicture(int row);
// A picture built into the program, decoded.
Picture BuiltinPicture(const EmbeddedBlob& blob);
// The first pack row of a texture loader (from the manifest); -1 when unknown.
int FirstRowOf(const std::string& loader);
// The pack row whose manifest entry shows exactly this; -1 when none does.
int RowShowing(const std::string& shows);
// That row's picture.
Picture PictureShowing(const std::string& shows);

// The picture drawn over `where` (its own box on the screen, any scale): the
// number of its pixels inside `region` whose alpha is above `alpha`.
int OpaquePixelsIn(const Picture& p, const Box& where, const Box& region, int alpha = 24);
// Its pixels inside `region` that are near white (every channel above 225) and
// not see-through: the letters of a title or a label.
int WhitePixelsIn(const Picture& p, const Box& where, const Box& region);
// The mean brightness (0..255, alpha-weighted over black) of its pixels inside `region`.
float MeanBrightnessIn(const Picture& p, const Box& where, const Box& region);
// The box around its pixels whose alpha is above `alpha`; all zero when none.
Box OpaqueBounds(const Picture& p, const Box& where, int alpha = 24);
// The box around its pixels inside `region` whose every channel is above
// `brightest` and that are not see-through (alpha 128 or more): the letters of
// words drawn in white or near white. All zero when none.
Box BrightBounds(const Picture& p, const Box& where, const Box& region, int brightest);

// A single float value of the tuning table (data/tuning/tuning_values.tsv) by
// its name; a name the table lacks fails the test and gives 0.
float Tuned(const std::string& name);

}  // namespace layout_test
