// The road's edges across the screen, in screen units: cars and road objects
// are kept between them.
#pragma once

inline constexpr float kRoadLeft = 0.175f;
inline constexpr float kRoadRight = 0.825f;
