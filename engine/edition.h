// The edition setting: one compile-time switch chooses the extended edition
// (GorevanePlus, 1280x800) or the base edition (Gorevane, 640x400). Game rules,
// tuning values, sounds and texts are the same in both.
//
// Only the few sources that really differ by edition include this header; the
// build compiles exactly those once per edition (GV_EDITION_FILES in
// cmake/modules.cmake) and everything else once.
#pragma once

#include <cstdint>

#ifndef GV_EXTENDED_EDITION
#error "GV_EXTENDED_EDITION must be defined to 1 (extended) or 0 (base)"
#endif

inline constexpr bool kIsExtendedEdition = GV_EXTENDED_EDITION != 0;

// The design space: every position is in screen units 0..1 of this many pixels.
inline constexpr int kDesignWidth = kIsExtendedEdition ? 1280 : 640;
inline constexpr int kDesignHeight = kIsExtendedEdition ? 800 : 400;

inline constexpr const char* kAssetPackFileName = kIsExtendedEdition ? "ZirAziduX.hb.gvx" : "ZirAzidu.hb.gvx";
inline constexpr const char* kSaveFileName = kIsExtendedEdition ? "SGX.gvx" : "SG.gvx";
inline constexpr uint32_t kSaveFileSize = kIsExtendedEdition ? 16u * 1024u * 1024u : 4u * 1024u * 1024u;
inline constexpr uint32_t kSaveVersion = kIsExtendedEdition ? 0x00010019u : 0x00010014u;
// The version line of the main menu: 1.25 in the extended edition, 1.22 in the base.
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = kIsExtendedEdition ? 25 : 22;
// The save image in memory is the save file, byte for byte.
inline constexpr uint32_t kSaveImageSize = kSaveFileSize;

namespace ScreenState {
// Pseudo value, never a current state: "return to the interrupted state".
inline constexpr int ResumeAfterNotice = kIsExtendedEdition ? 34 : 33;
// The highest state with callbacks (33, the texture browser, only in the
// extended edition).
inline constexpr int LastState = kIsExtendedEdition ? 33 : 32;
}  // namespace ScreenState
