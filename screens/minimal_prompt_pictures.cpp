// Minimal prompt and frame pictures of the ending and picture screens: not built
// yet; tests can hand pictures in, the game shows none.
#include "screens/prompt_pictures.h"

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
