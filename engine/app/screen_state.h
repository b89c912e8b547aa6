// The screen state machine: one integer says which screen is shown; a change is
// requested with a fade (RequestScreen) or made at once (SwitchScreenNow).
#pragma once

#include <cstdint>


namespace ScreenState {
inline constexpr int Logo = 1;
inline constexpr int Title = 2;
inline constexpr int MainMenu = 3;
inline constexpr int Options = 4;
inline constexpr int Achievements = 5;
inline constexpr int PictureSequence = 6;
inline constexpr int ModeSelection = 7;
inline constexpr int CarSelection = 8;
inline constexpr int Driving = 9;
inline constexpr int DrivingResume = 10;
inline constexpr int PictureScreenReturn = 11;
inline constexpr int PictureScreenToRoad = 12;
inline constexpr int Obituary = 13;
inline constexpr int Shop = 14;
inline constexpr int Credits = 15;
inline constexpr int BadEnding = 16;
inline constexpr int GoodEnding = 17;
inline constexpr int EndingPicture = 18;
inline constexpr int EndingSplash = 19;
inline constexpr int SlotMachine = 20;
inline constexpr int RussianRoulette = 21;
inline constexpr int SeatWalk = 22;
inline constexpr int TripStartShop = 23;
inline constexpr int PictureCardReveal = 24;
inline constexpr int PostEndingSplash = 25;
inline constexpr int VictimsList = 26;
inline constexpr int ConfirmDialog = 27;
inline constexpr int Laboratory = 28;
inline constexpr int WsStop = 29;
inline constexpr int KeyBindings = 30;
inline constexpr int SwStop = 31;
inline constexpr int RerollStop = 32;
inline constexpr int TextureBrowser = 33;  // extended edition only
// The pseudo state ResumeAfterNotice and the highest state, LastState, differ by
// edition: they are in engine/edition.h.
}  // namespace ScreenState

using ScreenCallback = void (*)();
struct ScreenCallbacks {
  ScreenCallback enter;
  ScreenCallback update;
  ScreenCallback draw;
};

// What the game reads of the edition at run time: whether the texture browser
// (state 33) exists, and the program's version numbers.
bool HasTextureBrowser();
void GetProgramVersion(int* major, int* minor);

// The road screens: states 9 and 10 are one driving screen, switched between
// without a transition.
bool IsRoadScreen(int32_t state);

int32_t GetScreenState();
int32_t GetPreviousScreenState();
int32_t GetRequestedScreenState();
bool IsScreenChangePending();
void RequestScreen(int32_t state);
void SwitchScreenNow(int32_t state, bool stopAudio);
// Runs a state's enter callback and nothing else (no switch, no fade, no
// music): for a screen that enters another before or after switching to it.
void RunScreenEnter(int32_t state);
void UpdateScreens();
void DrawScreens();
void TransitionSprite();
void SaveScreenState();
// True for a screen state a saved trip can hold (LEVL): on the road, requesting
// the road or a screen the road hands over to, with a fade from 0 to 1. A load
// with any other state fails.
bool IsSavedTripScreenState(int32_t previous, int32_t current, int32_t requested, float fadeLevel);
float GetFadeLevel();
