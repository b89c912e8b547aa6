// Minimal screen state for the core tests only: the frame timer asks which
// screen is shown to know whether it is on the road. The tests set it directly.
#include "engine/app/screen_state.h"
#include "tests/core/core_test_support.h"

namespace {
int32_t g_screenState = ScreenState::MainMenu;
}  // namespace

int32_t GetScreenState() { return g_screenState; }
void SetScreenStateForCoreTest(int32_t state) { g_screenState = state; }
