// File access shared by the settings and the save file: bounded reads of regular
// files and all-or-nothing replacement writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The game's own folder, "Gorevane" under the per-user data folder, made (with
// every missing folder above it) when it does not exist yet. Empty when there is no
// per-user data folder at all. When the folder cannot be made, the path is still
// returned, so reads and writes fail as they would on any unwritable folder, and
// one line naming the folder goes to standard error, the first time only (with no
// data folder at all, one line saying so). A folder that exists but in which no
// file can be made (its mode, a read-only file system) is told the same way, by
// one line naming it; that is tried once per folder.
std::string GameDataFolder();

// Reads at most `cap` bytes from the start of a regular file into `out`; `got`
// receives the count. False when the file cannot be opened or is not a regular
// file (a directory, a pipe, a device). `fileSize`, when given, receives the
// file's whole size.
bool ReadRegularFilePrefix(const std::string& path, uint8_t* out, size_t cap, size_t& got,
                           uint64_t* fileSize = nullptr);

// Writes the bytes to a temporary file in the same folder ("<path>.XXXXXX", the
// six letters and digits chosen by mkstemp) and renames it over `path` only once
// every byte was written and flushed. On any failure the temporary file is
// removed and `path` is left as it was. The write holds an exclusive lock
// (flock) on its temporary file until the file has its final name.
bool WriteFileReplacing(const std::string& path, const uint8_t* bytes, size_t count);

// Removes the temporary files of `path` that writes cut short left behind (the
// program killed in the middle of WriteFileReplacing): the regular files of the
// same folder named "<path's name>.XXXXXX" (exactly six letters or digits) that
// no write holds. A file some running write still holds (another copy of the
// game saving), anything of another name, in another folder, a link or a folder
// is left alone.
void RemoveStaleReplacementFiles(const std::string& path);
