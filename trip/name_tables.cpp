// The built-in text tables and their generators. The taglines and obituary
// phrases are written here; the name and place-word tables are generated at
// build time (tools/namegen) with exactly the counts the game draws from, since
// saved games refer to place words by index.
#include "trip/name_tables.h"

#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "trip/name_table_data.h"

namespace {

// The entries are reached by position through TaglineAt, so inserting or reordering lines changes
// which text an index gives.
const char* const kTaglineTable[] = {
    "It's better than my breakfast this morning.",
    "It's better than my wife.",
    "It's better than interconnected online universes.",
    "It's better than free to play.",
    "It's better than a meeting at work.",
    "It's better than a clueless producer.",
    "It's better than a talentless leader.",
    "It's better than boring work.",
    "It's better than sexually ambiguous characters.",
    "It's better than furries.",
    "It's better than mosquitoes.",
    "It's better than a fracture.",
    "It's better than toe lint.",
    "It's better than prolapsed orifices.",
    "It's better than a smiling boss.",
    "It's better than an art director who can't draw.",
    "It's better than a level 60 character.",
    "It's better than a raging nerd.",
    "It's better than a blockbuster movie.",
    "It's better than a classic reboot.",
    "It's better than a dlc.",
    "It's better than a trojan horse.",
    "It's better than rotten meat.",
    "It's better than a dictator.",
    "It's better than a conspiracy nut.",
    "It's better than a redneck.",
    "It's better than a botfly.",
    "It's better than a blossom.",
    "It's better than a gimp.",
    "It's better than crunchtime.",
    "It's better than milked licenses.",
    "It's better than ass licking careerists.",
    "It's better than armchair experts.",
    "It's better than crabcore.",
    "It's better than religions.",
    "It's better than door to door.",
    "It's better than boogers.",
    "It's better than games that stop your bad habits.",
    "It's better than thieves.",
    "It's better than a psychopath producer.",
    "It's better than fanarts.",
    "It's better than fanfics.",
    "It's better than slashart.",
    "It's better than an angry stag.",
    "It's better than slavery.",
    "It's better than my cat running while barfing.",
    "It's better than trash talk radios.",
    "It's better than an STD.",
    "It's better than wearing diapers.",
    "It's better than foot fungus.",
    "It's better than frozen meals.",
    "It's better than frozen meat popsicles.",
    "It's better than drinking bleach.",
    "It's better than being fisted by the dead.",
    "It's better than private insurance.",
    "It's better than a sect.",
    "It's better than the last time you played.",
    "It's better than lens flares.",
    "It's better than careerism.",
    "It's better than secret projects that everybody knows about.",
    "It's better than a studio living off government loans.",
    "It's better than a pile of forms.",
    "It's better than a bet license thief.",
    "It's better than whining.",
    "It's better than flu.",
    "It's better than ebola.",
};

// Most phrases end in "at" and are handed out exactly as written; nothing here adds the words that
// follow. A few, such as "PAIN!!!", close without it.
const char* const kObituaryTable[] = {
    "died from erotic asphyxiation at",
    "lost a gamble at",
    "forgot to breathe at",
    "left this world at",
    "was buried at",
    "initiated composting at",
    "turned into a corpse at",
    "deceased at",
    "passed away at",
    "slept for the last time at",
    "became crow food at",
    "was meated at",
    "released sphincters at",
    "last shit dumped at",
    "new roadkill at",
    "was canned at",
    "lost in action at",
    "killed in action at",
    "died at",
    "died stupidly at",
    "food for the worms at",
    "went to paradise at",
    "met his ancestors at",
    "got a darwin award at",
    "did something wrong at",
    "left the scene at",
    "new speedbump at",
    "shat at",
    "pissed at",
    "screamed at",
    "tried something at",
    "failed at",
    "tentative at",
    "left us at",
    "went to see god but was disppointed at",
    "became a meat puppet at",
    "brain smashed at",
    "died from a painful death at",
    "that did hurt at",
    "PAIN!!!",
    "last words: AAAAGGHHH!, ",
    "fisted for the last time at",
    "should have stayed at home, dead at",
    "grim reaper came at",
    "lost one organ too many at",
    "dead, Jim,",
    "bit the dust at",
};

// Adding or removing a phrase without changing its count stops the build, because that count
// bounds both the draws and the lookups. The generated tables are declared without a length, so
// sizeof cannot check them here.
static_assert(sizeof(kTaglineTable) / sizeof(kTaglineTable[0]) == kTaglineCount);
static_assert(sizeof(kObituaryTable) / sizeof(kObituaryTable[0]) == kObituaryCount);

// The counts in force. Start-up sets them again to the same fixed values; they
// start set so that a generator is never asked to draw from an empty table.
int g_taglineCount = kTaglineCount;
int g_obituaryCount = kObituaryCount;
int g_maleFirstNameCount = kMaleFirstNameCount;
int g_femaleFirstNameCount = kFemaleFirstNameCount;
int g_surnameCount = kSurnameCount;
int g_maleNicknameCount = kMaleNicknameCount;
int g_femaleNicknameCount = kFemaleNicknameCount;
int g_clownNameCount = kClownNameCount;
// The place counts bound both the draw and the lookup by index, so an index a draw reports is one
// the matching lookup accepts.
int g_placeAdjectiveCount = kPlaceAdjectiveCount;
int g_placeNounCount = kPlaceNounCount;
// Entries of the suffix table past this count are neither drawn nor found by PlaceSuffixAt.
int g_placeSuffixCount = kPlaceSuffixCount;

// The shop tooltips: 241 handles, of which the last six have no picture.
constexpr int kTooltipsWithPictures = 235;
// Every handle is null until LoadTooltipTextures fills it, so a lookup before that gives null.
TextureRecord* g_tooltips[kTooltipCount] = {};

// Picks an entry by the remainder of one random number and reports its position when the caller
// passes an index pointer. With the 47 obituary phrases, a random 100 gives 100 % 47 = 6, "turned
// into a corpse at". A count of zero takes no random number and falls back to entry 0, so the
// table itself must still hold one entry.
const char* Draw(const char* const* table, int count, int* index) {
  const int i = count > 0 ? GameRand() % count : 0;
  if (index) *index = i;
  return table[i];
}

// Unlike Draw, this takes an index from outside, so one that is negative or at or past the count
// gives null, which the caller has to handle.
const char* At(const char* const* table, int count, int index) {
  if (index < 0 || index >= count) return nullptr;
  return table[index];
}

}  // namespace

