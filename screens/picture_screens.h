// The picture screens: the picture sequence (state 6: the how-to pages, the
// controls page before a trip, the shop's and the forks' pages), the milestone
// picture over the road (state 11) and the new-passenger picture over the shop
// (state 12). Their loaders are start-up steps (screens/texture_loaders.h),
// their callbacks are below; what they are told beforehand is in
// trip/picture_screen_state.h.
#pragma once

#include "trip/car_models.h"
#include "trip/picture_screen_state.h"

struct TextureRecord;

inline constexpr int kPicturePageCount = 16;
inline constexpr int kPassengerPictureCount = 16;  // characters 1..16
inline constexpr int kMilestonePictureCount = 3;

// The picture (0..15) that place `page` (0..4) of the sequence shows: the
// controls page by game type, keyboard layout and game pad, the tutorial car's
// own pages outside how-to mode. A place outside 0..4 counts as 0.
int ChoosePicturePage(int page, bool howTo, int gameType, int carModel, bool azerty, bool padActive);
// The picture the sequence shows now (the live game type, car, layout and pad).
int GetShownPicturePage();

// The new-passenger picture of a character: 1..16 have one, any other none.
TextureRecord* GetPassengerPicture(int character);
TextureRecord* GetMilestonePictureTexture(int index);  // null outside 0..2
TextureRecord* GetPicturePage(int picture);             // null outside 0..15

// The screens' clocks and flash levels (tests).
float GetPictureSequenceClock();
float GetPictureScreenClock(int state);  // 11 or 12; 0 otherwise
float GetPictureScreenFlash(int state);  // 11 or 12; 0 otherwise

// Back to a fresh process: clocks 0, flashes 1 (the pictures stay registered).
void ResetPictureScreens();

// The screens' callbacks (enter, update, draw), named in the screen table.
void EnterPictureSequence(); void UpdatePictureSequence(); void DrawPictureSequence();
void EnterPictureScreen11(); void UpdatePictureScreen11(); void DrawPictureScreen11();
void EnterPictureScreen12(); void UpdatePictureScreen12(); void DrawPictureScreen12();
