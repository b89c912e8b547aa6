// The renderer's start-up errors, its checked calls, the shader compile boxes,
// and the lost / reset / driver-error paths driven through the device hooks.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/render/post_process.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/sprite.h"
#include "engine/store/save_file.h"
#include "platform/gfx.h"
#include "platform/platform.h"
#include "tests/render/render_test_support.h"
#include "engine/game_interface.h"
#include "trip/trip_state.h"
#include "engine/render/pictures_internal.h"
#include "tests/support/screen_states.h"
#include "engine/store/store_test_seams.h"

namespace gfx = plat::gfx;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace renderer_device_test {
namespace {

// The result the failure hooks hand back; its digits reappear in lower case in the expected error
// lines.
constexpr gfx::Result kInjected = static_cast<gfx::Result>(0x8876086Cu);

// A message box caught by the hook.
struct Box {
  std::string caption;
  std::string text;
};

// Makes the window but leaves the renderer stopped, because the tests set their hooks and switches
// before they start it.
class RendererDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::EnsureWindow();
    NoVsync = 0;
    boxes.clear();
    // The hook captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    plat::SetMessageBoxHook([this](const char* caption, const char* text) { boxes.push_back({caption, text}); });
    PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
    ClearPaused();
    SetWindowFocus(true);
  }
  void TearDown() override {
    rt::StopRenderer();
    plat::SetMessageBoxHook(nullptr);
    NoVsync = 0;
  }

  // Fails the nth call (1-based) of one device call.
  static void FailCall(const char* name, int nth) {
    // The hook outlives this function, so the counter is shared and the name is copied. With nth =
    // 2 the first matching call succeeds, the second fails and later ones succeed again.
    auto counts = std::make_shared<std::map<std::string, int>>();
    std::string target = name;
    gfx::SetFailureHook([counts, target, nth](const char* call) -> gfx::Result {
      if (target != call) return gfx::kOk;
      return ++(*counts)[call] == nth ? kInjected : gfx::kOk;
    });
  }

  std::vector<Box> boxes;
};

TEST_F(RendererDevice, StartUpFailuresCollectTheirLineAndShowItOnceWithTheSupportLine) {
  struct Case {
    const char* call;
    int nth;
    const char* line;
  };
  // Render targets are made and validated in turn, so the second call of the same name gives a
  // different line from the first. The D902 line alone has no newline at its end.
  const Case cases[] = {
      {"CreateDevice", 1, "Error Code: D902::8876086c"},
      {"GetBackBuffer", 1, "Error Code: D903::8876086c\n"},
      {"CreateRenderTarget", 1, "Error Code: D905::8876086c\n"},
      {"ValidateTarget", 1, "Error Code: D906::8876086c\n"},
      {"CreateRenderTarget", 2, "Error Code: D907::8876086c\n"},
      {"ValidateTarget", 2, "Error Code: D908::8876086c\n"},
  };
  for (const Case& c : cases) {
    // Stopping comes before FailCall because it clears the failure hook; StartRenderer then finds
    // no renderer to tear down and keeps the new hook.
    rt::StopRenderer();
    boxes.clear();
    FailCall(c.call, c.nth);
    rt::StartRenderer();
    EXPECT_FALSE(RendererUsable) << c.call;
    EXPECT_STREQ(GetRenderErrorText(), c.line) << c.call;
    EXPECT_TRUE(ShowRendererError()) << c.call;
    // One failure must give one box, even though the start-up error text was already collected
    // before ShowRendererError.
    ASSERT_EQ(boxes.size(), 1u) << c.call;
    EXPECT_EQ(boxes[0].caption, "Gorevane - Error");
    EXPECT_EQ(boxes[0].text, std::string(c.line) + "\n\nContact support: " + kSupportAddress) << c.call;
  }
}