// ---- Start-up ----
void SetTaglineCount() { g_taglineCount = kTaglineCount; }
void SetObituaryCount() { g_obituaryCount = kObituaryCount; }
// The mascot names have no count here, because RandomMascotName works from the fixed number of
// species and names per species.
void SetNameTableCounts() {
  g_maleFirstNameCount = kMaleFirstNameCount;
  g_femaleFirstNameCount = kFemaleFirstNameCount;
  g_surnameCount = kSurnameCount;
  g_maleNicknameCount = kMaleNicknameCount;
  g_femaleNicknameCount = kFemaleNicknameCount;
  g_clownNameCount = kClownNameCount;
}
void SetPlaceNameCounts() {
  g_placeAdjectiveCount = kPlaceAdjectiveCount;
  g_placeNounCount = kPlaceNounCount;
  g_placeSuffixCount = kPlaceSuffixCount;
}

namespace {
// When the texture table frees its records, the shop tooltips are forgotten until
// the loader registers them again.
void ForgetTooltipTextures() {
  // The loop variable is a reference, so the call is given the array's own slot and not a copy of
  // the pointer.
  for (TextureRecord*& t : g_tooltips) ForgetTextureRecord(t);
}
// Initialising this constant is what registers the callback, during start-up and without an
// explicit call. The handle array is constant-initialised to null, so it is ready however early
// the callback runs.
const bool kTooltipTexturesHeld = RegisterTextureHolder(&ForgetTooltipTextures);
}  // namespace

