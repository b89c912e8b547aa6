/*
 * Turns trace text into a list of checked events, one line at a time, and words an event for
 * failure messages. ParseTrace splits each line on white space, reads the frame itself and hands
 * the words to ParseWords, which picks the event by its second word and reads the operands with
 * the small readers above it. A reader gives false on a bad word without touching its output;
 * ParseWords then words the reason and ParseTrace puts the line number before it. Rules that span
 * lines, such as the order of frames, are checked in ParseTrace against the events kept so far.
 */
#include "tests/replay/replay_trace.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/pad.h"
#include "tests/app/trip_script.h"

namespace replay {
namespace {

struct Named {
  const char* name;
  int value;
};

// Only keys with a word of their own stand here; letters, digits and function keys are computed in
// KeyCode.
constexpr Named kKeys[] = {{"enter", 13}, {"escape", 0x1B}, {"space", ' '}, {"tab", 9},      {"backspace", 8},
                           {"left", 0x25}, {"up", 0x26},     {"right", 0x27}, {"down", 0x28}};
constexpr Named kPadButtons[] = {
    {"a", plat::kPadA},        {"b", plat::kPadB},           {"x", plat::kPadX},
    {"y", plat::kPadY},        {"start", plat::kPadStart},   {"back", plat::kPadBack},
    {"up", plat::kPadDpadUp},  {"down", plat::kPadDpadDown}, {"left", plat::kPadDpadLeft},
    {"right", plat::kPadDpadRight}, {"lb", plat::kPadLeftShoulder}, {"rb", plat::kPadRightShoulder},
    {"ls", plat::kPadLeftThumb},    {"rs", plat::kPadRightThumb}};
constexpr Named kStops[] = {{"shop", static_cast<int>(tripscript::kForkShop)},
                            {"slot", static_cast<int>(tripscript::kForkSlot)},
                            {"roulette", static_cast<int>(tripscript::kForkRoulette)},
                            {"lab", static_cast<int>(tripscript::kForkLab)},
                            {"none", kBeatStageNoStop}};

// N is deduced from the table, so a new row needs no count changed. On a miss value keeps what it
// had, and KeyCode goes on to try its other forms.
template <size_t N>
bool Find(const Named (&table)[N], const std::string& word, int& value) {
  for (const Named& n : table) {
    if (word == n.name) {
      value = n.value;
      return true;
    }
  }
  return false;
}

// A whole word as a whole number in the base (no sign or prefix for base 16).
bool Integer(const std::string& word, long lo, long hi, int& value, int base = 10) {
  // strtol would take a plus sign, so the first character is checked here and +5 is refused. A
  // letter a to f gets past this even in base 10, but strtol then stops at it and the end check
  // below refuses the word.
  if (word.empty() || !(std::isxdigit(static_cast<unsigned char>(word[0])) || word[0] == '-')) return false;
  // strtol sets errno on overflow but does not clear it on success, so an older error would make a
  // good number fail.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, base);
  // The whole word must be used up: 3k stops at the k. Where long has 32 bits, 2147483648 is
  // caught by errno; where it has 64, by hi. The callers' limits all fit an int, so the cast below
  // loses nothing.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  value = static_cast<int>(v);
  return true;
}

bool Unit(const std::string& word, float& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  const float v = std::strtof(word.c_str(), &end);
  // The range is tested in the negative so that NaN, which strtof reads from the word nan and
  // which fails both comparisons, is refused too.
  if (*end != '\0' || !(v >= 0.0f && v <= 1.0f)) return false;
  value = v;
  return true;
}

bool KeyCode(const std::string& word, int& vk) {
  if (Find(kKeys, word, vk)) return true;
  // A letter's virtual-key code is its ASCII capital, so s gives 'S' (0x53). The trace itself
  // takes small letters only.
  if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'z') {
    vk = word[0] - 'a' + 'A';
    return true;
  }
  // 7 gives '7' (55), not virtual key 7, which has to be written 0x7.
  if (word.size() == 1 && word[0] >= '0' && word[0] <= '9') {
    vk = word[0];
    return true;
  }
  int f = 0;
  // f2 gives 0x6F + 2 = 0x71. The test of word[1] refuses padded numbers such as f01; a lone f was
  // already taken as a letter above.
  if (word.size() >= 2 && word[0] == 'f' && Integer(word.substr(1), 1, 12, f) && word[1] != '0') {
    vk = 0x6F + f;
    return true;
  }
  // A virtual-key number: 0x and hex digits, or two or three decimal digits
  // (a single digit is the digit's key).
  if (word.rfind("0x", 0) == 0) return word.size() > 2 && Integer(word.substr(2), 1, 255, vk, 16);
  return word[0] != '0' && Integer(word, 1, 255, vk);
}

bool UpDown(const std::string& word, bool& down) {
  if (word != "down" && word != "up") return false;
  down = word == "down";
  return true;
}

// A name for an output or golden file: letters, digits, _ and -.
bool FileName(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

// The event of one line's words, or the reason it is not one.
std::string ParseWords(const std::vector<std::string>& w, TraceEvent& e) {
  const std::string& op = w[1];
  const size_t n = w.size();
  // want counts the frame and the event's own word too, while the message counts only what follows
  // them: key wants 4 and is said to take 2 words.
  auto count = [&](size_t want) { return n == want ? std::string() : "'" + op + "' takes " + std::to_string(want - 2) + " words"; };
  std::string bad;
  if (op == "key") {
    e.op = Op::Key;
    // The count is tested before w[2] and w[3] are read, here and in the branches below, since a
    // short line has no such elements.
    if (!(bad = count(4)).empty()) return bad;
    if (!KeyCode(w[2], e.code)) return "unknown key '" + w[2] + "'";
    if (!UpDown(w[3], e.down)) return "a key goes down or up, not '" + w[3] + "'";
  } else if (op == "move") {
    e.op = Op::Move;
    if (!(bad = count(4)).empty()) return bad;
    if (!Unit(w[2], e.x) || !Unit(w[3], e.y)) return "a move goes to x and y in 0..1";
  } else if (op == "button") {
    e.op = Op::Button;
    if (!(bad = count(4)).empty()) return bad;
    if (w[2] != "left") return "only the left button is traced, not '" + w[2] + "'";
    if (!UpDown(w[3], e.down)) return "a button goes down or up, not '" + w[3] + "'";
  } else if (op == "pad") {
    e.op = Op::Pad;
    if (!(bad = count(4)).empty()) return bad;
    if (!Find(kPadButtons, w[2], e.code)) return "unknown pad button '" + w[2] + "'";
    if (!UpDown(w[3], e.down)) return "a pad button goes down or up, not '" + w[3] + "'";
  } else if (op == "expect") {
    if (!(bad = count(4)).empty()) return bad;
    if (w[2] == "state") e.op = Op::ExpectState;
    else if (w[2] == "money") e.op = Op::ExpectMoney;
    else if (w[2] == "signs") e.op = Op::ExpectSigns;
    else if (w[2] == "wrecked") e.op = Op::ExpectWrecked;
    else if (w[2] == "stage") e.op = Op::ExpectStage;
    else return "nothing to expect called '" + w[2] + "'";
    if (e.op == Op::ExpectSigns || e.op == Op::ExpectWrecked) {
      if (!Integer(w[3], 0, 1, e.code)) return "'" + w[3] + "' is not 0 or 1";
    } else if (!Integer(w[3], -2147483647L, 2147483647L, e.code)) {
      return "'" + w[3] + "' is not a whole number";
    }
  } else if (op == "shot" || op == "save" || op == "continue-from") {
    e.op = op == "shot" ? Op::Shot : op == "save" ? Op::Save : Op::ContinueFrom;
    if (!(bad = count(3)).empty()) return bad;
    if (!FileName(w[2])) return "'" + w[2] + "' is not a file name (letters, digits, _ and -)";
    e.name = w[2];
  } else if (op == "beat-stage") {
    e.op = Op::BeatStage;
    if (!(bad = count(3)).empty()) return bad;
    if (!Find(kStops, w[2], e.code)) return "no stop called '" + w[2] + "' at the fork";
  } else if (op == "kill-credits") {
    e.op = Op::KillCredits;
    if (!(bad = count(3)).empty()) return bad;
    if (!Integer(w[2], 0, 2147483647L, e.code)) return "'" + w[2] + "' is not a count of credits (0 or more)";
  } else if (op == "seed") {
    e.op = Op::Seed;
    if (!(bad = count(3)).empty()) return bad;
    if (!Integer(w[2], 0, 2147483647L, e.code)) return "'" + w[2] + "' is not a seed (0 or more)";
  } else if (op == "close") {
    e.op = Op::Close;
    if (!(bad = count(2)).empty()) return bad;
  } else {
    return "unknown event '" + op + "'";
  }
  // An empty reason means the event was read.
  return {};
}

// The expectations give two words because their op was read from two. Without a default case a
// compiler can warn when a new Op has no word here.
const char* OpWord(Op op) {
  switch (op) {
    case Op::Key: return "key";
    case Op::Move: return "move";
    case Op::Button: return "button";
    case Op::Pad: return "pad";
    case Op::ExpectState: return "expect state";
    case Op::ExpectMoney: return "expect money";
    case Op::ExpectSigns: return "expect signs";
    case Op::ExpectWrecked: return "expect wrecked";
    case Op::ExpectStage: return "expect stage";
    case Op::Shot: return "shot";
    case Op::Save: return "save";
    case Op::BeatStage: return "beat-stage";
    case Op::KillCredits: return "kill-credits";
    case Op::Close: return "close";
    case Op::ContinueFrom: return "continue-from";
    case Op::Seed: return "seed";
  }
  return "?";
}

}  // namespace

bool ParseTrace(const std::string& text, Trace& trace, std::string& error) {
  trace.events.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool closed = false;
  // number is captured by reference, so the message names the line being read when the parse
  // fails. The events of earlier good lines are dropped too, so no half trace is left behind.
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    trace.events.clear();
    return false;
  };
  while (std::getline(in, line)) {
    // Blank and comment lines are counted as well, so that the number matches what an editor
    // shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    TraceEvent e;
    e.line = number;
    if (w.size() < 2) return fail("a frame and an event are needed");
    if (!Integer(w[0], 0, 10000000L, e.frame) || (w[0][0] == '0' && w[0].size() > 1))
      return fail("'" + w[0] + "' is not a frame number");
    if (const std::string why = ParseWords(w, e); !why.empty()) return fail(why);
    // Equal frames are allowed, and several events may share one. The message is put together
    // before fail runs, while the last event still exists.
    if (!trace.events.empty() && e.frame < trace.events.back().frame)
      return fail("frame " + w[0] + " comes before the previous line's frame " +
                  std::to_string(trace.events.back().frame));
    if (e.op == Op::ContinueFrom && (!trace.events.empty() || e.frame != 0))
      return fail("continue-from is the first event, at frame 0");
    // Unlike continue-from, the seed may follow other events of frame 0.
    if (e.op == Op::Seed && e.frame != 0) return fail("the seed is set at frame 0");
    // Tested before closed is updated, so the close itself passes while a second one is refused.
    if (closed && e.op != Op::Save) return fail("only save lines follow the close");
    closed = closed || e.op == Op::Close;
    trace.events.push_back(e);
  }
  return true;
}

std::string Describe(const TraceEvent& e) {
  std::string out = "line " + std::to_string(e.line) + " (frame " + std::to_string(e.frame) + " " + OpWord(e.op);
  if (!e.name.empty()) out += " " + e.name;
  // Only these ops print their code, as the number in the trace; a key, pad button or beat-stage
  // stop is named by its op alone.
  if (e.op == Op::ExpectState || e.op == Op::ExpectMoney || e.op == Op::ExpectSigns ||
      e.op == Op::ExpectWrecked || e.op == Op::ExpectStage || e.op == Op::KillCredits || e.op == Op::Seed) out += " " + std::to_string(e.code);
  return out + ")";
}

}  // namespace replay
