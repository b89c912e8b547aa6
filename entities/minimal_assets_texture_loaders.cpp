// Minimal texture loaders of the crews, the vehicle bank and the road objects:
// each makes its registrations in its place in the start-up order, with the
// variant each picture has (the texture browser reads it) and with empty names
// where a position has no picture (those take no row). The entity classes replace
// them with their real loaders, which also keep the records.
#include "entities/texture_loaders.h"

#include "world/minimal_assets_register_runs.h"

namespace {

constexpr MinimalVariant kPlain = MinimalVariant::Plain;
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
constexpr MinimalVariant kHidden = MinimalVariant::Hidden;

// Whether a crew character has a picture for a pose (36 characters x 49 poses).
bool CharacterHasPose(int character, int pose) {
  if (character <= 22 || character == 33 || character == 34) return true;
  switch (character) {
    case 23:
      return pose <= 45 || pose == 48;
    case 24:
      return (pose >= 10 && pose <= 13) || pose == 15 || pose == 46 || pose == 47;
    case 25:
    case 26:
    case 31:
    case 32:
      return (pose >= 10 && pose <= 15) || pose == 46 || pose == 47;
    case 27:
    case 28:
    case 29:
    case 30:
      return (pose >= 11 && pose <= 15) || pose == 46 || pose == 48;
    default:
      return false;  // character 35 is drawn as another character
  }
}

}  // namespace

void Passenger::LoadTextures() {
  // The character sprites in table order; a pose without a picture has an empty name.
  for (int character = 0; character < 36; ++character)
    for (int pose = 0; pose < 49; ++pose) MinimalRegister(kHigh, !CharacterHasPose(character, pose));
  MinimalRegisterRuns({
      {15, kHigh},         // crew props
      {(4 + 32) * 2, kHidden},  // the player's and the enemies' crew surfaces, two records each
      {2, kHigh},          // the blank crew texture, the fallback texture
  });
}

void LoadVehicleTextures() {
  MinimalRegisterRuns({
      {440, kPlain},               // hull looks, 4 per model
      {12, kPlain},                // character-33 looks
      {17, kPlain},                // turret looks: 13 base, then character 34's 0..3
      {4, kPlain, true},           //   its 4..7 have no picture
      {2, kPlain},                 //   its 8, 9
      {3, kPlain, true},           //   its 10..12 have no picture
      {4, kPlain},                 //   character 35's 0..3
      {4, kPlain, true},           //   its 4..7 have no picture
      {2, kPlain},                 //   its 8, 9
      {3, kPlain, true},           //   its 10..12 have no picture
      {64, kPlain},                // character-34 and character-35 looks
      {3, kHigh},                  // two shadows and the wheel of models 11 and 12
      {4, kPlain},                 // the wheel of models 9 and 10, top and moving parts
      {8, kHigh},                  // model shadows
      {47, kPlain},                // model 31, boss parts, health looks, blinking health looks
      {38 * 2, kHidden},           // the look and hit surfaces
      {97, kPlain},                // spinning mount, car parts, model 34's frame, damage parts
      {9 * 2, kHidden},            // the overlay surfaces
      {46, kPlain},                // top textures and the special models' parts
      {3, kHigh},                  // shadows of models 103, 80-84 and 90-97
      {18, kPlain},                // phase looks 0..17
      {5, kPlain, true},           // phase looks 18..22 (model 109, phase 0) have no picture
      {28, kPlain},                // phase looks 23..47, models 106 and 107
      {1, kHigh},                  // model 107's shadow
  });
}

void Moto::LoadTextures() { MinimalRegisterRuns({{2, kHigh}}); }
void Junk::LoadTextures() { MinimalRegisterRuns({{60, kHigh}}); }
void Truck::LoadTextures() { MinimalRegisterRuns({{25, kHigh}}); }
void Oil::LoadTextures() { MinimalRegisterRuns({{4, kHigh}}); }
void Pedestrian::LoadTextures() { MinimalRegisterRuns({{31, kHigh}}); }
void PotHole::LoadTextures() { MinimalRegisterRuns({{10, kHigh}}); }
void RPG::LoadTextures() { MinimalRegisterRuns({{5, kHigh}}); }
void SuicideBomber::LoadTextures() { MinimalRegisterRuns({{7, kHigh}}); }
void Mine::LoadTextures() { MinimalRegisterRuns({{2, kHigh}}); }
void Gyro::LoadTextures() { MinimalRegisterRuns({{2, kHigh}}); }