TEST_F(RendererDevice, OnlyTheFirstFailingCheckedCallIsNumberedCountingEveryCheckedCall) {
  struct Case {
    const char* call;
    int nth;
    // The expected number is this plus one, on top of the count before the start: SetDepthWrite
    // has three calls before it, so it is the fourth.
    int callsBefore;  // checked calls of start-up before the failing one
  };
  const Case cases[] = {
      {"SetCullNone", 1, 0},
      {"SetDepthWrite", 1, 3},
      {"LockQuadBuffer", 1, 5},
      {"UnlockQuadBuffer", 2, 9},
      {"SelectQuadBuffer", 1, 19},
      {"CompileVertexShader", 1, 20},
      {"CreateProgram", 2, 26},
      {"DescribeTarget", 1, 4 + 16 + 20 + 2},
  };
  for (const Case& c : cases) {
    rt::StopRenderer();
    // The count runs on from one start to the next, so each case measures from here. It is read
    // after the stop, which keeps any teardown calls out of the sum.
    const int before = GetCheckedCallCount();
    // Every later call of the same kind fails too; only the first is recorded.
    auto counts = std::make_shared<int>(0);
    std::string target = c.call;
    const int nth = c.nth;
    gfx::SetFailureHook([counts, target, nth](const char* call) -> gfx::Result {
      if (target != call) return gfx::kOk;
      return ++*counts >= nth ? kInjected : gfx::kOk;
    });
    boxes.clear();
    rt::StartRenderer();
    EXPECT_FALSE(RendererUsable) << c.call;
    EXPECT_EQ(std::string(GetRenderErrorText()),
              "Error Code: [" + std::to_string(before + c.callsBefore + 1) + "]\n")
        << c.call;
  }
  // A usable renderer shows nothing.
  rt::StopRenderer();
  boxes.clear();
  rt::StartRenderer();
  ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
  EXPECT_FALSE(ShowRendererError());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(RendererDevice, ShaderCompileFailureShowsTheCompilerTextAndSwitchesDrawingOff) {
  struct Case {
    const char* vertex;
    const char* pixel;
    const char* caption;
  };
  // Each case breaks one stage and keeps the other one good, so the caption must name the stage
  // that failed.
  const Case cases[] = {
      {"void main() { this is not a program; }", kSpritePixelSource, "Gorevane - ErrorVS"},
      {kSpriteVertexSource, "out vec4 c; void main() { c = undefinedThing; }", "Gorevane - ErrorPS"},
  };
  for (const Case& c : cases) {
    // The case before has switched RendererUsable off, so each one needs a fresh start.
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable);
    boxes.clear();
    SpriteShaderProgram broken;
    broken.Compile(c.vertex, c.pixel);
    EXPECT_FALSE(broken.IsReady());
    ASSERT_EQ(boxes.size(), 1u) << c.caption;
    EXPECT_EQ(boxes[0].caption, c.caption);
    // Leaving out the first letter matches both "Error" and "error", as the wording comes from the
    // shader compiler.
    EXPECT_NE(boxes[0].text.find("rror"), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(RendererUsable);
    // Compares only the 13 characters up to the bracket, since the call number depends on how many
    // checked calls ran earlier.
    EXPECT_EQ(std::strncmp(GetRenderErrorText(), "Error Code: [", 13), 0) << GetRenderErrorText();
    broken.Release();
  }
}

TEST_F(RendererDevice, NothingIsDrawnOrPresentedOnceDrawingIsOff) {
  FailCall("SetDepthWrite", 1);
  rt::StartRenderer();
  ASSERT_FALSE(RendererUsable);
  TextureRecord* t = rt::MakePicture(8, 8, 0xFFFFFFFFu);
  Sprite s;
  s.texture = t;
  // The counters are running totals, so only the change across the frame means anything. The
  // picture and sprite are drawable, which leaves the unusable renderer as the reason for no draw.
  const gfx::Counters before = gfx::GetCounters();
  BeginFrame();
  DrawSprites(&s, 1, 0, 0);
  EndFrame();
  const gfx::Counters after = gfx::GetCounters();
  EXPECT_EQ(after.draws, before.draws);
  EXPECT_EQ(after.presents, before.presents);
}

TEST_F(RendererDevice, PresentIntervalFollowsTheNoVsyncSwitch) {
  for (uint8_t noVsync : {0, 1}) {
    // The switch is set before the start, and the renderer is started anew for each value: 0 must
    // give vsync on, 1 off.
    NoVsync = noVsync;
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable);
    EXPECT_EQ(gfx::IsVsyncOn(), noVsync == 0);
  }
}

