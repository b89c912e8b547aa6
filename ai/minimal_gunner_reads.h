// Sets the driver values the minimal gunner reads return (tests; the game state
// reset puts back the centre of the road, clear flags and blend 1).
#pragma once

void SetMinimalDriverReadsForTest(float targetX, float targetY, bool scriptFlag, bool axisFlag, float blend);
