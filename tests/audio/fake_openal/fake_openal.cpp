// A stand-in OpenAL library for the device-list tests: it enumerates four named
// devices with known quirks and counts what is opened and closed. Its behaviour
// is chosen with GV_FAKE_OPENAL_MODE:
//   (unset)        "Dev A" and "Dev B" both open as "Speaker", "Dev C" opens but
//                  gives no context, "Dev D" does not open; sources never run out
//   noenum         no ALC_ENUMERATION_EXT
//   limit40        only 40 sources can be made on a context
//   nodefault      the default device does not open
//   nocontext      the default device opens but gives no context
// Built twice: once whole, once without alDopplerVelocity.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <cstring>

namespace {

// Answers the AL and ALC entry points from a handful of globals, with no mixing and no hardware
// behind them. A device or context handle is the address of a slot in g_devices or g_contexts cast
// to the opaque AL type, and later calls cast it back. A caller opens a device, creates a context
// on it and makes that current before alGenSources hands out names. The mode variable is read when
// a caller asks for enumeration, opens a device or generates sources. The four totals are never
// reset, so they cover the whole life of the loaded library.
struct FakeDevice {
  const char* name;
  // Decided when the device is opened: false lets the open succeed and makes alcCreateContext
  // return null later.
  bool contextAllowed;
};
FakeDevice g_devices[8];
int g_deviceCount = 0;
struct FakeContext {
  FakeDevice* device;
};
FakeContext g_contexts[8];
FakeContext* g_current = nullptr;
int g_opened = 0, g_closed = 0, g_made = 0, g_destroyed = 0;
// One counter serves whichever context is current; alcMakeContextCurrent zeroes it, so it is not
// kept per context.
int g_sourcesOnContext = 0;
// Shared by sources and buffers, so a source and a buffer never get the same name. It starts at 1
// because AL uses buffer name 0 for no buffer.
ALuint g_nextName = 1;
ALenum g_error = AL_NO_ERROR;

// Reads the environment on every call, so a changed variable takes effect at the next call without
// reloading the library. The whole string is compared, so one mode at most is active, and an unset
// variable matches none.
bool Mode(const char* m) {
  const char* v = std::getenv("GV_FAKE_OPENAL_MODE");
  return v != nullptr && std::strcmp(v, m) == 0;
}

}  // namespace