TEST_F(RendererDevice, LostAndDriverErrorDrawNoFrameAndOnlyTheDrivingScreenPauses) {
  rt::StartRenderer();
  ASSERT_TRUE(RendererUsable);
  struct Case {
    gfx::DeviceState state;
    int screen;
    bool frame;
    bool paused;
  };
  // DrivingResume pauses just as Driving does. A driver error gives no frame but leaves even the
  // driving screen unpaused.
  const Case cases[] = {
      {gfx::DeviceState::Usable, ScreenState::Driving, true, false},
      {gfx::DeviceState::Lost, ScreenState::MainMenu, false, false},
      {gfx::DeviceState::Lost, ScreenState::Driving, false, true},
      {gfx::DeviceState::Lost, ScreenState::DrivingResume, false, true},
      {gfx::DeviceState::DriverError, ScreenState::Driving, false, false},
  };
  for (const Case& c : cases) {
    ClearPaused();
    SetWindowFocus(true);
    // Cleared again after the focus change, so that a pause seen below can come only from
    // CheckDevice.
    ClearPaused();
    PutScreenState(c.screen, c.screen, 1.0f);
    // A local copy lets the hook hold the value itself and not a reference into the table.
    const gfx::DeviceState state = c.state;
    gfx::SetDeviceStateHook([state] { return state; });
    EXPECT_EQ(CheckDevice(), c.frame) << static_cast<int>(c.state) << " on " << c.screen;
    EXPECT_EQ(IsPaused(), c.paused) << static_cast<int>(c.state) << " on " << c.screen;
  }
  // A lost device or a driver error is a passing state and must not switch the renderer off for
  // good.
  EXPECT_TRUE(RendererUsable);
}

// Draws one white 64x64 sprite in the middle and returns its pixel count.
int DrawProbeFrame() {
  // Made once and kept by the picture list, so the same record is drawn before and after a device
  // reset. The second draw then also shows that the picture survives the reset.
  static TextureRecord* t = rt::MakePicture(64, 64, 0xFFFFFFFFu);
  rt::BeginFrameOn(t);
  return rt::ReadScene().Count(0xFFFFFFFFu);
}

TEST_F(RendererDevice, ResetOnAMenuRebuildsEverythingAndPlayGoesOn) {
  rt::StartRenderer();
  ASSERT_TRUE(RendererUsable);
  ASSERT_EQ(DrawProbeFrame(), 64 * 64);
  auto turns = std::make_shared<int>(0);
  // The first question is answered with NeedsReset and all later ones with Usable, so exactly one
  // reset is asked for.
  gfx::SetDeviceStateHook([turns] { return (*turns)++ == 0 ? gfx::DeviceState::NeedsReset : gfx::DeviceState::Usable; });
  EXPECT_FALSE(CheckDevice());  // the reset itself draws no frame
  EXPECT_TRUE(RendererUsable) << GetRenderErrorText();
  EXPECT_NE(GetSceneTarget(), nullptr);
  EXPECT_NE(GetGlowTarget(), nullptr);
  EXPECT_TRUE(SpriteShader.IsReady() && TilingShader.IsReady() && DustShader.IsReady() &&
              MaskedSpriteShader.IsReady() && PostProcessShader.IsReady());
  // Sampler settings are checked too, because the rebuilt device must get them back along with its
  // targets and programs.
  EXPECT_EQ(gfx::GetSamplerAddress(0), gfx::Address::Clamp);
  EXPECT_EQ(gfx::GetSamplerAddress(2), gfx::Address::Wrap);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
  EXPECT_EQ(GetScreenState(), ScreenState::MainMenu);
  EXPECT_TRUE(CheckDevice());
  EXPECT_EQ(DrawProbeFrame(), 64 * 64);
}

