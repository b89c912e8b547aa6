// What the picture screens are told before they are shown: the how-to
// sequence's page, whether it runs in how-to mode and the screen it goes back
// to (declared in trip/picture_sequence.h, which its callers include), the
// screen the milestone picture returns to and which milestone picture it shows.
#pragma once

#include "trip/picture_sequence.h"

void SetPictureScreenReturn(int state);
// 0..2 (anything else shows picture 0).
void SetMilestonePicture(int index);
int GetPictureScreenReturn();
int GetMilestonePicture();

// Back to a fresh process: page 0 outside how-to mode, back to the main menu,
// the milestone picture 0 returning to the road.
void ResetPictureScreenOrders();
