// What the picture screens are told before they are shown: the how-to sequence's
// page and the screen it goes back to, the screen the milestone picture returns
// to, and which milestone picture it shows.
#include "screens/picture_screen_state.h"
#include "screens/picture_sequence.h"

#include "engine/core/state_records.h"

namespace {
struct PictureScreenRequests {
  int sequencePage = -1;
  int sequenceReturn = 3;
  int pictureReturn = 9;
  int milestonePicture = 0;
};
StateRecord<PictureScreenRequests> g_requests;
}  // namespace

void SetPictureSequencePage(int page) { g_requests.sequencePage = page; }
void SetPictureSequenceReturn(int state) { g_requests.sequenceReturn = state; }
int GetPictureSequencePage() { return g_requests.sequencePage; }
int GetPictureSequenceReturn() { return g_requests.sequenceReturn; }

void SetPictureScreenReturn(int state) { g_requests.pictureReturn = state; }
void SetMilestonePicture(int index) { g_requests.milestonePicture = index >= 0 && index <= 2 ? index : 0; }
int GetPictureScreenReturn() { return g_requests.pictureReturn; }
int GetMilestonePicture() { return g_requests.milestonePicture; }
