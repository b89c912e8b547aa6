// The graphics device on OpenGL 3.3 core, through SDL2's context and libepoxy.
//
// Every target, the back buffer included, is an offscreen framebuffer stored top
// row first; Present copies the back buffer into the window upside down (GL's
// window rows run bottom to top). Render targets are RGB8, so they read alpha 1.
// State is cached so that setting a value that is already set costs no GL call:
// the renderer sets blend, texture and quad states before every sprite.
// Queued quads (QueueQuad) wait in a CPU array; every call that changes GL state
// a draw depends on, or that needs the drawing done, draws them first: several
// as one indexed triangle list from the stream ring (each record written once
// per corner), a lone one from constant attribute values (cheaper than streaming
// one record).
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#if __has_include("platform/image_decode.h")
#include "platform/image_decode.h"
#include "platform/platform_test_seams.h"
#define GV_HAVE_DXT_DECODER 1
#else
#define GV_HAVE_DXT_DECODER 0
#endif

#include "platform/gfx.h"
#include "platform/gl_driver_modules.h"
#include "platform/window_loss.h"

namespace plat::gfx {

struct RenderTarget {
  GLuint framebuffer = 0;
  GLuint texture = 0;
  int width = 0;
  int height = 0;
  bool isBackBuffer = false;
  // True while the target holds only a clear to clearColour: a second clear to
  // the same colour would change no pixel, so it is not sent. Any draw into the
  // target, and new storage, end it.
  bool holdsClear = false;
  uint32_t clearColour = 0;
  // True while the target's own pixels miss a draw that was not rasterised (or
  // one that read such a target): unknown until the next clear.
  bool unrasterised = false;
  // True while the target's last clear, made with rasterising off, is not yet
  // sent: its pixels are clearColour all the same, and the clear goes to the GPU
  // just before anything reads or draws over them (see SendPendingClear).
  bool clearPending = false;
};

struct QuadBuffer {
  GLuint vertexArray = 0;
  GLuint buffer = 0;
};

struct Shader {
  GLuint name = 0;
  ShaderKind kind = ShaderKind::Vertex;
};

struct Program {
  GLuint name = 0;
  // The vertex stage reads quad records (attributes 2..6, one record per quad).
  bool readsQuadRecords = false;
  // A lean program leaves out the records' optional terms (see AddLeanTwin).
  bool lean = false;
  // Pictures one batch of this program can read: stage 0 and its sPicture samplers.
  int pictureSlots = 1;
  // Narrower twins (fewer picture slots, the same records and constants) and
  // lean twins, fewest slots first, lean before full at the same slots: a batch
  // is drawn with the narrowest one that holds its pictures (every slot a pixel
  // program declares costs a texture read per pixel), lean when its records allow.
  // The program owns them. Each constant's location in the twin, by the program's.
  struct Twin {
    Program* program;
    std::vector<std::pair<int, int>> constants;  // location here, location in the twin
    std::vector<GLenum> types;
  };
  std::vector<Twin> twins;
  Program* twinOf = nullptr;
  // The last value written to each constant (by location), so writing the same
  // value again costs no GL call: constants keep their values in the program.
  struct Slot {
    bool set = false;
    float v[16];
  };
  std::vector<Slot> slots;
};

namespace {

SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
bool g_vsync = true;
bool g_s3tc = false;
bool g_s3tcAllowed = true;

std::function<DeviceState()> g_stateHook;
std::string g_stateScript;  // GV_DEVICE_STATES, consumed one letter per query
size_t g_stateScriptPos = 0;
int g_scriptedResetFailures = 0;
bool g_capturePresents = false;
std::vector<uint32_t> g_presented;
int g_presentedWidth = 0, g_presentedHeight = 0;
std::function<Result()> g_resetHook;
std::function<Result(const char*)> g_failHook;

RenderTarget g_backBuffer;
RenderTarget* g_currentTarget = nullptr;
// The device can turn the window's rows with clip control (GL 4.5 or
// ARB_clip_control), so a picture can be drawn straight into the window.
bool g_clipControl = false;
// While true the back buffer is the window's own back buffer (see
// SetBackBufferInWindow); g_rowsTurned is the clip control's origin in GL.
bool g_backBufferInWindow = false;
bool g_rowsTurned = false;
// Rasterising (see SetRasterising), and whether the window's back buffer holds
// pixels that miss skipped work, as RenderTarget::unrasterised does for a target.
bool g_rasterising = true;
bool g_windowUnrasterised = false;
// The window's back buffer's clear not yet sent, as RenderTarget::clearPending.
bool g_windowClearPending = false;

// The GL framebuffer a target draws into: the window's for the back buffer in
// the window, else its own.
GLuint FramebufferOf(const RenderTarget* t) {
  if (!t) return 0;
  return t->isBackBuffer && g_backBufferInWindow ? 0 : t->framebuffer;
}

// Where a target's "pixels are unknown" mark lives: the window's back buffer
// has its own, as it is other storage than the back buffer's own framebuffer.
bool& UnrasterisedMark(RenderTarget* t) { return FramebufferOf(t) == 0 ? g_windowUnrasterised : t->unrasterised; }
bool& ClearPendingMark(RenderTarget* t) { return FramebufferOf(t) == 0 ? g_windowClearPending : t->clearPending; }

// Binds a target for drawing. Every target is stored top row first, the
// window bottom row first: drawing into the window turns the clip control's
// origin to the upper left, which mirrors the rows the vertex programs give,
// so the window shows the picture upright.
void BindDrawTarget(const RenderTarget* t) {
  glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(t));
  const bool turn = t && FramebufferOf(t) == 0 && g_backBufferInWindow;
  if (turn != g_rowsTurned && g_clipControl) {
    glClipControl(turn ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    g_rowsTurned = turn;
  }
}

// Sampler objects stand for the four sampler stages; they override the texture's
// own parameters, so a stage keeps its filter and address whatever is bound.
GLuint g_samplers[kStageCount] = {};
Filter g_filter[kStageCount];
Address g_address[kStageCount];
GLuint g_boundTexture[kStageCount + kMaxPictureSlots] = {};
// The target whose texture a stage shows (BindTargetTexture), else null.
RenderTarget* g_stageTarget[kStageCount] = {};
int g_activeUnit = -1;

bool g_blend = false;
bool g_blendFuncSet = false;
Program* g_program = nullptr;
// The program bound in GL: g_program, or the twin the last batch was drawn with.
Program* g_glProgram = nullptr;
QuadBuffer* g_quad = nullptr;

void BindProgram(Program* program) {
  if (g_glProgram != program) {
    glUseProgram(program ? program->name : 0);
    g_glProgram = program;
  }
}
// The vertex array bound in GL: the selected quad buffer's is bound when a single
// quad is drawn, the ring's when queued quads are.
GLuint g_boundArray = 0;

void BindArray(GLuint array) {
  if (g_boundArray != array) {
    glBindVertexArray(array);
    g_boundArray = array;
  }
}
Counters g_counters;

// Queued quad records and the ring buffer they are streamed through: each record
// four times, once per corner, so a batch is one plain indexed draw (software GL
// drew one instance per quad measurably slower: it runs its vertex pipeline
// instance by instance).
constexpr int kQueueCapacity = 4096;  // quads per draw call at most
constexpr size_t kRecordBytes = sizeof(float) * kQuadRecordFloats;
constexpr size_t kQuadBytes = 4 * kRecordBytes;
constexpr size_t kRingBytes = size_t{4} << 20;
static_assert(kRingBytes >= kQueueCapacity * kQuadBytes, "one full queue fits the ring");
static_assert(4 * kQueueCapacity <= 65536, "corner numbers fit 16-bit indices");
float g_queue[kQueueCapacity * kQuadRecordFloats];
int g_queued = 0;
// No queued record has a non-zero optional term: a lean twin may draw them.
bool g_queueLean = true;
// The record floats a lean program does not read; they must be zero (see gfx.h).
constexpr int kOptionalFloats[] = {8, 9, 16, 17, 18, 19};
// The pictures of the queued quads: slot 0 is stage 0's picture, slot k > 0 sits
// on texture unit kFirstSlotUnit + k - 1 with stage 0's sampler, so a change of
// picture does not end a batch while the program has a slot left. A record's
// float kSlotFloat names its slot. Valid while quads are queued.
constexpr int kFirstSlotUnit = kStageCount;
constexpr int kUnitCount = kStageCount + kMaxPictureSlots - 1;
// Pictures are uploaded on a unit of their own, which no draw reads, so that a
// first upload leaves every stage and slot (and the queued quads) as they are.
constexpr int kUploadUnit = kUnitCount;
constexpr int kSlotFloat = 11;
GLuint g_slotName[kMaxPictureSlots] = {};
int g_slotCount = 0;
// Texture units the context offers to a pixel program.
int g_fragmentUnits = 16;
GLuint g_ringArray = 0;
GLuint g_ringBuffer = 0;
GLuint g_cornerIndices = 0;
GLuint g_loneArray = 0;
size_t g_ringHead = 0;

void FlushQueue();

// A picture's deviceName carries the device it was uploaded on in its top byte,
// so a name left over from an earlier device is never bound or deleted.
uint32_t g_deviceEpoch = 0;
constexpr uint32_t kNameMask = 0x00FFFFFFu;
uint32_t TagName(GLuint name) { return (g_deviceEpoch << 24) | (name & kNameMask); }
bool IsCurrentName(uint32_t tagged) { return tagged != 0 && (tagged >> 24) == g_deviceEpoch; }
GLuint RawName(uint32_t tagged) { return tagged & kNameMask; }

Result CheckHook(const char* call) {
  if (g_failHook) {
    Result r = g_failHook(call);
    if (r < 0) return r;
  }
  return kOk;
}

void ActiveUnit(int stage) {
  if (g_activeUnit != stage) {
    glActiveTexture(GL_TEXTURE0 + stage);
    g_activeUnit = stage;
  }
}

void BindName(int stage, GLuint name) {
  if (g_boundTexture[stage] == name) return;
  FlushQueue();
  ActiveUnit(stage);
  glBindTexture(GL_TEXTURE_2D, name);
  g_boundTexture[stage] = name;
  if (stage < kStageCount) g_stageTarget[stage] = nullptr;
}

// Forgets a texture name in the stage cache (it is about to be deleted).
void ForgetName(GLuint name) {
  FlushQueue();
  for (int s = 0; s <= kUploadUnit; ++s) {
    if (g_boundTexture[s] == name) g_boundTexture[s] = 0;
    if (s < kStageCount && g_boundTexture[s] == 0) g_stageTarget[s] = nullptr;
  }
}

void SendClear(uint32_t argb) {
  glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
               ((argb >> 24) & 0xFF) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ++g_counters.clearsSent;
}

// Sends a clear that waited (see RenderTarget::clearPending) into the
// framebuffer it was made for; the current target's stays bound for drawing.
void SendPendingClear(GLuint framebuffer, bool& pending, uint32_t argb) {
  if (!pending) return;
  pending = false;
  const GLuint current = FramebufferOf(g_currentTarget);
  if (framebuffer != current) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  SendClear(argb);
  if (framebuffer != current) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, current);
}
// The waiting clear of the storage a target draws into (the window's for the
// back buffer in the window).
void SendPendingClear(RenderTarget* t) {
  if (t) SendPendingClear(FramebufferOf(t), ClearPendingMark(t), t->clearColour);
}
// The waiting clear of a target's own texture, which a stage reads.
void SendPendingClearOfTexture(RenderTarget* t) {
  if (t) SendPendingClear(t->framebuffer, t->clearPending, t->clearColour);
}

// A draw into the current target is about to be made: the target no longer
// holds only a clear, and its pixels become unknown when the draw is not
// rasterised or reads a target whose pixels are unknown. True when the draw is
// to be sent to the GPU, which then first gets the waiting clears of the
// targets it reads and of the one it draws into.
bool NoteDrawIntoCurrentTarget() {
  RenderTarget* t = g_currentTarget;
  if (!t) return g_rasterising;
  if (g_rasterising) {
    for (RenderTarget* shown : g_stageTarget) SendPendingClearOfTexture(shown);
    SendPendingClear(t);
  } else {
    // Its pixels are unknown from here until the next clear: nothing will read
    // the waiting one.
    ClearPendingMark(t) = false;
  }
  t->holdsClear = false;
  bool readsUnknown = false;
  for (const RenderTarget* shown : g_stageTarget) readsUnknown = readsUnknown || (shown && shown->unrasterised);
  if (!g_rasterising || readsUnknown) UnrasterisedMark(t) = true;
  return g_rasterising;
}

void ApplySampler(int stage) {
  GLuint s = g_samplers[stage];
  GLint f = g_filter[stage] == Filter::Linear ? GL_LINEAR : GL_NEAREST;
  GLint a = g_address[stage] == Address::Wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, f);
  glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, f);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_S, a);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_T, a);
}

