// Test hooks of the minimal units the trip end uses (see trip_end_neighbours.h):
// pictures handed in and what the stand-ins were asked.
#pragma once

struct TextureRecord;

void SetPictureCardPicturesForTest(int card, TextureRecord* thumbnail, TextureRecord* picture);
void SetLockedCardThumbnailForTest(TextureRecord* thumbnail);
void SetPromptPicturesForTest(TextureRecord* prompt, TextureRecord* frame);
int GetObituaryInterruptedStateForTest();
int GetObituaryReturnStateForTest();
