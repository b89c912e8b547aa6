// Streams chosen serialisers through the real save stream: every section is
// empty except the last (CARS), which runs the given serialiser. Saving gives
// the whole image; loading goes through the game's load path, which puts the
// fresh state back when the load fails.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/edition.h"
#include "engine/store/save_file.h"
#include "engine/store/store_test_seams.h"

inline constexpr int kHarnessSection = kSaveSectionCount - 1;
// Header (16 bytes), then 17 tags; the harness section's data starts after its tag.
inline constexpr size_t kHarnessDataStart = 16 + 4 * kSaveSectionCount;

class SaveHarness {
 public:
  SaveHarness() {
    char tmpl[] = "/tmp/gv_entities_test_XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    root_ = dir ? dir : "/tmp";
    ::setenv("APPDATA", root_.c_str(), 1);
  }
  ~SaveHarness() {
    ResetSaveDataForTest();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // The image a save makes with `serialise` as the only section content.
  std::vector<uint8_t> Save(void (*serialise)()) {
    Prepare(serialise);
    StreamSaveSections();
    ok_ = !HasSaveStreamFailed();
    std::vector<uint8_t> image(GetSaveImage(), GetSaveImage() + kSaveImageSize);
    const uint32_t sum = ComputeSaveChecksum(image.data());
    std::memcpy(image.data() + 8, &sum, 4);
    return image;
  }
  bool LastSaveOk() const { return ok_; }
  // Loads an image (fixing its checksum first); true when the load worked.
  bool Load(void (*serialise)(), std::vector<uint8_t> image) {
    const uint32_t sum = ComputeSaveChecksum(image.data());
    std::memcpy(image.data() + 8, &sum, 4);
    Prepare(serialise);
    return LoadSaveImageForTest(image.data(), image.size());
  }

  template <typename T>
  static T Read(const std::vector<uint8_t>& image, size_t at) {
    T v;
    std::memcpy(&v, image.data() + kHarnessDataStart + at, sizeof v);
    return v;
  }
  template <typename T>
  static void Write(std::vector<uint8_t>& image, size_t at, T v) {
    std::memcpy(image.data() + kHarnessDataStart + at, &v, sizeof v);
  }

 private:
  // The save data starts afresh on the image it already has: making a new 16 MiB
  // image for every step would cost more than the steps themselves.
  void Prepare(void (*serialise)()) {
    for (int i = 0; i < kSaveSectionCount; ++i) SetSaveSectionOverrideForTest(i, [] {});
    SetSaveSectionOverrideForTest(kHarnessSection, serialise);
    InitSaveData();
  }
  std::string root_;
  bool ok_ = false;
};

// The first offset (from the harness section's data) where two images differ,
// -1 when they are equal: a readable stand-in for comparing 16 MiB vectors.
inline long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return -2;
  if (std::memcmp(a.data(), b.data(), a.size()) == 0) return -1;
  const auto at = std::mismatch(a.begin(), a.end(), b.begin());
  if (at.first == a.end()) return -1;
  return static_cast<long>(at.first - a.begin()) - static_cast<long>(kHarnessDataStart);
}

// Offsets inside a streamed AI part, a passenger record and a car record.
namespace stream_offsets {
inline constexpr size_t kAiTableIndex = 0;
inline constexpr size_t kAiKind = 4;
inline constexpr size_t kAiHitPoints = 13;
inline constexpr size_t kAiSize = 93;  // index, kind, 5 bytes, hit points, sprite 60, box 16

inline constexpr size_t kPassengerHealth = kAiSize + 16;
inline constexpr size_t kPassengerCharacter = kAiSize + 28;
inline constexpr size_t kPassengerSeatNumber = kAiSize + 32;
inline constexpr size_t kPassengerFaceVariant = kAiSize + 40;  // after four one-byte flags
inline constexpr size_t kPassengerLastHitWeapon = kAiSize + 43;
inline constexpr size_t kPassengerWeapon = kAiSize + 47;
inline constexpr size_t kPassengerSpareWeapon = kAiSize + 51;
inline constexpr size_t kPassengerWoundSurface = kAiSize + 59;
inline constexpr size_t kPassengerClocks = kAiSize + 113;  // 7 x 22 bytes
inline constexpr size_t kClockSize = 22;                    // 4 floats, table offset, loop, done
inline constexpr size_t kPassengerPrefix = kPassengerClocks + 7 * kClockSize;
inline constexpr size_t kPassengerSize = kPassengerPrefix + 8;

inline constexpr size_t kCarSide = kAiSize + 16 + 48;
inline constexpr size_t kCarModel = kCarSide + 4;
inline constexpr size_t kCarLookSurface = kCarModel + 4;
inline constexpr size_t kCarHitSurface = kCarLookSurface + 4;
inline constexpr size_t kCarOverlaySurface = kCarHitSurface + 4;
inline constexpr size_t kCarLookVariant = kCarOverlaySurface + 4;
inline constexpr size_t kCarZoneHealth = kCarLookVariant + 4 + 8 + 16;
inline constexpr size_t kCarMaxZoneHealth = kCarZoneHealth + 16 + 64;
inline constexpr size_t kCarZoneLook = kCarMaxZoneHealth + 16;
inline constexpr size_t kCarBuiltInWeapon = kCarZoneLook + 16;
inline constexpr size_t kCarBossPhase = kCarBuiltInWeapon + 4;
inline constexpr size_t kCarMountLook = kCarBossPhase + 4 + 32;
inline constexpr size_t kCarMountType = kCarMountLook + 32;
inline constexpr size_t kCarCrew = kCarMountType + 8 + 24 + 36;
inline constexpr size_t kCarSeatLinks = kCarCrew + 4 * kPassengerSize;
inline constexpr size_t kCarDebris = kCarSeatLinks + 16 + 64 + 64 + 8;
inline constexpr size_t kCarSeatModule = kCarDebris + 640;
inline constexpr size_t kCarSpecialTarget = kCarSeatModule + 32;
inline constexpr size_t kCarFirstNames = kCarSpecialTarget + 8 + 16 + 12 + 1 + 4 + 2;
inline constexpr size_t kCarSize = kCarFirstNames + 512;
}  // namespace stream_offsets
