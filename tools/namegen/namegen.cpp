// Build-time generator of the game's name tables: given names, surnames,
// nicknames, clown names, mascot names and the three kinds of place words.
//
// Every table is made from small hand-written word parts combined by a fixed
// pseudo-random sequence, so the output is the same on every machine and every
// build (saved games refer to place words by index, so the tables must never
// drift). Entries within a table are unique.
//
// Usage: namegen <out.cpp>
// The file is rewritten only when its content changes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A fixed 32-bit linear congruential sequence (no library generator: their
// sequences may differ between standard libraries).
struct Sequence {
  uint32_t state;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  template <size_t N>
  const char* Pick(const char* const (&list)[N]) {
    return list[Next() % N];
  }
};

std::string Capitalise(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// Draws names from make() until count unique ones exist (a hard cap on the
// attempts stops a generator whose parts cannot give enough).
template <typename Make>
std::vector<std::string> Unique(int count, Make make) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (long attempt = 0; static_cast<int>(out.size()) < count; ++attempt) {
    if (attempt > 10000000L) {
      std::fprintf(stderr, "namegen: could not make %d unique names\n", count);
      std::exit(1);
    }
    std::string s = make();
    if (s.size() < 2 || s.size() > 40) continue;
    if (seen.insert(s).second) out.push_back(s);
  }
  return out;
}

// ---- Word parts ----
const char* const kOnsets[] = {"b",  "br", "c",  "ch", "d",  "dr", "f",  "g",  "gr", "h",  "j",  "k",  "l",  "m",
                               "n",  "p",  "r",  "s",  "sh", "st", "t",  "th", "tr", "v",  "w",  "z",  "bl", "cl",
                               "fl", "gl", "kr", "pr", "sl", "sp", "",   "",   "",   "al", "el", "or"};
const char* const kVowels[] = {"a", "e", "i", "o", "u", "a", "e", "o", "ai", "ea", "ou", "ie", "y"};
const char* const kMiddles[] = {"l", "r", "n", "m", "d", "v", "s", "t", "nd", "rl", "ll", "rn", "st", "x", "b", "g", "k"};
const char* const kMaleEnds[] = {"o",   "an",  "er",  "us",  "on",  "ick", "en",  "ald", "ard", "el",  "ias", "im",
                                 "ert", "ock", "ey",  "io",  "ik",  "or",  "as",  "ul",  "vin", "ton", "mond", "rick"};
const char* const kFemaleEnds[] = {"a",   "ia",   "elle", "ine", "ette", "ina", "ara", "ella", "ie",  "ly",  "anna",
                                   "ora", "issa", "een",  "ine", "ita",  "yn",  "ene", "ette", "ola", "ira", "esha",
                                   "ella", "ana", "ice",  "ise", "ette", "ona", "ika", "elle", "ria", "dra"};
const char* const kSurnameEnds[] = {"son",  "man",  "ley",  "ford", "ski",  "berg",  "well", "wood", "ton",
                                    "field", "stein", "worth", "ridge", "land", "brook", "dale", "er",   "sen",
                                    "ers",  "head", "more", "ham",  "wick", "by",   "shaw", "kins", "ovich",
                                    "elli", "ez",   "ow",   "all",  "ett",  "itz",  "ard",  "ock",  "ings"};

// Nicknames: a humorous word before a name-like noun.
const char* const kNickAdjectives[] = {
    "Big",    "Lil'",   "Greasy", "Mad",    "Crusty", "Sweaty", "Lucky",  "Sloppy", "Rusty",  "Dirty",
    "Smelly", "Sneaky", "Lazy",   "Crazy",  "Grumpy", "Hairy",  "Wobbly", "Stinky", "Chunky", "Sticky",
    "Loud",   "Sleepy", "Cheesy", "Toxic",  "Moldy",  "Soggy",  "Burnt",  "Bent",   "Dizzy",  "Nasty"};
const char* const kMaleNickNouns[] = {"Dog",    "Hammer", "Bubba",  "Moose",  "Biscuit", "Tank",
                                      "Potato", "Wrench", "Bucket", "Sausage", "Walrus", "Bulldozer",
                                      "Pickle", "Meatball", "Buzzard", "Goat",   "Brick",  "Toad"};
const char* const kFemaleNickNouns[] = {"Queen",  "Kitty",   "Doll",    "Lady",   "Belle",  "Muffin",
                                        "Peaches", "Cupcake", "Duchess", "Honey",  "Pumpkin", "Bunny",
                                        "Sugar",  "Princess", "Cookie", "Daisy",  "Mama",   "Vixen"};

