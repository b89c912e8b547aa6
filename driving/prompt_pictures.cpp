// The continue prompt and the screen frame: registered once at start-up, drawn
// by the picture screens, the notices, the endings, the victims list and the
// pause panel.
#include "driving/prompt_pictures.h"

#include "engine/assets/texture_table.h"
#include "driving/pictures_internal.h"

namespace {
struct PromptPictures {
  TextureRecord* prompt = nullptr;
  TextureRecord* frame = nullptr;
};
PromptPictures g_pictures;

// When the texture table frees its records the prompt and the frame are
// forgotten until start-up registers them again.
void ForgetPromptPictures() {
  ForgetTextureRecord(g_pictures.prompt);
  ForgetTextureRecord(g_pictures.frame);
}
const bool kPromptPicturesHeld = RegisterTextureHolder(&ForgetPromptPictures);
}  // namespace

TextureRecord* GetContinuePromptTexture() { return g_pictures.prompt; }
TextureRecord* GetPauseFramePicture() { return g_pictures.frame; }

void RegisterPromptPictures() {
  g_pictures.prompt = RegisterTextureHighlighted("continue prompt", 0, 0);
  g_pictures.frame = RegisterTextureHighlighted("screen frame", 0, 0);
}

void SetPromptPictures(TextureRecord* prompt, TextureRecord* frame) {
  g_pictures.prompt = prompt;
  g_pictures.frame = frame;
}
