// The pack's sound rows decode as Ogg Vorbis streams of the channel count,
// rate and length their manifest rows give, and are not silent.
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

#include "engine/assets/asset_directory_data.h"
#include "tests/assetgen/assetgen_test_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace sound_rows_test {
namespace {

using namespace assetgen_test;

struct Memory {
  const uint8_t* data;
  size_t size, pos;
};

size_t ReadCb(void* ptr, size_t size, size_t n, void* src) {
  auto* m = static_cast<Memory*>(src);
  size_t want = size * n, left = m->size - m->pos, take = std::min(want, left);
  std::memcpy(ptr, m->data + m->pos, take);
  m->pos += take;
  return size ? take / size : 0;
}
int SeekCb(void* src, ogg_int64_t off, int whence) {
  auto* m = static_cast<Memory*>(src);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos) : ogg_int64_t(m->size);
  if (base + off < 0 || base + off > ogg_int64_t(m->size)) return -1;
  m->pos = size_t(base + off);
  return 0;
}
long TellCb(void* src) { return long(static_cast<Memory*>(src)->pos); }

TEST(SoundRows, DecodeToTheirManifestFormatAndLength) {
  const auto& m = TheManifest();
  for (const auto& s : m.sounds) {
    SCOPED_TRACE(s.shows);
    const AssetDirectoryRow& r = kAssetDirectoryTable[s.row];
    auto bytes = ReadAt(PackPath(), r.offset, r.length);
    ASSERT_EQ(bytes.size(), r.length);
    Memory mem{bytes.data(), bytes.size(), 0};
    OggVorbis_File vf;
    ov_callbacks cb{ReadCb, SeekCb, nullptr, TellCb};
    ASSERT_EQ(ov_open_callbacks(&mem, &vf, nullptr, 0, cb), 0);
    vorbis_info* info = ov_info(&vf, -1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->channels, s.channels);
    EXPECT_EQ(info->rate, s.rate);
    double seconds = double(ov_pcm_total(&vf, -1)) / s.rate;
    EXPECT_GT(seconds, s.seconds * 0.75);
    EXPECT_LT(seconds, s.seconds * 1.35);
    // Loud enough to hear: the peak of the decoded samples.
    char buf[8192];
    int section = 0, peak = 0;
    for (long got; (got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0;)
      for (long i = 0; i + 1 < got; i += 2) peak = std::max(peak, std::abs(int(int16_t(uint8_t(buf[i]) | (uint8_t(buf[i + 1]) << 8)))));
    EXPECT_GT(peak, 8000);
    ov_clear(&vf);
  }
}

}  // namespace
}  // namespace sound_rows_test
