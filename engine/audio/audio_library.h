// Run-time bindings of the two audio libraries: OpenAL Soft and the Ogg Vorbis
// file decoder. Both are loaded by file name with the dynamic loader, never linked,
// so a machine without them still runs the game (silently). The AL/ALC and
// vorbisfile headers are used only for their types and constants.
#pragma once

#define AL_NO_PROTOTYPES 1
#define ALC_NO_PROTOTYPES 1
#define OV_EXCLUDE_STATIC_CALLBACKS 1
#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>

// The OpenAL entry points, in the order they are resolved. The k-th entry
// (from 0) reports step 75 + 6k when it is missing.
#define GV_AUDIO_ENTRY_POINTS(X)                                                                       \
  X(alEnable, LPALENABLE)                                                                              \
  X(alDisable, LPALDISABLE)                                                                            \
  X(alIsEnabled, LPALISENABLED)                                                                        \
  X(alGetBoolean, LPALGETBOOLEAN)                                                                      \
  X(alGetInteger, LPALGETINTEGER)                                                                      \
  X(alGetFloat, LPALGETFLOAT)                                                                          \
  X(alGetDouble, LPALGETDOUBLE)                                                                        \
  X(alGetBooleanv, LPALGETBOOLEANV)                                                                    \
  X(alGetIntegerv, LPALGETINTEGERV)                                                                    \
  X(alGetFloatv, LPALGETFLOATV)                                                                        \
  X(alGetDoublev, LPALGETDOUBLEV)                                                                      \
  X(alGetString, LPALGETSTRING)                                                                        \
  X(alGetError, LPALGETERROR)                                                                          \
  X(alIsExtensionPresent, LPALISEXTENSIONPRESENT)                                                      \
  X(alGetProcAddress, LPALGETPROCADDRESS)                                                              \
  X(alGetEnumValue, LPALGETENUMVALUE)                                                                  \
  X(alListeneri, LPALLISTENERI)                                                                        \
  X(alListenerf, LPALLISTENERF)                                                                        \
  X(alListener3f, LPALLISTENER3F)                                                                      \
  X(alListenerfv, LPALLISTENERFV)                                                                      \
  X(alGetListeneri, LPALGETLISTENERI)                                                                  \
  X(alGetListenerf, LPALGETLISTENERF)                                                                  \
  X(alGetListener3f, LPALGETLISTENER3F)                                                                \
  X(alGetListenerfv, LPALGETLISTENERFV)                                                                \
  X(alGenSources, LPALGENSOURCES)                                                                      \
  X(alDeleteSources, LPALDELETESOURCES)                                                                \
  X(alIsSource, LPALISSOURCE)                                                                          \
  X(alSourcei, LPALSOURCEI)                                                                            \
  X(alSourcef, LPALSOURCEF)                                                                            \
  X(alSource3f, LPALSOURCE3F)                                                                          \
  X(alSourcefv, LPALSOURCEFV)                                                                          \
  X(alGetSourcei, LPALGETSOURCEI)                                                                      \
  X(alGetSourcef, LPALGETSOURCEF)                                                                      \
  X(alGetSourcefv, LPALGETSOURCEFV)                                                                    \
  X(alSourcePlayv, LPALSOURCEPLAYV)                                                                    \
  X(alSourceStopv, LPALSOURCESTOPV)                                                                    \
  X(alSourcePlay, LPALSOURCEPLAY)                                                                      \
  X(alSourcePause, LPALSOURCEPAUSE)                                                                    \
  X(alSourceStop, LPALSOURCESTOP)                                                                      \
  X(alGenBuffers, LPALGENBUFFERS)                                                                      \
  X(alDeleteBuffers, LPALDELETEBUFFERS)                                                                \
  X(alIsBuffer, LPALISBUFFER)                                                                          \
  X(alBufferData, LPALBUFFERDATA)                                                                      \
  X(alGetBufferi, LPALGETBUFFERI)                                                                      \
  X(alGetBufferf, LPALGETBUFFERF)                                                                      \
  X(alSourceQueueBuffers, LPALSOURCEQUEUEBUFFERS)                                                      \
  X(alSourceUnqueueBuffers, LPALSOURCEUNQUEUEBUFFERS)                                                  \
  X(alDistanceModel, LPALDISTANCEMODEL)                                                                \
  X(alDopplerFactor, LPALDOPPLERFACTOR)                                                                \
  X(alDopplerVelocity, LPALDOPPLERVELOCITY)                                                            \
  X(alcGetString, LPALCGETSTRING)                                                                      \
  X(alcGetIntegerv, LPALCGETINTEGERV)                                                                  \
  X(alcOpenDevice, LPALCOPENDEVICE)                                                                    \
  X(alcCloseDevice, LPALCCLOSEDEVICE)                                                                  \
  X(alcCreateContext, LPALCCREATECONTEXT)                                                              \
  X(alcMakeContextCurrent, LPALCMAKECONTEXTCURRENT)                                                    \
  X(alcProcessContext, LPALCPROCESSCONTEXT)                                                            \
  X(alcGetCurrentContext, LPALCGETCURRENTCONTEXT)                                                      \
  X(alcGetContextsDevice, LPALCGETCONTEXTSDEVICE)                                                      \
  X(alcSuspendContext, LPALCSUSPENDCONTEXT)                                                            \
  X(alcDestroyContext, LPALCDESTROYCONTEXT)                                                            \
  X(alcGetError, LPALCGETERROR)                                                                        \
  X(alcIsExtensionPresent, LPALCISEXTENSIONPRESENT)                                                    \
  X(alcGetProcAddress, LPALCGETPROCADDRESS)                                                            \
  X(alcGetEnumValue, LPALCGETENUMVALUE)

