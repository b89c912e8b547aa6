// Weak stand-ins, for this test program only, of symbols whose modules are still
// being built by other areas (the audio streams and the generated picture data).
// A real definition, once its module provides one, takes precedence.
#include <cstdint>

#include "data/builtin_data.h"
#include "engine/assets/asset_directory_data.h"

namespace {
const uint8_t kNoBytes[1] = {0};
}

#define GV_WEAK __attribute__((weak))

GV_WEAK int GetMusicTrack() { return 54; }
GV_WEAK bool IsMusicPlaying() { return false; }
GV_WEAK void PausePlaylist() {}
GV_WEAK void SetClipVolume(float) {}
GV_WEAK void SetMusicVolume(float) {}
GV_WEAK void SetPlaylistVolume(float) {}
GV_WEAK void StopClip() {}
GV_WEAK void StopMusic() {}
namespace audio_internal {
GV_WEAK void ResetStreamWords() {}
GV_WEAK void RunClipStream() {}
GV_WEAK void RunMusicStream() {}
GV_WEAK void RunPlaylistStream() {}
}  // namespace audio_internal

GV_WEAK extern const AssetDirectoryRow kAssetDirectoryTable[kAssetDirectoryRowCount] = {};
GV_WEAK extern const EmbeddedBlob kLogoImages[2] = {{kNoBytes, 0}, {kNoBytes, 0}};
GV_WEAK extern const EmbeddedBlob kMainMenuImages[17] = {};
GV_WEAK extern const EmbeddedBlob kPostBlackImage = {kNoBytes, 0};
GV_WEAK extern const EmbeddedBlob kPostOverlayImage = {kNoBytes, 0};
GV_WEAK extern const EmbeddedBlob kPostScanLinesImage = {kNoBytes, 0};
GV_WEAK extern const EmbeddedBlob kPostWhiteImage = {kNoBytes, 0};
GV_WEAK extern const EmbeddedBlob kTitleImage = {kNoBytes, 0};
GV_WEAK extern const EmbeddedBlob kTransitionImage = {kNoBytes, 0};
