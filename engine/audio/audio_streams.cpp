// Music, playlist and voice-clip streams: three threads, each with one source and
// four buffers, decoding a quarter of a second per buffer while the source plays.
// The main thread only writes request words and volumes.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>

#include "engine/assets/asset_pack.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_device_list.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_state.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_observer.h"
#include "engine/core/math_helpers.h"
#include "platform/platform.h"
#include "engine/game_interface.h"
#include "tuning/tuning.h"
#include "engine/audio/audio_test_seams.h"

namespace audio_internal {
std::mutex PlaylistLock;
// The playlist as the audio starts, before its first shuffle.
constexpr int32_t kStartPlaylist[kPlaylistLength] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                                     18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0,  6,
                                                     7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                                     19, 20, 21, 22, 23, 24, 25, 26, 27, 0};
int32_t Playlist[kPlaylistLength] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                     22, 23, 24, 25, 26, 27, 0,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                     15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0};
int32_t PlaylistPosition = 0;
// 0 until made.
std::atomic<ALuint> MusicSource{0};
std::atomic<ALuint> PlaylistSource{0};
std::atomic<ALuint> ClipSource{0};
std::atomic<bool> MusicSourceMade{false};
std::atomic<bool> PlaylistSourceMade{false};
std::atomic<bool> ClipSourceMade{false};
}  // namespace audio_internal

using namespace audio_internal;

