// The graphics device: a small OpenGL 3.3 core device on the main window's SDL
// context that gives the renderer exactly what it draws with: textures uploaded
// from plat::Texture, 1280x800 render targets, unit-quad buffers, blend and
// sampler states, shader programs with constants set by name, present, read-back
// of a target as an image, and the device states (usable, lost, needs reset,
// driver error) with a hook that tests and the headless mode drive.
//
// Conventions the renderer relies on:
// - Every render target (the back buffer included) is stored top row first, so a
//   texture coordinate (0, 0) is the top-left pixel of a target exactly as it is of
//   an uploaded picture; vertex programs write clip y upward as usual and the
//   device turns it into rows downward: every vertex program ends with
//   gl_Position = ToTargetRows(position), a function the device puts in front of
//   each vertex source (after the version line it adds).
// - Render targets have no alpha channel: sampling one gives alpha 1, and read-back
//   gives 0xFF in the alpha byte.
// - Results are signed 32-bit codes; negative means the call failed.
// The game core includes this header; only platform/*.cpp include GL or SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/texture.h"

namespace plat::gfx {

using Result = int32_t;
inline constexpr Result kOk = 0;
// Failure codes (the classic negative status words, so they print the same way).
inline constexpr Result kFailGeneric = static_cast<Result>(0x80004005u);
inline constexpr Result kFailOutOfMemory = static_cast<Result>(0x8007000Eu);
inline constexpr Result kFailInvalidCall = static_cast<Result>(0x8876086Cu);
inline constexpr Result kFailNotAvailable = static_cast<Result>(0x8876086Au);
inline constexpr Result kFailDeviceLost = static_cast<Result>(0x88760868u);
inline constexpr Result kFailDeviceNotReset = static_cast<Result>(0x88760869u);
inline constexpr Result kFailDriverInternal = static_cast<Result>(0x88760827u);

enum class DeviceState { Usable, Lost, NeedsReset, DriverError };

// ---------------------------------------------------------------------------
// Device life
// Sets the GL attributes (3.3 core, double buffered, no depth needed). The window
// creator calls it before creating an SDL_WINDOW_OPENGL window; CreateDevice calls
// it too.
void PrepareWindowAttributes();
// Creates the GL context on the window and the device objects. vsync chooses the
// present interval (1 or immediate).
Result CreateDevice(WindowHandle window, bool vsync);
void DestroyDevice();
bool HasDevice();
// The device's own state. Without a hook the device is always usable.
DeviceState QueryDeviceState();
// Resets the device (after every device object was released). The GL context
// itself survives, so a reset restores the default states and the present interval.
Result ResetDevice();
// The headless mode can script the states: GV_DEVICE_STATES, read when the
// device is created, holds one letter per state query (U usable, L lost,
// R needs reset, D driver error, F needs reset and that reset fails); after the
// last letter the device is usable. A hook set by a test takes precedence.
// Tests and the headless mode drive the device states and the reset's result.
void SetDeviceStateHook(std::function<DeviceState()> hook);
void SetResetResultHook(std::function<Result()> hook);
// Tests make one kind of checked call fail: every call through FailurePoint(name)
// asks the hook, and a negative answer is returned instead of doing the call.
void SetFailureHook(std::function<Result(const char* call)> hook);

// ---------------------------------------------------------------------------
// Render targets
struct RenderTarget;
// The back buffer: the window's drawable size, re-sized to follow the window.
RenderTarget* GetBackBuffer(Result* result);
Result CreateRenderTarget(int width, int height, RenderTarget** out);
void ReleaseRenderTarget(RenderTarget* target);
Result SetRenderTarget(RenderTarget* target);
RenderTarget* GetCurrentRenderTarget();
int TargetWidth(const RenderTarget* target);
int TargetHeight(const RenderTarget* target);
// Reads a target's size (fails for a target without storage).
Result DescribeTarget(RenderTarget* target, int* width, int* height);
// Checks that a target can be drawn into.
Result ValidateTarget(RenderTarget* target);
// Clears the current target's colour to an 0xAARRGGBB value.
Result Clear(uint32_t argb);
// Scene brackets: the device's begin/end of a batch of draws.
Result BeginScene();
Result EndScene();
// Shows the back buffer in the window.
Result Present();
void SetVsync(bool vsync);
// The present interval asked for: true waits for the vertical blank.
bool IsVsyncOn();
// Reads a target back as 0xAARRGGBB words, top row first (alpha 0xFF).
bool ReadTarget(RenderTarget* target, std::vector<uint32_t>& pixels, int& width, int& height);
// The back buffer in the window. Off (the default), the back buffer is a target
// of its own and Present copies it into the window. On, the back buffer is the
// window's own back buffer: draws into it land in the window (the device turns
// the rows so the picture stands upright), Present shows them without a copy, and
// ReadTarget reads the window. A frame that fills the window with its last pass
// saves the copy this way. Returns whether it is on: the device cannot turn the
// window's rows without clip control, and then keeps it off.
bool SetBackBufferInWindow(bool on);
bool IsBackBufferInWindow();
// Waits until every command sent so far has finished on the GPU.
void Finish();
// Rasterising (on by default). Off, the device still takes every call as it
// would (states, programs, constants, uploads, queued quads and their ring,
// clears, presents, counters) but sends no draw to the GPU and no copy of the
// back buffer into the window: on software GL nearly all of a frame's cost is
// filling those draws' pixels. A clear made then waits: the GPU gets it only
// when a rasterised draw, a read-back or a present needs the pixels it leaves,
// so a target cleared and then drawn into without rasterising is never filled.
// A headless run that looks at few of its frames turns it off for the frames
// nobody reads. A target that missed a draw this way, or that was drawn into
// while such a target was on a stage, holds unknown pixels until its next
// clear: ReadTarget refuses it, and GetLastPresentedFrame has no frame for a
// present made from it. Every pixel read or shown is the one that rasterising
// every call would have given.
void SetRasterising(bool on);

// ---------------------------------------------------------------------------
// Textures. Stages 0..3.
inline constexpr int kStageCount = 4;
// Binds a picture, uploading its CPU side (owned or borrowed level 0) first when
// the device copy is missing or older than the picture's generation: only the
// rows the picture noted as changed since the device copy (Texture::
// NoteRowsChanged), or all of it. Null unbinds the stage.
Result BindTexture(int stage, Texture* texture);
Result BindTargetTexture(int stage, RenderTarget* target);
// Drops the device copy of a picture (its CPU side stays).
void ReleaseTexture(Texture* texture);
bool HasCompressedTextureSupport();

// ---------------------------------------------------------------------------
// Fixed states
enum class Filter { Point, Linear };
enum class Address { Clamp, Wrap };
Result SetAlphaBlend(bool enabled);  // source alpha, inverse source alpha
Result SetCullNone();
Result SetLighting(bool enabled);    // no fixed-function lighting exists; accepted
Result SetDepthTest(bool enabled);
Result SetDepthWrite(bool enabled);
Result SetSamplerFilter(int stage, Filter filter);
Result SetSamplerAddress(int stage, Address address);
Filter GetSamplerFilter(int stage);
Address GetSamplerAddress(int stage);

// ---------------------------------------------------------------------------
// Quad buffers: four vertices of five floats {x, y, z, u, v}, a triangle strip.
struct QuadBuffer;
Result CreateQuadBuffer(QuadBuffer** out);
// Lock gives the buffer's 20 floats for writing; Unlock hands them to the GPU.
Result LockQuadBuffer(QuadBuffer* buffer, float** vertices);
Result UnlockQuadBuffer(QuadBuffer* buffer);
void ReleaseQuadBuffer(QuadBuffer* buffer);
// The vertex layout (position 3 floats at 0, texture coordinate 2 floats at 12,
// stride 20): every quad buffer is built with it; these validate it.
Result CreateVertexLayout();
Result SetVertexLayout();
Result SetVertexFormat();
Result SelectQuadBuffer(QuadBuffer* buffer);
Result DrawQuad();

// ---------------------------------------------------------------------------
// Batched quads. A quad record is kQuadRecordFloats floats that a batch program
// reads as five per-quad vec4 attributes at locations 2 to 6 (what they mean is
// the program's business); every quad is four vertices that carry its record,
// its corner number 0..3 in gl_VertexID & 3, drawn as the two triangles of a
// four-vertex strip. QueueQuad keeps the record; queued quads
// are drawn, in the order queued, with one draw call as soon as anything
// could change what they draw or where: a different program, texture binding,
// blend, sampler or render state, constant value, texture upload or release,
// target, a clear, a single-quad draw, a read-back, present, EndScene, Finish or
// FlushQuads. So the frame comes out exactly as if every quad had been drawn at
// once, in order. Record data is streamed through a ring buffer that is orphaned
// when it wraps, so the GPU is never waited on.
// One batch may show several pictures: a program that declares samplers
// "sPicture1".."sPicture<k>" (k < kMaxPictureSlots) reads picture slot 0 from
// stage 0 and slot j from sPicture<j>, and the device writes each quad's slot into float 11 of
// its record (the third vec4's w, which a record leaves 0). The slot samplers use
// stage 0's filter and address, so a quad samples its picture exactly as it would
// from stage 0. A picture that is not yet one of the batch's takes a free slot;
// only when none is left does a new picture draw the queued quads first. Four
// slots: on software GL each declared slot costs a texture read per pixel, and
// four measured best against the draws saved (eight cost more than they saved).
// Floats 8, 9 and 16 to 19 (the third vec4's xy and the fifth vec4) are a
// record's optional terms: a program may have lean twins (AddLeanTwin) that
// leave them out, and a batch in which every record has zeros there is drawn
// with one. A lean program must draw exactly what the full one draws when those
// terms are zero.
inline constexpr int kQuadRecordFloats = 20;
inline constexpr int kMaxPictureSlots = 4;
// Queues one quad of a picture for the current program (which must read quad
// records): the picture's device copy is made first (a new copy of a picture
// draws the queued quads; a failed upload queues nothing), then the picture joins
// the batch's slots, or, when none is free, draws the queued quads and starts a
// batch of its own on stage 0; then the record. Binding another picture to stage
// 0 (BindTexture) draws the queued quads. Counts as a quad draw for the failure
// hook ("DrawQuad").
Result QueueQuad(Texture* texture, const float (&record)[kQuadRecordFloats]);
// Draws every queued quad now.
Result FlushQuads();
// True when quads are queued and the picture's present device copy is one of
// their pictures (a quad of it queued now joins them whatever the program's slots).
bool IsPictureQueued(const Texture* texture);
struct Program;
// The pictures one batch of the program can show (1 for a program without slots).
int GetPictureSlots(const Program* program);
// True when the picture's present device copy is on the stage.
bool IsTextureOnStage(int stage, const Texture* texture);
// Quads queued and not drawn yet.
int GetQueuedQuadCount();

// ---------------------------------------------------------------------------
// Shader programs
struct Shader;
struct Program;
enum class ShaderKind { Vertex, Pixel };
// Compiles one stage. On failure *errors holds the compiler's text.
Result CompileShader(ShaderKind kind, const char* source, Shader** out, std::string* errors);
void ReleaseShader(Shader* shader);
// Links a vertex and a pixel stage. Samplers named "sTexture0".."sTexture3" read
// stages 0..3. A program whose vertex stage declares "aQuad0" reads quad records
// (see QueueQuad) instead of a quad buffer.
Result CreateProgram(Shader* vertex, Shader* pixel, Program** out, std::string* errors);
// Releases the program and its twins.
void ReleaseProgram(Program* program);
// Gives a quad-record program a narrower twin: the same vertex stage, records and
// constants, with fewer picture slots (see QueueQuad). The device then draws each
// batch with the narrowest of the family that holds the batch's pictures (every
// slot a pixel program declares costs a texture read per pixel), carrying the
// program's constant values over; callers keep using the program itself. The
// program takes the twin over. Fails when the two do not match.
Result AddNarrowerTwin(Program* program, Program* twin);
// Gives a quad-record program a lean twin: the same records and constants, at
// most as many picture slots, leaving out the records' optional terms (see
// kQuadRecordFloats). Batches whose records all have zero optional terms are
// drawn with the narrowest lean twin that holds their pictures, else as above.
// One lean twin per number of slots; the program takes the twin over.
Result AddLeanTwin(Program* program, Program* twin);
Result UseProgram(Program* program);
// Constant locations are looked up by name (-1 when the program has no such constant).
int ConstantLocation(Program* program, const char* name);
// Setters address the current program (the one last passed to UseProgram).
void SetConstant1(int location, float x);
void SetConstant2(int location, float x, float y);
void SetConstant3(int location, float x, float y, float z);
void SetConstant4(int location, float x, float y, float z, float w);
void SetConstantMatrix(int location, const float (&m)[16]);  // row-major

// Counters for tests and the benchmark.
struct Counters {
  // Draw calls made (a batch of quads is one), sent to the GPU unless
  // rasterising was off: those are counted again as unrasterisedDraws.
  uint64_t draws = 0;
  uint64_t unrasterisedDraws = 0;
  uint64_t quads = 0;  // quads drawn, batched or one at a time
  // Picture slots declared by the programs batches of several quads were drawn
  // with, summed over those draws (a batch of one picture reads 1).
  uint64_t pictureSlotsRead = 0;
  // Batches (of one quad or more) drawn with a lean twin.
  uint64_t leanBatches = 0;
  uint64_t textureUploads = 0;  // whole pictures and changed rows alike
  uint64_t partialUploads = 0;  // uploads of a picture's changed rows only
  uint64_t programChanges = 0;
  uint64_t presents = 0;
  // Clears that reached the GPU: a clear that would change no pixel is left
  // out, and one made with rasterising off only counts once it is sent.
  uint64_t clearsSent = 0;
};
Counters GetCounters();

}  // namespace plat::gfx
