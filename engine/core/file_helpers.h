// Whole-file reads and writes through a FileBuffer record, and the small memory
// fills and copies the rest of the program shares.
//
// Paths are UTF-8 (the "wide" and "narrow" forms of each operation take the same
// UTF-8 path; both names exist because callers use both). Every read and write is
// in binary mode. A read refuses anything but a regular file and never reads more
// than the caller's limit; a short read or a failed write is reported as failure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct FileBuffer {
  // Bytes held in data (for the text read, including the added zero byte).
  int32_t length = 0;
  // The file's bytes, allocated with new[]; freed by Free, by the destructor and
  // before every new read.
  uint8_t* data = nullptr;
  // The open file of a chunked read (the asset pack loader's). Whoever closes it
  // sets it back to null; CloseFile does both. The destructor closes it if still open.
  std::FILE* file = nullptr;
  // Progress of a chunked read.
  int32_t bytesRead = 0;

  FileBuffer() = default;
  ~FileBuffer();
  FileBuffer(const FileBuffer&) = delete;
  FileBuffer& operator=(const FileBuffer&) = delete;
  FileBuffer(FileBuffer&& other) noexcept;
  FileBuffer& operator=(FileBuffer&& other) noexcept;

  // Deletes data and sets it null (length becomes 0).
  void Free();
  // Closes file when open and sets it null.
  void CloseFile();

  // Reads the whole file, at most maxBytes of it (a longer file is cut there), into
  // new data. False when the path is not a readable regular file (the record is
  // left as it was) or when the read comes up short (data is then null, length 0).
  // True for an empty file (length 0, data a valid one-byte buffer).
  bool ReadWholeFile(const std::string& path, int32_t maxBytes);
  bool ReadWholeFileNarrow(const std::string& path, int32_t maxBytes);
  // The same, plus one added zero byte that length counts (maxBytes limits the file
  // bytes, not the added zero).
  bool ReadWholeFileText(const std::string& path, int32_t maxBytes);

  // Frees the record's old data, then reads min(capacity, file size) bytes into the
  // caller's buffer; true even when the file is shorter than capacity. The number
  // of bytes read is left in bytesRead. False when the file cannot be opened, is not
  // a regular file, or fewer bytes than expected arrive.
  bool ReadFileInto(const std::string& path, void* buffer, int32_t capacity);

  // Creates or replaces the file with len bytes. The bytes go to a temporary file
  // beside it that replaces the old file only once every byte is written and
  // flushed, so a failed write (full disk, I/O error) leaves the previous file
  // intact. False when the file cannot be created or any write fails.
  static bool WriteFile(const std::string& path, const void* data, int32_t len);
  static bool WriteFileNarrow(const std::string& path, const void* data, int32_t len);
  // Appends len bytes at the end of the file (created when missing). False when it
  // cannot be opened or the write fails.
  static bool AppendFile(const std::string& path, const void* data, int32_t len);
  static bool AppendFileNarrow(const std::string& path, const void* data, int32_t len);
};

// ---------------------------------------------------------------------------
// Memory. Counts are bytes; a count below 1 does nothing.

// Zeroes n bytes.
void ZeroBytes(void* buffer, int n);
// Copies n bytes (the regions must not overlap).
void CopyBytesAligned(void* dst, const void* src, int n);
// Copies n bytes; nothing for n < 1.
void CopyBytes(void* dst, const void* src, int n);
// Zeroes n bytes; nothing for n < 1.
void ZeroFill(void* buffer, int n);
// Zeroes n / 4 whole 32-bit words; the last n mod 4 bytes stay as they are.
void ZeroDwords(void* buffer, int n);
// Sets n / 4 whole 32-bit words to 0xFFFFFFFF (tables of -1 entries); returns -1.
int FillDwordsFF(void* buffer, int n);
// Stores value into n / 4 whole 32-bit words.
void FillDwords(void* buffer, int n, uint32_t value);