// The states a fresh device has: no blending, point sampling with wrapping on
// every stage, nothing bound.
void RestoreDefaultStates() {
  FlushQueue();
  for (int s = 0; s < kStageCount; ++s) {
    g_filter[s] = Filter::Point;
    g_address[s] = Address::Wrap;
    ApplySampler(s);
    glBindSampler(s, g_samplers[s]);
    ActiveUnit(s);
    glBindTexture(GL_TEXTURE_2D, 0);
    g_boundTexture[s] = 0;
    g_stageTarget[s] = nullptr;
  }
  // The picture slots sample exactly as stage 0 does: its sampler object.
  for (int u = kFirstSlotUnit; u <= kUploadUnit; ++u) {
    glBindSampler(static_cast<GLuint>(u), u < kUnitCount ? g_samplers[0] : 0);
    ActiveUnit(u);
    glBindTexture(GL_TEXTURE_2D, 0);
    g_boundTexture[u] = 0;
  }
  g_slotCount = 0;
  glDisable(GL_BLEND);
  g_blend = false;
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  g_blendFuncSet = true;
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(0);
  g_program = nullptr;
  g_glProgram = nullptr;
  glBindVertexArray(0);
  g_boundArray = 0;
  g_quad = nullptr;
}

bool MakeTargetStorage(RenderTarget& t, int width, int height) {
  FlushQueue();
  t.holdsClear = false;
  t.unrasterised = false;
  t.clearPending = false;
  if (!t.texture) glGenTextures(1, &t.texture);
  if (!t.framebuffer) glGenFramebuffers(1, &t.framebuffer);
  ActiveUnit(0);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  g_boundTexture[0] = t.texture;
  g_stageTarget[0] = &t;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  t.width = width;
  t.height = height;
  // Back to the current target.
  BindDrawTarget(g_currentTarget);
  return ok;
}

void DeleteTarget(RenderTarget& t) {
  FlushQueue();
  if (t.texture) {
    ForgetName(t.texture);
    glDeleteTextures(1, &t.texture);
  }
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  t.texture = 0;
  t.framebuffer = 0;
  t.width = t.height = 0;
  t.holdsClear = false;
  t.unrasterised = false;
  t.clearPending = false;
}

// The back buffer follows the window's drawable size.
bool RefreshBackBuffer() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(g_window, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(g_window, &w, &h);
  if (w <= 0) w = 1;
  if (h <= 0) h = 1;
  if (g_backBuffer.texture && g_backBuffer.width == w && g_backBuffer.height == h) return true;
  bool ok = MakeTargetStorage(g_backBuffer, w, h);
  if (g_currentTarget == &g_backBuffer) glViewport(0, 0, w, h);
  return ok;
}

