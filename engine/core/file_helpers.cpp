/*
 * Reads whole files into memory, writes and appends them, and fills or copies raw memory. Both
 * kinds of read open the path through one helper that also supplies the size, then read a byte
 * count fixed before the first byte arrives. Writes and appends are static and touch no record.
 * The paired names for an operation run the same helper with the same arguments, so a change to a
 * helper reaches both. The memory functions stand apart from the file code and return early on a
 * null pointer.
 */
#include "engine/core/file_helpers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Opens path for reading when it names a regular file, and gives its size.
std::FILE* OpenRegularFile(const std::string& path, int64_t& size) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return nullptr;
  struct stat st;
  // fstat asks about the handle already open, so the type and size belong to the very file that
  // will be read, even if the path is renamed meanwhile.
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    std::fclose(f);
    return nullptr;
  }
  size = static_cast<int64_t>(st.st_size);
  return f;
}

// Reads exactly n bytes; false on a short read.
bool ReadExactly(std::FILE* f, void* dst, size_t n) {
  // Returning here keeps a null dst away from fread, which ReadFileInto relies on when its
  // capacity is 0.
  if (n == 0) return true;
  return std::fread(dst, 1, n, f) == n;
}

}  // namespace

FileBuffer::~FileBuffer() {
  Free();
  CloseFile();
}

// The source is emptied so that its destructor neither deletes the bytes nor closes the file that
// now belong to this record.
FileBuffer::FileBuffer(FileBuffer&& other) noexcept
    : length(other.length), data(other.data), file(other.file), bytesRead(other.bytesRead) {
  other.length = 0;
  other.data = nullptr;
  other.file = nullptr;
  other.bytesRead = 0;
}

FileBuffer& FileBuffer::operator=(FileBuffer&& other) noexcept {
  // Without this test a self-move would release the data and the file before taking them over.
  if (this != &other) {
    Free();
    CloseFile();
    length = std::exchange(other.length, 0);
    data = std::exchange(other.data, nullptr);
    file = std::exchange(other.file, nullptr);
    bytesRead = std::exchange(other.bytesRead, 0);
  }
  return *this;
}

void FileBuffer::Free() {
  delete[] data;
  data = nullptr;
  length = 0;
}

void FileBuffer::CloseFile() {
  if (file != nullptr) {
    std::fclose(file);
    file = nullptr;
  }
}

