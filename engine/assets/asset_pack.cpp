// The asset pack loader thread, the directory accessors and the row cursor.
#include "engine/assets/asset_pack.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "engine/edition.h"
#include "platform/platform.h"
#include "engine/assets/assets_test_seams.h"

namespace {

// The pack's memory: one anonymous mapping, aligned to 2 MiB and asked for
// transparent huge pages, so that filling it costs one fault per 2 MiB where the
// kernel offers them instead of one per 4 KiB. Where it does not, the loader
// prepares each 2 MiB window with one call before reading into it. Never moved
// or resized once made.
class PackMemory {
 public:
  static constexpr size_t kWindowBytes = size_t{2} << 20;

  // False when the memory cannot be had.
  bool Allocate(size_t size) {
    Free();
    const size_t length = RoundUp(size > 0 ? size : 1);
    // Map one window more than needed, then give back the unaligned head and tail.
    const size_t padded = length + kWindowBytes;
    if (padded < length) return false;
    void* raw = mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (raw == MAP_FAILED) return false;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kWindowBytes - 1) & ~(uintptr_t{kWindowBytes} - 1);
    const size_t head = aligned - start;
    const size_t tail = padded - head - length;
    if (head > 0) munmap(raw, head);
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
    base_ = reinterpret_cast<uint8_t*>(aligned);
    length_ = length;
    prepared_ = 0;
    madvise(base_, length_, MADV_HUGEPAGE);  // a hint: refused on kernels without it
    return true;
  }

  // Makes sure the pages under [0, end) are in place before a read writes there,
  // a whole window at a time. Failure (an old kernel) only means the read takes the
  // faults itself.
  void PrepareUpTo(size_t end) {
    while (prepared_ < end && prepared_ < length_) {
      const size_t window = std::min(kWindowBytes, length_ - prepared_);
#ifdef MADV_POPULATE_WRITE
      madvise(base_ + prepared_, window, MADV_POPULATE_WRITE);
#endif
      prepared_ += window;
    }
  }

  void Free() {
    if (base_) munmap(base_, length_);
    base_ = nullptr;
    length_ = 0;
    prepared_ = 0;
  }

  uint8_t* data() const { return base_; }

 private:
  static size_t RoundUp(size_t n) {
    const size_t up = (n + kWindowBytes - 1) & ~(kWindowBytes - 1);
    return up < n ? n : up;
  }
  uint8_t* base_ = nullptr;
  size_t length_ = 0;
  size_t prepared_ = 0;
};

// The loader's file record: the shape of the program's whole-file buffers, read in
// steps. Sizes and counts are 64-bit so a pack of 2 GiB or more cannot wrap.
struct ChunkedFileBuffer {
  std::atomic<int64_t> size{0};
  PackMemory storage;
  std::atomic<const uint8_t*> data{nullptr};
  int file = -1;
  // The only value that grows while others read it: stored with release after the
  // bytes it covers, loaded with acquire.
  std::atomic<int64_t> bytesRead{0};

  enum class OpenResult { Opened, Missing, TooLarge };

  // Opens the file for binary reading, learns its length and allocates the buffer.
  OpenResult OpenChunked(const std::string& path) {
    const int f = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (f < 0) return OpenResult::Missing;
    struct stat st {};
    // Only a regular file has a meaningful length (a folder opens on Linux too).
    if (fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(f);
      return OpenResult::Missing;
    }
    const off_t length = lseek(f, 0, SEEK_END);
    if (length < 0 || lseek(f, 0, SEEK_SET) != 0) {
      ::close(f);
      return OpenResult::Missing;
    }
    if (static_cast<uint64_t>(length) > SIZE_MAX / 2 || !storage.Allocate(static_cast<size_t>(length))) {
      ::close(f);
      return OpenResult::TooLarge;
    }
    // The pack is read once, front to back.
    posix_fadvise(f, 0, 0, POSIX_FADV_SEQUENTIAL);
    file = f;
    bytesRead.store(0, std::memory_order_relaxed);
    size.store(static_cast<int64_t>(length), std::memory_order_relaxed);
    data.store(storage.data(), std::memory_order_release);
    return OpenResult::Opened;
  }

