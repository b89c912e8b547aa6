// What the cars' per-frame behaviours share besides CarTemplate's members: the
// engine sound table and the cars' owned sounds, which go to the audio module and
// into a short log that tests read (audio is off in tests).
#pragma once

#include <cstdint>

struct AI;

// The SoundId of a car's engine or theme by its driver's character and its
// CarModel; kNoEngineSound when the model plays nothing for that driver.
inline constexpr int kNoEngineSound = -1;
int GetEngineSoundId(int driverCharacter, int carModel);

// The cars' owned sounds: PlayOwnedSound and StopOwnedSound, noted in the log.
void PlayCarSound(int32_t id, AI* owner, bool loop, float pitch, float gain);
void StopCarSound(int32_t id, AI* owner);

struct CarSoundLogEntry {
  int32_t id;
  const AI* owner;
  bool play;  // false: a stop
  bool loop;
  float pitch;
  float gain;
};
inline constexpr int kCarSoundLogCapacity = 256;
// The latest 256 requests since the last reset, oldest first.
int GetCarSoundLogCount();
const CarSoundLogEntry& GetCarSoundLogEntry(int i);
// The last play request of a sound by an owner; null when none was logged.
const CarSoundLogEntry* FindLastCarSoundPlay(int32_t id, const AI* owner);
int CountCarSoundPlays(int32_t id, const AI* owner);
int CountCarSoundStops(int32_t id, const AI* owner);
void ResetCarSoundLog();