namespace {

bool ReadWhole(FileBuffer& buf, const std::string& path, int32_t maxBytes, bool addZero) {
  if (maxBytes < 0) maxBytes = 0;
  int64_t size = 0;
  std::FILE* f = OpenRegularFile(path, size);
  // A file that cannot be opened leaves the record as it was.
  if (f == nullptr) return false;
  buf.Free();
  // With a 10-byte file and a limit of 4, n is 4, five bytes are allocated, and length ends as 4,
  // or 5 for the text read.
  int64_t n = size < maxBytes ? size : maxBytes;
  // One extra byte always, so an empty file still gets a buffer.
  uint8_t* bytes = new uint8_t[static_cast<size_t>(n) + 1];
  bool ok = ReadExactly(f, bytes, static_cast<size_t>(n));
  std::fclose(f);
  if (!ok) {
    delete[] bytes;
    return false;
  }
  // The zero is stored for every read; addZero decides only whether length counts it.
  bytes[n] = 0;
  buf.data = bytes;
  buf.length = static_cast<int32_t>(addZero ? n + 1 : n);
  return true;
}

bool WriteReplacing(const std::string& path, const void* data, int32_t len) {
  if (len < 0 || (len > 0 && data == nullptr)) return false;
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = len == 0 || std::fwrite(data, 1, static_cast<size_t>(len), f) == static_cast<size_t>(len);
  // The call stands left of && so that flush, sync and close each run even after an earlier
  // failure.
  ok = std::fflush(f) == 0 && ok;
  // The sync comes before the rename, so the new bytes are on their way to storage before the path
  // names them.
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

bool Append(const std::string& path, const void* data, int32_t len) {
  if (len < 0 || (len > 0 && data == nullptr)) return false;
  std::FILE* f = std::fopen(path.c_str(), "ab+");
  if (f == nullptr) return false;
  bool ok = len == 0 || std::fwrite(data, 1, static_cast<size_t>(len), f) == static_cast<size_t>(len);
  // fwrite may only have filled the buffer, so a full disk can first show up in fclose.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace

bool FileBuffer::ReadWholeFile(const std::string& path, int32_t maxBytes) {
  return ReadWhole(*this, path, maxBytes, false);
}

bool FileBuffer::ReadWholeFileNarrow(const std::string& path, int32_t maxBytes) {
  return ReadWhole(*this, path, maxBytes, false);
}

bool FileBuffer::ReadWholeFileText(const std::string& path, int32_t maxBytes) {
  return ReadWhole(*this, path, maxBytes, true);
}

bool FileBuffer::ReadFileInto(const std::string& path, void* buffer, int32_t capacity) {
  // Cleared before the open, so every failure leaves a count of 0.
  bytesRead = 0;
  int64_t size = 0;
  std::FILE* f = OpenRegularFile(path, size);
  if (f == nullptr) return false;
  Free();
  // A null buffer counts as no room: a regular file then gives true with bytesRead 0.
  if (capacity < 0 || buffer == nullptr) capacity = 0;
  int64_t n = size < capacity ? size : capacity;
  bool ok = ReadExactly(f, buffer, static_cast<size_t>(n));
  std::fclose(f);
  if (ok) bytesRead = static_cast<int32_t>(n);
  return ok;
}

bool FileBuffer::WriteFile(const std::string& path, const void* data, int32_t len) {
  return WriteReplacing(path, data, len);
}

bool FileBuffer::WriteFileNarrow(const std::string& path, const void* data, int32_t len) {
  return WriteReplacing(path, data, len);
}

bool FileBuffer::AppendFile(const std::string& path, const void* data, int32_t len) {
  return Append(path, data, len);
}

bool FileBuffer::AppendFileNarrow(const std::string& path, const void* data, int32_t len) {
  return Append(path, data, len);
}

// ---------------------------------------------------------------------------
// Memory

void ZeroBytes(void* buffer, int n) {
  if (buffer == nullptr || n < 1) return;
  std::memset(buffer, 0, static_cast<size_t>(n));
}

void CopyBytesAligned(void* dst, const void* src, int n) {
  if (dst == nullptr || src == nullptr || n < 1) return;
  std::memcpy(dst, src, static_cast<size_t>(n));
}

void CopyBytes(void* dst, const void* src, int n) {
  if (dst == nullptr || src == nullptr || n < 1) return;
  std::memcpy(dst, src, static_cast<size_t>(n));
}

void ZeroFill(void* buffer, int n) {
  if (buffer == nullptr || n < 1) return;
  std::memset(buffer, 0, static_cast<size_t>(n));
}

void ZeroDwords(void* buffer, int n) {
  if (buffer == nullptr || n < 4) return;
  // For n = 10 this clears 8 bytes.
  std::memset(buffer, 0, static_cast<size_t>(n / 4) * 4);
}

int FillDwordsFF(void* buffer, int n) {
  // Four 0xFF bytes make a signed 32-bit -1.
  if (buffer != nullptr && n >= 4) std::memset(buffer, 0xFF, static_cast<size_t>(n / 4) * 4);
  return -1;
}

void FillDwords(void* buffer, int n, uint32_t value) {
  if (buffer == nullptr || n < 4) return;
  uint8_t* p = static_cast<uint8_t*>(buffer);
  // Copying through memcpy lets buffer have any alignment.
  for (int i = 0; i < n / 4; ++i) std::memcpy(p + 4 * i, &value, 4);
}
