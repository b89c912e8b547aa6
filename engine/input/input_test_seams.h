// Test-only seams of the input code. Only its own definitions and the test
// programs include this; the game never calls these.
#pragma once

// Pretends the keyboard layout is (or is not) AZERTY.
void SetAzertyLayoutForTest(bool azerty);
