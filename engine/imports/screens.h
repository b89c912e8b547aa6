// What the engine needs from the HUD and front-end screens. The engine declares
// it; screens/ implements it (the option values in screens/options_state.cpp).
#pragma once

#include <cstdint>

// Options (the fields of CurrentOptions, engine/imports/game_state.h).
float GetBrightness();
float GetSoundVolume(int ignored);
float GetMusicVolume();
uint8_t GetDisplayMode();
uint8_t GetSkipHintsOption();
uint8_t GetHideStatBoxesOption();
uint8_t GetNoChromaShiftOption();
uint8_t GetNoPanningOption();

// The options and the picture cards seen, copied from a loaded settings record
// and into the record about to be saved.
struct Settings;
void ApplyOptionsFromSettings(const Settings& settings);
void WriteOptionsToSettings(Settings& settings);
// Called at the end of the settings' progress reset.
void ResetProgressHook();
// The main menu's enter callback (a failed saved-trip load returns there).
void EnterMainMenu();

// Screen callbacks (enter, update, draw) of the front-end screens.
void EnterLogoScreen(); void UpdateLogoScreen(); void DrawLogoScreen();
void EnterTitleScreen(); void UpdateTitleScreen(); void DrawTitleScreen();
void UpdateMainMenu(); void DrawMainMenu();
void EnterOptionsScreen(); void UpdateOptionsScreen(); void DrawOptionsScreen();
void EnterAchievementsScreen(); void UpdateAchievementsScreen(); void DrawAchievementsScreen();
void EnterPictureSequence(); void UpdatePictureSequence(); void DrawPictureSequence();
void EnterModeSelection(); void UpdateModeSelection(); void DrawModeSelection();
void EnterCarSelection(); void UpdateCarSelection(); void DrawCarSelection();
void EnterPictureScreen11(); void UpdatePictureScreen11(); void DrawPictureScreen11();
void EnterPictureScreen12(); void UpdatePictureScreen12(); void DrawPictureScreen12();
void EnterObituaryScreen(); void UpdateObituaryScreen(); void DrawObituaryScreen();
void EnterCredits(); void UpdateCredits(); void DrawCredits();
void EnterBadEndingScreen(); void UpdateBadEndingScreen(); void DrawBadEndingScreen();
void EnterGoodEndingScreen(); void UpdateGoodEndingScreen(); void DrawGoodEndingScreen();
void EnterEndingPictureScreen(); void UpdateEndingPictureScreen(); void DrawEndingPictureScreen();
void EnterSplash19(); void UpdateSplash19(); void DrawSplash19();
void EnterSeatWalk(); void UpdateSeatWalk(); void DrawSeatWalk();
void EnterPictureCardReveal(); void UpdatePictureCardReveal(); void DrawPictureCardReveal();
// The picture cards the trip-start perk shop deals: all 14 seen; an unseen card
// marked seen and returned (-1 for none); the card the reveal shows (0..13, -1 none).
bool AreAllCardsSeen();
int DrawUnseenCard();
void SetCardToShow(int card);
void EnterSplash25(); void UpdateSplash25(); void DrawSplash25();
void EnterVictimsList(); void UpdateVictimsList(); void DrawVictimsList();
void EnterConfirmDialog(); void UpdateConfirmDialog(); void DrawConfirmDialog();
void EnterKeyBindings(); void UpdateKeyBindings(); void DrawKeyBindings();
void EnterTextureBrowser(); void UpdateTextureBrowser(); void DrawTextureBrowser();
// Start-up texture loaders of the front-end screens and the counts of the built-in
// name tables, in the order the start-up calls them.
void LoadSplash25Texture();
void LoadTooltipTextures();
void LoadLogoTextures();
void LoadTitleTextures();
void SetNameTableCounts();
void SetPlaceNameCounts();
void LoadMainMenuTextures();
void LoadOptionsTextures();
void LoadAchievementTextures();
void LoadPictureSequenceTextures();
void LoadCarSelectionTextures();
void LoadModeSelectionTextures();
void LoadPictureScreenTextures();
void LoadPictureScreen11Textures();
void LoadObituaryTextures();
void LoadHudTextures();
void LoadCreditsTextures();
void LoadBadEndingTextures();
void LoadGoodEndingTextures();
void LoadSplash19Textures();
void LoadEndingPictureTextures();
void LoadSeatWalkTextures();
void LoadPictureCardTextures();
void LoadVictimsListTextures();
void LoadConfirmDialogTextures();
void SetTaglineCount();
void SetObituaryCount();
// Extended edition: the texture browser's scroll length over every registered texture.
void MeasureTextureBrowser();
// The sliding achievement and new-mode banners, drawn after every screen.
void DrawAchievementBanners();
// The held shop item's icon on the road while the stage is over (null otherwise).
struct TextureRecord;
TextureRecord* GetHeldItemCursor();

// Save sections of the HUD and screens (tags LERT, HUDR, LVL).
void SerializeTutorial();
void SerializeHud();
void SerializeVictimsList();

// The tutorial runs: the player car has CarModel 75 and the tutorial's active byte
// is set (the music eases under its narration).
bool IsTutorialActive();

// The screen the obituary notice (state 13) shows over: a closed window saves
// the trip as that screen would.
int GetNoticeInterruptedState();

// The screen state that follows the victims list (3, the main menu, by default).
int GetEndingState();
