// The how-to picture sequence (screen state 6): its page and the screen it goes
// back to.
#pragma once

void SetPictureSequencePage(int page);
void SetPictureSequenceReturn(int state);
int GetPictureSequencePage();
int GetPictureSequenceReturn();
