// The texture browser (state 33, extended edition only): a hidden viewer of
// every registered texture, reached by holding X, O and R on the main menu. A
// column of the textures, each labelled "index/count", rolls slowly up over a
// scrolling backdrop of the road tiles while random music tracks play. Space
// pauses the roll, the wheel and W/A/S/D wind it, a digit jumps to that tenth
// of the column, 0 back to the top, Escape returns to the main menu. Its
// start-up measure is the engine's call (engine/game_interface.h); its
// callbacks are below.
#pragma once


struct TextureRecord;

// A full-screen picture is one at least the screen's design size in both
// directions (1280 x 800 pixels: splashes, endings, road tiles). The
// column shows it at a tenth of its size, with a magenta label.
bool IsBrowserFullScreenPicture(const TextureRecord& texture);
// The height a texture takes in the column (screen units): its own height, a
// tenth of it for a full-screen picture, 0 for a hidden texture. The start-up
// measure and the draw both lay the column out with it.
float GetBrowserShownHeight(const TextureRecord& texture);

// The column's total length as measured at start-up (MeasureTextureBrowser):
// every texture not hidden adds its shown height and a gap of 0.02.
float GetTextureBrowserLength();

// The browser's state, for tests.
float GetTextureBrowserScroll();
bool IsTextureBrowserPaused();
float GetTextureBrowserBackdropPhase();
int GetTextureBrowserBackdropIndex();

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterTextureBrowser(); void UpdateTextureBrowser(); void DrawTextureBrowser();
