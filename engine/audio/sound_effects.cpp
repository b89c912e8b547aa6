// Sound effects on 32 shared sources, and the audio module's start-up and
// shut-down.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "data/builtin_data.h"
#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_device_list.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_state.h"
#include "engine/core/file_helpers.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_observer.h"
#include "engine/core/string_helpers.h"
#include "engine/input/input.h"
#include "engine/game_interface.h"
#include "tuning/tuning.h"
#include "engine/audio/audio_test_seams.h"

namespace audio_internal {

// One slot per effect source. No field marks a slot as taken: ChooseSource asks the device whether
// the source plays, and UpdateAudio clears the owner and sound of slots whose source has ended.
SoundSlot SoundSlots[kSoundSlotCount];
// Separate from AudioReady because ShutDownAudio lowers AudioReady first and must still know
// afterwards that there are sources and buffers to delete.
bool SoundSourcesMade = false;
std::atomic<bool> AudioReady{false};
std::atomic<bool> AudioStopping{false};
bool DecoderLoaded = false;
DecoderEntryPoints Decoder;
std::mutex AudioSetupLock;
// Written by UpdateAudio and read by the playlist thread, so that thread takes the game's values
// from here instead of calling the game's getters.
PlaylistInputs PlaylistSnapshot;

// Returns bytes, not items as fread does; the two agree for an item size of 1. With 100 bytes
// left, a request for 4096 copies 100, and the next one returns 0, which the decoder takes as the
// end of the data.
size_t MemoryReader::Read(void* destination, size_t size, size_t count, void* reader) {
  MemoryReader* r = static_cast<MemoryReader*>(reader);
  const size_t left = static_cast<size_t>(r->start + r->length - r->position);
  size_t n = size * count;
  if (n > left) n = left;
  if (n > 0) {
    CopyBytes(destination, r->position, static_cast<int>(n));
    r->position += n;
  }
  return n;
}

// A target outside the data clamps the position to the nearer end and still returns -1. For a
// length of 1000, SEEK_END with 0 gives 1000 and succeeds, so the decoder can find the length
// through Tell; SEEK_END with -1200 gives -200, which leaves the position at the start and fails.
int MemoryReader::Seek(void* reader, ogg_int64_t offset, int origin) {
  MemoryReader* r = static_cast<MemoryReader*>(reader);
  int64_t base;
  switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = r->position - r->start; break;
    case SEEK_END: base = static_cast<int64_t>(r->length); break;
    default: return -1;
  }
  const int64_t target = base + offset;
  if (target < 0) {
    r->position = r->start;
    return -1;
  }
  if (target > static_cast<int64_t>(r->length)) {
    r->position = r->start + r->length;
    return -1;
  }
  r->position = r->start + target;
  return 0;
}

// The reader only borrows its bytes, so ov_clear has nothing to release here.
int MemoryReader::Close(void*) { return 0; }

long MemoryReader::Tell(void* reader) {
  const MemoryReader* r = static_cast<const MemoryReader*>(reader);
  return static_cast<long>(r->position - r->start);
}

// Seek and tell make the stream seekable, which ov_pcm_total needs to give a length.
ov_callbacks MemoryReaderCallbacks() {
  ov_callbacks c;
  c.read_func = &MemoryReader::Read;
  c.seek_func = &MemoryReader::Seek;
  c.close_func = &MemoryReader::Close;
  c.tell_func = &MemoryReader::Tell;
  return c;
}

void TakePlaylistSnapshot() {
  PlaylistSnapshot.forcedTrack.store(GetPlaylistTrackOverride(), std::memory_order_relaxed);
  PlaylistSnapshot.musicVolume.store(GetMusicVolume(), std::memory_order_relaxed);
}

}  // namespace audio_internal

using namespace audio_internal;

