// What the picture screens are told before they are shown: the how-to
// sequence's page and the screen it goes back to, the screen the milestone
// picture returns to, and which milestone picture it shows.
#include "trip/picture_screen_state.h"

#include "engine/core/state_records.h"

namespace {

struct PictureScreenOrders {
  int sequencePage = 0;
  bool howTo = false;
  int sequenceReturn = 3;
  int pictureReturn = 9;
  int milestonePicture = 0;
};
PictureScreenOrders g_orders;

}  // namespace

void SetPictureSequencePage(int page) {
  if (page == -1) {
    g_orders.howTo = true;
    g_orders.sequencePage = 0;
    return;
  }
  // The sequence has five places (the controls page and four more): a page
  // outside them shows the first.
  g_orders.sequencePage = page >= 0 && page <= 4 ? page : 0;
}
void SetPictureSequenceReturn(int state) { g_orders.sequenceReturn = state; }
int GetPictureSequencePage() { return g_orders.sequencePage; }
int GetPictureSequenceReturn() { return g_orders.sequenceReturn; }
bool IsPictureSequenceHowTo() { return g_orders.howTo; }
void SetPictureSequenceHowTo(bool on) { g_orders.howTo = on; }

void SetPictureScreenReturn(int state) { g_orders.pictureReturn = state; }
void SetMilestonePicture(int index) { g_orders.milestonePicture = index >= 0 && index <= 2 ? index : 0; }
int GetPictureScreenReturn() { return g_orders.pictureReturn; }
int GetMilestonePicture() { return g_orders.milestonePicture; }

void ResetPictureScreenOrders() { g_orders = PictureScreenOrders{}; }

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetPictureScreenOrdersRegistered = RegisterStateReset(&ResetPictureScreenOrders);
}  // namespace
