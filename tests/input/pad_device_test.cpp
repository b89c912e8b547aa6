// Pads through SDL's game controller API, with software pads plugged in and
// pulled out while running.
#include <gtest/gtest.h>

#include "platform/pad.h"
#include "platform/platform_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace pad_device_test {
namespace {

class PadDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetPadStateOverride(nullptr);
    ASSERT_TRUE(plat::InitPadSupport());
  }
  void TearDown() override {
    for (int h : handles_) plat::DetachVirtualPadForTest(h);
    plat::ShutDownPadSupport();
  }
  int Attach() {
    int h = plat::AttachVirtualPadForTest();
    EXPECT_GE(h, 0);
    handles_.push_back(h);
    return h;
  }
  void Detach(int h) {
    plat::DetachVirtualPadForTest(h);
    std::erase(handles_, h);
  }
  // Reads every slot (slot 0 first, which also notices plugging) and returns
  // which are connected.
  std::vector<bool> Connected(plat::PadState* states = nullptr) {
    std::vector<bool> out;
    for (int i = 0; i < plat::kPadSlotCount; ++i) {
      plat::PadState s;
      out.push_back(plat::GetPadState(i, s));
      if (states) states[i] = s;
    }
    return out;
  }
  std::vector<int> handles_;
};

TEST_F(PadDeviceTest, PadsTakeTheLowestFreeSlotAsTheyComeAndGo) {
  EXPECT_EQ(Connected(), (std::vector<bool>{false, false, false, false}));
  int a = Attach();
  EXPECT_EQ(Connected(), (std::vector<bool>{true, false, false, false}));
  int b = Attach();
  EXPECT_EQ(Connected(), (std::vector<bool>{true, true, false, false}));
  Detach(a);
  EXPECT_EQ(Connected(), (std::vector<bool>{false, true, false, false}));
  Attach();
  EXPECT_EQ(Connected(), (std::vector<bool>{true, true, false, false}));
  Detach(b);
  EXPECT_EQ(Connected(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(PadDeviceTest, ReadingsBecomeTheStateRecordAndThePacketMovesOnChange) {
  int h = Attach();
  plat::PadState s[4];
  Connected(s);
  const uint32_t first = s[0].packetNumber;
  EXPECT_EQ(s[0].buttons, 0);
  Connected(s);
  EXPECT_EQ(s[0].packetNumber, first);  // nothing changed

  plat::RawPadReading raw;
  raw.a = raw.dpadLeft = raw.back = true;
  raw.leftY = -32768;  // pushed fully up
  raw.rightY = 20000;  // pulled down
  raw.rightX = -123;
  raw.leftTrigger = 32767;
  raw.rightTrigger = 0;
  plat::SetVirtualPadForTest(h, raw);
  Connected(s);
  EXPECT_NE(s[0].packetNumber, first);
  EXPECT_EQ(s[0].buttons, plat::kPadA | plat::kPadDpadLeft | plat::kPadBack);
  EXPECT_EQ(s[0].thumbLY, 32767);
  EXPECT_EQ(s[0].thumbRY, -20000);
  EXPECT_EQ(s[0].thumbRX, -123);
  EXPECT_EQ(s[0].leftTrigger, 255);
  EXPECT_EQ(s[0].rightTrigger, 0);
  const uint32_t second = s[0].packetNumber;
  Connected(s);
  EXPECT_EQ(s[0].packetNumber, second);
  raw.a = false;
  plat::SetVirtualPadForTest(h, raw);
  Connected(s);
  EXPECT_NE(s[0].packetNumber, second);
  EXPECT_EQ(s[0].buttons, plat::kPadDpadLeft | plat::kPadBack);
}

}  // namespace
}  // namespace pad_device_test
