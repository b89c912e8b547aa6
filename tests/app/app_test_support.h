// Shared set-up of the shell tests: headless video, a private user data folder.
#pragma once

#include <string>

namespace apptest {

// Sets the headless environment (when not set already) and points APPDATA at a
// fresh temporary folder. Returns that folder.
std::string UseTemporaryUserFolder();
// True when the file exists.
bool FileExists(const std::string& path);
// Removes a file if it exists.
void RemoveFile(const std::string& path);

}  // namespace apptest
