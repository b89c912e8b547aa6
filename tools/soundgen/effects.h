// The game's sound effects and its built-in music track, synthesised.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kEffectCount = 271;

// What a sound is for; each kind has its own recipe.
enum class EffectKind {
  LogoDrone,     // 0: the logo screen's loop
  TitleSting,    // 1: the title screen's entrance
  Click,         // 2 and the other button clicks
  Hover,         // 3: a button under the cursor
  ScreenChange,  // 4: the screen-change whoosh
  ReverseWhine,  // 5: a car backing up
  EngineLoop,    // the cars' engine and theme loops
  Crash,         // car-against-car contact
  Ricochet,
  Explosion,
  Grunt,         // a crew member's reaction
  Scream,        // a dying cry
  Swing,         // a melee swing
  MeleeLoop,     // chainsaws, drills and other held melee weapons
  Gunshot,
  GunLoop,       // a machine gun held down
  FireLoop,      // burning or a jammed, smoking weapon
  Hit,           // a blow or a heavy impact
  Splat,         // blood and gibs
  Pickup,        // picking something up, exchanging, hiring
  Refuse,        // not allowed
  Coin,          // buying, selling, paying out
  Jingle,        // a win or a banner
  LoseTone,
  Ratchet,       // slot reels and the revolver
  RoadLoop,      // rumble on the verge, off the road, pot-holes
  Beam,          // energy weapons and charged shots
};

struct EffectSpec {
  EffectKind kind;
  int rate;        // sample rate in Hz (22,050 .. 96,000)
  bool loop;       // loops seamlessly (its length holds whole periods)
};

EffectSpec GetEffectSpec(int id);
// Mono samples of effect `id` at its rate, peak about 0.9.
std::vector<float> SynthesiseEffect(int id);
// Music track 0: interleaved stereo at 44,100 Hz, a whole number of bars so it loops.
std::vector<float> SynthesiseMusicTrack0();
inline constexpr int kMusicRate = 44100;

}  // namespace soundgen