// Clown names: a title before a clown word (every pair is used once).
const char* const kClownTitles[] = {"Mister", "Uncle", "Captain", "Little", "Sir",
                                    "Auntie", "Doctor", "Happy",  "Sad",    "Professor"};
const char* const kClownWords[] = {"Giggles", "Pickles",  "Bonko",   "Noodle", "Wobbles", "Sprinkles",
                                   "Buttons", "Chuckles", "Honk",    "Tickles", "Bubbles", "Pimples"};

// Mascot species, in table order, with the letter their names share.
const char* const kSpecies[20] = {"Crocodile", "Mole",  "Fox",     "Whale", "Gorilla", "Dog",    "Beaver",
                                  "Sloth",     "Donkey", "Crow",   "Cat",   "Parrot",  "Turtle", "Moose",
                                  "Chicken",   "Tiger", "Rabbit",  "Bear",  "Rat",     "Penguin"};

// Place words. A sign shows a place name whole only while it fits its board (a
// name wider than that is cut after 19 characters), and the victims list's
// place line must stay in its band: every word here is short enough that the
// widest adjective, the widest noun and the widest suffix still fit together.
const char* const kPlaceAdjectiveWords[] = {
    "Old", "New", "Dry", "Red", "Big", "Low", "Far", "Bad", "Sad", "Mad",
    "Raw", "Wet", "Hot", "Dim", "Odd", "Sour", "Dead", "Lost", "Last", "Lone",
    "Holy", "East", "West", "North", "Grim", "Foul", "Vile", "Sick", "Rank", "Bent",
    "Burnt", "Cold", "Bleak", "Grey", "Pale", "Dark", "Deep", "High", "Fort", "Port",
    "Camp", "Lake", "Saint", "Black", "Blind", "Dirty", "Sore", "Numb", "Fat", "Thin",
    "Tall", "Wide", "Long", "Short", "Loud", "Mean", "Cruel", "Wild", "Vain", "Poor",
    "Rich", "Fake", "Sunk", "Stale", "Bare", "Flat", "Hazy", "Misty", "Rainy", "Worn",
    "Torn", "Sorry", "Ugly", "Gory", "Evil", "Damp", "Salty", "Oily", "Dank", "Lame",
    "Bald", "Blue", "Pink", "Gold", "Tin", "Coal", "Lazy", "Dull", "Dire", "Slow",
    "Stark",
};
// A noun is a head joined to a tail ("Ashford"); every pairing fits.
const char* const kPlaceNounHeads[] = {
    "Ash", "Mud", "Tar", "Rot", "Salt", "Iron", "Gall", "Dirt", "Bog", "Rat",
    "Gut", "Hog", "Dog", "Elk", "Owl", "Fox", "Oak", "Elm", "Lye", "Oil",
    "Gas", "Fire", "Gun", "Red", "Dry",
};
const char* const kPlaceNounTails[] = {
    "ton", "burg", "ville", "hill", "pit", "well", "dale", "ford", "gate", "rock",
    "field", "hole", "falls", "wick", "ham", "by",
};
// The suffixes in table order: the first 127 are rolled, the rest only fill
// the table to its full size.
const char* const kSuffixWords[] = {
    "Road", "Lane", "Way", "Row", "Pass", "Loop", "Spur", "Ramp", "Gap", "Bend", "Fork", "Gate",
    "Yard", "Lot", "Pit", "Stop", "Inn", "Bar", "Mart", "Dump", "Mill", "Pump", "Mall", "Bay",
    "End", "Run", "Trail", "Track", "Pike", "Court", "Close", "Cross", "Halt", "Depot", "Motel", "Diner",
    "Oasis", "Drive", "Alley", "Plaza", "Park", "Place", "Walk", "Hill", "Rise", "Mews", "Dock", "Pier",
    "Wharf", "Quay", "Ford", "Store", "Shack", "Barn", "Ranch", "Farm", "Silo", "Mine", "Plant", "Shed",
    "Hut", "Den", "Hole", "Ditch", "Dike", "Dam", "Weir", "Lock", "Canal", "Berm", "Curb", "Bank",
    "Bluff", "Cliff", "Slope", "Hump", "Knoll", "Rest", "Cabin", "Jail", "Tomb", "Clinic", "Shop", "Deli",
    "Cafe", "Grill", "Pub", "Club", "Arena", "Strip", "Exit", "Toll", "Booth", "Stand", "Stall", "Hub",
    "Base", "Post", "Point", "Turn", "Curve", "Cut", "Wash", "Camp", "Fort", "Flats", "Heath", "Green",
    "Circle", "Kiosk", "Forge", "Gulch", "Field", "Marsh", "Siding", "Layby", "Stage", "Relay", "Cove", "Nook",
    "Glen", "Vale", "Dell", "Butte", "Knob", "Peak", "Crest", "Gully", "Brook", "Creek", "Pond", "Well",
    "Sink", "Scrap", "Fair", "Exit 1",
};

