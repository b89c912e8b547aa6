// The sounds built into the program: the effect table walks to its end in exactly
// 271 entries, every effect is a mono stream at a rate the engine accepts, and
// music track 0 is a stereo 44,100 Hz stream. Decoded through the same library
// binding and memory reader the engine uses.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/builtin_data.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_library.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace builtin_sounds_test {
namespace {

struct StreamInfo {
  bool opened = false;
  int channels = 0;
  long rate = 0;
  int64_t frames = 0;
};

StreamInfo Describe(const DecoderEntryPoints& d, const uint8_t* data, size_t length) {
  StreamInfo out;
  audio_internal::MemoryReader reader;
  reader.position = reader.start = data;
  reader.length = length;
  OggVorbis_File vf;
  if (d.ov_open_callbacks(&reader, &vf, nullptr, 0, audio_internal::MemoryReaderCallbacks()) != 0) return out;
  out.opened = true;
  if (const vorbis_info* info = d.ov_info(&vf, -1)) {
    out.channels = info->channels;
    out.rate = info->rate;
  }
  out.frames = d.ov_pcm_total(&vf, -1);
  d.ov_clear(&vf);
  return out;
}

class BuiltInSounds : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(LoadDecoderEntryPoints(&decoder_, &library_)); }
  void TearDown() override { UnloadAudioEntryPoints(&library_); }
  DecoderEntryPoints decoder_;
  void* library_ = nullptr;
};

TEST_F(BuiltInSounds, TheEffectTableHolds271MonoStreamsBackToBack) {
  const uint8_t* p = kSoundEffectData.data;
  const size_t size = kSoundEffectData.size;
  size_t at = 0;
  int count = 0;
  while (at + 4 <= size) {
    const uint32_t len = static_cast<uint32_t>(p[at]) | (static_cast<uint32_t>(p[at + 1]) << 8) |
                         (static_cast<uint32_t>(p[at + 2]) << 16) | (static_cast<uint32_t>(p[at + 3]) << 24);
    ASSERT_LE(len, size - at - 4) << "entry " << count << " runs past the table";
    const StreamInfo s = Describe(decoder_, p + at + 4, len);
    SCOPED_TRACE(testing::Message() << "sound " << count);
    EXPECT_TRUE(s.opened);
    EXPECT_EQ(s.channels, 1);
    EXPECT_GE(s.rate, 22050);
    EXPECT_LE(s.rate, 96000);
    EXPECT_GT(s.frames, 0);
    at += 4 + len;
    ++count;
  }
  EXPECT_EQ(at, size) << "the last entry ends the table";
  EXPECT_EQ(count, 271);
}

TEST_F(BuiltInSounds, MusicTrackZeroIsStereoAt44100Hz) {
  const StreamInfo s = Describe(decoder_, kMusicTrack0.data, kMusicTrack0.size);
  ASSERT_TRUE(s.opened);
  EXPECT_EQ(s.channels, 2);
  EXPECT_EQ(s.rate, 44100);
  EXPECT_GT(s.frames, 44100 * 10) << "long enough to be heard as a menu track";
}

}  // namespace
}  // namespace builtin_sounds_test
