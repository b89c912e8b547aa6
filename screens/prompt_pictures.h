// The pictures the ending and picture screens share with the pause panel: the
// blinking continue prompt and the pause panel's frame.
#pragma once

struct TextureRecord;

TextureRecord* GetContinuePromptTexture();
TextureRecord* GetPauseFramePicture();

void SetPromptPicturesForTest(TextureRecord* prompt, TextureRecord* frame);
