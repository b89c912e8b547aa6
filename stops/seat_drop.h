// Where a drop lands among the four seats of a stop's seat column.
#pragma once

#include "engine/render/sprite.h"

// Of the seats that accept the drop and have their `mark` or `tile` widget
// under the probe, the one whose `measured` widget has its centre nearest
// (x, y), the lower seat on a tie; -1 for none.
int FindNearestSeatUnder(const BoxedSprite& probe, const BoxedSprite mark[4], const BoxedSprite tile[4],
                         const BoxedSprite measured[4], const bool accepts[4], float x, float y);
