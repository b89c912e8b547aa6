// The asset pack and the asset directory.
//
// Almost every picture and all streamed music and voice clips live in one data
// file, read whole into memory by a background thread in steps of 64 KB while the
// game already runs its first screens. Nothing in the file says where an item
// starts: the compiled-in directory gives each item's offset, length and (for
// pictures) pixel size. Consumers never wait on a lock: they compare the bytes
// read so far with the end of the item they want.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/asset_directory_data.h"

// The size of one loader step.
inline constexpr int64_t kAssetPackStepBytes = 65536;

// ---- Directory and row cursor (main thread) ----
// The fields of one directory row; a row outside the directory gives 0.
uint32_t GetAssetOffset(int row);
uint32_t GetAssetWidth(int row);
uint32_t GetAssetHeight(int row);
uint32_t GetAssetLength(int row);
// The number of directory rows, and of picture rows (the rows registrations take).
int GetAssetRowCount();
int GetAssetPictureRowCount();
// The row that the next picture registration takes.
int GetNextAssetRow();
void AdvanceAssetRow();

// ---- Loader control and queries ----
// Starts the loader thread on the pack of this edition, in the working directory.
void StartAssetPackLoader();
// Asks the loader to stop after the step it is reading. Does not wait.
void StopAssetPackLoader();
// Stops the loader and waits for its thread to end (at most one more step).
// The shell calls it in the shut-down, before anything can free the buffer.
void JoinAssetPackLoader();

// The first byte of the pack in memory (null until the file has been opened). The
// buffer never moves and lives to the end of the process; bytes below the count
// read never change, so pictures and streams use them where they lie.
const uint8_t* GetAssetPackData();
// How many bytes from the start of the pack are in memory. Only grows.
int64_t GetAssetPackBytesRead();
// The pack's size in bytes (0 until the file has been opened, and when it could not be).
int64_t GetAssetPackSize();
// True once every byte of the pack is in memory (also when the pack could not be opened).
bool IsAssetPackLoaded();
// bytes read / size, 0 before the file is opened.
float GetAssetPackProgress();
// True when the loader thread has ended (read everything, stopped, failed or never opened).
bool HasAssetPackLoaderEnded();
// True when the loader ended without reading the whole pack (missing, unreadable, stopped).
bool IsAssetPackIncomplete();
// Tells the player once, in a message box, that the pack could not be opened. Main
// thread; does nothing until the loader has ended, and nothing when the pack opened.
void ReportAssetPackProblem();
// True when an item at [offset, offset + length) is wholly in memory.
bool IsAssetPackRangeLoaded(uint64_t offset, uint64_t length);

// ---- For tests and tools ----
// Starts the loader on another file (the path is used as given).
void StartAssetPackLoaderFrom(const std::string& path);
// Called by the loader thread after every step with the bytes read so far.
void SetAssetPackStepHook(std::function<void(int64_t bytesRead)> hook);
// The number of loader steps that read at least one byte.
int64_t GetAssetPackStepCount();
