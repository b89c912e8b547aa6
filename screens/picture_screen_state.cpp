// What the picture screens are told before they are shown: the how-to sequence's
// page and the screen it goes back to, the screen the milestone picture returns
// to, and which milestone picture it shows.
#include "screens/picture_screen_state.h"
#include "screens/picture_sequence.h"

namespace {
int g_sequencePage = -1;
int g_sequenceReturn = 3;
int g_pictureReturn = 9;
int g_milestonePicture = 0;
}  // namespace

void SetPictureSequencePage(int page) { g_sequencePage = page; }
void SetPictureSequenceReturn(int state) { g_sequenceReturn = state; }
int GetPictureSequencePage() { return g_sequencePage; }
int GetPictureSequenceReturn() { return g_sequenceReturn; }

void SetPictureScreenReturn(int state) { g_pictureReturn = state; }
void SetMilestonePicture(int index) { g_milestonePicture = index >= 0 && index <= 2 ? index : 0; }
int GetPictureScreenReturn() { return g_pictureReturn; }
int GetMilestonePicture() { return g_milestonePicture; }