size_t CompressedSize(const Texture& t) {
  size_t bw = static_cast<size_t>((t.width + 3) / 4);
  size_t bh = static_cast<size_t>((t.height + 3) / 4);
  if (bw == 0) bw = 1;
  if (bh == 0) bh = 1;
  return bw * bh * (t.format == PixelFormat::DXT1 ? 8u : 16u);
}

// True when the device copy can be brought up to date by the picture's noted
// rows alone: it is this device's, of the generation the rows count from, of
// the same size and format, and the rows are all that changed since.
bool RowsBringUpToDate(const Texture* t) {
  return IsCurrentName(t->deviceName) && !IsBlockCompressed(t->format) && !t->borrowedFile &&
         t->changedSince != 0 && t->changedSince == t->deviceGeneration && t->changedUntil == t->generation &&
         t->deviceWidth == t->width && t->deviceHeight == t->height && t->deviceFormat == t->format &&
         t->changedTop >= 0 && t->changedBottom <= t->height &&
         t->DataSize() >= static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
}

// Uploads on the upload unit; the caller then binds the picture where it wants it.
Result Upload(Texture* t) {
  if (t->width <= 0 || t->height <= 0) return kFailInvalidCall;
  if (RowsBringUpToDate(t)) {
    // Only the changed rows go to the device; with none changed, nothing does.
    if (t->changedTop < t->changedBottom) {
      FlushQueue();  // queued quads may show the rows about to change
      const GLuint name = RawName(t->deviceName);
      ActiveUnit(kUploadUnit);
      glBindTexture(GL_TEXTURE_2D, name);
      g_boundTexture[kUploadUnit] = name;
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const size_t rowBytes = static_cast<size_t>(t->width) * 4;
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, t->changedTop, t->width, t->changedBottom - t->changedTop, GL_BGRA,
                      GL_UNSIGNED_BYTE, t->Data() + static_cast<size_t>(t->changedTop) * rowBytes);
      if (glGetError() == GL_NO_ERROR) {
        ++g_counters.textureUploads;
        ++g_counters.partialUploads;
        t->deviceGeneration = t->generation;
        return kOk;
      }
      // Refused: the whole picture below, as if no rows were noted.
    } else {
      t->deviceGeneration = t->generation;
      return kOk;
    }
  }
  // Queued quads may show this picture's present device copy; a picture without
  // one cannot be in them.
  if (IsCurrentName(t->deviceName)) FlushQueue();
  const size_t w = static_cast<size_t>(t->width), h = static_cast<size_t>(t->height);
  GLuint name = IsCurrentName(t->deviceName) ? RawName(t->deviceName) : 0;
  if (!name) glGenTextures(1, &name);
  ActiveUnit(kUploadUnit);
  glBindTexture(GL_TEXTURE_2D, name);
  g_boundTexture[kUploadUnit] = name;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  bool ok = true;
  if (IsBlockCompressed(t->format)) {
    size_t need = CompressedSize(*t);
    if (t->DataSize() < need) {
      ok = false;
    } else if (g_s3tc && g_s3tcAllowed) {
      GLenum f = t->format == PixelFormat::DXT1   ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
                 : t->format == PixelFormat::DXT3 ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                  : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
      glCompressedTexImage2D(GL_TEXTURE_2D, 0, f, t->width, t->height, 0, static_cast<GLsizei>(need),
                             t->Data());
    } else {
#if GV_HAVE_DXT_DECODER
      std::vector<uint8_t> bgra;
      DecodeDxtToBgra(*t, bgra);
      if (bgra.size() >= w * h * 4) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
      } else {
        ok = false;
      }
#else
      ok = false;
#endif
    }
  } else {
    // A picture kept as its image file is decoded for this upload only.
    const Texture* rows = t;
#if GV_HAVE_DXT_DECODER
    Texture fromFile;
    if (t->borrowedFile) {
      fromFile.width = t->width;
      fromFile.height = t->height;
      fromFile.format = t->format;
      fromFile.borrowed = t->borrowed;
      fromFile.borrowedSize = t->borrowedSize;
      fromFile.borrowedFile = true;
      if (EnsureLevel0(fromFile)) rows = &fromFile;
    }
#endif
    if (rows->DataSize() < w * h * 4) {
      ok = false;
    } else {
      GLint internal = t->format == PixelFormat::X8R8G8B8 ? GL_RGB8 : GL_RGBA8;
      glTexImage2D(GL_TEXTURE_2D, 0, internal, t->width, t->height, 0, GL_BGRA, GL_UNSIGNED_BYTE, rows->Data());
    }
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  if (ok && glGetError() != GL_NO_ERROR) ok = false;
  if (!ok) {
    ForgetName(name);
    glDeleteTextures(1, &name);
    t->deviceName = 0;
    t->deviceGeneration = 0;
    return kFailInvalidCall;
  }
  t->deviceName = TagName(name);
  t->deviceGeneration = t->generation;
  t->deviceWidth = t->width;
  t->deviceHeight = t->height;
  t->deviceFormat = t->format;
  ++g_counters.textureUploads;
  return kOk;
}

// The ring's vertex array: attributes 2..6 are the five vec4s of a record, which
// each of its quad's four vertices carries; attributes 0 and 1 stay off (batch
// programs make the quad corners themselves from the vertex number). The index
// buffer lists quad q's two triangles as the strip of a single quad makes them,
// (4q, 4q+1, 4q+2) and (4q+2, 4q+1, 4q+3): the same corners in the same order,
// so each triangle is set up and filled exactly as the strip's.
bool MakeRing() {
  if (g_ringArray) return true;
  glGenVertexArrays(1, &g_loneArray);
  glGenVertexArrays(1, &g_ringArray);
  glGenBuffers(1, &g_ringBuffer);
  glGenBuffers(1, &g_cornerIndices);
  if (!g_ringArray || !g_ringBuffer || !g_cornerIndices) return false;
  BindArray(g_ringArray);
  glBindBuffer(GL_ARRAY_BUFFER, g_ringBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kRingBytes), nullptr, GL_STREAM_DRAW);
  // The attributes read the ring from its start; a batch names its first vertex
  // as the draw's base vertex, so they never change.
  for (GLuint a = 0; a < 5; ++a) {
    glEnableVertexAttribArray(2 + a);
    glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kRecordBytes),
                          reinterpret_cast<const void*>(a * 4 * sizeof(float)));
  }
  std::vector<uint16_t> indices(static_cast<size_t>(kQueueCapacity) * 6);
  for (int q = 0; q < kQueueCapacity; ++q) {
    const uint16_t v = static_cast<uint16_t>(4 * q);
    const uint16_t corners[6] = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                                 static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 1),
                                 static_cast<uint16_t>(v + 3)};
    std::memcpy(&indices[static_cast<size_t>(q) * 6], corners, sizeof corners);
  }
  // The element buffer belongs to the ring's vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_cornerIndices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  g_ringHead = 0;
  return true;
}

void DropRing() {
  if (g_boundArray == g_ringArray) BindArray(0);
  if (g_ringBuffer) glDeleteBuffers(1, &g_ringBuffer);
  if (g_cornerIndices) glDeleteBuffers(1, &g_cornerIndices);
  if (g_ringArray) glDeleteVertexArrays(1, &g_ringArray);
  if (g_boundArray == g_loneArray) BindArray(0);
  if (g_loneArray) glDeleteVertexArrays(1, &g_loneArray);
  g_loneArray = 0;
  g_ringBuffer = 0;
  g_cornerIndices = 0;
  g_ringArray = 0;
  g_ringHead = 0;
}

