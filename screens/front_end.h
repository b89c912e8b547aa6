// The logo, the title and the main menu (screen states 1, 2 and 3).
#pragma once

#include <string>

struct TextureRecord;

// The main menu's buttons, top to bottom.
enum MainMenuButton {
  kContinueButton = 0,
  kNewTripButton,
  kCreditsButton,
  kOptionsButton,
  kAchievementsButton,
  kHowToPlayButton,
  kQuitButton,
  kMainMenuButtonCount
};
inline constexpr int kShareButtonCount = 3;

// The fixed pages the share buttons open (Facebook, Twitter, Reddit).
const char* GetShareAddress(int button);

// The logo, title and main menu as a fresh start leaves them: timers at zero,
// nothing hovered, the focus on the first button. Their pictures stay registered.
void ResetFrontEndState();

// State read by tests and the picture tests.
bool IsAlternateLogoShown();
float GetLogoTimer();
float GetTitleTimer();
bool IsMainMenuEnabled();
int GetFocusedMainMenuButton();
int GetHoveredMainMenuButton();
int GetMainMenuBackground();
// The centre of a main-menu button (0..6) or share button (7..9) this frame.
void GetMainMenuButtonCentre(int button, float* x, float* y);

// The opacity of a main-menu button (0..6): full once the menu is enabled
// (Continue at half without a saved game); while loading, the buttons fade in
// with the pack's progress p at p x 0.5, and Quit always shows at full.
float MainMenuButtonAlpha(int button, bool enabled, bool savedGame, float progress);
// The line at the bottom left while the menu is not enabled: the percentage
// while the pack is read, then "Loading" with 0 to 4 pulsing dots.
std::string MainMenuLoadingLine(bool packRead, float progress, float gameTime);

// The picture of a main-menu button (0..6) or share button (7..9).
TextureRecord* GetMainMenuButtonTexture(int button);

// The screens' callbacks (enter, update, draw), named in the screen table; the
// main menu's enter also runs after a saved trip fails to load.
void EnterMainMenu();
void EnterLogoScreen(); void UpdateLogoScreen(); void DrawLogoScreen();
void EnterTitleScreen(); void UpdateTitleScreen(); void DrawTitleScreen();
void UpdateMainMenu(); void DrawMainMenu();
