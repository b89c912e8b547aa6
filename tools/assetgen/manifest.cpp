/*
 * Reads the manifest's four tab-separated tables into one Manifest, keeping the rows in file
 * order. LoadManifest runs each table through ForEachLine, which splits it with ReadTable and
 * passes every row's cells to a lambda that converts them by position, so a change of column order
 * must be made in both the table and its lambda. Any exception from a conversion is rethrown with
 * file and line, and the first bad row ends the load.
 */
#include "tools/assetgen/manifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

struct Line {
  int number;
  std::vector<std::string> f;
};

std::vector<Line> ReadTable(const std::string& path, size_t columns) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<Line> out;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Counted before comments and blank lines are skipped, so errors give the line's true place in
    // the file.
    ++n;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) f.push_back(cell);
    // An empty last cell is not produced by getline, so a row ending in a tab comes up one column
    // short and is refused.
    if (f.size() != columns)
      throw std::runtime_error(path + ":" + std::to_string(n) + ": expected " + std::to_string(columns) + " columns");
    out.push_back({n, std::move(f)});
  }
  return out;
}

// Parses every line of a table with fn; an error names the file and the line.
template <typename Fn>
void ForEachLine(const std::string& path, size_t columns, Fn fn) {
  // The whole table is split before the first row is converted. ReadTable's errors already name
  // the file and arise outside the try, so they are not prefixed twice.
  for (Line& line : ReadTable(path, columns)) {
    try {
      fn(line.f);
    } catch (const std::exception& e) {
      throw std::runtime_error(path + ":" + std::to_string(line.number) + ": " + e.what());
    }
  }
}

int ToInt(const std::string& s) {
  size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(s, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stoi stops at the first non-digit, so used must reach the end: "12px" gives 2 of 4 and is
  // refused, as are empty and out-of-range values.
  if (used == 0 || used != s.size()) throw std::runtime_error("not a number: " + s);
  return v;
}

std::map<std::string, std::string> ParseParams(const std::string& s) {
  std::map<std::string, std::string> out;
  if (s == "-") return out;
  std::stringstream ss(s);
  std::string kv;
  while (std::getline(ss, kv, ';')) {
    // Only the first '=' splits, so a value may contain more of them; a repeated key keeps its
    // last value.
    size_t eq = kv.find('=');
    if (eq == std::string::npos) throw std::runtime_error("bad parameter: " + kv);
    out[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  return out;
}

}  // namespace

int PictureRow::param(const std::string& key, int fallback) const {
  auto it = params.find(key);
  // Converted only when asked for, so a value that is no number throws here and not while loading.
  return it == params.end() ? fallback : std::stoi(it->second);
}

std::string PictureRow::paramText(const std::string& key, const std::string& fallback) const {
  auto it = params.find(key);
  return it == params.end() ? fallback : it->second;
}

Manifest LoadManifest(const std::string& folder) {
  Manifest m;
  ForEachLine(folder + "/pictures.tsv", 11, [&](std::vector<std::string>& f) {
    PictureRow r;
    r.row = ToInt(f[0]);
    r.loader = f[1];
    r.place = ToInt(f[2]);
    r.kind = f[3];
    r.width = ToInt(f[4]);
    r.height = ToInt(f[5]);
    r.stated = f[6] == "stated";
    if (f[7] != "dxt5" && f[7] != "argb32") throw std::runtime_error("bad format " + f[7]);
    r.argb32 = f[7] == "argb32";
    r.params = ParseParams(f[8]);
    r.label = f[9] == "-" ? "" : f[9];
    r.shows = f[10];
    if (r.width <= 0 || r.height <= 0 || r.width > 8192 || r.height > 8192)
      throw std::runtime_error("bad size " + f[4] + "x" + f[5]);
    m.pictures.push_back(std::move(r));
  });
  ForEachLine(folder + "/sounds.tsv", 8, [&](std::vector<std::string>& f) {
    SoundRow s;
    s.row = ToInt(f[0]);
    s.music = f[1] == "music";
    s.number = ToInt(f[2]);
    s.style = f[3];
    s.seconds = ToInt(f[4]);
    s.channels = ToInt(f[5]);
    s.rate = ToInt(f[6]);
    s.shows = f[7];
    m.sounds.push_back(std::move(s));
  });
  ForEachLine(folder + "/builtin.tsv", 10, [&](std::vector<std::string>& f) {
    BuiltinImage b;
    b.symbol = f[0];
    b.kind = f[1];
    b.width = ToInt(f[2]);
    b.height = ToInt(f[3]);
    b.baseWidth = ToInt(f[4]);
    b.baseHeight = ToInt(f[5]);
    b.stated = f[6] == "stated";
    if (f[7] != "dxt5" && f[7] != "png") throw std::runtime_error("bad format " + f[7]);
    b.dds = f[7] == "dxt5";
    b.shows = f[8];
    b.params = ParseParams(f[9]);
    m.builtins.push_back(std::move(b));
  });
  ForEachLine(folder + "/loaders.tsv", 4,
              [&](std::vector<std::string>& f) { m.loaders.push_back({f[0], ToInt(f[1]), ToInt(f[2]), f[3]}); });
  return m;
}

}  // namespace assetgen
