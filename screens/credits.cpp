// The credits (state 15). The roll rises by the list scroll speed, Space pauses
// it, the wheel and the W/A/S/D keys wind it (never above its first line), and
// once past its last line it starts again from the bottom. Behind it the
// background pulses between its two pictures.
#include "screens/credits.h"

#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/sprite.h"
#include "engine/render/picture_draws.h"
#include "screens/credits_state.h"
#include "screens/texture_loaders.h"
#include "tuning/tuning.h"
#include "screens/pictures_internal.h"

// Scrolls a fixed table of text lines up a column at the right while a second layer fades in and
// out over the background. CreditsRoll holds the scroll, pause, clock and blink values that the
// update and the draw share, and each line's height is computed from scroll alone. Entering
// rewinds the roll, and the update moves it and keeps it from going below zero. The draw also
// changes state: it advances the blink and restarts the roll after the last line, so it is meant
// to run once per frame.
StateRecord<CreditsState> CreditsRoll;

namespace {

constexpr int kKeyEnter = 13, kKeyEscape = 27, kKeySpace = ' ';
constexpr int kLeftButton = 0;
constexpr float kLineStep = 0.05f;
// Wider than the 0 to 1 picture, so a line is still drawn while partly past an edge instead of
// popping in or out.
constexpr float kShownTop = -0.2f, kShownBottom = 1.2f;
constexpr float kColumnLeft = 0.66f, kColumnWidth = 0.33f;
// Holds back only the keys and click that leave, so the input that opened the credits does not
// close them; pausing and winding work at once.
constexpr float kInputDelay = 2.0f;
// Pulses per unit of frame time, so one pulse lasts about 3.
constexpr float kBlinkRate = 0.33f;
constexpr float kPi = 3.14159265f;

// One fixed slot per line: a line longer than 47 characters does not compile.
constexpr char kCreditsText[kCreditsLineCount][kCreditsSlotSize] = {
    "Credits",
    "",
    "",
    "Gorevane",
    "A road trip with guns",
    "",
    "",
    "Game design",
    "Marta Lindqvist",
    "Teodor Vasquez",
    "Ines Halvorsen",
    "",
    "",
    "Programming",
    "Ilya Brandt",
    "Noor Castellanos",
    "Piotr Achterberg",
    "Sade Okonkwo-Reyes",
    "Linus Farrow",
    "Jonah Meridew",
    "Astrid Pemberton",
    "Caspar Nwosu",
    "Rhiannon Kettle",
    "",
    "",
    "Engine and platform",
    "Hedda Sorvik",
    "Ravi Tennant",
    "Corin Malloy",
    "",
    "",
    "Road and encounters",
    "Yusuf Albrecht",
    "Dagny Pell",
    "Emeric Stroud",
    "",
    "",
    "Drivers and gunners",
    "Tamsin Korhonen",
    "Viktor Ashgrove",
    "",
    "",
    "Art direction",
    "Oona Fairweather",
    "",
    "",
    "Pictures and portraits",
    "Bartholomew Quist",
    "Leda Marchetti",
    "Senna Holloway",
    "Kasimir Drabek",
    "Freya Underhill",
    "Ottilie Brenner",
    "Matthias Cole",
    "Yara Lindgren",
    "Florian Gast",
    "",
    "",
    "Cars and wrecks",
    "Anselm Ruiz",
    "Petra Klimova",
    "Gideon Ashby",
    "Wilhelmina Stark",
    "Dorian Quell",
    "",
    "",
    "Effects",
    "Mireille Ostrander",
    "Hugo Penhallow",
    "Ruth Alvarado",
    "Bram Toller",
    "",
    "",
    "Sound and music",
    "Calla Vinter",
    "Desmond Abara",
    "Juniper Keel",
    "Ione Sandoval",
    "Percival Hume",
    "",
    "",
    "Voices",
    "Ambrose Thackeray",
    "Rosalind Ferro",
    "Obadiah Lusk",
    "Greta Samsonova",
    "Milo Eckhart",
    "Clementine Drury",
    "August Morrow",
    "Esme Pritchard",
    "",
    "",
    "Writing",
    "Perpetua Vance",
    "Lucan Mordaunt",
    "",
    "",
    "Names and places",
    "Wendeline Crumb",
    "Alaric Stoat",
    "",
    "",
    "Tuning and balance",
    "Sigrun Alcott",
    "Thaddeus Pike",
    "Bettina Roux",
    "",
    "",
    "Quality and testing",
    "Elias Moorcroft",
    "Zuzana Hrabal",
    "Kwame Ashdown",
    "Lotte Van Rijn",
    "Fergus Bellweather",
    "Ayasha Grant",
    "Oren Tilley",
    "Vera Castillo",
    "Dmitri Salazar",
    "Nell Ainsworth",
    "Horace Lindley",
    "Tova Mercer",
    "",
    "",
    "Production",
    "Magdalena Ferreira",
    "Cosmo Hartigan",
    "",
    "",
    "Assistant production",
    "Imogen Sayre",
    "Bastian Orlov",
    "",
    "",
    "Build and tools",
    "Henrike Dahl",
    "Nils Quarrington",
    "",
    "",
    "Community",
    "Delphine Achebe",
    "Rufus Wren",
    "",
    "",
    "Office and business",
    "Cordelia Baines",
    "Ezekiel Marr",
    "Solveig Tarrant",
    "",
    "",
    "The road crew",
    "Every tester who drove",
    "the road and came back",
    "to tell us what broke",
    "",
    "",
    "Special thanks",
    "Agnes Blackwood",
    "Ludovic Farnham",
    "Priya Castellane",
    "Tobias Grimsby",
    "Henrietta Voss",
    "Ignatius Pellow",
    "Mabel Orchard",
    "Sebastian Thorne",
    "Quentin Harlow",
    "Beatrix Langley",
    "Cyrus Fennimore",
    "Honora Quayle",
    "Isidore Bram",
    "Lavinia Stroud",
    "Reuben Castell",
    "Winifred Oakes",
    "Evander Nash",
    "Philippa Rowe",
    "Barnaby Sloane",
    "Theodora Lisle",
    "Ambrose Kell",
    "Odile Ferrand",
    "",
    "",
    "Thanks to our families",
    "for the late nights",
    "and the cold dinners",
    "",
    "",
    "Thanks to the players",
    "who drove all the way",
    "to the end of the road",
    "",
    "",
    "Made with",
    "SDL, OpenGL, OpenAL",
    "Ogg Vorbis, FreeType",
    "GoogleTest and CMake",
    "",
    "",
    "In memory of",
    "every passenger",
    "who did not make it",
    "",
    "",
    "No pedestrians harmed",
    "while making this game",
    "",
    "",
    "Gorevane",
    "Thank you for playing",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

struct CreditsPictures {
  TextureRecord* background = nullptr;
  TextureRecord* second = nullptr;
};
CreditsPictures g_pictures;  // registered once

// When the texture table frees its records the credits forget their pictures
// until the loader registers them again.
void ForgetCreditsTextures() {
  ForgetTextureRecord(g_pictures.background);
  ForgetTextureRecord(g_pictures.second);
}
const bool kCreditsTexturesHeld = RegisterTextureHolder(&ForgetCreditsTextures);

}  // namespace

// An index outside the table gives an empty string, never null. Slots without text are zero-filled
// and read as empty too.
const char* GetCreditsLine(int index) {
  return index >= 0 && index < kCreditsLineCount ? kCreditsText[index] : "";
}
float GetCreditsLineY(int index, float scroll) { return static_cast<float>(index) * kLineStep + 1.0f - scroll; }
// Centres the text in the column: a width of 0.13 gives 0.1 + 0.66 = 0.76. Text wider than the
// column stays centred and spills over both sides.
float GetCreditsLineX(float width) { return (kColumnWidth - width) / 2.0f + kColumnLeft; }

void LoadCreditsTextures() {
  g_pictures.background = RegisterTextureHighlighted("credits background", 0, 0);
  g_pictures.second = RegisterTextureHighlighted("credits second picture", 0, 0);
}

// Leaves blinkChoice as it was, so a new visit begins with the layer chosen last; phase 0 makes
// that layer start fully faded.
void EnterCredits() {
  CreditsRoll.scroll = 0.0f;
  CreditsRoll.clock = 0.0f;
  CreditsRoll.paused = false;
  CreditsRoll.blinkPhase = 0.0f;
  PlayMusic(2, true);
}

void UpdateCredits() {
  const float s = kListScrollSpeed();
  const float dt = GetFrameTime();
  // Uses the pause state from before this frame's Space, so a toggle affects the automatic roll
  // from the next frame.
  if (!CreditsRoll.paused) CreditsRoll.scroll += s * dt;
  if (WasKeyReleased(kKeySpace)) CreditsRoll.paused = !CreditsRoll.paused;
  // Runs on while the roll is paused, so pausing does not put off the moment when leaving is
  // allowed.
  CreditsRoll.clock += dt;
  if (CreditsRoll.clock > kInputDelay && !IsScreenChangePending()) {
    if (WasMouseButtonClicked(kLeftButton) || WasKeyReleased(kKeyEscape) || WasKeyReleased(kKeyEnter)) {
      RequestScreen(ScreenState::MainMenu);
    }
  }
  // The wheel acts only when it has moved: down winds the roll on, up back.
  const int wheel = GetMouseWheel();
  if (wheel != 0) {
    // Clears the movement so that it winds the roll for one frame only.
    SetMouseWheel(0);
    if (wheel < 0) {
      // Only the direction counts, not the amount: one wheel movement is worth 40 frames of normal
      // rolling at the current frame time, or 50 backwards.
      CreditsRoll.scroll += s * dt * 40.0f;
    } else {
      CreditsRoll.scroll -= s * dt * 50.0f;
    }
  }
  // Added to the automatic roll, so while it runs the net speed is 4 times normal back and 5 times
  // forward; when paused it is 5 back and 4 forward. Holding both directions stops a running roll,
  // since 1 - 5 + 4 = 0.
  if (IsKeyDown('A') || IsKeyDown('W')) CreditsRoll.scroll -= s * dt * 5.0f;
  if (IsKeyDown('S') || IsKeyDown('D')) CreditsRoll.scroll += s * dt * 4.0f;
  // Comes after all winding, so no input can push the first line below its starting height.
  if (CreditsRoll.scroll < 0.0f) CreditsRoll.scroll = 0.0f;
}

void DrawCredits() {
  const float dt = GetFrameTime();
  DrawPictureTopLeft(g_pictures.background, 0.0f, 0.0f);
  CreditsRoll.blinkPhase += kBlinkRate * dt;
  if (CreditsRoll.blinkPhase >= 1.0f) {
    // Keeps the fraction, so the pulse stays even: 1.02 becomes 0.02. A long frame that passes
    // several whole pulses still changes the layer once.
    CreditsRoll.blinkPhase -= std::floor(CreditsRoll.blinkPhase);
    // Moves on by 1 or 2 out of 3, so the same choice never comes twice running. Choices 0 and 2
    // both mean the background, so the second picture is always followed by at least one pulse
    // without it.
    CreditsRoll.blinkChoice = (CreditsRoll.blinkChoice + 1 + (GameRand() & 1)) % 3;
  }
  TextureRecord* layer = CreditsRoll.blinkChoice == 1 ? g_pictures.second : g_pictures.background;
  // The strength goes from 0 at phase 0 to 1 at phase 0.5 and back to 0 at phase 1, so the layer
  // is swapped while it cannot be seen.
  DrawPictureTopLeft(layer, 0.0f, 0.0f, std::fabs(std::sin(CreditsRoll.blinkPhase * kPi)));

  for (int i = 0; i < kCreditsLineCount; ++i) {
    const float y = GetCreditsLineY(i, CreditsRoll.scroll);
    // Skips before measuring, so the text width is worked out only for lines that will be drawn.
    // Empty lines still take up their step, which makes the gaps between sections.
    if (y < kShownTop || y > kShownBottom || kCreditsText[i][0] == '\0') continue;
    const float x = GetCreditsLineX(TextWidthPlain(kCreditsText[i]));
    // Repeats the same text in the same place; a count of 0 draws no text at all.
    for (int k = 0; k < kTextOverdraw(); ++k) DrawTextPlain(x, y, kCreditsText[i], 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  }
  // Tests the last table slot even if it is empty, so trailing empty lines lengthen the pause
  // before the restart. Winding forward past the end restarts the roll in the same way.
  if (GetCreditsLineY(kCreditsLineCount - 1, CreditsRoll.scroll) < kShownTop) CreditsRoll.scroll = 0.0f;
}

float GetCreditsScroll() { return CreditsRoll.scroll; }
float GetCreditsClock() { return CreditsRoll.clock; }
bool IsCreditsPaused() { return CreditsRoll.paused; }
float GetCreditsBlinkPhase() { return CreditsRoll.blinkPhase; }
int GetCreditsBlinkChoice() { return CreditsRoll.blinkChoice; }
// Replaces only the pointers and frees nothing; the next load or texture release overwrites them.
void SetCreditsPictures(TextureRecord* background, TextureRecord* second) {
  g_pictures.background = background;
  g_pictures.second = second;
}

// Resets the whole record, including the blinkChoice that EnterCredits keeps. The pictures live
// outside it and stay registered.
void ResetCreditsState() { CreditsRoll.Reset(); }
