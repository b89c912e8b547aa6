// Minimal prompt and frame pictures of the ending and picture screens: not built
// yet; tests can hand pictures in, the game shows none.
#include "world/minimal_trip_end_calls.h"
#include "world/trip_end_neighbours.h"

namespace {
TextureRecord* g_prompt = nullptr;
TextureRecord* g_frame = nullptr;
}  // namespace

TextureRecord* GetContinuePromptTexture() { return g_prompt; }
TextureRecord* GetPauseFramePicture() { return g_frame; }
void SetPromptPicturesForTest(TextureRecord* prompt, TextureRecord* frame) {
  g_prompt = prompt;
  g_frame = frame;
}
