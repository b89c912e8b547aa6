// Shared helpers of the trip-end tests: audio on the null driver (to see which
// effect slots hold a sound), frames of a fixed time step, key and mouse input.
#pragma once

#include <chrono>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "tests/support/audio_reads.h"
#include "engine/assets/assets_test_seams.h"

namespace tripend {

inline bool StartNullAudio() {
  StartAudio();
  if (!IsAudioReady()) return false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!IsSoundDecodingDone() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return IsSoundDecodingDone();
}

inline int SlotsHolding(SoundId id) {
  int n = 0;
  for (int i = 0; i < 32; ++i)
    if (ReadSoundSlot(i).sound == id) ++n;
  return n;
}

// One frame of `dt` seconds: the step every update reads.
inline void SetStep(float dt) { SetFrameDelta(dt); }

inline void Click(float x, float y) {
  ClearFrameInput();
  SetCursorPosition(x, y);
  SetMouseButtonState(0, true);
  SetMouseButtonState(0, false);
}

inline void ReleaseKey(int key) {
  ClearFrameInput();
  SetKeyState(key, true);
  SetKeyState(key, false);
}

}  // namespace tripend

#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"

namespace tripend {

// Registration with a usable renderer over the real directory: each registration
// with a name takes the next picture row. Returns the rows `load` took and the
// table entries it made.
struct LoaderCount {
  int rows;
  int entries;
};
inline LoaderCount CountLoader(void (*load)()) {
  ResetTexturesForTest([] { return 0; }, [] { return true; });
  ResetAssetPackForTest();
  SetAssetDirectoryForTest(kAssetDirectoryTable, kAssetDirectoryRowCount, kAssetPictureRowCount);
  const int row = GetNextAssetRow();
  const int entries = GetTextureCount();
  load();
  return {GetNextAssetRow() - row, GetTextureCount() - entries};
}
inline void EndLoaderCount() {
  ResetTexturesForTest(nullptr, nullptr);
  ResetAssetPackForTest();
}

}  // namespace tripend