namespace {

constexpr int kSlotCount = kSoundSlotCount;
// Ids 0 to 4 are decoded inside StartAudio, so they can be played as soon as it returns; the
// decode thread does the rest.
constexpr int kFirstSoundsCount = 5;
// A decoded effect larger than this is not believed (the largest is well under 1 MB).
constexpr int64_t kMaxDecodedSoundBytes = 64 * 1024 * 1024;

ALuint g_buffers[kSoundCount] = {};
// A buffer is marked ready only once it is filled: an empty buffer is never
// attached to a source (OpenAL would then refuse to fill it while attached).
std::atomic<bool> g_bufferReady[kSoundCount];
bool PositionalAudio = false;
void* g_decoderLibrary = nullptr;

// The effect table and where the decoder thread continues walking it.
const uint8_t* EmbeddedSounds = nullptr;
uint32_t EmbeddedSoundsSize = 0;
const uint8_t* g_testEffectData = nullptr;
uint32_t g_testEffectSize = 0;
// Needs no lock: DecodeFirstSounds finishes with it before the decode thread is created, and that
// thread alone moves it afterwards.
size_t g_tablePosition = 0;
const uint8_t* g_testMusicData = nullptr;
uint32_t g_testMusicSize = 0;

std::thread g_decodeThread, g_musicThread, g_playlistThread, g_clipThread;
std::atomic<bool> g_decodingDone{false};
std::atomic<double> g_firstDecodeSeconds{0.0};
std::atomic<double> g_remainingDecodeSeconds{0.0};
int g_startCount = 0;

// A program that ends without ShutDownAudio (an early return of the entry
// function) still stops and joins the audio threads before their objects are
// destroyed; destroying a running thread object would abort the program.
struct AudioExitGuard {
  // The guard is declared after the thread objects, so it is destroyed before them and can still
  // join them.
  ~AudioExitGuard();
} g_audioExitGuard;

const AudioEntryPoints& al() { return AL(); }

// Starts from AL_STOPPED, so a query that writes nothing counts as not playing.
bool IsSourcePlaying(ALuint source) {
  ALint state = AL_STOPPED;
  al().alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Clears the bookkeeping only. The source keeps playing if it was, and gain and pitchFactor stay,
// because UpdateAudio goes on applying them to every slot.
void FreeSlot(SoundSlot& s) {
  s.owner = nullptr;
  s.sound = kNoSound;
  s.looping = false;
}

// While one of tracks 33 to 38 is the current music, new effects start at half gain so the music
// stands out.
bool UnderMusicRule() {
  const MusicTrack t = GetMusicTrack();
  return t >= 33 && t <= 38 && IsMusicPlaying();
}

// The first slot, in slot order, whose source is not playing; null when all are.
SoundSlot* ChooseSource() {
  // The device is asked rather than the slot fields, so a source that has just ended can be reused
  // before UpdateAudio frees its slot. The slot returned may still hold its old owner and sound.
  for (SoundSlot& s : SoundSlots)
    if (!IsSourcePlaying(s.source)) return &s;
  return nullptr;
}

// A null owner is a valid key and finds ownerless sounds. Freed slots also have a null owner, but
// their sound is kNoSound, so they do not match a playable id.
SoundSlot* FindPair(SoundId id, const AI* owner) {
  for (SoundSlot& s : SoundSlots)
    if (s.owner == owner && s.sound == id) return &s;
  return nullptr;
}

// UpdateAudio puts the listener at (1, 1, 1), facing -z. A sprite x of 0.5 gives a source x of 1,
// straight ahead; 0 gives 0, to the left. Without panning, listener and source share the origin.
// OpenAL applies positions to mono buffers only.
void PlaceSource(const SoundSlot& s, const AI* owner) {
  if (!PositionalAudio) return;
  if (GetNoPanningOption()) {
    al().alSource3f(s.source, AL_POSITION, 0, 0, 0);
  } else if (owner != nullptr) {
    al().alSource3f(s.source, AL_POSITION, 2.0f * GetAiSpriteX(owner), 1, 0);
  } else {
    al().alSource3f(s.source, AL_POSITION, 1, 1, 0);
  }
}

// Effects are played only once their buffer has been filled, and only for ids
// that have a buffer.
bool CanPlay(SoundId id) {
  // The range test must come before the index. The acquire pairs with the release in
  // DecodeEntries, so a buffer seen as ready has been filled.
  return AudioReady.load(std::memory_order_relaxed) && id >= 0 && id < kSoundCount &&
         g_bufferReady[id].load(std::memory_order_acquire);
}

// Little-endian, read byte by byte because entries follow each other without alignment: 0x10 0x27
// 0 0 gives 10000.
uint32_t ReadLength(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

// ---- Decoding ----

static bool DecodeSoundToBuffer(const uint8_t* data, uint32_t length, ALuint buffer) {
  MemoryReader reader;
  reader.position = reader.start = data;
  reader.length = length;
  OggVorbis_File vf;
  if (Decoder.ov_open_callbacks(&reader, &vf, nullptr, 0, MemoryReaderCallbacks()) != 0) return false;
  vorbis_info* info = Decoder.ov_info(&vf, -1);
  if (info == nullptr || info->channels < 1 || info->rate <= 0) {
    Decoder.ov_clear(&vf);
    return false;
  }
  const int64_t frames = Decoder.ov_pcm_total(&vf, -1);
  // Two bytes per sample: 22050 stereo frames need 88200 bytes. An error from ov_pcm_total is
  // negative and is caught by the next test, before anything is allocated.
  const int64_t size = frames * info->channels * 2;
  if (frames <= 0 || size > kMaxDecodedSoundBytes) {
    Decoder.ov_clear(&vf);
    return false;
  }
  // Zeroed, so whatever the decoder does not deliver plays as silence.
  char* block = static_cast<char*>(std::calloc(static_cast<size_t>(size), 1));
  if (block == nullptr) {
    Decoder.ov_clear(&vf);
    return false;
  }
  int64_t done = 0;
  int bitstream = 0;
  // ov_read may deliver less than asked, hence the loop. Zero is the end and a negative value an
  // error; both stop reading, and the buffer is still uploaded at its full size.
  while (done < size) {
    const int want = static_cast<int>(std::min<int64_t>(1024, size - done));
    const long got = Decoder.ov_read(&vf, block + done, want, 0, 2, 1, &bitstream);
    if (got <= 0) break;
    done += got;
  }
  // Clears any earlier error, so the check after the upload does not blame this buffer for it.
  al().alGetError();
  al().alBufferData(buffer, info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, block,
                    static_cast<ALsizei>(size), static_cast<ALsizei>(info->rate));
  const bool ok = al().alGetError() == AL_NO_ERROR;
  // info points into vf, so the clear must wait until the upload has used its rate and channel
  // count. OpenAL has copied the samples by then, so the block can go too.
  Decoder.ov_clear(&vf);
  std::free(block);
  return ok;
}

namespace {

// Walks the table from g_tablePosition for entries first..last, with bounds: a
// length word that does not fit, or a stream that runs past the table, ends the walk.
void DecodeEntries(int first, int last) {
  for (int n = first; n <= last; ++n) {
    if (g_tablePosition + 4 > EmbeddedSoundsSize) return;
    const uint32_t len = ReadLength(EmbeddedSounds + g_tablePosition);
    // The test above guarantees four bytes at this position, so the subtraction cannot wrap. With
    // a size of 100 and a position of 60, a length of 36 fits and 37 does not.
    if (len > EmbeddedSoundsSize - g_tablePosition - 4) {
      // Moving to the end makes a later call stop at once too: if the first sounds hit a bad
      // length, the decode thread does not read on from it.
      g_tablePosition = EmbeddedSoundsSize;
      return;
    }
    const uint8_t* stream = EmbeddedSounds + g_tablePosition + 4;
    // A stream that fails to decode only leaves its own id silent; its length is known, so the
    // walk goes on to the next entry.
    if (DecodeSoundToBuffer(stream, len, g_buffers[n])) g_bufferReady[n].store(true, std::memory_order_release);
    g_tablePosition += 4 + static_cast<size_t>(len);
  }
}

void DecodeFirstSounds() {
  const auto t0 = std::chrono::steady_clock::now();
  g_tablePosition = 0;
  DecodeEntries(0, kFirstSoundsCount - 1);
  g_firstDecodeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void DecodeRemainingSounds() {
  const auto t0 = std::chrono::steady_clock::now();
  DecodeEntries(kFirstSoundsCount, kSoundCount - 1);
  g_remainingDecodeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The done flag is raised even when there was nothing to decode, so a caller waiting for it is not
// stuck after a failed start. The walk does not look at AudioStopping, so a shutdown waits for it
// to finish.
void SoundDecodeThread(bool decode) {
  if (decode) DecodeRemainingSounds();
  g_decodingDone = true;
}

void LoadDecoderLibrary() {
  if (DecoderLoaded) return;
  DecoderLoaded = LoadDecoderEntryPoints(&Decoder, &g_decoderLibrary);
}

// 0 on success, 1 on failure (the box has been shown).
int InitAudio() {
  LoadDecoderLibrary();
  if (!DecoderLoaded) {
    ShowAudioErrorBox("SD12");
    return 1;
  }
  if (!OpenDefaultAudioDevice()) {
    ShowAudioErrorBox("SD34");
    return 1;
  }
  // One source per slot, made only after the device is open, since the calls need its context.
  for (SoundSlot& s : SoundSlots) {
    s = SoundSlot{};
    al().alGenSources(1, &s.source);
  }
  al().alGenBuffers(kSoundCount, g_buffers);
  SoundSourcesMade = true;
  DecodeFirstSounds();
  if (PositionalAudio) {
    // The first three numbers are the facing direction (-z), the last three the up direction (+y),
    // which puts +x on the right.
    const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    al().alListenerfv(AL_ORIENTATION, orientation);
  }
  // Comes last, because this flag lets effects play and lets the stream threads make their
  // sources.
  AudioReady = true;
  return 0;
}

}  // namespace

// ---- Life cycle ----

void StartAudio() {
  AudioStopping = false;
  AudioReady = false;
  PositionalAudio = IsWindows7OrLater();
  // The first start leaves the stream words as they stand; later ones clear what the previous run
  // left, before any stream thread can read it.
  if (g_startCount++ > 0) ResetStreamWords();
  for (auto& r : g_bufferReady) r.store(false);
  for (SoundSlot& s : SoundSlots) s = SoundSlot{};
  g_decodingDone = false;
  g_firstDecodeSeconds = 0;
  g_remainingDecodeSeconds = 0;
  EmbeddedSounds = g_testEffectData != nullptr ? g_testEffectData : kSoundEffectData.data;
  EmbeddedSoundsSize = g_testEffectData != nullptr ? g_testEffectSize : kSoundEffectData.size;
  // Must finish before the stream threads start: each checks AudioReady once when making its
  // source and does not try again. They are started after a failure as well, and then idle; the
  // clip thread still clears the busy word, so a wait on a clip ends.
  const bool ok = InitAudio() == 0;
  // Assigning to a thread that has not been joined ends the program, so a second start needs a
  // ShutDownAudio before it.
  g_decodeThread = std::thread(SoundDecodeThread, ok);
  g_musicThread = std::thread(RunMusicStream);
  g_playlistThread = std::thread(RunPlaylistStream);
  g_clipThread = std::thread(RunClipStream);
}

void ShutDownAudio() {
  // Raised before the joins, because the stream loops end only when they see it.
  AudioStopping = true;
  AudioReady = false;
  if (SoundSourcesMade) {
    for (SoundSlot& s : SoundSlots) {
      al().alSourcei(s.source, AL_LOOPING, AL_FALSE);
      al().alSourceStop(s.source);
      s.looping = false;
    }
  }
  // Joined before anything is deleted: the stream threads still use the decoder and delete their
  // own sources, and the decode thread may still be filling g_buffers.
  for (std::thread* t : {&g_playlistThread, &g_musicThread, &g_clipThread, &g_decodeThread})
    if (t->joinable()) t->join();
  if (SoundSourcesMade) {
    // OpenAL refuses to delete a buffer that is attached to a source, so all are detached first.
    for (SoundSlot& s : SoundSlots) al().alSourcei(s.source, AL_BUFFER, 0);
    al().alDeleteBuffers(kSoundCount, g_buffers);
    for (SoundSlot& s : SoundSlots) {
      al().alDeleteSources(1, &s.source);
      s = SoundSlot{};
    }
    SoundSourcesMade = false;
  }
  for (auto& r : g_bufferReady) r.store(false);
  // The pointers lead into the library unloaded below. Clearing DecoderLoaded makes the next start
  // load it again.
  Decoder = DecoderEntryPoints{};
  DecoderLoaded = false;
  UnloadAudioEntryPoints(&g_decoderLibrary);
  CloseAudioDevice();
  // The stop is over (every thread that read the flag has ended): a stream read
  // after it, or the next start, finds the flag down as before the first start.
  AudioStopping = false;
}

bool IsAudioReady() { return AudioReady.load(); }

AudioExitGuard::~AudioExitGuard() {
  if (AreAudioThreadsRunning()) ShutDownAudio();
}

// A thread stays joinable after its function has returned, so this means started and not yet
// joined.
bool AreAudioThreadsRunning() {
  return g_decodeThread.joinable() || g_musicThread.joinable() || g_playlistThread.joinable() ||
         g_clipThread.joinable();
}

// ---- Effects ----

void PlaySound(SoundId id, AI* owner) {
  if (!CanPlay(id)) return;
  int n = 0;
  // Counts the copies already held, without the new one. Interface sounds are not counted, since
  // PlayUiSound frees its slot at once.
  for (const SoundSlot& s : SoundSlots)
    if (s.sound == id) ++n;
  float d = 1.0f;
  if (n >= 2) {
    const float f = id == 114 ? 1.5f : id == 121 ? 0.5f : 1.0f;
    // With a damping of 0.1 and three copies held, d is 0.7; id 114 gets 0.55 and id 121 gets
    // 0.85. Many copies would take it below zero, hence the clamp.
    d = 1.0f - kSoundRepeatDamping() * static_cast<float>(n) * f;
    d = d < 0 ? 0 : d > 1 ? 1 : d;
  }
  const float volume = GetSoundVolume(0);
  // The copies already playing are turned down as well. Only the stored gain changes here;
  // UpdateAudio passes it to the device.
  for (SoundSlot& s : SoundSlots)
    if (s.sound == id) s.gain = volume * d;
  // With all sources busy the new sound is dropped; a playing one is not cut off for it.
  SoundSlot* slot = ChooseSource();
  if (slot == nullptr) return;
  slot->startTime = GetGameTime();
  slot->owner = owner;
  slot->sound = id;
  al().alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(g_buffers[id]));
  slot->pitchFactor = 1.0f;
  PlaceSource(*slot, owner);
  slot->gain = volume * d * (UnderMusicRule() ? 0.5f : 1.0f);
  al().alSourcef(slot->source, AL_GAIN, slot->gain);
  al().alSourcei(slot->source, AL_LOOPING, AL_FALSE);
  slot->looping = false;
  al().alSourcef(slot->source, AL_PITCH, GetTimeScale());
  al().alSourcePlay(slot->source);
}

void PlayOwnedSound(SoundId id, AI* owner, bool loop, float pitch, float gain) {
  if (!CanPlay(id)) return;
  const bool musicRule = UnderMusicRule();
  // A pair that already has a slot is refreshed, not started a second time, so an owner can call
  // this repeatedly for one continuous sound.
  if (SoundSlot* s = FindPair(id, owner)) {
    // Keeps a loop alive: UpdateAudio stops a looping sound 0.1 seconds of game time after its
    // last request.
    s->startTime = GetGameTime();
    s->pitchFactor = pitch;
    al().alSourcef(s->source, AL_PITCH, GetTimeScale() * pitch);
    // With a volume of 0.8 and a gain of 0.5, a refresh under the music rule stores 0.8 for
    // kCuttingContactSound and 0.2 for other ids; without the rule it stores 0.4.
    const float factor = musicRule ? (id == kCuttingContactSound ? 2.0f : 0.5f) : 1.0f;
    s->gain = GetSoundVolume(0) * gain * factor;
    al().alSourcef(s->source, AL_GAIN, s->gain);
    return;
  }
  SoundSlot* slot = ChooseSource();
  if (slot == nullptr) return;
  slot->startTime = GetGameTime();
  slot->owner = owner;
  slot->sound = id;
  al().alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(g_buffers[id]));
  PlaceSource(*slot, owner);
  al().alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  slot->looping = loop;
  slot->pitchFactor = pitch;
  al().alSourcef(slot->source, AL_PITCH, GetTimeScale() * pitch);
  slot->gain = GetSoundVolume(0) * gain * (musicRule ? 0.5f : 1.0f);
  al().alSourcef(slot->source, AL_GAIN, slot->gain);
  al().alSourcePlay(slot->source);
}

void StopOwnedSound(SoundId id, AI* owner) {
  if (!AudioReady.load(std::memory_order_relaxed)) return;
  if (SoundSlot* s = FindPair(id, owner)) {
    al().alSourceStop(s->source);
    // Freed at once, so the next PlayOwnedSound for the pair starts it afresh instead of
    // refreshing a stopped source.
    FreeSlot(*s);
  }
}

bool IsOwnedSoundDone(SoundId id, AI* owner) {
  // With audio off a sound counts as done, so code waiting for its end can go on.
  if (!AudioReady.load(std::memory_order_relaxed)) return true;
  const SoundSlot* s = FindPair(id, owner);
  return s == nullptr || !IsSourcePlaying(s->source);
}

bool IsOwnedSoundPlaying(SoundId id, AI* owner) {
  if (!AudioReady.load(std::memory_order_relaxed)) return false;
  const SoundSlot* s = FindPair(id, owner);
  return s != nullptr && IsSourcePlaying(s->source);
}

void PlayUiSound(SoundId id) {
  // Told before the checks, so the observer sees the request even when audio is off or no source
  // is free.
  if (GameObserver* o = ActiveGameObserver()) o->OnUiSoundRequest(id);
  if (!CanPlay(id)) return;
  SoundSlot* slot = ChooseSource();
  if (slot == nullptr) return;
  slot->startTime = GetGameTime();
  al().alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(g_buffers[id]));
  if (PositionalAudio) {
    if (GetNoPanningOption())
      al().alSource3f(slot->source, AL_POSITION, 0, 0, 0);
    else
      al().alSource3f(slot->source, AL_POSITION, 2.0f * GetCursorX(), 2.0f * GetCursorY(), 0);
  }
  slot->gain = GetSoundVolume(0);
  al().alSourcef(slot->source, AL_GAIN, slot->gain);
  al().alSourcei(slot->source, AL_LOOPING, AL_FALSE);
  slot->looping = false;
  slot->pitchFactor = 1.0f;
  al().alSourcef(slot->source, AL_PITCH, 1.0f);
  al().alSourcePlay(slot->source);
  // Freed while it still plays: the source stays taken because ChooseSource asks the device, but
  // no owner can find the sound. The stored gain and pitch factor remain for UpdateAudio.
  FreeSlot(*slot);
}

void StopAllSounds() {
  if (!AudioReady.load(std::memory_order_relaxed)) return;
  // Reaches interface sounds too, since it goes by source and not by owner. Music, playlist and
  // clips have their own sources and play on.
  for (SoundSlot& s : SoundSlots) {
    al().alSourcei(s.source, AL_LOOPING, AL_FALSE);
    al().alSourceStop(s.source);
    FreeSlot(s);
  }
}

void ClearSoundLoops() {
  if (!AudioReady.load(std::memory_order_relaxed)) return;
  for (SoundSlot& s : SoundSlots) {
    // The current pass plays to its end. With looping cleared, UpdateAudio no longer cuts the
    // sound after 0.1 seconds and frees the slot once the source stops.
    al().alSourcei(s.source, AL_LOOPING, AL_FALSE);
    s.looping = false;
  }
}

void UpdateAudio() {
  if (!AudioReady.load(std::memory_order_relaxed)) return;
  TakePlaylistSnapshot();
  if (PositionalAudio) {
    if (GetNoPanningOption())
      al().alListener3f(AL_POSITION, 0, 0, 0);
    else
      al().alListener3f(AL_POSITION, 1, 1, 1);
  }
  const float now = GetGameTime();
  const float timeScale = GetTimeScale();
  // Applied on the way to the device and not stored in the slot, so full volume returns with the
  // focus.
  const float focus = HasWindowFocus() ? 1.0f : 0.5f;
  for (SoundSlot& s : SoundSlots) {
    const bool playing = IsSourcePlaying(s.source);
    al().alSourcef(s.source, AL_PITCH, timeScale * s.pitchFactor);
    al().alSourcef(s.source, AL_GAIN, s.gain * focus);
    // A loop last requested at 12.00 still plays at 12.05 and is stopped at 12.15. An owner that
    // disappears therefore needs no stop call.
    if (playing && s.looping && now - s.startTime >= 0.1f) {
      al().alSourcei(s.source, AL_LOOPING, AL_FALSE);
      al().alSourceStop(s.source);
      FreeSlot(s);
    } else if (!playing) {
      FreeSlot(s);
    }
  }
}

// ---- For tests ----

bool IsSoundBufferReady(SoundId id) { return id >= 0 && id < kSoundCount && g_bufferReady[id].load(); }
bool IsSoundDecodingDone() { return g_decodingDone.load(); }
double GetFirstSoundsDecodeSeconds() { return g_firstDecodeSeconds.load(); }
double GetRemainingSoundsDecodeSeconds() { return g_remainingDecodeSeconds.load(); }

// Keeps the pointer without copying, so the bytes must outlive the decoding. StartAudio picks the
// table, so a change counts from the next start.
void SetEmbeddedSoundsForTest(const uint8_t* data, uint32_t size) {
  g_testEffectData = data;
  g_testEffectSize = data != nullptr ? size : 0;
}

// Also borrowed. The pointer is read whenever a stream opens track 0, so the bytes must last until
// that stream is closed.
void SetBuiltInMusicForTest(const uint8_t* data, uint32_t size) {
  g_testMusicData = data;
  g_testMusicSize = data != nullptr ? size : 0;
}

const uint8_t* audio_internal::BuiltInMusicData() {
  return g_testMusicData != nullptr ? g_testMusicData : kMusicTrack0.data;
}
// Tests the data pointer, as BuiltInMusicData does, so bytes and size come from the same music.
uint32_t audio_internal::BuiltInMusicSize() { return g_testMusicData != nullptr ? g_testMusicSize : kMusicTrack0.size; }
