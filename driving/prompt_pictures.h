// The pictures many screens share: the blinking continue prompt and the frame
// drawn over the picture screens, the notices and the pause panel. The picture
// screens' loader registers them (screens/picture_screens.cpp).
#pragma once

struct TextureRecord;

TextureRecord* GetContinuePromptTexture();
TextureRecord* GetPauseFramePicture();

// Registers the prompt, then the frame (two asset rows, the texture browser's
// highlight flag).
void RegisterPromptPictures();