// Points APPDATA at a fresh directory for one scope, then restores the old value and deletes the
// directory.
class TempAppDataDir {
 public:
  TempAppDataDir() {
    // A writable array is needed because mkdtemp puts the real name in place of the X characters.
    char pattern[] = "/tmp/gv_render_XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "";
    const char* old = std::getenv("APPDATA");
    had_ = old != nullptr;
    // Copied before setenv runs, since that call may invalidate the pointer from getenv.
    if (had_) old_ = old;
    setenv("APPDATA", path_.c_str(), 1);
  }
  ~TempAppDataDir() {
    // had_ keeps a variable that was unset apart from one that was set but empty.
    if (had_) setenv("APPDATA", old_.c_str(), 1); else unsetenv("APPDATA");
    // With an error code remove_all reports a failure without throwing for it, which matters in a
    // destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }

 private:
  std::string path_, old_;
  bool had_ = false;
};

TEST_F(RendererDevice, ResetOnTheDrivingScreenSavesTheTripAndReturnsToTheMainMenu) {
  // Declared before InitSaveData so that APPDATA already names the empty directory when the save
  // data is set up.
  TempAppDataDir dir;
  InitSaveData();
  ASSERT_FALSE(IsSavedGameValid());
  rt::StartRenderer();
  ASSERT_TRUE(RendererUsable);
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  auto turns = std::make_shared<int>(0);
  gfx::SetDeviceStateHook([turns] { return (*turns)++ == 0 ? gfx::DeviceState::NeedsReset : gfx::DeviceState::Usable; });
  EXPECT_FALSE(CheckDevice());
  // It was false before the start, so the save can only have been made on the way through the
  // reset.
  EXPECT_TRUE(IsSavedGameValid());
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
  EXPECT_TRUE(RendererUsable) << GetRenderErrorText();
  EXPECT_TRUE(CheckDevice());
  EXPECT_EQ(DrawProbeFrame(), 64 * 64);
  // Drops the save data while the temporary directory still exists.
  ResetSaveDataForTest();
}

TEST_F(RendererDevice, AFailedResetIsRetriedOnLaterTurnsUntilItWorks) {
  rt::StartRenderer();
  ASSERT_TRUE(RendererUsable);
  auto turns = std::make_shared<int>(0);
  auto resets = std::make_shared<int>(0);
  // The device asks for a reset once, then says it is fine; the first two resets fail.
  gfx::SetDeviceStateHook([turns] { return (*turns)++ == 0 ? gfx::DeviceState::NeedsReset : gfx::DeviceState::Usable; });
  // Resets 1 and 2 fail and reset 3 works. The hook above says Usable from the second turn on, so
  // the retries must come from the pending flag and not from the device state.
  gfx::SetResetResultHook([resets]() -> gfx::Result { return ++*resets <= 2 ? gfx::kFailDeviceLost : gfx::kOk; });
  EXPECT_FALSE(CheckDevice());
  EXPECT_TRUE(IsDeviceResetPending());
  // A failed reset is not a renderer error: it only stays pending.
  EXPECT_TRUE(RendererUsable);
  EXPECT_FALSE(CheckDevice());
  EXPECT_TRUE(IsDeviceResetPending());
  EXPECT_FALSE(CheckDevice());  // the third reset works
  EXPECT_FALSE(IsDeviceResetPending());
  // Three turns made three attempts, one for each CheckDevice.
  EXPECT_EQ(*resets, 3);
  EXPECT_TRUE(RendererUsable) << GetRenderErrorText();
  EXPECT_TRUE(CheckDevice());
  EXPECT_EQ(DrawProbeFrame(), 64 * 64);
}

TEST_F(RendererDevice, WhiteFlashWhitensTheTargetThatIsCurrentWhenTheFrameEnds) {
  rt::StartRenderer();
  ASSERT_TRUE(RendererUsable);
  for (bool glow : {false, true}) {
    BeginFrame();
    // Makes the glow target current, so the flash must fill all of its pixels and leave no white
    // in the scene.
    if (glow) SelectGlowTarget();
    RequestWhiteFlash();
    EndFrame();
    EXPECT_EQ(rt::ReadScene().Count(0xFFFFFFFFu), glow ? 0 : 1280 * 800) << glow;
    EXPECT_EQ(rt::ReadGlow().Count(0xFFFFFFFFu), glow ? 1280 * 800 : 0) << glow;
    // Once only.
    BeginFrame();
    EndFrame();
    EXPECT_EQ(rt::ReadScene().Count(0xFFFFFFFFu), 0) << glow;
  }
}

}  // namespace

namespace {

TEST_F(RendererDevice, TheHeadlessStateScriptDrivesLostResetAndFailedResetTurns) {
  // The letters are taken in during StartRenderer: the variable is gone before the first
  // CheckDevice, yet the script still drives the turns, one letter for each.
  setenv("GV_DEVICE_STATES", "ULDFU", 1);
  rt::StartRenderer();
  unsetenv("GV_DEVICE_STATES");
  ASSERT_TRUE(RendererUsable);
  PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  EXPECT_TRUE(CheckDevice());    // U
  EXPECT_FALSE(CheckDevice());   // L
  EXPECT_FALSE(CheckDevice());   // D
  EXPECT_FALSE(CheckDevice());   // F: the reset fails
  EXPECT_TRUE(IsDeviceResetPending());
  EXPECT_FALSE(CheckDevice());   // U, but the reset is tried again first and works
  EXPECT_FALSE(IsDeviceResetPending());
  EXPECT_TRUE(CheckDevice());    // past the script: usable
  EXPECT_TRUE(RendererUsable) << GetRenderErrorText();
  EXPECT_EQ(DrawProbeFrame(), 64 * 64);
}

}  // namespace

