// Test-only seams of the platform layer: software pads, captured presents and
// the compressed-texture switch. Only the platform's own definitions and the
// test programs include this; the game never calls these.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

struct RawPadReading;

// Software pads that SDL treats like real ones: Attach returns a handle (-1 on
// failure), Set gives the pad a reading, Detach pulls it out.
int AttachVirtualPadForTest();
void SetVirtualPadForTest(int handle, const RawPadReading& raw);
void DetachVirtualPadForTest(int handle);

namespace gfx {

// While on, Present also reads what it put in the window (top row first);
// GetLastPresentedFrame hands the last such frame over.
void CapturePresentsForTest(bool on);
bool GetLastPresentedFrame(std::vector<uint32_t>& pixels, int& width, int& height);
// Off, the S3TC path is left alone and pictures take the CPU decoding path.
void SetCompressedTextureSupportForTest(bool enabled);

}  // namespace gfx
}  // namespace plat
