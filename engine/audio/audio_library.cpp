/*
 * Loads the OpenAL and decoder libraries by name at run time, fills their tables of function
 * pointers and shows the audio error boxes. The OpenAL loader reports each failure with a numbered
 * box, while the decoder loader only returns false. Both leave the handle with the caller, even
 * when an entry point is missing.
 */
#include "engine/audio/audio_library.h"
#include "engine/core/support_contact.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "engine/audio/audio_test_seams.h"

namespace {

// Where players are told to write when audio cannot start.
constexpr const char* kErrorCaption = "Gorevane - Error";

constexpr const char* kDefaultAudioLibrary = "libopenal.so.1";
constexpr const char* kDefaultDecoderLibrary = "libvorbisfile.so.3";
std::string g_audioLibraryName = kDefaultAudioLibrary;
std::string g_decoderLibraryName = kDefaultDecoderLibrary;

// Built from the same macro list as the table, so index k here matches the k that
// LoadAudioEntryPoints counts.
const char* const kEntryPointNames[kAudioEntryPointCount] = {
#define GV_ENTRY_NAME(name, type) #name,
    GV_AUDIO_ENTRY_POINTS(GV_ENTRY_NAME)
#undef GV_ENTRY_NAME
};

// Text too long for the buffer is cut by snprintf and still terminated.
void ShowAudioText(const char* firstLine) {
  // At most 256 characters, as the boxes always were.
  char text[256];
  std::snprintf(text, sizeof(text), "%s\n\nContact support: %s", firstLine, kSupportContactAddress);
  plat::ShowErrorBox(kErrorCaption, text);
}

// The pointer type is deduced from the table field; on a missing name the field is set to null.
template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& out) {
  void* p = dlsym(handle, name);
  out = reinterpret_cast<Fn>(p);
  return p != nullptr;
}

}  // namespace

const char* GetAudioEntryPointName(int k) {
  return (k >= 0 && k < kAudioEntryPointCount) ? kEntryPointNames[k] : nullptr;
}

const char* GetSupportContactAddress() { return kSupportContactAddress; }

void ShowAudioLibraryError(int step) {
  char line[64];
  std::snprintf(line, sizeof(line), "Error Code: S%d", step);
  ShowAudioText(line);
}

void ShowAudioErrorBox(const char* code) {
  char line[64];
  std::snprintf(line, sizeof(line), "Error Code: %s", code);
  ShowAudioText(line);
}

bool LoadAudioEntryPoints(AudioEntryPoints* table, void** handle) {
  if (table == nullptr || handle == nullptr) {
    ShowAudioLibraryError(45);
    return false;
  }
  *handle = dlopen(g_audioLibraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (*handle == nullptr) {
    ShowAudioLibraryError(65);
    return false;
  }
  *table = AudioEntryPoints{};
  int k = 0;
// Expands to one check per entry, returning at the first miss. If alIsEnabled (k = 2) is missing,
// the step is 75 + 6 * 2 = 87 and the box reads "Error Code: S87". Entries resolved before it stay
// filled, so the table is usable only after a true result.
#define GV_RESOLVE_ENTRY(name, type)                       \
  if (!Resolve(*handle, #name, table->name)) {             \
    ShowAudioLibraryError(AudioEntryPointStep(k));         \
    return false;                                          \
  }                                                        \
  ++k;
  GV_AUDIO_ENTRY_POINTS(GV_RESOLVE_ENTRY)
#undef GV_RESOLVE_ENTRY
  return true;
}

// Nulling the caller's handle makes a second call do nothing.
void UnloadAudioEntryPoints(void** handle) {
  if (handle != nullptr && *handle != nullptr) {
    dlclose(*handle);
    *handle = nullptr;
  }
}

bool LoadDecoderEntryPoints(DecoderEntryPoints* table, void** handle) {
  *table = DecoderEntryPoints{};
  // A handle that is already open is reused, so a repeated call takes no second reference.
  if (*handle == nullptr) *handle = dlopen(g_decoderLibraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (*handle == nullptr) return false;
  // The caller's table receives all seven pointers or stays all null.
  DecoderEntryPoints t;
  bool all = Resolve(*handle, "ov_clear", t.ov_clear);
  all = all && Resolve(*handle, "ov_read", t.ov_read);
  all = all && Resolve(*handle, "ov_pcm_total", t.ov_pcm_total);
  all = all && Resolve(*handle, "ov_raw_total", t.ov_raw_total);
  all = all && Resolve(*handle, "ov_info", t.ov_info);
  all = all && Resolve(*handle, "ov_comment", t.ov_comment);
  all = all && Resolve(*handle, "ov_open_callbacks", t.ov_open_callbacks);
  if (all) *table = t;
  return all;
}

// The pointer belongs to the stored string, so a later name change can invalidate it.
const char* GetAudioLibraryName() { return g_audioLibraryName.c_str(); }
const char* GetDecoderLibraryName() { return g_decoderLibraryName.c_str(); }

// A null name restores that library's default; the new names count only for later loads.
void SetAudioLibraryNamesForTest(const char* openalName, const char* decoderName) {
  g_audioLibraryName = openalName != nullptr ? openalName : kDefaultAudioLibrary;
  g_decoderLibraryName = decoderName != nullptr ? decoderName : kDefaultDecoderLibrary;
}
