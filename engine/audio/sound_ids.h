// Sound effects the audio code names itself. Each constant is the index of the
// sound's buffer, the key the sound rows are generated and loaded by
// (tools/soundgen makes them in this order). The game's own table of sound
// names is trip/sound_names.h. A "first" constant with a count is a run of
// variants, one picked at random.
#pragma once

#include <cstdint>

using SoundId = int32_t;

inline constexpr SoundId kUiConfirmSound = 2;       // a choice confirmed or a screen moved on
inline constexpr SoundId kFirstCrashSound = 59;     // car bodies crashing together: 59..61, one at random
inline constexpr SoundId kCrashSoundCount = 3;
inline constexpr SoundId kFirstDyingCrySound = 80;    // a crew member dying in his seat: 80..95, one at random
inline constexpr SoundId kDyingCrySoundCount = 16;    // a power of two: the pick masks a random number with count - 1
inline constexpr SoundId kCuttingContactSound = 141;  // loops while a blade or spinning mount cuts into a car
inline constexpr SoundId kBeamLoopSound = 115;        // loops under a gunner while his beam weapon fires
inline constexpr SoundId kGunFireLoopSound = 215;     // a quiet gun's fire loop, played in place of a sound per shot
