// The game's built-in text tables and the generators that draw from them: given
// names, surnames, nicknames, clown and mascot names, the three words of a place
// name, the title screen's taglines and the obituary phrases; the fixed name of
// the player's own driver; and the 241 tooltip pictures of the shops.
//
// Every result points at static text owned by the tables: callers keep the
// pointers and never free them. Each generator draws GameRand() % count once.
#pragma once

struct TextureRecord;

inline constexpr int kTaglineCount = 66;
inline constexpr int kObituaryCount = 47;
inline constexpr int kMaleFirstNameCount = 1219;
inline constexpr int kFemaleFirstNameCount = 4277;
inline constexpr int kSurnameCount = 6000;
inline constexpr int kMaleNicknameCount = 206;
inline constexpr int kFemaleNicknameCount = 201;
inline constexpr int kClownNameCount = 120;
inline constexpr int kMascotSpeciesCount = 20;
inline constexpr int kMascotNamesPerSpecies = 6;
inline constexpr int kPlaceAdjectiveCount = 91;
inline constexpr int kPlaceNounCount = 282;
inline constexpr int kPlaceSuffixCount = 127;
inline constexpr int kTooltipCount = 241;

const char* RandomTagline();
const char* RandomObituaryPhrase();
const char* RandomMaleFirstName();
const char* RandomFemaleFirstName();
const char* RandomSurname();
const char* RandomMaleNickname();
const char* RandomFemaleNickname();
const char* RandomClownName();
// Entry (species % 20) x 6 + GameRand() % 6; a negative species counts from the end.
const char* RandomMascotName(int species);
// A random place word; its index goes to *index (the HUD saves place names as
// indexes). A null index pointer is allowed.
const char* RandomPlaceAdjective(int* index);
const char* RandomPlaceNoun(int* index);
const char* RandomPlaceSuffix(int* index);
// The place word at an index, or null for any index below 0 or at or beyond the
// count (saved games hand these in).
const char* PlaceAdjectiveAt(int index);
const char* PlaceNounAt(int index);
const char* PlaceSuffixAt(int index);
// "Mark Vrell": the player's own driver.
const char* GetPlayerCharacterName();

// Tooltip id % 241 (negative ids wrap the same way). Six of the 241 have no
// picture and give null: every caller copes with a null tooltip.
TextureRecord* GetTooltipTexture(int id);

// The table texts themselves, by index (tests and the title screen).
const char* TaglineAt(int index);
const char* ObituaryPhraseAt(int index);
// The counts in force (set at start-up to the fixed values above).
int GetTaglineCount();
int GetObituaryCount();

// ---- Start-up ----
// The counts of the built-in tables: the taglines and obituary lines first, the
// name tables and place names after the title's loader.
void SetTaglineCount();
void SetObituaryCount();
void SetNameTableCounts();
void SetPlaceNameCounts();
// The stop tooltips' loader (241 registrations, 6 with empty names: 235 rows).
void LoadTooltipTextures();
