// Shared set-up for the renderer tests: a hidden OpenGL window as the game's
// window, a renderer started on it, pictures made from pixel values, and frame
// read-back helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/texture_table.h"
#include "platform/texture.h"
#include "tests/support/seeded_lcg.h"

namespace rt {

// Creates (once per process) the hidden window and makes it the game's window.
void EnsureWindow(int width = 1280, int height = 800);
void ResizeWindow(int width, int height);

// Starts the renderer on the window; the previous one is torn down first (the
// device hooks stay). StopRenderer tears it down and clears the device hooks.
void StartRenderer();
void StopRenderer();

// A picture record of w x h pixels, all of one 0xAARRGGBB colour, or filled by a
// function of (x, y). The record draws at natural size (w / 1280, h / 800).
TextureRecord* MakePicture(int w, int h, uint32_t argb);
TextureRecord* MakePicture(int w, int h, uint32_t (*pixel)(int x, int y));

using Lcg = test_pictures::Lcg;

// Fills a picture with seeded colours and every kind of alpha: of `alphaKinds`
// equal chances (at least 3) one is clear, one opaque and the rest any alpha.
// Its generation is bumped so a device copy is made again.
void FillSeeded(TextureRecord* record, uint32_t seed, int alphaKinds);
// A w x h picture filled so.
TextureRecord* SeededPicture(int w, int h, uint32_t seed, int alphaKinds);

struct Frame {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // The bounding box of pixels that differ from the background colour.
  bool Bounds(uint32_t background, int& x0, int& y0, int& x1, int& y1) const;
  int Count(uint32_t argb) const;
};
Frame ReadScene();
// Begins a frame and draws `picture` centred on the screen.
void BeginFrameOn(TextureRecord* picture);
// A new frame with `picture` drawn once at the screen's centre, read back.
Frame DrawAtCentre(TextureRecord* picture);
Frame ReadGlow();
Frame ReadBack();

// The pixels where two frames differ, -1 when their sizes differ; `first` (when
// given) gets the first one's place and the two colours.
int CountDifferences(const Frame& a, const Frame& b, std::string* first);

// A fixture for the sprite batches: the renderer started on the main menu with
// its four batch programs ready; quad batching back on and the renderer
// stopped after each test.
class BatchRendererTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Channels of a 0xAARRGGBB value.
inline int R(uint32_t c) { return (c >> 16) & 0xFF; }
inline int G(uint32_t c) { return (c >> 8) & 0xFF; }
inline int B(uint32_t c) { return c & 0xFF; }
inline int A(uint32_t c) { return (c >> 24) & 0xFF; }
// True when every channel of a and b differs by at most tolerance.
bool Near(uint32_t a, uint32_t b, int tolerance);
std::string Hex(uint32_t c);

}  // namespace rt