namespace {

TEST_F(RendererDevice, NoWindowMeansNoDeviceAndTheD902Line) {
  plat::WindowHandle window = MainWindow;
  // SetUp has already made the window, so StartRenderer does not call EnsureWindow, which would
  // set MainWindow again.
  MainWindow = nullptr;
  rt::StartRenderer();
  MainWindow = window;
  EXPECT_FALSE(RendererUsable);
  // No failure hook is set here; the code in the line comes from device creation itself.
  EXPECT_STREQ(GetRenderErrorText(), "Error Code: D902::8876086c");
  EXPECT_FALSE(CheckDevice());
  // Registration-style calls and draws do nothing without a device.
  BeginFrame();
  EndFrame();
  SetLinearFiltering(-1);
  ClearTargetBlack();
  EXPECT_EQ(GetSceneTarget(), nullptr);
}

}  // namespace

namespace {

// The end of the frame in its passes, as the frame benchmark times them: the
// probe is told of each pass as it starts, in order, and at "post" the back
// buffer still holds only its clear while at "uploads" the composite of the
// scene is in it. Without a probe the frame is drawn the same.
std::vector<std::string> g_passes;
// Entry i is the centre pixel seen when pass i of g_passes began.
std::vector<uint32_t> g_centreAtPass;

void RecordPass(const char* pass) {
  g_passes.push_back(pass);
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  ReadBackBuffer(pixels, w, h);
  // For a 1280 x 800 buffer this is index 400 * 1280 + 640 = 512640. An empty read records 0,
  // which differs from the opaque black of a clear.
  g_centreAtPass.push_back(pixels.empty() ? 0u : pixels[static_cast<size_t>(h / 2) * w + w / 2]);
}

TEST_F(RendererDevice, TheFramePassProbeSeesPostUploadsAndPresentInOrder) {
  // Has to come before the post pictures are set, because StartRenderer clears them.
  rt::StartRenderer();
  ASSERT_TRUE(RendererUsable);
  TextureRecord* white = rt::MakePicture(1280, 800, 0xFFFFFFFFu);
  // A plain light: the overlay white, the scan lines black; full brightness.
  SetPostPictures(rt::MakePicture(32, 32, 0xFFFFFFFFu), rt::MakePicture(32, 32, 0xFF000000u),
                         rt::MakePicture(32, 32, 0xFFFFFFFFu), rt::MakePicture(32, 32, 0xFF000000u));
  SetPostBrightness(1.0f);
  auto frame = [&] {
    BeginFrame();
    Sprite s;
    s.texture = white;
    // Without the centred bit the picture is placed by its top-left corner, so at full size it
    // covers the whole screen, centre included.
    s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
    DrawSprites(&s, 1, 0.0f, 0.0f);
    EndFrame();
    rt::Frame back = rt::ReadBack();
    return back.At(back.width / 2, back.height / 2);
  };
  g_passes.clear();
  g_centreAtPass.clear();
  SetFramePassProbe(RecordPass);
  const uint32_t probed = frame();
  // Removed after a single frame, so the later frame must leave the list at three entries.
  SetFramePassProbe(nullptr);
  // Fatal on a mismatch, because the lines below index three entries.
  ASSERT_EQ(g_passes, (std::vector<std::string>{"post", "uploads", "present"}));
  EXPECT_EQ(g_centreAtPass[0], 0xFF000000u) << rt::Hex(g_centreAtPass[0]);
  EXPECT_EQ(g_centreAtPass[1], 0xFFFFFFFFu) << rt::Hex(g_centreAtPass[1]);
  // The centre must not change between the uploads and the present, nor in the read after the
  // frame has ended.
  EXPECT_EQ(g_centreAtPass[2], g_centreAtPass[1]);
  EXPECT_EQ(g_centreAtPass[1], probed);
  // Without the probe the frame is still composed, and nothing is recorded.
  const uint32_t again = frame();
  EXPECT_EQ(g_passes.size(), 3u);
  EXPECT_EQ(again, 0xFFFFFFFFu) << rt::Hex(again);
}

}  // namespace
}  // namespace renderer_device_test
