// The audio device list and the default device.
//
// Before any sound is made, the start-up builds a list of the output devices: it
// loads the OpenAL library into a table of its own, enumerates the devices and
// opens each one to describe it. When at least one device opened with a context,
// the default device is opened through the game's own binding of the library, a
// context is created on it and made current for the whole run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_library.h"

struct AudioDeviceRecord {
  std::string name;               // as the opened device reports it; unique in the list
  int32_t majorVersion = 0;
  int32_t minorVersion = 0;
  uint32_t sourceCount = 0;       // 0..256
  std::vector<std::string> extensions;  // of AL_EXT_OFFSET, AL_EXT_LINEAR_DISTANCE, AL_EXT_EXPONENT_DISTANCE
};

class AudioDeviceList {
 public:
  AudioDeviceList();
  ~AudioDeviceList();
  AudioDeviceList(const AudioDeviceList&) = delete;
  AudioDeviceList& operator=(const AudioDeviceList&) = delete;

  int GetDeviceCount() const { return static_cast<int>(records_.size()); }
  // The name of record i, or null when i is outside the list.
  const char* GetDeviceName(int i) const;
  const AudioDeviceRecord* GetRecord(int i) const;
  // Generates sources on the current context one at a time until an error or 256,
  // deletes them, and returns how many were made.
  int CountSources();

 private:
  AudioEntryPoints al_;
  void* library_ = nullptr;
  std::vector<AudioDeviceRecord> records_;
};

// True when the default device is open and its new context is current.
bool OpenDefaultAudioDevice();
// Releases the current context and its device, and the game's binding of the library.
void CloseAudioDevice();

// The game's binding of OpenAL, loaded by OpenDefaultAudioDevice and released by
// CloseAudioDevice. Every OpenAL call of the audio module goes through it.
const AudioEntryPoints& AL();
bool IsAudioBindingLoaded();