// Binds the narrowest program of the current one's family that holds the given
// number of pictures, a lean one when the batch allows it, its constants brought
// to the current program's values.
void DrawWithNarrowestTwin(int slots, bool lean) {
  Program* chosen = g_program;
  const Program::Twin* twin = nullptr;
  for (const Program::Twin& t : g_program->twins) {
    if (t.program->pictureSlots >= slots && (lean || !t.program->lean)) {
      chosen = t.program;
      twin = &t;
      break;
    }
  }
  BindProgram(chosen);
  if (!twin) return;
  for (size_t i = 0; i < twin->constants.size(); ++i) {
    const int from = twin->constants[i].first, to = twin->constants[i].second;
    if (from < 0 || static_cast<size_t>(from) >= g_program->slots.size() || !g_program->slots[from].set) continue;
    const Program::Slot& value = g_program->slots[static_cast<size_t>(from)];
    auto& theirs = chosen->slots;
    if (static_cast<size_t>(to) >= theirs.size()) theirs.resize(static_cast<size_t>(to) + 1);
    Program::Slot& slot = theirs[static_cast<size_t>(to)];
    if (slot.set && std::memcmp(slot.v, value.v, sizeof(value.v)) == 0) continue;
    slot = value;
    switch (twin->types[i]) {
      case GL_FLOAT: glUniform1fv(to, 1, value.v); break;
      case GL_FLOAT_VEC2: glUniform2fv(to, 1, value.v); break;
      case GL_FLOAT_VEC3: glUniform3fv(to, 1, value.v); break;
      case GL_FLOAT_VEC4: glUniform4fv(to, 1, value.v); break;
      default: glUniformMatrix4fv(to, 1, GL_TRUE, value.v); break;
    }
  }
}

// Writes each of the first count queued records four times, once per corner.
void CopyCorners(float* out, int count) {
  for (int q = 0; q < count; ++q) {
    const float* record = &g_queue[static_cast<size_t>(q) * kQuadRecordFloats];
    for (int corner = 0; corner < 4; ++corner) {
      std::memcpy(out, record, kRecordBytes);
      out += kQuadRecordFloats;
    }
  }
}

// Streams the first count queued records through the ring (each once per
// corner) and draws them as one indexed triangle list, the ring's vertex array
// bound.
void StreamAndDrawQueued(int count) {
  const size_t bytes = static_cast<size_t>(count) * kQuadBytes;
  glBindBuffer(GL_ARRAY_BUFFER, g_ringBuffer);
  if (g_ringHead + bytes > kRingBytes) {
    // Orphan the storage: draws in flight keep the old one, we write a fresh one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kRingBytes), nullptr, GL_STREAM_DRAW);
    g_ringHead = 0;
  }
  // Bytes past the head were not written since the last orphaning, so no draw in
  // flight reads them: writing there needs no wait.
  void* p = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(g_ringHead), static_cast<GLsizeiptr>(bytes),
                             GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (p) {
    CopyCorners(static_cast<float*>(p), count);
    if (glUnmapBuffer(GL_ARRAY_BUFFER) != GL_TRUE) p = nullptr;
  }
  if (!p) {
    // The mapping failed or its contents were lost: copy the plain way instead.
    static float corners[kQueueCapacity * 4 * kQuadRecordFloats];
    CopyCorners(corners, count);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(g_ringHead), static_cast<GLsizeiptr>(bytes), corners);
  }
  // The vertices start at the head, the draw's base vertex: quad q's corners are
  // vertices base + 4q .. base + 4q + 3, and as the head is a whole number of
  // quads in, gl_VertexID & 3 (which counts the base vertex in) is the corner.
  static_assert(kQuadBytes % kRecordBytes == 0 && (kQuadBytes / kRecordBytes) % 4 == 0, "quads start at corner 0");
  const GLint base = static_cast<GLint>(g_ringHead / kRecordBytes);
  glDrawElementsBaseVertex(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr, base);
  g_ringHead += bytes;
}

// Draws the queued quads with the GL state as it stands: nothing that a draw
// depends on has changed since they were queued (every such change flushes first).
void FlushQueue() {
  if (g_queued == 0) return;
  const int count = g_queued;
  g_queued = 0;
  const int slots = g_slotCount;
  g_slotCount = 0;
  const bool lean = g_queueLean;
  g_queueLean = true;
  if (!g_context || !g_program || !g_program->readsQuadRecords || !MakeRing()) return;
  const bool send = NoteDrawIntoCurrentTarget();
  DrawWithNarrowestTwin(slots, lean);
  if (g_glProgram && g_glProgram->lean) ++g_counters.leanBatches;
  if (count == 1) {
    // A lone quad: its record as constant attribute values of a vertex array with
    // no arrays, which costs less than streaming it.
    BindArray(g_loneArray);
    for (GLuint a = 0; a < 5; ++a) glVertexAttrib4fv(2 + a, &g_queue[a * 4]);
    if (send) glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    else ++g_counters.unrasterisedDraws;
    ++g_counters.draws;
    ++g_counters.quads;
    return;
  }
  BindArray(g_ringArray);
  // Nothing reads the records of a draw left out: they are not streamed, and
  // the ring keeps its room (and its storage) for the draws that are sent.
  if (send) StreamAndDrawQueued(count);
  else ++g_counters.unrasterisedDraws;
  ++g_counters.draws;
  g_counters.pictureSlotsRead += static_cast<uint64_t>(g_glProgram ? g_glProgram->pictureSlots : 0);
  g_counters.quads += static_cast<uint64_t>(count);
}

}  // namespace

