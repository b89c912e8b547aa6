// The picture sequence (screen state 6): the page it shows next, its how-to
// mode and the screen it goes back to. Kept with the other picture screens'
// orders in trip/picture_screen_state.cpp.
#pragma once

// The page to show next, 0..4; -1 starts how-to mode at page 0. Any other
// value shows page 0.
void SetPictureSequencePage(int page);
void SetPictureSequenceReturn(int state);
// The page shown (0..4).
int GetPictureSequencePage();
int GetPictureSequenceReturn();
// Whether the sequence runs through the how-to pages 0..4 before going back.
bool IsPictureSequenceHowTo();
// The sequence's own turn of the page: how-to mode ends with the page left at 4.
void SetPictureSequenceHowTo(bool on);
