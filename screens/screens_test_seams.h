// Test-only seams of the screens. Only their own definitions and the test
// programs include this; the game never calls these.
#pragma once

// Where the front end's share buttons send their address (null: the web
// browser).
void SetShareOpenerForTest(bool (*opener)(const char* address));
// The display-mode switch an options mode button makes, swappable so the
// screen's tests can watch it without a window (null puts the real switches
// back).
void SetDisplayModeSwitchForTest(void (*switchTo)(int mode));
