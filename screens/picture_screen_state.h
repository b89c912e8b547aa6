// What the milestone picture screen (state 11) is told before it is shown: the
// state it returns to and which of its three pictures it shows. The how-to
// sequence's page and return are in screens/picture_sequence.h.
#pragma once

void SetPictureScreenReturn(int state);
// 0..2 (anything else shows picture 0).
void SetMilestonePicture(int index);
int GetPictureScreenReturn();
int GetMilestonePicture();