namespace {

constexpr int kStreamBuffers = 4;
constexpr uint32_t kPollMs = 20;
constexpr uint32_t kIdleMs = 128;
constexpr int kMusicRowBase = 4436;
constexpr int kClipRowBase = 4490;

// ---- Request words ----

// Music: written by PlayMusic/StopMusic under MusicRequestLock.
std::mutex MusicRequestLock;
std::atomic<int> g_musicTrack{kNoMusicTrack};
std::atomic<bool> g_musicLoop{false};
std::atomic<bool> MusicRestartRequest{false};
float g_musicVolume = 1.0f;  // main thread

// PlaylistSourceLock keeps a pause from interleaving with the playlist thread's
// play of its source (at a track's start, or after it ran dry).
std::mutex PlaylistSourceLock;
std::atomic<int> g_playlistTrack{kNoMusicTrack};
std::atomic<bool> PlaylistPaused{true};
std::atomic<bool> PlaylistSkip{false};
float g_playlistVolume = 1.0f;  // main thread
// The playlist's own generator (the classic 15-bit one), seeded on first use from
// the clock; the game's generator belongs to the main thread.
uint32_t g_shuffleState = 0;
bool g_shuffleSeeded = false;

// Clips: PlayClip, StopClip, the thread's taking of a request and its end-of-clip
// reset happen under ClipRequestLock.
std::mutex ClipRequestLock;
std::atomic<int> g_clip{kNoClip};
std::atomic<bool> ClipStopRequest{false};
std::atomic<bool> ClipBusy{false};

// On the fixed-step clock the game must play the same whatever the machine's
// speed, so whether a clip still plays is read from the steps taken, not from the
// device: a clip asked for then lasts its decoded length in clock time. The
// device still plays it; only the answer to IsClipPlaying changes. Without a
// running device the busy word answers, as on the real clock. Main thread.
struct SteppedClip {
  double endSeconds = 0.0;  // clock time the current clip ends at
  float lengths[kNoClip];   // decoded length per clip, -1 until measured
  SteppedClip() { std::fill(std::begin(lengths), std::end(lengths), -1.0f); }
} g_steppedClip;


const AudioEntryPoints& al() { return AL(); }

bool Stopping() { return AudioStopping.load(std::memory_order_relaxed); }
bool Ready() { return AudioReady.load(std::memory_order_relaxed); }

int ShuffleRand() {
  g_shuffleState = g_shuffleState * 214013u + 2531011u;
  return static_cast<int>((g_shuffleState >> 16) & 0x7FFF);
}

void ShuffleLocked() {
  if (!g_shuffleSeeded) {
    g_shuffleState = static_cast<uint32_t>(plat::WallClockSeconds()) + plat::TickCount();
    g_shuffleSeeded = true;
  }
  PlaylistPosition = 0;
  for (int i = 0; i < kPlaylistLength; ++i) {
    const int j = ShuffleRand() % kPlaylistLength;
    std::swap(Playlist[i], Playlist[j]);
  }
}

// ---- One stream ----

struct Stream {
  ALuint source = 0;
  ALuint buffers[kStreamBuffers] = {};
  bool made = false;
  MemoryReader reader;
  OggVorbis_File vf;
  bool open = false;
  char* block = nullptr;
  int blockSize = 0;
  int channels = 0;
  ALenum format = 0;
  long rate = 0;
};

// Each thread creates its own source and buffers, one thread after another.
void MakeStreamObjects(Stream& st, std::atomic<ALuint>& sourceWord, std::atomic<bool>& madeWord) {
  if (!Ready()) return;
  std::lock_guard<std::mutex> lock(AudioSetupLock);
  al().alGenBuffers(kStreamBuffers, st.buffers);
  al().alGenSources(1, &st.source);
  st.made = true;
  sourceWord = st.source;
  madeWord = true;
}

void DeleteStreamObjects(Stream& st, std::atomic<bool>& madeWord) {
  if (!st.made) return;
  madeWord = false;
  al().alSourceStop(st.source);
  al().alSourcei(st.source, AL_BUFFER, 0);
  al().alDeleteSources(1, &st.source);
  al().alDeleteBuffers(kStreamBuffers, st.buffers);
  st.made = false;
}

void CloseStream(Stream& st) {
  if (st.made) {
    al().alSourceStop(st.source);
    al().alSourcei(st.source, AL_BUFFER, 0);
  }
  std::free(st.block);
  st.block = nullptr;
  if (st.open) Decoder.ov_clear(&st.vf);
  st.open = false;
}

// Opens the decoder over the bytes and prepares the block. False (with everything
// released) for a stream that cannot be played.
bool OpenStream(Stream& st, const uint8_t* data, uint32_t length) {
  if (!st.made || data == nullptr || length == 0) return false;
  st.reader.position = st.reader.start = data;
  st.reader.length = length;
  if (Decoder.ov_open_callbacks(&st.reader, &st.vf, nullptr, 0, MemoryReaderCallbacks()) != 0) return false;
  st.open = true;
  vorbis_info* info = Decoder.ov_info(&st.vf, -1);
  if (info == nullptr || info->rate <= 0) {
    CloseStream(st);
    return false;
  }
  st.channels = info->channels;
  st.rate = info->rate;
  switch (st.channels) {
    case 1:
      st.format = AL_FORMAT_MONO16;
      st.blockSize = static_cast<int>(st.rate / 2) & ~1;
      break;
    case 2:
      st.format = AL_FORMAT_STEREO16;
      st.blockSize = static_cast<int>(st.rate) & ~3;
      break;
    case 4:
      st.format = al().alGetEnumValue("AL_FORMAT_QUAD16");
      st.blockSize = static_cast<int>(2 * st.rate) & ~7;
      break;
    case 6:
      st.format = al().alGetEnumValue("AL_FORMAT_51CHN16");
      st.blockSize = static_cast<int>(3 * st.rate / 12 * 12);
      break;
    default:
      st.format = 0;
  }
  if (st.format == 0 || st.blockSize <= 0) {
    CloseStream(st);
    return false;
  }
  st.block = static_cast<char*>(std::malloc(static_cast<size_t>(st.blockSize)));
  if (st.block == nullptr) {
    CloseStream(st);
    return false;
  }
  return true;
}

// A pack stream is opened only once the loader has read all of its bytes, and only
// when it lies inside the pack.
bool OpenPackStream(Stream& st, int row) {
  const uint8_t* pack = GetAssetPackData();
  const uint32_t offset = GetAssetOffset(row);
  const uint32_t length = GetAssetLength(row);
  if (pack == nullptr || length == 0 || !IsAssetPackRangeLoaded(offset, length)) return false;
  return OpenStream(st, pack + offset, length);
}

}  // namespace