// ---------------------------------------------------------------------------
void PrepareWindowAttributes() {
  // Before the first OpenGL window loads the OpenGL library and its driver.
  NoteModulesBeforeOpenGl();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

Result CreateDevice(WindowHandle window, bool vsync) {
  if (Result r = CheckHook("CreateDevice"); r < 0) return r;
  if (g_context) return kFailInvalidCall;
  if (!window) return kFailInvalidCall;
  g_window = static_cast<SDL_Window*>(window);
  if (!(SDL_GetWindowFlags(g_window) & SDL_WINDOW_OPENGL)) {
    g_window = nullptr;
    return kFailInvalidCall;
  }
  PrepareWindowAttributes();
  g_context = SDL_GL_CreateContext(g_window);
  if (!g_context) {
    std::fprintf(stderr, "Gorevane: no OpenGL 3.3 context: %s\n", SDL_GetError());
    g_window = nullptr;
    return kFailNotAvailable;
  }
  SDL_GL_MakeCurrent(g_window, g_context);
  if (epoxy_gl_version() < 33) {
    SDL_GL_DeleteContext(g_context);
    g_context = nullptr;
    g_window = nullptr;
    return kFailNotAvailable;
  }
  g_s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
  g_clipControl = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
  g_backBufferInWindow = false;
  g_rowsTurned = false;
  g_windowUnrasterised = false;
  g_windowClearPending = false;
  g_deviceEpoch = (g_deviceEpoch + 1) & 0xFFu;
  if (g_deviceEpoch == 0) g_deviceEpoch = 1;
  glGenSamplers(kStageCount, g_samplers);
  GLint units = 16;
  glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
  g_fragmentUnits = units;
  g_activeUnit = -1;
  g_queued = 0;
  g_queueLean = true;
  g_boundArray = 0;
  g_ringArray = 0;
  g_cornerIndices = 0;
  g_ringBuffer = 0;
  g_loneArray = 0;
  g_ringHead = 0;
  RestoreDefaultStates();
  g_backBuffer = RenderTarget{};
  g_backBuffer.isBackBuffer = true;
  g_currentTarget = nullptr;
  if (!RefreshBackBuffer()) {
    DestroyDevice();
    return kFailNotAvailable;
  }
  BindDrawTarget(&g_backBuffer);
  glViewport(0, 0, g_backBuffer.width, g_backBuffer.height);
  g_currentTarget = &g_backBuffer;
  SetVsync(vsync);
  g_counters = Counters{};
  const char* script = std::getenv("GV_DEVICE_STATES");
  g_stateScript = script ? script : "";
  g_stateScriptPos = 0;
  g_scriptedResetFailures = 0;
  KeepOpenGlDriverModulesLoaded();
  return kOk;
}

void DestroyDevice() {
  if (!g_context) return;
  KeepOpenGlDriverModulesLoaded();
  SDL_GL_MakeCurrent(g_window, g_context);
  FlushQueue();
  DropRing();
  DeleteTarget(g_backBuffer);
  glDeleteSamplers(kStageCount, g_samplers);
  for (GLuint& s : g_samplers) s = 0;
  SDL_GL_DeleteContext(g_context);
  g_context = nullptr;
  g_window = nullptr;
  g_currentTarget = nullptr;
  g_backBufferInWindow = false;
  g_rowsTurned = false;
  g_windowClearPending = false;
  g_program = nullptr;
  g_glProgram = nullptr;
  g_quad = nullptr;
  g_boundArray = 0;
  for (GLuint& b : g_boundTexture) b = 0;
  for (RenderTarget*& shown : g_stageTarget) shown = nullptr;
  g_activeUnit = -1;
}

bool HasDevice() { return g_context != nullptr; }

DeviceState QueryDeviceState() {
  if (g_stateHook) return g_stateHook();
  if (g_stateScriptPos < g_stateScript.size()) {
    switch (g_stateScript[g_stateScriptPos++]) {
      case 'L': return DeviceState::Lost;
      case 'D': return DeviceState::DriverError;
      case 'R': return DeviceState::NeedsReset;
      case 'F':
        ++g_scriptedResetFailures;
        return DeviceState::NeedsReset;
      default: break;
    }
  }
  return DeviceState::Usable;
}

Result ResetDevice() {
  if (!g_context) return kFailInvalidCall;
  Result r = g_resetHook ? g_resetHook() : kOk;
  if (!g_resetHook && g_scriptedResetFailures > 0) {
    --g_scriptedResetFailures;
    r = kFailDeviceLost;
  }
  if (r < 0) return r;
  RestoreDefaultStates();
  g_currentTarget = &g_backBuffer;
  BindDrawTarget(&g_backBuffer);
  glViewport(0, 0, g_backBuffer.width, g_backBuffer.height);
  SetVsync(g_vsync);
  return kOk;
}

void SetDeviceStateHook(std::function<DeviceState()> hook) { g_stateHook = std::move(hook); }
void SetResetResultHook(std::function<Result()> hook) { g_resetHook = std::move(hook); }
void SetFailureHook(std::function<Result(const char*)> hook) { g_failHook = std::move(hook); }

// ---------------------------------------------------------------------------
RenderTarget* GetBackBuffer(Result* result) {
  Result r = CheckHook("GetBackBuffer");
  if (r >= 0 && (!g_context || !RefreshBackBuffer())) r = kFailInvalidCall;
  if (result) *result = r;
  return r < 0 ? nullptr : &g_backBuffer;
}

Result CreateRenderTarget(int width, int height, RenderTarget** out) {
  if (!out) return kFailInvalidCall;
  *out = nullptr;
  if (Result r = CheckHook("CreateRenderTarget"); r < 0) return r;
  if (!g_context || width <= 0 || height <= 0) return kFailInvalidCall;
  auto* t = new RenderTarget;
  if (!MakeTargetStorage(*t, width, height)) {
    DeleteTarget(*t);
    delete t;
    return kFailOutOfMemory;
  }
  *out = t;
  return kOk;
}

void ReleaseRenderTarget(RenderTarget* target) {
  if (!target || target == &g_backBuffer) return;
  FlushQueue();
  for (RenderTarget*& shown : g_stageTarget) {
    if (shown == target) shown = nullptr;
  }
  if (g_currentTarget == target) {
    g_currentTarget = &g_backBuffer;
    if (g_context) BindDrawTarget(&g_backBuffer);
  }
  if (g_context) DeleteTarget(*target);
  delete target;
}

Result SetRenderTarget(RenderTarget* target) {
  if (Result r = CheckHook("SetRenderTarget"); r < 0) return r;
  if (!g_context || !target) return kFailInvalidCall;
  FlushQueue();
  if (target->isBackBuffer) RefreshBackBuffer();
  if (g_currentTarget != target) {
    BindDrawTarget(target);
    g_currentTarget = target;
  }
  glViewport(0, 0, target->width, target->height);
  return kOk;
}

Result DescribeTarget(RenderTarget* target, int* width, int* height) {
  if (Result r = CheckHook("DescribeTarget"); r < 0) return r;
  if (!g_context || !target || !target->texture) return kFailInvalidCall;
  if (width) *width = target->width;
  if (height) *height = target->height;
  return kOk;
}

Result ValidateTarget(RenderTarget* target) {
  if (Result r = CheckHook("ValidateTarget"); r < 0) return r;
  if (!g_context || !target || !target->framebuffer) return kFailInvalidCall;
  return kOk;
}

RenderTarget* GetCurrentRenderTarget() { return g_currentTarget; }
int TargetWidth(const RenderTarget* target) { return target ? target->width : 0; }
int TargetHeight(const RenderTarget* target) { return target ? target->height : 0; }

Result Clear(uint32_t argb) {
  if (Result r = CheckHook("Clear"); r < 0) return r;
  if (!g_context) return kFailInvalidCall;
  FlushQueue();
  RenderTarget* t = g_currentTarget;
  // A clear that waits is as good as sent until rasterising is on again.
  if (t && t->holdsClear && t->clearColour == argb && (!g_rasterising || !ClearPendingMark(t))) return kOk;
  if (t) {
    // Every pixel is known again, rasterising or not.
    t->holdsClear = true;
    t->clearColour = argb;
    UnrasterisedMark(t) = false;
    if (!g_rasterising) {
      // Filling a whole target is most of what a frame that is not rasterised
      // would still cost on software GL, and its draws cover the clear or are
      // never read: the clear waits until a rasterised draw, a read-back or a
      // present needs these pixels, and a later clear or a draw left out
      // overtakes it.
      ClearPendingMark(t) = true;
      return kOk;
    }
    ClearPendingMark(t) = false;
  }
  SendClear(argb);
  return kOk;
}

Result BeginScene() {
  if (Result r = CheckHook("BeginScene"); r < 0) return r;
  return g_context ? kOk : kFailInvalidCall;
}

Result EndScene() {
  // The pass ends: its quads are drawn whatever the hook says.
  FlushQueue();
  if (Result r = CheckHook("EndScene"); r < 0) return r;
  return g_context ? kOk : kFailInvalidCall;
}

Result Present() {
  FlushQueue();
  if (Result r = CheckHook("Present"); r < 0) return r;
  if (!g_context) return kFailInvalidCall;
  // A main window destroyed by another program has nothing left to show the
  // frame on, and the driver would only ask the server about a dead drawable.
  if (IsMainWindowLost()) return kOk;
  int ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(g_window, &ww, &wh);
  if (ww <= 0 || wh <= 0) SDL_GetWindowSize(g_window, &ww, &wh);
  if (!g_backBufferInWindow) {
    if (g_rasterising) {
      SendPendingClear(&g_backBuffer);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, g_backBuffer.framebuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      // Our rows run top to bottom, the window's bottom to top.
      glBlitFramebuffer(0, 0, g_backBuffer.width, g_backBuffer.height, 0, wh, ww, 0, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    }
    g_windowUnrasterised = !g_rasterising || g_backBuffer.unrasterised;
  } else {
    // What the window shows (and a capture reads) is the frame drawn into it.
    SendPendingClear(&g_backBuffer);
  }
  // A window of unknown pixels is not captured: the last capture is dropped.
  if (g_capturePresents && g_windowUnrasterised) g_presented.clear();
  if (g_capturePresents && !g_windowUnrasterised && ww > 0 && wh > 0) {
    // The window's rows run bottom to top; store them top first.
    std::vector<uint32_t> rows(static_cast<size_t>(ww) * static_cast<size_t>(wh));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, ww, wh, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    g_presented.resize(rows.size());
    for (int y = 0; y < wh; ++y) {
      std::memcpy(&g_presented[static_cast<size_t>(y) * ww], &rows[static_cast<size_t>(wh - 1 - y) * ww],
                  static_cast<size_t>(ww) * 4);
    }
    for (uint32_t& px : g_presented) px |= 0xFF000000u;
    g_presentedWidth = ww;
    g_presentedHeight = wh;
  }
  // The copy into the window may have been the request that found it gone.
  if (!IsMainWindowLost()) SDL_GL_SwapWindow(g_window);
  // The window's back buffer holds no known pixels after a swap.
  if (g_backBufferInWindow) g_backBuffer.holdsClear = false;
  BindDrawTarget(g_currentTarget);
  ++g_counters.presents;
  return kOk;
}

void SetVsync(bool vsync) {
  g_vsync = vsync;
  if (!g_context) return;
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) {
    std::fprintf(stderr, "Gorevane: vertical sync is not available: %s\n", SDL_GetError());
  }
}

bool IsVsyncOn() { return g_vsync; }

bool SetBackBufferInWindow(bool on) {
  if (!g_context) return false;
  if (on && !g_clipControl) on = false;
  if (on == g_backBufferInWindow) return on;
  FlushQueue();
  // The storage left keeps the pixels it was cleared to.
  SendPendingClear(&g_backBuffer);
  g_backBufferInWindow = on;
  // The other buffer's pixels are not the ones the back buffer held.
  g_backBuffer.holdsClear = false;
  if (g_currentTarget == &g_backBuffer) BindDrawTarget(&g_backBuffer);
  return on;
}

bool IsBackBufferInWindow() { return g_backBufferInWindow; }

bool ReadTarget(RenderTarget* target, std::vector<uint32_t>& pixels, int& width, int& height) {
  if (!g_context || !target || !target->framebuffer) return false;
  FlushQueue();
  if (UnrasterisedMark(target)) {
    // Not the frame's pixels: some of its draws were never rasterised.
    pixels.clear();
    width = height = 0;
    return false;
  }
  SendPendingClear(target);
  width = target->width;
  height = target->height;
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // Every command sent so far is finished first: the software rasteriser may
  // still be working on the target, and the window's present waits for nothing.
  glFinish();
  const GLuint framebuffer = FramebufferOf(target);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
  if (framebuffer == 0) {
    // The window's rows run bottom to top.
    for (int y = 0; y < height / 2; ++y) {
      std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(y) * width,
                       pixels.begin() + static_cast<ptrdiff_t>(y + 1) * width,
                       pixels.begin() + static_cast<ptrdiff_t>(height - 1 - y) * width);
    }
  }
  BindDrawTarget(g_currentTarget);
  for (uint32_t& p : pixels) p |= 0xFF000000u;
  return glGetError() == GL_NO_ERROR;
}

