// Minimal obituary notice hand-over: the notice is not built yet; it only
// remembers which screen it interrupted and where it returns.
#include "screens/obituary_notice.h"

namespace {
int g_interrupted = 0;
int g_return = 0;
}  // namespace

void PrepareObituaryNotice(int interruptedState, int returnState) {
  g_interrupted = interruptedState;
  g_return = returnState;
}
int GetObituaryInterruptedStateForTest() { return g_interrupted; }
int GetObituaryReturnStateForTest() { return g_return; }