// Sets all 241 handles: ids 0 to 234 get a registered picture, 235 to 240 stay null. The loop goes
// in id order and overwrites whatever a handle held, so it can run again after the texture table
// has freed its records.
void LoadTooltipTextures() {
  for (int i = 0; i < kTooltipCount; ++i) {
    if (i < kTooltipsWithPictures) {
      g_tooltips[i] = RegisterTextureHighlighted("tooltip", 0, 0);
    } else {
      // No picture: the registration takes no row and the handle stays null.
      RegisterTextureHighlighted("", 0, 0);
      g_tooltips[i] = nullptr;
    }
  }
}

// Any id is wrapped into the table instead of being refused: 241 gives handle 0, and -1 gives
// handle 240. The result can still be null, as it is for the last six ids, so callers must allow
// for that.
TextureRecord* GetTooltipTexture(int id) {
  int i = id % kTooltipCount;
  // The remainder keeps the sign of id, so a negative one needs a full table length added: -1 %
  // 241 is -1, which becomes 240.
  if (i < 0) i += kTooltipCount;
  return g_tooltips[i];
}

// ---- Generators ----
const char* RandomTagline() { return Draw(kTaglineTable, g_taglineCount, nullptr); }
const char* RandomObituaryPhrase() { return Draw(kObituaryTable, g_obituaryCount, nullptr); }
// The name generators pass no index pointer, so a caller gets only the text and cannot learn which
// entry was drawn.
const char* RandomMaleFirstName() { return Draw(kMaleFirstNameTable, g_maleFirstNameCount, nullptr); }
const char* RandomFemaleFirstName() { return Draw(kFemaleFirstNameTable, g_femaleFirstNameCount, nullptr); }
const char* RandomSurname() { return Draw(kSurnameTable, g_surnameCount, nullptr); }
const char* RandomMaleNickname() { return Draw(kMaleNicknameTable, g_maleNicknameCount, nullptr); }
const char* RandomFemaleNickname() { return Draw(kFemaleNicknameTable, g_femaleNicknameCount, nullptr); }
const char* RandomClownName() { return Draw(kClownNameTable, g_clownNameCount, nullptr); }

// The table is one flat run of names, six in a row for each of 20 species. The species is wrapped
// first, so 21 counts as 1; its row starts at entry 6, and a random 9 adds 9 % 6 = 3, giving entry
// 9. A species of -1 wraps to 19, the last row.
const char* RandomMascotName(int species) {
  int s = species % kMascotSpeciesCount;
  if (s < 0) s += kMascotSpeciesCount;
  return kMascotNameTable[s * kMascotNamesPerSpecies + GameRand() % kMascotNamesPerSpecies];
}

// The place generators can also report the index drawn. Keeping that number is enough to get the
// same word back later through the matching lookup below; pass null when it is not needed.
const char* RandomPlaceAdjective(int* index) { return Draw(kPlaceAdjectiveTable, g_placeAdjectiveCount, index); }
const char* RandomPlaceNoun(int* index) { return Draw(kPlaceNounTable, g_placeNounCount, index); }
const char* RandomPlaceSuffix(int* index) { return Draw(kPlaceSuffixTable, g_placeSuffixCount, index); }

// These turn a kept index back into its word without using a random number. The order of the
// generated tables must therefore stay fixed, or an old index would name a different place.
const char* PlaceAdjectiveAt(int index) { return At(kPlaceAdjectiveTable, g_placeAdjectiveCount, index); }
const char* PlaceNounAt(int index) { return At(kPlaceNounTable, g_placeNounCount, index); }
const char* PlaceSuffixAt(int index) { return At(kPlaceSuffixTable, g_placeSuffixCount, index); }

const char* GetPlayerCharacterName() { return "Mark Vrell"; }

// Bounded by the compile-time count that the static_assert ties to the array, not by the count in
// force that RandomTagline uses; both hold the same value.
const char* TaglineAt(int index) { return At(kTaglineTable, kTaglineCount, index); }
const char* ObituaryPhraseAt(int index) { return At(kObituaryTable, kObituaryCount, index); }
int GetTaglineCount() { return g_taglineCount; }
int GetObituaryCount() { return g_obituaryCount; }
