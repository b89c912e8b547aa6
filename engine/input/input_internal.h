// Shared between the keyboard/mouse tables and the game-pad code.
#pragma once

bool PadActiveFlag();
void SetPadActive();