void CapturePresentsForTest(bool on) { g_capturePresents = on; }

bool GetLastPresentedFrame(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (g_presented.empty()) return false;
  pixels = g_presented;
  width = g_presentedWidth;
  height = g_presentedHeight;
  return true;
}

void Finish() {
  FlushQueue();
  if (g_context) glFinish();
}

void SetRasterising(bool on) {
  // Queued quads are drawn (or not) as the switch stood when they were queued.
  FlushQueue();
  g_rasterising = on;
}

// ---------------------------------------------------------------------------
Result BindTexture(int stage, Texture* texture) {
  if (!g_context || stage < 0 || stage >= kStageCount) return kFailInvalidCall;
  if (!texture) {
    BindName(stage, 0);
    return kOk;
  }
  if (!IsCurrentName(texture->deviceName) || texture->deviceGeneration != texture->generation) {
    Result r = Upload(texture);
    if (r < 0) {
      BindName(stage, 0);
      return r;
    }
  }
  BindName(stage, RawName(texture->deviceName));
  return kOk;
}

Result BindTargetTexture(int stage, RenderTarget* target) {
  if (!g_context || stage < 0 || stage >= kStageCount || !target) return kFailInvalidCall;
  BindName(stage, target->texture);
  g_stageTarget[stage] = target;
  return kOk;
}

void ReleaseTexture(Texture* texture) {
  if (!texture || !texture->deviceName) return;
  if (g_context && IsCurrentName(texture->deviceName)) {
    FlushQueue();
    GLuint name = RawName(texture->deviceName);
    ForgetName(name);
    glDeleteTextures(1, &name);
  }
  texture->deviceName = 0;
  texture->deviceGeneration = 0;
}

bool HasCompressedTextureSupport() { return g_s3tc && g_s3tcAllowed; }
void SetCompressedTextureSupportForTest(bool enabled) { g_s3tcAllowed = enabled; }

// ---------------------------------------------------------------------------
Result SetAlphaBlend(bool enabled) {
  if (Result r = CheckHook("SetAlphaBlend"); r < 0) return r;
  if (!g_context) return kFailInvalidCall;
  if (enabled != g_blend) {
    FlushQueue();
    if (enabled) glEnable(GL_BLEND); else glDisable(GL_BLEND);
    g_blend = enabled;
  }
  if (!g_blendFuncSet) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g_blendFuncSet = true;
  }
  return kOk;
}

Result SetCullNone() {
  if (Result r = CheckHook("SetCullNone"); r < 0) return r;
  if (!g_context) return kFailInvalidCall;
  FlushQueue();
  glDisable(GL_CULL_FACE);
  return kOk;
}

Result SetLighting(bool) {
  if (Result r = CheckHook("SetLighting"); r < 0) return r;
  return g_context ? kOk : kFailInvalidCall;
}

Result SetDepthTest(bool enabled) {
  if (Result r = CheckHook("SetDepthTest"); r < 0) return r;
  if (!g_context) return kFailInvalidCall;
  FlushQueue();
  if (enabled) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
  return kOk;
}

Result SetDepthWrite(bool enabled) {
  if (Result r = CheckHook("SetDepthWrite"); r < 0) return r;
  if (!g_context) return kFailInvalidCall;
  FlushQueue();
  glDepthMask(enabled ? GL_TRUE : GL_FALSE);
  return kOk;
}

Result SetSamplerFilter(int stage, Filter filter) {
  if (Result r = CheckHook("SetSamplerFilter"); r < 0) return r;
  if (!g_context || stage < 0 || stage >= kStageCount) return kFailInvalidCall;
  if (g_filter[stage] != filter) {
    FlushQueue();
    g_filter[stage] = filter;
    GLint f = filter == Filter::Linear ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(g_samplers[stage], GL_TEXTURE_MIN_FILTER, f);
    glSamplerParameteri(g_samplers[stage], GL_TEXTURE_MAG_FILTER, f);
  }
  return kOk;
}

Result SetSamplerAddress(int stage, Address address) {
  if (Result r = CheckHook("SetSamplerAddress"); r < 0) return r;
  if (!g_context || stage < 0 || stage >= kStageCount) return kFailInvalidCall;
  if (g_address[stage] != address) {
    FlushQueue();
    g_address[stage] = address;
    GLint a = address == Address::Wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(g_samplers[stage], GL_TEXTURE_WRAP_S, a);
    glSamplerParameteri(g_samplers[stage], GL_TEXTURE_WRAP_T, a);
  }
  return kOk;
}

Filter GetSamplerFilter(int stage) { return stage >= 0 && stage < kStageCount ? g_filter[stage] : Filter::Point; }
Address GetSamplerAddress(int stage) {
  return stage >= 0 && stage < kStageCount ? g_address[stage] : Address::Wrap;
}