int audio_internal::ReadStreamBlock(OggVorbis_File* vf, char* block, int size, int channels) {
  int done = 0;
  int bitstream = 0;
  while (done < size && !Stopping()) {
    const long got = Decoder.ov_read(vf, block + done, size - done, 0, 2, 1, &bitstream);
    if (got <= 0) break;
    done += static_cast<int>(got);
  }
  if (channels == 6) {
    // Vorbis order (FL, C, FR, RL, RR, LFE) to OpenAL 5.1 order (FL, FR, C, LFE, RL, RR).
    int16_t* s = reinterpret_cast<int16_t*>(block);
    for (int f = 0; f + 12 <= done; f += 12, s += 6) {
      const int16_t v[6] = {s[0], s[1], s[2], s[3], s[4], s[5]};
      s[0] = v[0];
      s[1] = v[2];
      s[2] = v[1];
      s[3] = v[5];
      s[4] = v[3];
      s[5] = v[4];
    }
  }
  return done;
}

namespace {

// Refills buffer b and queues it; false when the stream gave no more bytes.
bool FillAndQueue(Stream& st, ALuint b) {
  const int n = ReadStreamBlock(&st.vf, st.block, st.blockSize, st.channels);
  if (n <= 0) return false;
  al().alBufferData(b, st.format, st.block, n, static_cast<ALsizei>(st.rate));
  al().alSourceQueueBuffers(st.source, 1, &b);
  return true;
}

enum class StreamEnd { Ended, Left };

// What differs between the three streams while one plays.
struct StreamPolicy {
  virtual ~StreamPolicy() = default;
  virtual void BeforePlay(Stream&) {}
  virtual void Poll(Stream&) {}
  // Called after each sleep and each refilled buffer; true leaves the stream.
  virtual bool Leave() = 0;
  // Plays the source: at the start of a stream, and again when it ran dry.
  virtual void Play(Stream& st) { al().alSourcePlay(st.source); }
};

StreamEnd PlayStream(Stream& st, StreamPolicy& policy) {
  for (ALuint b : st.buffers)
    if (!FillAndQueue(st, b)) break;
  policy.BeforePlay(st);
  policy.Play(st);
  for (;;) {
    if (Stopping() || policy.Leave()) return StreamEnd::Left;
    policy.Poll(st);
    plat::SleepMs(kPollMs);
    if (Stopping() || policy.Leave()) return StreamEnd::Left;
    ALint processed = 0;
    al().alGetSourcei(st.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
      ALuint b = 0;
      al().alSourceUnqueueBuffers(st.source, 1, &b);
      // A stop and replay in between can leave nothing to unqueue: never queue
      // buffer name 0.
      if (b == 0) break;
      FillAndQueue(st, b);
      if (Stopping() || policy.Leave()) return StreamEnd::Left;
    }
    ALint state = AL_STOPPED, queued = 0;
    al().alGetSourcei(st.source, AL_SOURCE_STATE, &state);
    al().alGetSourcei(st.source, AL_BUFFERS_QUEUED, &queued);
    if (state != AL_PLAYING) {
      if (queued == 0) return StreamEnd::Ended;
      policy.Play(st);
    }
  }
}

// ---- Music ----

struct MusicPolicy : StreamPolicy {
  void Poll(Stream& st) override { al().alSourcef(st.source, AL_PITCH, GetTimeScale()); }
  bool Leave() override { return MusicRestartRequest.load(); }
};

// ---- Playlist ----

struct PlaylistPolicy : StreamPolicy {
  void BeforePlay(Stream& st) override {
    al().alSourcef(st.source, AL_GAIN, PlaylistSnapshot.musicVolume.load(std::memory_order_relaxed));
  }
  void Poll(Stream& st) override { al().alSourcef(st.source, AL_PITCH, GetTimeScale()); }
  bool Leave() override {
    // While paused the thread holds its queue, waiting in idle steps.
    while (PlaylistPaused.load() && !PlaylistSkip.load() && !Stopping()) plat::SleepMs(kIdleMs);
    return PlaylistSkip.load();
  }
  // A pause that lands while a track is being opened, or while the source ran
  // dry, must not be undone by the thread: a paused playlist is never played here;
  // ResumePlaylist plays the held queue.
  void Play(Stream& st) override {
    std::lock_guard<std::mutex> lock(PlaylistSourceLock);
    if (!PlaylistPaused.load()) al().alSourcePlay(st.source);
  }
};

// ---- Clips ----

struct ClipPolicy : StreamPolicy {
  bool Leave() override {
    std::lock_guard<std::mutex> lock(ClipRequestLock);
    if (!ClipStopRequest.load()) return false;
    ClipStopRequest = false;
    return true;
  }
};

// The end-of-clip reset: never overwrites a request made since the clip started.
void EndClipRequest() {
  std::lock_guard<std::mutex> lock(ClipRequestLock);
  if (!ClipStopRequest.load()) {
    g_clip = kNoClip;
    ClipStopRequest = true;
  }
}

// Clears ClipBusy unless a clip is requested while audio is on. A request made
// while the thread sleeps or ends the previous clip is never reported as over
// before the thread has taken it, so callers waiting on IsClipPlaying are not let
// go early; with audio off the busy word still clears at each idle turn.
void ClearClipBusy() {
  std::lock_guard<std::mutex> lock(ClipRequestLock);
  if (!Ready() || g_clip.load() == kNoClip) ClipBusy = false;
}

}  // namespace