extern "C" {

// Counters for the tests: devices opened and closed, contexts made and destroyed.
__attribute__((visibility("default"))) void gv_fake_openal_counts(int* opened, int* closed, int* made,
                                                                  int* destroyed) {
  *opened = g_opened;
  *closed = g_closed;
  *made = g_made;
  *destroyed = g_destroyed;
}

AL_API void AL_APIENTRY alEnable(ALenum) {}
AL_API void AL_APIENTRY alDisable(ALenum) {}
AL_API ALboolean AL_APIENTRY alIsEnabled(ALenum) { return AL_FALSE; }
AL_API ALboolean AL_APIENTRY alGetBoolean(ALenum) { return AL_FALSE; }
AL_API ALint AL_APIENTRY alGetInteger(ALenum) { return 0; }
AL_API ALfloat AL_APIENTRY alGetFloat(ALenum) { return 0; }
AL_API ALdouble AL_APIENTRY alGetDouble(ALenum) { return 0; }
AL_API void AL_APIENTRY alGetBooleanv(ALenum, ALboolean*) {}
AL_API void AL_APIENTRY alGetIntegerv(ALenum, ALint*) {}
AL_API void AL_APIENTRY alGetFloatv(ALenum, ALfloat*) {}
AL_API void AL_APIENTRY alGetDoublev(ALenum, ALdouble*) {}
AL_API const ALchar* AL_APIENTRY alGetString(ALenum) { return ""; }
// Reading the error clears it, as in real OpenAL: a second call in a row returns AL_NO_ERROR. Only
// alGenSources sets an error here.
AL_API ALenum AL_APIENTRY alGetError(void) {
  const ALenum e = g_error;
  g_error = AL_NO_ERROR;
  return e;
}
AL_API ALboolean AL_APIENTRY alIsExtensionPresent(const ALchar* name) {
  return (std::strcmp(name, "AL_EXT_OFFSET") == 0 || std::strcmp(name, "AL_EXT_EXPONENT_DISTANCE") == 0) ? AL_TRUE
                                                                                                          : AL_FALSE;
}
AL_API void* AL_APIENTRY alGetProcAddress(const ALchar*) { return nullptr; }
AL_API ALenum AL_APIENTRY alGetEnumValue(const ALchar*) { return 0; }
AL_API void AL_APIENTRY alListeneri(ALenum, ALint) {}
AL_API void AL_APIENTRY alListenerf(ALenum, ALfloat) {}
AL_API void AL_APIENTRY alListener3f(ALenum, ALfloat, ALfloat, ALfloat) {}
AL_API void AL_APIENTRY alListenerfv(ALenum, const ALfloat*) {}
AL_API void AL_APIENTRY alGetListeneri(ALenum, ALint*) {}
AL_API void AL_APIENTRY alGetListenerf(ALenum, ALfloat*) {}
AL_API void AL_APIENTRY alGetListener3f(ALenum, ALfloat*, ALfloat*, ALfloat*) {}
AL_API void AL_APIENTRY alGetListenerfv(ALenum, ALfloat*) {}
AL_API void AL_APIENTRY alGenSources(ALsizei n, ALuint* sources) {
  // The batch is refused as a whole before any name is written. In limit40 mode, 38 sources plus 2
  // more reach 40 and pass, while 38 plus 3 make 41 and fail with the count still at 38.
  if (g_current == nullptr || (Mode("limit40") && g_sourcesOnContext + n > 40)) {
    g_error = AL_INVALID_VALUE;
    return;
  }
  for (ALsizei i = 0; i < n; ++i) sources[i] = g_nextName++;
  g_sourcesOnContext += n;
}
// Gives room back under the limit40 cap by count alone; the names themselves are not looked at.
AL_API void AL_APIENTRY alDeleteSources(ALsizei n, const ALuint*) { g_sourcesOnContext -= n; }
AL_API ALboolean AL_APIENTRY alIsSource(ALuint) { return AL_TRUE; }
AL_API void AL_APIENTRY alSourcei(ALuint, ALenum, ALint) {}
AL_API void AL_APIENTRY alSourcef(ALuint, ALenum, ALfloat) {}
AL_API void AL_APIENTRY alSource3f(ALuint, ALenum, ALfloat, ALfloat, ALfloat) {}
AL_API void AL_APIENTRY alSourcefv(ALuint, ALenum, const ALfloat*) {}
// A source reads as stopped even straight after a play call, so a caller looking for an idle
// source finds one at once. Other queries give 0.
AL_API void AL_APIENTRY alGetSourcei(ALuint, ALenum param, ALint* value) {
  *value = param == AL_SOURCE_STATE ? AL_STOPPED : 0;
}
AL_API void AL_APIENTRY alGetSourcef(ALuint, ALenum, ALfloat* value) { *value = 0; }
AL_API void AL_APIENTRY alGetSourcefv(ALuint, ALenum, ALfloat*) {}
AL_API void AL_APIENTRY alSourcePlayv(ALsizei, const ALuint*) {}
AL_API void AL_APIENTRY alSourceStopv(ALsizei, const ALuint*) {}
AL_API void AL_APIENTRY alSourcePlay(ALuint) {}
AL_API void AL_APIENTRY alSourcePause(ALuint) {}
AL_API void AL_APIENTRY alSourceStop(ALuint) {}
AL_API void AL_APIENTRY alGenBuffers(ALsizei n, ALuint* buffers) {
  for (ALsizei i = 0; i < n; ++i) buffers[i] = g_nextName++;
}
AL_API void AL_APIENTRY alDeleteBuffers(ALsizei, const ALuint*) {}
AL_API ALboolean AL_APIENTRY alIsBuffer(ALuint) { return AL_TRUE; }
AL_API void AL_APIENTRY alBufferData(ALuint, ALenum, const ALvoid*, ALsizei, ALsizei) {}
AL_API void AL_APIENTRY alGetBufferi(ALuint, ALenum, ALint* value) { *value = 0; }
AL_API void AL_APIENTRY alGetBufferf(ALuint, ALenum, ALfloat* value) { *value = 0; }
AL_API void AL_APIENTRY alSourceQueueBuffers(ALuint, ALsizei, const ALuint*) {}
AL_API void AL_APIENTRY alSourceUnqueueBuffers(ALuint, ALsizei, ALuint*) {}
AL_API void AL_APIENTRY alDistanceModel(ALenum) {}
AL_API void AL_APIENTRY alDopplerFactor(ALfloat) {}
#ifndef GV_FAKE_NO_DOPPLER_VELOCITY
// With GV_FAKE_NO_DOPPLER_VELOCITY defined the symbol does not exist at all, so looking it up by
// name fails while the other entry points still resolve.
AL_API void AL_APIENTRY alDopplerVelocity(ALfloat) {}
#endif

ALC_API const ALCchar* ALC_APIENTRY alcGetString(ALCdevice* device, ALCenum param) {
  // The list is a run of strings ended by an empty one: the written last \0 closes "Dev D", and
  // the literal's own terminator supplies the empty string that stops a walk.
  if (device == nullptr && param == ALC_DEVICE_SPECIFIER) return "Dev A\0Dev B\0Dev C\0Dev D\0";
  // An open device reports the name it was given at opening, which differs from the one asked for:
  // "Dev A" answers "Speaker".
  if (device != nullptr && param == ALC_DEVICE_SPECIFIER) return reinterpret_cast<FakeDevice*>(device)->name;
  return "";
}
// Reports ALC version 1.1, and 0 for other queries. One integer is written whatever size is
// passed.
ALC_API void ALC_APIENTRY alcGetIntegerv(ALCdevice*, ALCenum param, ALCsizei, ALCint* values) {
  *values = param == ALC_MAJOR_VERSION ? 1 : param == ALC_MINOR_VERSION ? 1 : 0;
}
ALC_API ALCdevice* ALC_APIENTRY alcOpenDevice(const ALCchar* name) {
  // Eight devices can be open at once; a ninth open fails like a missing device and is not
  // counted.
  if (g_deviceCount >= 8) return nullptr;
  // Starts from the answer shared by the default device, "Dev A" and "Dev B"; the branches below
  // change it or refuse the open.
  FakeDevice d{"Speaker", true};
  if (name == nullptr) {
    if (Mode("nodefault")) return nullptr;
    d.contextAllowed = !Mode("nocontext");
  } else if (std::strcmp(name, "Dev C") == 0) {
    d = {"Headset", false};
  } else if (std::strcmp(name, "Dev D") == 0) {
    return nullptr;
  } else if (std::strcmp(name, "Dev A") != 0 && std::strcmp(name, "Dev B") != 0) {
    return nullptr;
  }
  // Reached only by opens that succeed, so refused names leave the opened total alone.
  ++g_opened;
  g_devices[g_deviceCount] = d;
  return reinterpret_cast<ALCdevice*>(&g_devices[g_deviceCount++]);
}
ALC_API ALCboolean ALC_APIENTRY alcCloseDevice(ALCdevice*) {
  ++g_closed;
  --g_deviceCount;
  return ALC_TRUE;
}
ALC_API ALCcontext* ALC_APIENTRY alcCreateContext(ALCdevice* device, const ALCint*) {
  FakeDevice* d = reinterpret_cast<FakeDevice*>(device);
  // A refusal comes before the count, so the made total holds only contexts really handed out.
  if (!d->contextAllowed) return nullptr;
  ++g_made;
  // Slots are taken in rotation from the total: the first context uses slot 1, the eighth slot 0,
  // and the ninth slot 1 again.
  g_contexts[g_made % 8].device = d;
  return reinterpret_cast<ALCcontext*>(&g_contexts[g_made % 8]);
}
ALC_API ALCboolean ALC_APIENTRY alcMakeContextCurrent(ALCcontext* context) {
  g_current = reinterpret_cast<FakeContext*>(context);
  // Every call starts the source count afresh, including one that passes null to let the context
  // go.
  g_sourcesOnContext = 0;
  return ALC_TRUE;
}
ALC_API void ALC_APIENTRY alcProcessContext(ALCcontext*) {}
ALC_API ALCcontext* ALC_APIENTRY alcGetCurrentContext(void) { return reinterpret_cast<ALCcontext*>(g_current); }
ALC_API ALCdevice* ALC_APIENTRY alcGetContextsDevice(ALCcontext* context) {
  return reinterpret_cast<ALCdevice*>(reinterpret_cast<FakeContext*>(context)->device);
}
ALC_API void ALC_APIENTRY alcSuspendContext(ALCcontext*) {}
// Only counts; the context's slot keeps its contents and g_current is left as it was.
ALC_API void ALC_APIENTRY alcDestroyContext(ALCcontext*) { ++g_destroyed; }
ALC_API ALCenum ALC_APIENTRY alcGetError(ALCdevice*) { return ALC_NO_ERROR; }
ALC_API ALCboolean ALC_APIENTRY alcIsExtensionPresent(ALCdevice* device, const ALCchar* name) {
  // Enumeration is a question about the library, so it is answered only for a null device.
  if (device == nullptr && std::strcmp(name, "ALC_ENUMERATION_EXT") == 0) return Mode("noenum") ? ALC_FALSE : ALC_TRUE;
  return ALC_FALSE;
}
ALC_API void* ALC_APIENTRY alcGetProcAddress(ALCdevice*, const ALCchar*) { return nullptr; }
ALC_API ALCenum ALC_APIENTRY alcGetEnumValue(ALCdevice*, const ALCchar*) { return 0; }

}  // extern "C"
