// The device list and the default device against a stand-in OpenAL library whose
// devices have known quirks.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_device_list.h"
#include "engine/audio/audio_library.h"
#include "tests/audio/audio_test_support.h"
#include "engine/audio/audio_test_seams.h"

using namespace audiotest;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace audio_device_list_test {
namespace {

std::string BesideTheTest(const char* file) {
  char exe[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  std::string dir = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
  dir = dir.substr(0, dir.find_last_of('/'));
  return dir + "/" + file;
}

std::string Box(const char* code) {
  return std::string("Error Code: ") + code + "\n\nContact support: " + GetSupportContactAddress();
}

// Loads the stand-in under the name the audio module will ask for, and reads its
// counters of devices and contexts.
class FakeOpenAl {
 public:
  explicit FakeOpenAl(const char* file) : path_(BesideTheTest(file)) {
    SetAudioLibraryNamesForTest(path_.c_str(), nullptr);
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ != nullptr) counts_ = reinterpret_cast<CountsFn>(dlsym(handle_, "gv_fake_openal_counts"));
  }
  ~FakeOpenAl() {
    SetAudioLibraryNamesForTest(nullptr, nullptr);
    if (handle_ != nullptr) dlclose(handle_);
  }
  bool loaded() const { return handle_ != nullptr && counts_ != nullptr; }
  // Devices still open and contexts not destroyed.
  int OpenDevices() const {
    int o, c, m, d;
    counts_(&o, &c, &m, &d);
    return o - c;
  }
  int LiveContexts() const {
    int o, c, m, d;
    counts_(&o, &c, &m, &d);
    return m - d;
  }

 private:
  using CountsFn = void (*)(int*, int*, int*, int*);
  std::string path_;
  void* handle_ = nullptr;
  CountsFn counts_ = nullptr;
};

}  // namespace

TEST(DeviceList, DevicesAreOpenedDescribedDeduplicatedAndClosed) {
  FakeOpenAl fake("libgv_fake_openal.so");
  ASSERT_TRUE(fake.loaded());
  ScopedEnv mode("GV_FAKE_OPENAL_MODE", nullptr);
  BoxCapture boxes;
  {
    AudioDeviceList list;
    // "Dev A" and "Dev B" open to the same name: one record. "Dev C" has no
    // context and "Dev D" does not open: none.
    ASSERT_EQ(list.GetDeviceCount(), 1);
    const AudioDeviceRecord* r = list.GetRecord(0);
    EXPECT_EQ(r->name, "Speaker");
    EXPECT_EQ(r->majorVersion, 1);
    EXPECT_EQ(r->minorVersion, 1);
    EXPECT_EQ(r->sourceCount, 256u) << "a device with more sources is recorded with 256";
    EXPECT_EQ(r->extensions, (std::vector<std::string>{"AL_EXT_OFFSET", "AL_EXT_EXPONENT_DISTANCE"}));
    EXPECT_EQ(fake.OpenDevices(), 0);
    EXPECT_EQ(fake.LiveContexts(), 0);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(DeviceList, SourceCountStopsAtTheFirstError) {
  FakeOpenAl fake("libgv_fake_openal.so");
  ASSERT_TRUE(fake.loaded());
  ScopedEnv mode("GV_FAKE_OPENAL_MODE", "limit40");
  AudioDeviceList list;
  ASSERT_EQ(list.GetDeviceCount(), 1);
  EXPECT_EQ(list.GetRecord(0)->sourceCount, 40u);
}

TEST(DeviceList, FailuresOfTheDefaultDeviceShowSd34AndLeaveNothingOpen) {
  struct Case {
    const char* library;
    const char* mode;
    std::vector<std::string> boxes;
    bool ready;
  };
  const Case cases[] = {
      {"libgv_fake_openal.so", nullptr, {}, true},
      {"libgv_fake_openal.so", "noenum", {Box("SD34")}, false},
      {"libgv_fake_openal.so", "nodefault", {Box("SD34")}, false},
      {"libgv_fake_openal.so", "nocontext", {Box("SD34")}, false},
      {"libgv_fake_openal_no_doppler_velocity.so", nullptr, {Box("S369"), Box("SD34")}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.library) + " " + (c.mode ? c.mode : ""));
    FakeOpenAl fake(c.library);
    ASSERT_TRUE(fake.loaded());
    ScopedEnv mode("GV_FAKE_OPENAL_MODE", c.mode);
    BoxCapture boxes;
    StartAudio();
    EXPECT_EQ(IsAudioReady(), c.ready);
    ASSERT_EQ(boxes.boxes.size(), c.boxes.size());
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      EXPECT_EQ(boxes.boxes[i].first, "Gorevane - Error");
      EXPECT_EQ(boxes.boxes[i].second, c.boxes[i]);
    }
    // With audio on, exactly the default device and its context stay open.
    EXPECT_EQ(fake.OpenDevices(), c.ready ? 1 : 0);
    EXPECT_EQ(fake.LiveContexts(), c.ready ? 1 : 0);
    ShutDownAudio();
    EXPECT_EQ(fake.OpenDevices(), 0);
    EXPECT_EQ(fake.LiveContexts(), 0);
    EXPECT_FALSE(AreAudioThreadsRunning());
  }
}
}  // namespace audio_device_list_test
