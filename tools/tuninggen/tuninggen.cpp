// Build-time generator of the tuning values.
//
// Reads the checked-in table data/tuning/tuning_values.tsv (one row per tuning
// value, in registry order) and writes:
//   tuning_generated.h    accessor declarations (one per value, one per family)
//   tuning_generated.cpp  the globals with their source defaults, the registry
//                         records, BakedTuningValues and every accessor
// The table is the only place a value is written down; the program never
// repeats it.
//
// Usage: tuninggen <table.tsv> <out.h> <out.cpp>
// Exit status 1 with a message on stderr when the table is malformed.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Column layout of the table (tab separated, '#' starts a comment line).
enum Column { kColGroup, kColName, kColIndex, kColKind, kColValue, kColDefault, kColSource, kColAccessor, kColWhere, kColCount };

constexpr int kExpectedValues = 2045;
constexpr int kExpectedFloats = 1740;
constexpr int kExpectedGroups = 142;
constexpr int kExpectedUnregistered = 10;

struct Row {
  int line = 0;
  int group = -1;             // -1: unregistered value
  std::string name;
  std::string index;          // "" for a single value, "3", "3/19" (aliases), "2.17" (two indices)
  bool isInt = false;
  uint32_t valueBits = 0;
  uint32_t defaultBits = 0;
  std::string valueText;
  std::string defaultText;
  std::string source;         // stated, chosen, spare, default
  bool hasAccessor = true;
  std::string where;
  std::string global;         // C++ name of the global
  std::string member;         // C++ name of the member accessor
};

struct Family {
  std::string name;
  bool isInt = false;
  int dims = 0;
  bool hasAccessor = true;
  bool mixed = false;
  std::vector<size_t> rows;   // indices into the row list
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "tuninggen: %s\n", message.c_str());
  std::exit(1);
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  out.push_back(cur);
  return out;
}

bool ParseInt(const std::string& text, long long& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

// Parses the value text of a float or an int row into its 32-bit word.
bool ParseWord(const std::string& text, bool isInt, uint32_t& bits) {
  if (isInt) {
    long long v = 0;
    if (!ParseInt(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
    bits = static_cast<uint32_t>(static_cast<int32_t>(v));
    return true;
  }
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  float f = std::strtof(text.c_str(), &end);
  if (errno != 0 || !end || *end != '\0' || !std::isfinite(f)) return false;
  std::memcpy(&bits, &f, 4);
  return true;
}

bool ValidIdentifier(const std::string& s) {
  if (s.size() < 2 || s[0] != 'k') return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)))) return false;
  return true;
}

// "3/19" -> {{3},{19}}; "2.17" -> {{2,17}}
std::vector<std::vector<int>> ParseIndex(const Row& r) {
  std::vector<std::vector<int>> out;
  for (const std::string& alias : Split(r.index, '/')) {
    std::vector<int> key;
    for (const std::string& part : Split(alias, '.')) {
      long long v = 0;
      if (!ParseInt(part, v) || v < 0 || v > 1023)
        Fail("line " + std::to_string(r.line) + ": bad index '" + r.index + "'");
      key.push_back(static_cast<int>(v));
    }
    out.push_back(key);
  }
  return out;
}

std::string Sanitize(const std::string& index) {
  std::string out;
  for (char c : index) {
    if (c == '/') break;  // the first alias names the member
    out.push_back(c == '.' ? '_' : c);
  }
  return out;
}

std::string WordLiteral(uint32_t bits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%08Xu", bits);
  return buf;
}

std::string FloatLiteral(uint32_t bits) {
  float f = 0;
  std::memcpy(&f, &bits, 4);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%af", static_cast<double>(f));
  return buf;
}

std::string IntLiteral(uint32_t bits) {
  int32_t v = static_cast<int32_t>(bits);
  if (v == INT32_MIN) return "(-2147483647 - 1)";
  return std::to_string(v);
}