void audio_internal::RunMusicStream() {
  Stream st;
  MakeStreamObjects(st, MusicSource, MusicSourceMade);
  MusicPolicy policy;
  while (!Stopping()) {
    if (!Ready() || g_musicTrack.load() == kNoMusicTrack) {
      plat::SleepMs(kIdleMs);
      continue;
    }
    int track;
    {
      std::lock_guard<std::mutex> lock(MusicRequestLock);
      MusicRestartRequest = false;
      track = g_musicTrack.load();
    }
    if (track == kNoMusicTrack) continue;
    bool opened = false;
    if (track == 0)
      opened = OpenStream(st, BuiltInMusicData(), BuiltInMusicSize());
    else if (track > 0 && track < kNoMusicTrack)
      opened = OpenPackStream(st, track + kMusicRowBase);
    if (!opened) {
      // The request stands; try again after an idle step.
      plat::SleepMs(kIdleMs);
      continue;
    }
    const StreamEnd end = PlayStream(st, policy);
    CloseStream(st);
    if (end == StreamEnd::Ended && !g_musicLoop.load()) {
      std::lock_guard<std::mutex> lock(MusicRequestLock);
      if (!MusicRestartRequest.load()) {
        g_musicTrack = kNoMusicTrack;
        MusicRestartRequest = true;
      }
    }
  }
  DeleteStreamObjects(st, MusicSourceMade);
}

void audio_internal::RunPlaylistStream() {
  Stream st;
  MakeStreamObjects(st, PlaylistSource, PlaylistSourceMade);
  PlaylistPolicy policy;
  while (!Stopping()) {
    if (!Ready() || PlaylistPaused.load()) {
      plat::SleepMs(kIdleMs);
      continue;
    }
    int track = g_playlistTrack.load();
    if (track == kNoMusicTrack) {
      std::lock_guard<std::mutex> lock(PlaylistLock);
      if (PlaylistPosition >= kPlaylistLength) ShuffleLocked();
      track = Playlist[PlaylistPosition++];
    }
    // The game may play a track of its own in place of the entry (the entry is
    // used up all the same).
    const int forced = PlaylistSnapshot.forcedTrack.load(std::memory_order_relaxed);
    if (forced >= 0) track = forced;
    g_playlistTrack = track;
    PlaylistSkip = false;
    bool opened = false;
    if (track == 0)
      opened = OpenStream(st, BuiltInMusicData(), BuiltInMusicSize());
    else if (track > 0 && track < kNoMusicTrack)
      opened = OpenPackStream(st, track + kMusicRowBase);
    if (!opened) {
      plat::SleepMs(kIdleMs);
      continue;
    }
    PlayStream(st, policy);
    CloseStream(st);
    g_playlistTrack = kNoMusicTrack;
  }
  DeleteStreamObjects(st, PlaylistSourceMade);
}

