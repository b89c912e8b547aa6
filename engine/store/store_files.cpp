// Bounded reads and replacement writes for the settings and the save file.
#include "engine/store/store_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/platform.h"
#include "engine/store/store_test_seams.h"

namespace {

std::atomic<long long> g_writeFault{-1};
std::atomic<bool> g_folderFailureReported{false};
// The folder whose writability was last tried: it is tried once, not at every
// read and write that asks for the folder.
std::mutex g_probedLock;
std::string g_probedFolder;

// The path as one printable line: control bytes (a newline in a variable, say)
// are shown as \xNN so the notice stays a single line.
std::string PrintablePath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7F || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Whether this folder was tried already; the first call for a folder says no
// and notes it.
bool AlreadyProbed(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_probedLock);
  if (g_probedFolder == folder) return true;
  g_probedFolder = folder;
  return false;
}

// Whether a file can be made in the folder: an existing folder may still refuse
// writes (its mode, a read-only file system), and then every settings and trip
// write would fail without a word. Tried by making a file and not what a mode
// says, since the mode does not bind every user. The file is an unnamed one that
// leaves no trace; where the file system cannot make one, a named one removed
// at once.
bool CanMakeFilesIn(const std::string& folder, int& error) {
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    error = errno;
    return false;
  }
  std::string probe = folder + "/.write-check.XXXXXX";
  fd = ::mkstemp(probe.data());
  if (fd < 0) {
    error = errno;
    return false;
  }
  ::unlink(probe.c_str());
  ::close(fd);
  return true;
}

}  // namespace

std::string GameDataFolder() {
  const std::string base = plat::UserDataFolder();
  if (base.empty()) {
    if (!g_folderFailureReported.exchange(true)) {
      std::fprintf(stderr,
                   "Gorevane: no data folder (APPDATA, XDG_DATA_HOME and HOME are unset or not absolute paths); "
                   "settings and saved trips will not be kept\n");
    }
    return {};
  }
  std::string folder = base == "/" ? "/Gorevane" : base + "/Gorevane";
  int error = 0;
  if (!plat::EnsureFolder(folder, &error)) {
    if (!g_folderFailureReported.exchange(true)) {
      std::fprintf(stderr,
                   "Gorevane: cannot create the data folder %s (%s); settings and saved trips will not be kept\n",
                   PrintablePath(folder).c_str(), std::strerror(error));
    }
  } else if (!g_folderFailureReported.load() && !AlreadyProbed(folder) && !CanMakeFilesIn(folder, error) &&
             !g_folderFailureReported.exchange(true)) {
    std::fprintf(stderr, "Gorevane: cannot write in the data folder %s (%s); settings and saved trips will not be kept\n",
                 PrintablePath(folder).c_str(), std::strerror(error));
  }
  return folder;
}

void ResetDataFolderNoticeForTest() {
  g_folderFailureReported.store(false);
  std::lock_guard<std::mutex> lock(g_probedLock);
  g_probedFolder.clear();
}

bool ReadRegularFilePrefix(const std::string& path, uint8_t* out, size_t cap, size_t& got, uint64_t* fileSize) {
  got = 0;
  // Non-blocking so that opening a FIFO cannot hang; regular files ignore it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  if (fileSize) *fileSize = static_cast<uint64_t>(st.st_size);
  while (got < cap) {
    ssize_t n = ::read(fd, out + got, cap - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return true;
}

namespace {

constexpr size_t kTemporarySuffixLetters = 6;  // mkstemp's XXXXXX

// A new temporary file for `path`, locked for the write. A clean-up at another
// copy's start could lock and remove the file between its making and the lock:
// the name is checked to be still this file's once the lock is held.
int MakeLockedTemporary(const std::string& path, std::string& temp) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    temp = path + "." + std::string(kTemporarySuffixLetters, 'X');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return -1;
    // Where locks are not supported the write goes on unlocked.
    if (::flock(fd, LOCK_EX) != 0) return fd;
    struct stat mine, named;
    if (::fstat(fd, &mine) == 0 && ::stat(temp.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
        mine.st_ino == named.st_ino)
      return fd;
    ::close(fd);
  }
  return -1;
}

bool IsTemporaryNameOf(const char* entry, const std::string& name) {
  const size_t length = std::strlen(entry);
  if (length != name.size() + 1 + kTemporarySuffixLetters) return false;
  if (name.compare(0, name.size(), entry, name.size()) != 0 || entry[name.size()] != '.') return false;
  for (size_t i = name.size() + 1; i < length; ++i) {
    const char c = entry[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

void RemoveStaleReplacementFiles(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (path.empty() || slash == std::string::npos || slash + 1 >= path.size()) return;
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = path.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryNameOf(entry->d_name, name)) continue;
    // Opened without following a link and without blocking on a pipe; only a
    // regular file of ours that no write holds is removed.
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dirFd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

bool WriteFileReplacing(const std::string& path, const uint8_t* bytes, size_t count) {
  if (path.empty()) return false;
  std::string temp;
  int fd = MakeLockedTemporary(path, temp);
  if (fd < 0) return false;
  size_t limit = count;
  long long fault = g_writeFault.load();
  bool ok = true;
  if (fault >= 0 && static_cast<unsigned long long>(fault) < count) limit = static_cast<size_t>(fault);
  size_t done = 0;
  while (done < limit) {
    ssize_t n = ::write(fd, bytes + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (fault >= 0) ok = false;
  if (ok && ::fsync(fd) != 0) ok = false;
  // Renamed while still open, so the lock covers the temporary file as long as
  // it has its temporary name; its bytes are on the disk already (fsync).
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  ::close(fd);
  return ok;
}

void SetWriteFaultForTest(long long bytes) { g_writeFault.store(bytes); }
