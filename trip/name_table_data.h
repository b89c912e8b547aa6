// The generated name tables (tools/namegen writes their contents at build time).
// Each array holds at least the count the game uses; the place-suffix table holds
// a few more entries than are ever drawn.
#pragma once

extern const char* const kMaleFirstNameTable[];
extern const int kMaleFirstNameTableSize;
extern const char* const kFemaleFirstNameTable[];
extern const int kFemaleFirstNameTableSize;
extern const char* const kSurnameTable[];
extern const int kSurnameTableSize;
extern const char* const kMaleNicknameTable[];
extern const int kMaleNicknameTableSize;
extern const char* const kFemaleNicknameTable[];
extern const int kFemaleNicknameTableSize;
extern const char* const kClownNameTable[];
extern const int kClownNameTableSize;
extern const char* const kMascotNameTable[];  // 20 species x 6 names
extern const int kMascotNameTableSize;
extern const char* const kPlaceAdjectiveTable[];
extern const int kPlaceAdjectiveTableSize;
extern const char* const kPlaceNounTable[];
extern const int kPlaceNounTableSize;
extern const char* const kPlaceSuffixTable[];
extern const int kPlaceSuffixTableSize;