void audio_internal::RunClipStream() {
  Stream st;
  MakeStreamObjects(st, ClipSource, ClipSourceMade);
  ClipPolicy policy;
  while (!Stopping()) {
    if (!Ready() || g_clip.load() == kNoClip) {
      plat::SleepMs(kIdleMs);
      ClearClipBusy();
      continue;
    }
    int clip;
    {
      std::lock_guard<std::mutex> lock(ClipRequestLock);
      ClipStopRequest = false;
      ClipBusy = true;
      clip = g_clip.load();
    }
    if (clip == kNoClip) continue;
    const bool opened = clip >= 0 && clip < kNoClip && OpenPackStream(st, clip + kClipRowBase);
    if (!opened) {
      // A clip that cannot be played ends at once, so nobody waits on it forever.
      EndClipRequest();
      ClearClipBusy();
      plat::SleepMs(kIdleMs);
      continue;
    }
    if (GetNoPanningOption())
      al().alSource3f(st.source, AL_POSITION, 0, 0, 0);
    else
      al().alSource3f(st.source, AL_POSITION, 1, 1, 0);
    const StreamEnd end = PlayStream(st, policy);
    CloseStream(st);
    if (end == StreamEnd::Ended) EndClipRequest();
    ClearClipBusy();
  }
  DeleteStreamObjects(st, ClipSourceMade);
}

void audio_internal::ResetStreamWords() {
  {
    std::lock_guard<std::mutex> lock(MusicRequestLock);
    g_musicTrack = kNoMusicTrack;
    g_musicLoop = false;
    MusicRestartRequest = false;
  }
  g_musicVolume = 1.0f;
  g_playlistTrack = kNoMusicTrack;
  PlaylistPaused = true;
  PlaylistSkip = false;
  g_playlistVolume = 1.0f;
  {
    // The playlist starts over as at the first start: its first entry next,
    // in its start order (the game shuffles it before it resumes it).
    std::lock_guard<std::mutex> lock(PlaylistLock);
    std::copy(std::begin(kStartPlaylist), std::end(kStartPlaylist), Playlist);
    PlaylistPosition = 0;
  }
  {
    std::lock_guard<std::mutex> lock(ClipRequestLock);
    g_clip = kNoClip;
    ClipStopRequest = false;
    ClipBusy = false;
  }
  g_steppedClip = SteppedClip{};  // a new start may read another pack
}

// ---- Music requests ----

void PlayMusic(MusicTrack track, bool loop) {
  PausePlaylist();
  {
    std::lock_guard<std::mutex> lock(MusicRequestLock);
    g_musicTrack = kNoMusicTrack;
    MusicRestartRequest = true;
  }
  std::lock_guard<std::mutex> lock(MusicRequestLock);
  g_musicLoop = loop;
  g_musicTrack = track;
}

void StopMusic() {
  std::lock_guard<std::mutex> lock(MusicRequestLock);
  g_musicTrack = kNoMusicTrack;
  MusicRestartRequest = true;
}

MusicTrack GetMusicTrack() { return g_musicTrack.load(); }
bool IsMusicPlaying() { return g_musicTrack.load() != kNoMusicTrack; }

namespace {
// The volume rule of the music and playlist sources: during the tutorial the level
// eases toward its target, and ducks under the narration.
float EaseVolume(float stored, float level) {
  if (!IsTutorialActive()) return level;
  if (IsClipPlaying()) return Lerp(stored, 0.1f, 16.0f * GetFrameTime());
  return Lerp(stored, level, 4.0f * GetFrameTime());
}
}  // namespace

void SetMusicVolume(float level) {
  g_musicVolume = EaseVolume(g_musicVolume, level);
  if (MusicSourceMade.load()) al().alSourcef(MusicSource.load(), AL_GAIN, g_musicVolume);
}

void SetPlaylistVolume(float level) {
  g_playlistVolume = EaseVolume(g_playlistVolume, level);
  if (PlaylistSourceMade.load()) al().alSourcef(PlaylistSource.load(), AL_GAIN, g_playlistVolume);
}

// ---- Playlist requests ----