std::string CEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Fail("usage: tuninggen <table.tsv> <out.h> <out.cpp>");
  std::ifstream in(argv[1]);
  if (!in) Fail(std::string("cannot open ") + argv[1]);

  std::vector<Row> rows;
  std::string line;
  int lineNo = 0;
  bool headerSeen = false;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> c = Split(line, '\t');
    if (!headerSeen) {  // the first non-comment line names the columns
      headerSeen = true;
      if (c.size() != kColCount || c[0] != "group") Fail("the table's header line is not the expected one");
      continue;
    }
    if (c.size() != kColCount)
      Fail("line " + std::to_string(lineNo) + ": expected " + std::to_string(kColCount) + " columns, found " + std::to_string(c.size()));
    Row r;
    r.line = lineNo;
    if (c[kColGroup] == "-") {
      r.group = -1;
    } else {
      long long g = 0;
      if (!ParseInt(c[kColGroup], g) || g < 0 || g >= kExpectedGroups) Fail("line " + std::to_string(lineNo) + ": bad group");
      r.group = static_cast<int>(g);
    }
    r.name = c[kColName];
    if (!ValidIdentifier(r.name)) Fail("line " + std::to_string(lineNo) + ": bad name '" + r.name + "'");
    r.index = c[kColIndex];
    if (c[kColKind] == "int") r.isInt = true;
    else if (c[kColKind] != "float") Fail("line " + std::to_string(lineNo) + ": kind must be float or int");
    r.valueText = c[kColValue];
    if (!ParseWord(r.valueText, r.isInt, r.valueBits))
      Fail("line " + std::to_string(lineNo) + ": value '" + r.valueText + "' of " + r.name + " is not a valid " + c[kColKind]);
    r.defaultText = c[kColDefault];
    if (r.defaultText.empty()) {
      r.defaultBits = r.valueBits;  // no separate source default: the run-time value
    } else if (!ParseWord(r.defaultText, r.isInt, r.defaultBits)) {
      Fail("line " + std::to_string(lineNo) + ": default '" + r.defaultText + "' is not a valid " + c[kColKind]);
    }
    r.source = c[kColSource];
    if (r.source != "stated" && r.source != "chosen" && r.source != "spare" && r.source != "default")
      Fail("line " + std::to_string(lineNo) + ": source must be stated, chosen, spare or default");
    if (r.source == "default" && r.group != -1) Fail("line " + std::to_string(lineNo) + ": only unregistered values keep their default");
    if (r.group == -1 && r.source != "default") Fail("line " + std::to_string(lineNo) + ": an unregistered value keeps its source default");
    if (c[kColAccessor] == "yes") r.hasAccessor = true;
    else if (c[kColAccessor] == "none") r.hasAccessor = false;
    else Fail("line " + std::to_string(lineNo) + ": accessor must be yes or none");
    r.where = c[kColWhere];
    if (r.where.empty() && r.source != "spare") Fail("line " + std::to_string(lineNo) + ": where the value is stated or why it was chosen is missing");
    std::string suffix = r.index.empty() ? "" : "_" + Sanitize(r.index);
    r.global = "g_" + r.name + suffix;
    r.member = r.name + suffix;
    rows.push_back(r);
  }
  if (!headerSeen) Fail("the table is empty");

  // Structure checks: registered rows first, in group order; groups contiguous.
  int registered = 0, floats = 0, unregistered = 0;
  int lastGroup = -1;
  bool unregisteredStarted = false;
  std::vector<int> groupSize(kExpectedGroups, 0);
  for (const Row& r : rows) {
    if (r.group == -1) {
      unregisteredStarted = true;
      ++unregistered;
      continue;
    }
    if (unregisteredStarted) Fail("line " + std::to_string(r.line) + ": registered values must come before the unregistered ones");
    if (r.group != lastGroup && r.group != lastGroup + 1)
      Fail("line " + std::to_string(r.line) + ": group " + std::to_string(r.group) + " out of order after " + std::to_string(lastGroup));
    lastGroup = r.group;
    ++groupSize[r.group];
    ++registered;
    if (!r.isInt) ++floats;
  }
  if (registered != kExpectedValues) Fail("expected " + std::to_string(kExpectedValues) + " registered values, found " + std::to_string(registered));
  if (floats != kExpectedFloats) Fail("expected " + std::to_string(kExpectedFloats) + " float values, found " + std::to_string(floats));
  if (lastGroup != kExpectedGroups - 1) Fail("expected " + std::to_string(kExpectedGroups) + " groups");
  if (unregistered != kExpectedUnregistered) Fail("expected " + std::to_string(kExpectedUnregistered) + " unregistered values");

  // Families: rows that share a name. A name is either a single value (no
  // index) or a family whose every member has an index of the same shape.
  std::map<std::string, Family> families;
  std::vector<std::string> familyOrder;
  std::set<std::string> globals;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    if (!globals.insert(r.global).second) Fail("line " + std::to_string(r.line) + ": " + r.member + " appears twice");
    auto it = families.find(r.name);
    if (it == families.end()) {
      Family f;
      f.name = r.name;
      f.isInt = r.isInt;
      f.hasAccessor = r.hasAccessor;
      f.dims = r.index.empty() ? 0 : static_cast<int>(ParseIndex(r)[0].size());
      it = families.emplace(r.name, f).first;
      familyOrder.push_back(r.name);
    }
    Family& f = it->second;
    int dims = r.index.empty() ? 0 : static_cast<int>(ParseIndex(r)[0].size());
    if (dims != f.dims) Fail("line " + std::to_string(r.line) + ": " + r.name + " mixes index shapes");
    // A family of floats and ints (a record of mixed fields) gets member accessors only.
    if (f.isInt != r.isInt) f.mixed = true;
    if (f.hasAccessor != r.hasAccessor) Fail("line " + std::to_string(r.line) + ": " + r.name + " mixes accessor settings");
    if (dims == 0 && !f.rows.empty()) Fail("line " + std::to_string(r.line) + ": " + r.name + " has no index but appears twice");
    if (!r.index.empty())
      for (const auto& key : ParseIndex(r))
        if (static_cast<int>(key.size()) != dims) Fail("line " + std::to_string(r.line) + ": alias of another shape");
    f.rows.push_back(i);
  }
  // Duplicate index keys within a family.
  for (const std::string& name : familyOrder) {
    const Family& f = families[name];
    if (f.dims == 0) continue;
    std::set<std::vector<int>> keys;
    for (size_t ri : f.rows)
      for (const auto& key : ParseIndex(rows[ri]))
        if (!keys.insert(key).second) Fail("line " + std::to_string(rows[ri].line) + ": index repeated in " + name);
  }

  // ---- header ----
  std::ostringstream h;
  h << "// Generated by tools/tuninggen from data/tuning/tuning_values.tsv. Do not edit.\n"
    << "#pragma once\n\n#include <cstdint>\n\n";
  h << "inline constexpr int kTuningValueCount = " << kExpectedValues << ";\n";
  h << "inline constexpr int kTuningGroupCount = " << kExpectedGroups << ";\n";
  h << "inline constexpr int kTuningRecordCount = " << (kExpectedValues + 2 * kExpectedGroups) << ";\n";
  int accessorCount = 0;
  for (const Row& r : rows)
    if (r.hasAccessor) ++accessorCount;
  h << "inline constexpr int kTuningAccessorCount = " << accessorCount << ";\n\n";
  h << "// Accessors of single values and whole families. A family accessor takes the\n"
       "// member's index (two indices for two-level tables) and returns 0 for an index\n"
       "// that names no member.\n";
  for (const std::string& name : familyOrder) {
    const Family& f = families[name];
    if (!f.hasAccessor) continue;
    const char* type = f.isInt ? "int" : "float";
    if (f.mixed) continue;
    if (f.dims == 0) {
      h << type << " " << name << "();\n";
    } else {
      h << type << " " << name << "(";
      for (int d = 0; d < f.dims; ++d) h << (d ? ", " : "") << "int i" << d;
      h << ");\n";
    }
  }
  h << "\n// One accessor per family member, named after the family and the member's index.\n";
  for (const Row& r : rows)
    if (r.hasAccessor && !r.index.empty()) h << (r.isInt ? "int " : "float ") << r.member << "();\n";

  // ---- source ----
  std::ostringstream s;
  s << "// Generated by tools/tuninggen from data/tuning/tuning_values.tsv. Do not edit.\n"
    << "#include \"tuning/tuning.h\"\n\n#include <cstdint>\n\n";
  s << "// The tuning globals, holding their source defaults until the built-in values are applied.\n";
  s << "namespace tuning_globals {\n";
  for (const Row& r : rows) {
    if (r.isInt) s << "int " << r.global << " = " << IntLiteral(r.defaultBits) << ";\n";
    else s << "float " << r.global << " = " << FloatLiteral(r.defaultBits) << ";\n";
  }
  s << "}  // namespace tuning_globals\nusing namespace tuning_globals;\n\n";

  s << "// Built-in run-time values, one 32-bit word per registered value, in registry order.\n";
  s << "extern const uint32_t BakedTuningValues[" << kExpectedValues << "] = {\n";
  for (const Row& r : rows)
    if (r.group >= 0) s << "  " << WordLiteral(r.valueBits) << ",  // " << r.member << "\n";
  s << "};\n\n";

  s << "namespace {\n// The records that RegisterTuningValues writes, in registry order.\n";
  s << "constexpr TuningEntry kRegistryRecords[" << (kExpectedValues + 2 * kExpectedGroups) << "] = {\n";
  int current = -1;
  for (const Row& r : rows) {
    if (r.group < 0) continue;
    if (r.group != current) {
      if (current >= 0) s << "  {kTuningGroupEnd, nullptr, 0, nullptr, 0},\n";
      s << "  {kTuningGroupBegin, nullptr, 0, nullptr, 0},  // group " << r.group << "\n";
      current = r.group;
    }
    s << "  {TuningKindOf(&" << r.global << "), &" << r.global << ", 0, nullptr, 0},\n";
  }
  s << "  {kTuningGroupEnd, nullptr, 0, nullptr, 0},\n};\n}  // namespace\n\n";
  s << "const TuningEntry* TuningRegistryRecords() { return kRegistryRecords; }\n\n";

  s << "// Accessors.\n";
  for (const std::string& name : familyOrder) {
    const Family& f = families[name];
    if (!f.hasAccessor) continue;
    const char* type = f.isInt ? "int" : "float";
    if (f.dims == 0) {
      s << type << " " << name << "() { return " << rows[f.rows[0]].global << "; }\n";
      continue;
    }
    for (size_t ri : f.rows)
      s << (rows[ri].isInt ? "int " : "float ") << rows[ri].member << "() { return " << rows[ri].global << "; }\n";
    if (f.mixed) continue;
    s << type << " " << name << "(";
    for (int d = 0; d < f.dims; ++d) s << (d ? ", " : "") << "int i" << d;
    s << ") {\n";
    for (int d = 0; d < f.dims; ++d) s << "  if (i" << d << " < 0 || i" << d << " > 1023) return 0;\n";
    s << "  switch (";
    for (int d = 0; d < f.dims; ++d) {
      if (d) s << " + ";
      s << "i" << d;
      for (int e = d + 1; e < f.dims; ++e) s << " * 1024";
    }
    s << ") {\n";
    for (size_t ri : f.rows) {
      for (const auto& key : ParseIndex(rows[ri])) {
        long long k = 0;
        for (int d = 0; d < f.dims; ++d) k = k * 1024 + key[d];
        s << "    case " << k << ":";
      }
      s << " return " << rows[ri].global << ";\n";
    }
    s << "    default: return 0;\n  }\n}\n";
  }
  s << "\n";

  // The speed-factor table has no accessors; GetTuningByKind reads it here.
  s << "float CarModelSpeedFactorEntry(int carModel) {\n  switch (carModel) {\n";
  bool haveSpeed = false;
  for (const Row& r : rows) {
    if (r.name != "kCarModelSpeedFactor") continue;
    haveSpeed = true;
    for (const auto& key : ParseIndex(r)) s << "    case " << key[0] << ":";
    s << " return " << r.global << ";\n";
  }
  if (!haveSpeed) Fail("the table has no kCarModelSpeedFactor rows");
  s << "    default: return 0;\n  }\n}\n\n";

  // Descriptions for tests and the editor: one row per value (registered and not).
  s << "extern const TuningValueInfo kTuningValueInfo[" << rows.size() << "] = {\n";
  for (const Row& r : rows) {
    s << "  {\"" << r.name << "\", \"" << r.index << "\", " << r.group << ", " << (r.isInt ? 1 : 0) << ", "
      << "&" << r.global << ", \"" << r.source << "\", \"" << CEscape(r.where) << "\", " << WordLiteral(r.valueBits) << ", "
      << WordLiteral(r.defaultBits) << ", " << (r.hasAccessor ? "true" : "false") << "},\n";
  }
  s << "};\nextern const int kTuningValueInfoCount = " << rows.size() << ";\n\n";

  s << "extern const TuningAccessorInfo kTuningAccessors[" << accessorCount << "] = {\n";
  for (const Row& r : rows) {
    if (!r.hasAccessor) continue;
    if (r.isInt) s << "  {\"" << r.member << "\", &" << r.global << ", nullptr, &" << r.member << "},\n";
    else s << "  {\"" << r.member << "\", &" << r.global << ", &" << r.member << ", nullptr},\n";
  }
  s << "};\n";

  // An output whose content is unchanged is left alone, so its time stamp stays
  // and nothing that includes it is rebuilt (a value edit changes only the .cpp).
  auto writeFile = [](const char* path, const std::string& text) {
    {
      std::ifstream old(path, std::ios::binary);
      if (old) {
        const std::string current((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (current == text) return;
      }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) Fail(std::string("cannot write ") + path);
  };
  writeFile(argv[2], h.str());
  writeFile(argv[3], s.str());
  return 0;
}
