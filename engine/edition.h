// The edition setting: one compile-time switch chooses the extended edition
// (GorevanePlus, 1280x800) or the base edition (Gorevane, 640x400). Game rules,
// tuning values, sounds and texts are the same in both.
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