void ShufflePlaylist() {
  std::lock_guard<std::mutex> lock(PlaylistLock);
  ShuffleLocked();
}

void SeedPlaylistShuffle(uint32_t seed) {
  std::lock_guard<std::mutex> lock(PlaylistLock);
  g_shuffleState = seed;
  g_shuffleSeeded = true;
}

void PausePlaylist() {
  std::lock_guard<std::mutex> lock(PlaylistSourceLock);
  if (PlaylistSourceMade.load()) al().alSourceStop(PlaylistSource.load());
  PlaylistPaused = true;
}

void ResumePlaylist() {
  std::lock_guard<std::mutex> lock(PlaylistSourceLock);
  if (!PlaylistPaused.load()) return;
  if (PlaylistSourceMade.load()) al().alSourcePlay(PlaylistSource.load());
  PlaylistPaused = false;
}

void StopMusicResumePlaylist() {
  StopMusic();
  ResumePlaylist();
}

void PausePlaylistAndSkip() {
  PlaylistPaused = true;
  PlaylistSkip = true;
}

MusicTrack GetPlaylistTrack() { return g_playlistTrack.load(); }

// ---- Clip requests ----

namespace {

double SteppedClockSeconds() { return static_cast<double>(GetClockMilliseconds()) / 1000.0; }

// A clip's length in seconds as its stream would play it; 0 for one that cannot
// be played (audio off, the row not read yet, or bytes the decoder refuses),
// which the clip thread likewise ends at once.
float ClipLengthSeconds(ClipId clip) {
  if (!Ready() || clip < 0 || clip >= kNoClip) return 0.0f;
  float& known = g_steppedClip.lengths[clip];
  if (known >= 0.0f) return known;
  const uint8_t* pack = GetAssetPackData();
  const uint32_t offset = GetAssetOffset(clip + kClipRowBase);
  const uint32_t length = GetAssetLength(clip + kClipRowBase);
  if (pack == nullptr || length == 0 || !IsAssetPackRangeLoaded(offset, length)) return 0.0f;
  MemoryReader reader;
  reader.position = reader.start = pack + offset;
  reader.length = length;
  OggVorbis_File vf;
  if (Decoder.ov_open_callbacks(&reader, &vf, nullptr, 0, MemoryReaderCallbacks()) != 0) return known = 0.0f;
  const vorbis_info* info = Decoder.ov_info(&vf, -1);
  const int64_t frames = Decoder.ov_pcm_total(&vf, -1);
  known = info != nullptr && info->rate > 0 && frames > 0 ? static_cast<float>(frames) / static_cast<float>(info->rate)
                                                           : 0.0f;
  Decoder.ov_clear(&vf);
  return known;
}

}  // namespace

void PlayClip(ClipId clip) {
  if (GameObserver* o = ActiveGameObserver()) o->OnClipRequest(clip);
  if (UsesFixedFrameSteps()) g_steppedClip.endSeconds = SteppedClockSeconds() + ClipLengthSeconds(clip);
  std::lock_guard<std::mutex> lock(ClipRequestLock);
  ClipStopRequest = true;
  g_clip = clip;
  ClipBusy = true;
}

void StopClip() {
  g_steppedClip.endSeconds = 0.0;
  std::lock_guard<std::mutex> lock(ClipRequestLock);
  g_clip = kNoClip;
  ClipStopRequest = true;
}

bool IsClipPlaying() {
  if (UsesFixedFrameSteps() && Ready()) return SteppedClockSeconds() < g_steppedClip.endSeconds;
  return ClipBusy.load();
}


void EndClipForTest() {
  g_steppedClip.endSeconds = 0.0;
  std::lock_guard<std::mutex> lock(ClipRequestLock);
  g_clip = kNoClip;
  ClipStopRequest = true;
  ClipBusy = false;
}

void SetClipVolume(float level) {
  const int clip = g_clip.load();
  float gain = level;
  if (clip >= 116)
    gain = level * kClipGain() * 0.5f;
  else if (clip >= 5)
    gain = level * kClipGain();
  if (ClipSourceMade.load()) al().alSourcef(ClipSource.load(), AL_GAIN, gain);
}

