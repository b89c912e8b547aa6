// Start-up and shut-down hooks of the developer's tuning editor. The editor
// window itself is not part of this build; the program never opens it, so its
// layout is never set and its preferences path never built. The hooks keep
// the entry function's calls and do what they do in that state: nothing.
#include <chrono>
#include <cstdint>
#include <thread>
#include <string>

#include "engine/core/file_helpers.h"
#include "tuning/tuning.h"

namespace {

// Three layout rectangles (left, top, right, bottom) the editor would keep
// between runs; they stay zero because nothing sets them.
struct EditorLayout {
  int32_t a[4];
  int32_t b[4];
  int32_t c[4];
};
static_assert(sizeof(EditorLayout) == 48, "the layout file holds 48 bytes");

EditorLayout g_editorLayout = {};
// Where the layout would be saved; empty because nothing builds it.
std::string g_preferencesPath;

}  // namespace

void TuningEditorStartup() {}

void SaveEditorLayout() {
  if (g_preferencesPath.empty()) return;
  // Little-endian 32-bit words, A then B then C.
  uint8_t bytes[48];
  const int32_t* rects[3] = {g_editorLayout.a, g_editorLayout.b, g_editorLayout.c};
  for (int i = 0; i < 12; ++i) {
    uint32_t w = static_cast<uint32_t>(rects[i / 4][i % 4]);
    for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(w >> (8 * b));
  }
  // A failed save is not reported; the editor only waits a moment.
  if (!FileBuffer::WriteFile(g_preferencesPath, bytes, 48)) std::this_thread::sleep_for(std::chrono::seconds(4));
}