  // Reads the next step of up to 64 KB. True when at least one byte arrived; only
  // the bytes actually read are counted.
  bool ReadChunk() {
    const int64_t done = bytesRead.load(std::memory_order_relaxed);
    const int64_t total = size.load(std::memory_order_relaxed);
    int64_t step = total - done;
    if (step > kAssetPackStepBytes) step = kAssetPackStepBytes;
    if (step <= 0 || file < 0) return false;
    storage.PrepareUpTo(static_cast<size_t>(done + step));
    uint8_t* to = storage.data() + done;
    size_t got = 0;
    // A step ends at its full length, the end of the file or an error, as a
    // buffered read does; a read cut short by a signal goes on.
    while (got < static_cast<size_t>(step)) {
      const ssize_t n = ::read(file, to + got, static_cast<size_t>(step) - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got == 0) return false;
    bytesRead.store(done + static_cast<int64_t>(got), std::memory_order_release);
    return true;
  }

  int64_t GetBytesRead() const { return bytesRead.load(std::memory_order_acquire); }
  bool IsComplete() const { return GetBytesRead() >= size.load(std::memory_order_acquire); }
  void Close() {
    if (file >= 0) ::close(file);
    file = -1;
  }
};

enum class PackProblem : int { None = 0, Missing = 1, TooLarge = 2 };

struct AssetPackLoader {
  ChunkedFileBuffer buffer;
  std::atomic<bool> stopRequested{false};  // LoaderStopRequested
  std::atomic<bool> started{false};
  std::atomic<bool> openAttempted{false};
  std::atomic<bool> ended{false};
  std::atomic<int> problem{0};
  std::atomic<int64_t> stepCount{0};
  bool problemReported = false;
  std::string path;
  std::function<void(int64_t)> stepHook;
  std::mutex threadLock;
  std::thread thread;

  void Join() {
    std::lock_guard<std::mutex> guard(threadLock);
    if (thread.joinable()) thread.join();
  }

  // The loader is stopped and joined at exit. The buffer is left to the end of the
  // process rather than unmapped here: a stream thread that is still reading it
  // in a shut-down that did not join it then reads valid memory.
  ~AssetPackLoader() {
    stopRequested.store(true, std::memory_order_release);
    Join();
    buffer.Close();
  }
};

AssetPackLoader& Loader() {
  static AssetPackLoader loader;
  return loader;
}

const AssetDirectoryRow* g_directory = kAssetDirectoryTable;
int g_directoryRows = kAssetDirectoryRowCount;
int g_pictureRows = kAssetPictureRowCount;
int32_t g_nextAssetRow = 0;  // NextAssetRow

const AssetDirectoryRow* Row(int row) {
  if (!g_directory || row < 0 || row >= g_directoryRows) return nullptr;
  return &g_directory[row];
}

void LoaderThreadMain(AssetPackLoader* loader) {
  ChunkedFileBuffer& buffer = loader->buffer;
  const ChunkedFileBuffer::OpenResult opened = buffer.OpenChunked(loader->path);
  if (opened != ChunkedFileBuffer::OpenResult::Opened) {
    loader->problem.store(static_cast<int>(opened == ChunkedFileBuffer::OpenResult::TooLarge ? PackProblem::TooLarge
                                                                                             : PackProblem::Missing),
                          std::memory_order_relaxed);
    loader->openAttempted.store(true, std::memory_order_release);
    loader->ended.store(true, std::memory_order_release);
    return;
  }
  loader->openAttempted.store(true, std::memory_order_release);
  auto step = [&] {
    const bool ok = buffer.ReadChunk();
    if (ok) loader->stepCount.fetch_add(1, std::memory_order_relaxed);
    if (loader->stepHook) loader->stepHook(buffer.GetBytesRead());
    return ok;
  };
  // The stop flag is tested between steps, never inside one.
  bool ok = step();
  while (ok && !loader->stopRequested.load(std::memory_order_acquire)) ok = step();
  buffer.Close();
  loader->ended.store(true, std::memory_order_release);
}

}  // namespace

// ---- Directory and row cursor ----

uint32_t GetAssetOffset(int row) {
  const AssetDirectoryRow* r = Row(row);
  return r ? r->offset : 0;
}
uint32_t GetAssetWidth(int row) {
  const AssetDirectoryRow* r = Row(row);
  return r ? r->width : 0;
}
uint32_t GetAssetHeight(int row) {
  const AssetDirectoryRow* r = Row(row);
  return r ? r->height : 0;
}
uint32_t GetAssetLength(int row) {
  const AssetDirectoryRow* r = Row(row);
  return r ? r->length : 0;
}
int GetAssetRowCount() { return g_directoryRows; }
int GetAssetPictureRowCount() { return g_pictureRows; }
int GetNextAssetRow() { return g_nextAssetRow; }
void AdvanceAssetRow() {
  if (g_nextAssetRow < INT32_MAX) ++g_nextAssetRow;
}

// ---- Loader control ----