// ---------------------------------------------------------------------------
Result CreateQuadBuffer(QuadBuffer** out) {
  if (!out) return kFailInvalidCall;
  *out = nullptr;
  if (Result r = CheckHook("CreateQuadBuffer"); r < 0) return r;
  if (!g_context) return kFailInvalidCall;
  auto* q = new QuadBuffer;
  glGenVertexArrays(1, &q->vertexArray);
  glGenBuffers(1, &q->buffer);
  BindArray(q->vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, q->buffer);
  glBufferData(GL_ARRAY_BUFFER, 80, nullptr, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));
  *out = q;
  return kOk;
}

Result LockQuadBuffer(QuadBuffer* buffer, float** vertices) {
  if (!vertices) return kFailInvalidCall;
  *vertices = nullptr;
  if (Result r = CheckHook("LockQuadBuffer"); r < 0) return r;
  if (!g_context || !buffer) return kFailInvalidCall;
  glBindBuffer(GL_ARRAY_BUFFER, buffer->buffer);
  void* p = glMapBufferRange(GL_ARRAY_BUFFER, 0, 80, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
  if (!p) return kFailInvalidCall;
  *vertices = static_cast<float*>(p);
  return kOk;
}

Result UnlockQuadBuffer(QuadBuffer* buffer) {
  if (Result r = CheckHook("UnlockQuadBuffer"); r < 0) return r;
  if (!g_context || !buffer) return kFailInvalidCall;
  glBindBuffer(GL_ARRAY_BUFFER, buffer->buffer);
  return glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE ? kOk : kFailInvalidCall;
}

void ReleaseQuadBuffer(QuadBuffer* buffer) {
  if (!buffer) return;
  if (g_quad == buffer) g_quad = nullptr;
  if (g_context && g_boundArray == buffer->vertexArray) BindArray(0);
  if (g_context) {
    glDeleteBuffers(1, &buffer->buffer);
    glDeleteVertexArrays(1, &buffer->vertexArray);
  }
  delete buffer;
}

Result CreateVertexLayout() {
  if (Result r = CheckHook("CreateVertexLayout"); r < 0) return r;
  return g_context ? kOk : kFailInvalidCall;
}

Result SetVertexLayout() {
  if (Result r = CheckHook("SetVertexLayout"); r < 0) return r;
  return g_context ? kOk : kFailInvalidCall;
}

Result SetVertexFormat() {
  if (Result r = CheckHook("SetVertexFormat"); r < 0) return r;
  return g_context ? kOk : kFailInvalidCall;
}

Result SelectQuadBuffer(QuadBuffer* buffer) {
  if (Result r = CheckHook("SelectQuadBuffer"); r < 0) return r;
  if (!g_context || !buffer) return kFailInvalidCall;
  g_quad = buffer;
  return kOk;
}

Result DrawQuad() {
  if (Result r = CheckHook("DrawQuad"); r < 0) return r;
  if (!g_context || !g_quad || !g_program) return kFailInvalidCall;
  FlushQueue();
  const bool send = NoteDrawIntoCurrentTarget();
  BindProgram(g_program);
  BindArray(g_quad->vertexArray);
  if (send) glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  else ++g_counters.unrasterisedDraws;
  ++g_counters.draws;
  ++g_counters.quads;
  return kOk;
}

Result QueueQuad(Texture* texture, const float (&record)[kQuadRecordFloats]) {
  if (!g_context || !g_program || !g_program->readsQuadRecords || !texture) return kFailInvalidCall;
  // The picture's device copy first: a new upload of a picture draws the queued
  // quads (they may show the old copy); a failed one binds nothing and queues
  // nothing.
  if (!IsCurrentName(texture->deviceName) || texture->deviceGeneration != texture->generation) {
    if (Result r = Upload(texture); r < 0) {
      BindName(0, 0);
      return r;
    }
  }
  const GLuint name = RawName(texture->deviceName);
  if (g_queued == kQueueCapacity) FlushQueue();
  int slot = -1;
  if (g_queued > 0) {
    for (int k = 0; k < g_slotCount; ++k) {
      if (g_slotName[k] == name) {
        slot = k;
        break;
      }
    }
    if (slot < 0 && g_slotCount < g_program->pictureSlots) {
      // A free slot: its unit is read by no queued quad, so binding there draws nothing.
      slot = g_slotCount++;
      g_slotName[slot] = name;
      const int unit = kFirstSlotUnit + slot - 1;
      if (g_boundTexture[unit] != name) {
        ActiveUnit(unit);
        glBindTexture(GL_TEXTURE_2D, name);
        g_boundTexture[unit] = name;
      }
    }
  }
  if (slot < 0) {
    // A new batch (another picture on stage 0 draws the queued quads first). As
    // for a single quad, the picture is bound before the draw is asked for.
    BindName(0, name);
    g_slotName[0] = name;
    g_slotCount = 1;
    slot = 0;
  }
  if (Result r = CheckHook("DrawQuad"); r < 0) {
    if (g_queued == 0) g_slotCount = 0;
    return r;
  }
  float* out = &g_queue[static_cast<size_t>(g_queued) * kQuadRecordFloats];
  std::memcpy(out, record, kRecordBytes);
  out[kSlotFloat] = static_cast<float>(slot);
  ++g_queued;
  // Only zeros (of either sign) leave a term out exactly; anything else, NaN
  // included, needs the full program.
  for (int f : kOptionalFloats) {
    if (!(record[f] == 0.0f)) g_queueLean = false;
  }
  return kOk;
}

Result FlushQuads() {
  if (!g_context) return kFailInvalidCall;
  FlushQueue();
  return kOk;
}

int GetQueuedQuadCount() { return g_queued; }

bool IsPictureQueued(const Texture* texture) {
  if (!g_context || !texture || g_queued == 0) return false;
  if (!IsCurrentName(texture->deviceName) || texture->deviceGeneration != texture->generation) return false;
  for (int k = 0; k < g_slotCount; ++k) {
    if (g_slotName[k] == RawName(texture->deviceName)) return true;
  }
  return false;
}

int GetPictureSlots(const Program* program) { return program ? program->pictureSlots : 0; }

bool IsTextureOnStage(int stage, const Texture* texture) {
  if (!g_context || !texture || stage < 0 || stage >= kStageCount) return false;
  return IsCurrentName(texture->deviceName) && texture->deviceGeneration == texture->generation &&
         g_boundTexture[stage] == RawName(texture->deviceName);
}

// ---------------------------------------------------------------------------
Result CompileShader(ShaderKind kind, const char* source, Shader** out, std::string* errors) {
  if (!out) return kFailInvalidCall;
  *out = nullptr;
  if (errors) errors->clear();
  if (Result r = CheckHook(kind == ShaderKind::Vertex ? "CompileVertexShader" : "CompilePixelShader"); r < 0) {
    if (errors) *errors = "compilation refused by the device";
    return r;
  }
  if (!g_context || !source) return kFailInvalidCall;
  // Every vertex program ends with ToTargetRows: clip y upward becomes rows
  // downward, so targets are stored top row first like pictures.
  static const char* kVertexPrologue =
      "#version 330 core\n"
      "vec4 ToTargetRows(vec4 p) { return vec4(p.x, -p.y, p.z, p.w); }\n"
      "#line 1\n";
  static const char* kPixelPrologue = "#version 330 core\n#line 1\n";
  GLuint s = glCreateShader(kind == ShaderKind::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
  const char* parts[2] = {kind == ShaderKind::Vertex ? kVertexPrologue : kPixelPrologue, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    if (errors) {
      GLint len = 0;
      glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
      std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
      glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
      log.resize(std::strlen(log.c_str()));
      *errors = log.empty() ? std::string("compilation failed") : log;
    }
    glDeleteShader(s);
    return kFailInvalidCall;
  }
  *out = new Shader{s, kind};
  return kOk;
}

void ReleaseShader(Shader* shader) {
  if (!shader) return;
  if (g_context) glDeleteShader(shader->name);
  delete shader;
}

Result CreateProgram(Shader* vertex, Shader* pixel, Program** out, std::string* errors) {
  if (!out) return kFailInvalidCall;
  *out = nullptr;
  if (errors) errors->clear();
  if (Result r = CheckHook("CreateProgram"); r < 0) return r;
  if (!g_context || !vertex || !pixel) return kFailInvalidCall;
  // Linking makes the new program current for a moment.
  FlushQueue();
  GLuint p = glCreateProgram();
  glAttachShader(p, vertex->name);
  glAttachShader(p, pixel->name);
  glBindAttribLocation(p, 0, "inPosition");
  glBindAttribLocation(p, 1, "inTexCoord");
  glLinkProgram(p);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (errors) {
      GLint len = 0;
      glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
      std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
      glGetProgramInfoLog(p, static_cast<GLsizei>(log.size()), nullptr, log.data());
      log.resize(std::strlen(log.c_str()));
      *errors = log;
    }
    glDeleteProgram(p);
    return kFailInvalidCall;
  }
  glDetachShader(p, vertex->name);
  glDetachShader(p, pixel->name);
  glUseProgram(p);
  static const char* kSamplers[kStageCount] = {"sTexture0", "sTexture1", "sTexture2", "sTexture3"};
  for (int i = 0; i < kStageCount; ++i) {
    GLint loc = glGetUniformLocation(p, kSamplers[i]);
    if (loc >= 0) glUniform1i(loc, i);
  }
  // Picture slots 1, 2, ... read the units after the four stages.
  int pictureSlots = 1;
  for (int k = 1; k < kMaxPictureSlots && kFirstSlotUnit + k - 1 < g_fragmentUnits; ++k) {
    const std::string slotName = "sPicture" + std::to_string(k);
    GLint loc = glGetUniformLocation(p, slotName.c_str());
    if (loc < 0) break;
    glUniform1i(loc, kFirstSlotUnit + k - 1);
    pictureSlots = k + 1;
  }

  glUseProgram(g_glProgram ? g_glProgram->name : 0);
  auto* program = new Program;
  program->name = p;
  program->readsQuadRecords = glGetAttribLocation(p, "aQuad0") >= 0;
  program->pictureSlots = pictureSlots;
  *out = program;
  return kOk;
}

void ReleaseProgram(Program* program) {
  if (!program) return;
  FlushQueue();
  for (Program::Twin& t : program->twins) {
    t.program->twinOf = nullptr;
    ReleaseProgram(t.program);
  }
  program->twins.clear();
  if (Program* owner = program->twinOf) {
    for (auto it = owner->twins.begin(); it != owner->twins.end(); ++it) {
      if (it->program == program) {
        owner->twins.erase(it);
        break;
      }
    }
  }
  if (g_program == program) g_program = nullptr;
  if (g_glProgram == program) {
    g_glProgram = nullptr;
    if (g_context) glUseProgram(0);
  }
  if (g_context) glDeleteProgram(program->name);
  delete program;
}

namespace {
// Links a twin to a quad-record program (see AddNarrowerTwin and AddLeanTwin).
Result LinkTwin(Program* program, Program* twin, bool lean) {
  if (!g_context || !program || !twin || program == twin) return kFailInvalidCall;
  if (!program->readsQuadRecords || !twin->readsQuadRecords || program->lean ||
      (lean ? twin->pictureSlots > program->pictureSlots : twin->pictureSlots >= program->pictureSlots) ||
      !twin->twins.empty() || twin->twinOf || program->twinOf) {
    return kFailInvalidCall;
  }
  for (const Program::Twin& t : program->twins) {
    if (t.program == twin || (t.program->pictureSlots == twin->pictureSlots && t.program->lean == lean)) {
      return kFailInvalidCall;
    }
  }
  Program::Twin link{twin, {}, {}};
  GLint count = 0;
  glGetProgramiv(program->name, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program->name, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
    if (type == GL_SAMPLER_2D) continue;
    if (type != GL_FLOAT && type != GL_FLOAT_VEC2 && type != GL_FLOAT_VEC3 && type != GL_FLOAT_VEC4 &&
        type != GL_FLOAT_MAT4) {
      return kFailInvalidCall;
    }
    const int from = glGetUniformLocation(program->name, name);
    const int to = glGetUniformLocation(twin->name, name);
    // Constants are carried over from the values the program keeps (below 256).
    if (from < 0 || from >= 256 || to < 0 || size != 1) return kFailInvalidCall;
    link.constants.emplace_back(from, to);
    link.types.push_back(type);
  }
  // Fewest slots first; at the same slots the lean twin first.
  auto at = program->twins.begin();
  while (at != program->twins.end() && (at->program->pictureSlots < twin->pictureSlots ||
                                        (at->program->pictureSlots == twin->pictureSlots && !lean))) {
    ++at;
  }
  program->twins.insert(at, std::move(link));
  twin->twinOf = program;
  twin->lean = lean;
  return kOk;
}
}  // namespace

Result AddNarrowerTwin(Program* program, Program* twin) { return LinkTwin(program, twin, false); }
Result AddLeanTwin(Program* program, Program* twin) { return LinkTwin(program, twin, true); }

Result UseProgram(Program* program) {
  if (!g_context || !program) return kFailInvalidCall;
  if (g_program != program) {
    FlushQueue();
    BindProgram(program);
    g_program = program;
    ++g_counters.programChanges;
  }
  return kOk;
}

int ConstantLocation(Program* program, const char* name) {
  if (!g_context || !program || !name) return -1;
  return glGetUniformLocation(program->name, name);
}

namespace {
// True when the program's constant already holds these n floats.
bool AlreadySet(int location, const float* v, int n) {
  if (!g_program || location < 0 || static_cast<size_t>(location) >= g_program->slots.size()) return false;
  const Program::Slot& slot = g_program->slots[static_cast<size_t>(location)];
  return slot.set && std::memcmp(slot.v, v, sizeof(float) * static_cast<size_t>(n)) == 0;
}

// A new value for a constant of the current program: the quads queued with the
// old one are drawn first (a twin takes its values from the record kept here),
// then the value is kept (below location 256) and sent.
bool ChangeConstant(int location, const float* v, int n) {
  if (location < 0 || !g_program || AlreadySet(location, v, n)) return false;
  FlushQueue();
  if (location < 256) {
    auto& slots = g_program->slots;
    if (static_cast<size_t>(location) >= slots.size()) slots.resize(static_cast<size_t>(location) + 1);
    Program::Slot& slot = slots[static_cast<size_t>(location)];
    std::memcpy(slot.v, v, sizeof(float) * static_cast<size_t>(n));
    slot.set = true;
  }
  BindProgram(g_program);
  return true;
}
}  // namespace

void SetConstant1(int location, float x) {
  const float v[1] = {x};
  if (ChangeConstant(location, v, 1)) glUniform1f(location, x);
}
void SetConstant2(int location, float x, float y) {
  const float v[2] = {x, y};
  if (ChangeConstant(location, v, 2)) glUniform2f(location, x, y);
}
void SetConstant3(int location, float x, float y, float z) {
  const float v[3] = {x, y, z};
  if (ChangeConstant(location, v, 3)) glUniform3f(location, x, y, z);
}
void SetConstant4(int location, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  if (ChangeConstant(location, v, 4)) glUniform4f(location, x, y, z, w);
}
void SetConstantMatrix(int location, const float (&m)[16]) {
  if (ChangeConstant(location, m, 16)) glUniformMatrix4fv(location, 1, GL_TRUE, m);
}

Counters GetCounters() { return g_counters; }

}  // namespace plat::gfx