struct AudioEntryPoints {
#define GV_DECLARE_ENTRY(name, type) type name = nullptr;
  GV_AUDIO_ENTRY_POINTS(GV_DECLARE_ENTRY)
#undef GV_DECLARE_ENTRY
};

inline constexpr int kAudioEntryPointCount = 65;
// The name of entry k (0..64), and the step number reported when it is missing.
const char* GetAudioEntryPointName(int k);
inline constexpr int AudioEntryPointStep(int k) { return 75 + 6 * k; }

// Loads the OpenAL library into `table` (its handle is kept for
// UnloadAudioEntryPoints). Shows the numbered box and returns false on the first
// failure: 45 with no table, 65 when the library is missing, 75 + 6k for a missing
// entry point (the library then stays loaded until UnloadAudioEntryPoints).
bool LoadAudioEntryPoints(AudioEntryPoints* table, void** handle);
void UnloadAudioEntryPoints(void** handle);

// Shows "Error Code: S<step>" with the support line.
void ShowAudioLibraryError(int step);
// Shows "Error Code: <code>" (SD12, SD34) with the support line.
void ShowAudioErrorBox(const char* code);
// The address on the support line of every error box of the audio module.
const char* GetSupportContactAddress();

// ---- The decoder library ----
struct DecoderEntryPoints {
  int (*ov_clear)(OggVorbis_File* vf) = nullptr;
  long (*ov_read)(OggVorbis_File* vf, char* buffer, int length, int bigendianp, int word, int sgned,
                  int* bitstream) = nullptr;
  ogg_int64_t (*ov_pcm_total)(OggVorbis_File* vf, int i) = nullptr;
  ogg_int64_t (*ov_raw_total)(OggVorbis_File* vf, int i) = nullptr;
  vorbis_info* (*ov_info)(OggVorbis_File* vf, int link) = nullptr;
  vorbis_comment* (*ov_comment)(OggVorbis_File* vf, int link) = nullptr;
  int (*ov_open_callbacks)(void* datasource, OggVorbis_File* vf, const char* initial, long ibytes,
                           ov_callbacks callbacks) = nullptr;
};

// Loads the decoder library and resolves its seven entry points in this order:
// ov_clear, ov_read, ov_pcm_total, ov_raw_total, ov_info, ov_comment,
// ov_open_callbacks. True only when all seven are present; a library that lacks
// one stays loaded but is not used.
bool LoadDecoderEntryPoints(DecoderEntryPoints* table, void** handle);

// ---- Library names ----
// The names the loader asks for: "libopenal.so.1" and "libvorbisfile.so.3".
const char* GetAudioLibraryName();
const char* GetDecoderLibraryName();
