// A module with a thread-local block of its own, opened at run time by the leak
// checker test: glibc gives each thread that touches it a dynamic TLS block from
// malloc, the way it does for the OpenGL driver's modules.
#include <cstdint>

namespace {
thread_local char g_block[16];
}

// The address of the calling thread's block (touching it first, so the block exists).
extern "C" __attribute__((visibility("default"))) uintptr_t gv_touch_thread_block() {
  g_block[0] = 1;
  return reinterpret_cast<uintptr_t>(&g_block[0]);
}
