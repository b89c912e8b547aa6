// The confirm dialog (state 27): a yes/no question over the options screen.
// Opened by the options' Reset progress button with its reset flag set; Yes then
// erases all progress (the saved trip, the achievements and finished cars, the
// kill statistics and the progress part of the settings).
#pragma once

#include "engine/render/sprite.h"

// Whether Yes erases the progress.
void SetConfirmResetFlag(bool reset);

// How the dialog stands (tests): the answer (true for Yes), answered, its clock.
bool GetConfirmAnswer();
bool IsConfirmAnswered();
float GetConfirmClock();
// Yes and No as the last update placed them.
const BoxedSprite& GetConfirmYesButton();
const BoxedSprite& GetConfirmNoButton();

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterConfirmDialog(); void UpdateConfirmDialog(); void DrawConfirmDialog();