void StartAssetPackLoaderFrom(const std::string& path) {
  AssetPackLoader& loader = Loader();
  std::lock_guard<std::mutex> guard(loader.threadLock);
  if (loader.started.load(std::memory_order_relaxed)) return;  // started once, never restarted
  loader.path = path;
  loader.started.store(true, std::memory_order_relaxed);
  loader.thread = std::thread(LoaderThreadMain, &loader);
}

void StartAssetPackLoader() { StartAssetPackLoaderFrom(kAssetPackFileName); }

void StopAssetPackLoader() { Loader().stopRequested.store(true, std::memory_order_release); }

void JoinAssetPackLoader() {
  StopAssetPackLoader();
  Loader().Join();
}

const uint8_t* GetAssetPackData() { return Loader().buffer.data.load(std::memory_order_acquire); }

int64_t GetAssetPackBytesRead() { return Loader().buffer.GetBytesRead(); }

int64_t GetAssetPackSize() {
  AssetPackLoader& loader = Loader();
  if (!loader.openAttempted.load(std::memory_order_acquire)) return 0;
  return loader.buffer.size.load(std::memory_order_relaxed);
}

bool IsAssetPackLoaded() {
  AssetPackLoader& loader = Loader();
  // Not before the loader has looked for the file: an unknown size is not "all read".
  if (!loader.openAttempted.load(std::memory_order_acquire)) return false;
  return loader.buffer.GetBytesRead() >= loader.buffer.size.load(std::memory_order_relaxed);
}

float GetAssetPackProgress() {
  const int64_t size = GetAssetPackSize();
  const int64_t read = GetAssetPackBytesRead();
  return static_cast<float>(static_cast<double>(read) / static_cast<double>(size == 0 ? 1 : size));
}

bool HasAssetPackLoaderEnded() { return Loader().ended.load(std::memory_order_acquire); }

bool IsAssetPackIncomplete() {
  AssetPackLoader& loader = Loader();
  if (!loader.ended.load(std::memory_order_acquire)) return false;
  if (loader.problem.load(std::memory_order_relaxed) != 0) return true;
  return !loader.buffer.IsComplete();
}

bool IsAssetPackRangeLoaded(uint64_t offset, uint64_t length) {
  if (!GetAssetPackData()) return false;
  const int64_t read = GetAssetPackBytesRead();
  const uint64_t end = offset + length;
  if (end < offset) return false;
  return read >= 0 && static_cast<uint64_t>(read) >= end;
}

void ReportAssetPackProblem() {
  AssetPackLoader& loader = Loader();
  if (loader.problemReported || !loader.ended.load(std::memory_order_acquire)) return;
  const int problem = loader.problem.load(std::memory_order_relaxed);
  if (problem == 0) return;
  loader.problemReported = true;
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(loader.path, ec);
  if (ec) full = loader.path;
  const std::string file = full.filename().string();
  const std::string folder = full.parent_path().string();
  std::string text;
  if (problem == static_cast<int>(PackProblem::TooLarge)) {
    text = "The game data file \"" + file + "\" in the folder \"" + folder +
           "\" is too large to load into memory. Pictures, music and voices will be missing.";
  } else {
    text = "The game data file \"" + file + "\" was not found in the folder \"" + folder +
           "\" (or could not be opened). Pictures, music and voices will be missing.";
  }
  plat::ShowErrorBox("Gorevane - Error", text.c_str());
}

// ---- Tests ----

void ResetAssetPackForTest() {
  AssetPackLoader& loader = Loader();
  JoinAssetPackLoader();
  loader.buffer.Close();
  loader.buffer.data.store(nullptr, std::memory_order_release);
  loader.buffer.storage.Free();
  loader.buffer.size.store(0);
  loader.buffer.bytesRead.store(0);
  loader.stopRequested.store(false);
  loader.started.store(false);
  loader.openAttempted.store(false);
  loader.ended.store(false);
  loader.problem.store(0);
  loader.stepCount.store(0);
  loader.problemReported = false;
  loader.stepHook = nullptr;
  g_nextAssetRow = 0;
}

void SetAssetDirectoryForTest(const AssetDirectoryRow* rows, int rowCount, int pictureRowCount) {
  if (!rows) {
    g_directory = kAssetDirectoryTable;
    g_directoryRows = kAssetDirectoryRowCount;
    g_pictureRows = kAssetPictureRowCount;
    return;
  }
  g_directory = rows;
  g_directoryRows = rowCount < 0 ? 0 : rowCount;
  g_pictureRows = pictureRowCount < 0 ? 0 : (pictureRowCount > g_directoryRows ? g_directoryRows : pictureRowCount);
}

void SetAssetPackStepHook(std::function<void(int64_t)> hook) { Loader().stepHook = std::move(hook); }

int64_t GetAssetPackStepCount() { return Loader().stepCount.load(std::memory_order_relaxed); }
