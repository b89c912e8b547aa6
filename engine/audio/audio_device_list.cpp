/*
 * Opens the output device in two passes, each with its own table of OpenAL entry points.
 * OpenDefaultAudioDevice first builds a temporary AudioDeviceList, which probes the listed
 * devices, and gives up if no device made it into the list. It then fills the file-level table
 * that AL() hands out, and keeps it only if a context became current. CloseAudioDevice finds what
 * to release through the current context, because neither device nor context is stored here.
 */
#include "engine/audio/audio_device_list.h"

#include <dlfcn.h>

#include <cstring>
#include <new>

namespace {

AudioEntryPoints g_al;
void* g_alLibrary = nullptr;
bool g_alLoaded = false;

// Resolves the game's own binding without boxes: it is only loaded after the device
// list, which already reported any missing piece.
bool LoadGameBinding() {
  if (g_alLoaded) return true;
  g_alLibrary = dlopen(GetAudioLibraryName(), RTLD_NOW | RTLD_LOCAL);
  if (g_alLibrary == nullptr) return false;
  // Entries gather in a local table and reach g_al only as a complete set; after the first missing
  // name the remaining lookups are skipped.
  AudioEntryPoints t;
  bool all = true;
#define GV_RESOLVE_QUIET(name, type)                                      \
  if (all) {                                                              \
    t.name = reinterpret_cast<type>(dlsym(g_alLibrary, #name));           \
    all = t.name != nullptr;                                              \
  }
  GV_AUDIO_ENTRY_POINTS(GV_RESOLVE_QUIET)
#undef GV_RESOLVE_QUIET
  if (!all) {
    dlclose(g_alLibrary);
    g_alLibrary = nullptr;
    return false;
  }
  g_al = t;
  g_alLoaded = true;
  return true;
}

void UnloadGameBinding() {
  // The pointers lead into the library, so they are cleared before it is closed.
  g_al = AudioEntryPoints{};
  g_alLoaded = false;
  if (g_alLibrary != nullptr) {
    dlclose(g_alLibrary);
    g_alLibrary = nullptr;
  }
}

}  // namespace

const AudioEntryPoints& AL() { return g_al; }
bool IsAudioBindingLoaded() { return g_alLoaded; }

AudioDeviceList::AudioDeviceList() {
  // An early return leaves an empty list. The destructor still runs and closes a library that
  // stayed open after a missing entry point.
  if (!LoadAudioEntryPoints(&al_, &library_)) return;
  if (!al_.alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT")) return;
  const ALCchar* names = al_.alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
  if (names == nullptr) return;
  // Consecutive zero-terminated names, ending with an empty one.
  for (const ALCchar* name = names; *name != '\0'; name += std::strlen(name) + 1) {
    ALCdevice* device = al_.alcOpenDevice(name);
    if (device == nullptr) continue;
    ALCcontext* context = al_.alcCreateContext(device, nullptr);
    if (context != nullptr) {
      // The extension test and the source count below act on the current context, so this must
      // come first.
      al_.alcMakeContextCurrent(context);
      const ALCchar* actual = al_.alcGetString(device, ALC_DEVICE_SPECIFIER);
      // A device that reports no name, or one already recorded, adds no record, but its context
      // and device are still released below.
      bool known = actual == nullptr || *actual == '\0';
      for (const AudioDeviceRecord& r : records_)
        if (!known && r.name == actual) known = true;
      if (!known) {
        AudioDeviceRecord record;
        record.name = actual;
        al_.alcGetIntegerv(device, ALC_MAJOR_VERSION, 1, &record.majorVersion);
        al_.alcGetIntegerv(device, ALC_MINOR_VERSION, 1, &record.minorVersion);
        for (const char* ext : {"AL_EXT_OFFSET", "AL_EXT_LINEAR_DISTANCE", "AL_EXT_EXPONENT_DISTANCE"})
          if (al_.alIsExtensionPresent(ext) == AL_TRUE) record.extensions.emplace_back(ext);
        record.sourceCount = static_cast<uint32_t>(CountSources());
        records_.push_back(std::move(record));
      }
      // The context is detached, then destroyed, then its device closed: a device that still has a
      // context refuses to close.
      al_.alcMakeContextCurrent(nullptr);
      al_.alcDestroyContext(context);
    }
    al_.alcCloseDevice(device);
  }
}

AudioDeviceList::~AudioDeviceList() {
  records_.clear();
  UnloadAudioEntryPoints(&library_);
}

const char* AudioDeviceList::GetDeviceName(int i) const {
  return (i >= 0 && i < GetDeviceCount()) ? records_[i].name.c_str() : nullptr;
}

const AudioDeviceRecord* AudioDeviceList::GetRecord(int i) const {
  return (i >= 0 && i < GetDeviceCount()) ? &records_[i] : nullptr;
}

int AudioDeviceList::CountSources() {
  ALuint sources[256];
  int made = 0;
  // Clears any older error, which would otherwise end the loop at its first check.
  al_.alGetError();
  while (made < 256) {
    al_.alGenSources(1, &sources[made]);
    if (al_.alGetError() != AL_NO_ERROR) break;
    ++made;
  }
  if (made > 0) {
    al_.alDeleteSources(made, sources);
    // One bad name makes the whole batch delete nothing, so the sources are then deleted singly.
    if (al_.alGetError() != AL_NO_ERROR)
      for (int i = 0; i < made; ++i) al_.alDeleteSources(1, &sources[i]);
  }
  return made;
}

bool OpenDefaultAudioDevice() {
  AudioDeviceList* list = new (std::nothrow) AudioDeviceList();
  if (list == nullptr || list->GetDeviceCount() == 0) {
    delete list;
    return false;
  }
  bool result = false;
  if (LoadGameBinding()) {
    ALCdevice* device = g_al.alcOpenDevice(nullptr);
    if (device != nullptr) {
      ALCcontext* context = g_al.alcCreateContext(device, nullptr);
      if (context != nullptr) {
        g_al.alcMakeContextCurrent(context);
        result = true;
      } else {
        g_al.alcCloseDevice(device);
      }
    }
    if (!result) UnloadGameBinding();
  }
  // The loader counts references, so closing the list's handle leaves the library mapped for the
  // game's binding.
  delete list;
  return result;
}

void CloseAudioDevice() {
  if (!g_alLoaded) return;
  ALCcontext* context = g_al.alcGetCurrentContext();
  if (context != nullptr) {
    // The device must be asked for while the context still exists.
    ALCdevice* device = g_al.alcGetContextsDevice(context);
    g_al.alcMakeContextCurrent(nullptr);
    g_al.alcDestroyContext(context);
    if (device != nullptr) g_al.alcCloseDevice(device);
  }
  UnloadGameBinding();
}