std::string Syllables(Sequence& seq, int count) {
  std::string s = seq.Pick(kOnsets);
  s += seq.Pick(kVowels);
  for (int i = 1; i < count; ++i) {
    s += seq.Pick(kMiddles);
    s += seq.Pick(kVowels);
  }
  return s;
}

std::string GivenName(Sequence& seq, bool female) {
  std::string s = Syllables(seq, seq.Next() % 4 == 0 ? 2 : 1);
  // A vowel ending joins an ending that starts with a vowel through a consonant.
  const std::string end = female ? seq.Pick(kFemaleEnds) : seq.Pick(kMaleEnds);
  const auto isVowel = [](char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; };
  if (isVowel(s.back()) && isVowel(end[0])) s += seq.Pick(kMiddles);
  s += end;
  // Long draws read badly on the list and the cards: an empty result is skipped.
  return s.size() <= 9 ? Capitalise(s) : std::string();
}

struct Table {
  std::string name;   // C++ name of the array
  std::vector<std::string> entries;
};

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: namegen <out.cpp>\n");
    return 1;
  }
  std::vector<Table> tables;
  Sequence seq{0x6A7E5EEDu};

  tables.push_back({"kMaleFirstNameTable", Unique(1219, [&] { return GivenName(seq, false); })});
  tables.push_back({"kFemaleFirstNameTable", Unique(4277, [&] { return GivenName(seq, true); })});
  tables.push_back({"kSurnameTable", Unique(6000, [&] {
                      std::string s = Syllables(seq, 1 + static_cast<int>(seq.Next() % 2));
                      return Capitalise(s + seq.Pick(kSurnameEnds));
                    })});
  tables.push_back({"kMaleNicknameTable", Unique(206, [&] {
                      return std::string(seq.Pick(kNickAdjectives)) + " " + seq.Pick(kMaleNickNouns);
                    })});
  tables.push_back({"kFemaleNicknameTable", Unique(201, [&] {
                      return std::string(seq.Pick(kNickAdjectives)) + " " + seq.Pick(kFemaleNickNouns);
                    })});
  {
    // Every title with every clown word, in a shuffled order.
    std::vector<std::string> clowns;
    for (const char* t : kClownTitles)
      for (const char* w : kClownWords) clowns.push_back(std::string(t) + " " + w);
    for (size_t i = clowns.size() - 1; i > 0; --i) std::swap(clowns[i], clowns[seq.Next() % (i + 1)]);
    tables.push_back({"kClownNameTable", clowns});
  }
  {
    // Six names per species, each a given name sharing the species' first letter.
    std::vector<std::string> mascots;
    for (const char* species : kSpecies) {
      const char initial = species[0];
      std::set<std::string> seen;
      while (seen.size() < 6) {
        std::string given(1, initial);
        given += seq.Pick(kVowels);
        if (seq.Next() % 2) given += std::string(seq.Pick(kMiddles)) + seq.Pick(kVowels);
        given += seq.Pick(kMiddles);
        given += seq.Pick(kMaleEnds);
        if (given.size() < 3 || given.size() > 12) continue;
        if (seen.insert(given).second) mascots.push_back(given + " the " + species);
      }
    }
    tables.push_back({"kMascotNameTable", mascots});
  }
  tables.push_back({"kPlaceAdjectiveTable", std::vector<std::string>(std::begin(kPlaceAdjectiveWords), std::end(kPlaceAdjectiveWords))});
  tables.push_back({"kPlaceNounTable", Unique(282, [&] {
                      return std::string(seq.Pick(kPlaceNounHeads)) + seq.Pick(kPlaceNounTails);
                    })});
  tables.push_back({"kPlaceSuffixTable", std::vector<std::string>(std::begin(kSuffixWords), std::end(kSuffixWords))});

  std::ostringstream out;
  out << "// Generated by tools/namegen: the built-in name tables. Do not edit.\n";
  out << "#include \"trip/name_table_data.h\"\n\n";
  for (const Table& t : tables) {
    out << "extern const int " << t.name << "Size = " << t.entries.size() << ";\n";
    out << "const char* const " << t.name << "[] = {\n";
    for (const std::string& e : t.entries) out << "    \"" << Escape(e) << "\",\n";
    out << "};\n\n";
  }
  const std::string text = out.str();

  std::ifstream old(argv[1], std::ios::binary);
  if (old) {
    const std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (previous == text) return 0;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << text;
  if (!file) {
    std::fprintf(stderr, "namegen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
