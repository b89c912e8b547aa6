// Game pads through SDL's game controller API, presented as four fixed slots.
#include <SDL2/SDL.h>

#include <algorithm>
#include <mutex>

#include "platform/pad.h"
#include "platform/platform_test_seams.h"

namespace plat {
namespace {

// One of the four places a pad can sit in. A null controller marks the slot free, and id is SDL's
// instance id, which stays with a device while its device index may shift. The last reading
// outlives the pad, because the packet number must keep moving when another pad takes the slot.
struct PadSlot {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  PadState last;
};

// Guards g_override only; the slot table is not covered by it.
std::mutex g_overrideMutex;
std::function<bool(int, PadState&)> g_override;
bool g_padsStarted = false;
PadSlot g_slots[kPadSlotCount];

// Works on an empty slot too, and leaves last alone so that the packet count carries on.
void CloseSlot(PadSlot& slot) {
  if (slot.controller) SDL_GameControllerClose(slot.controller);
  slot.controller = nullptr;
  slot.id = -1;
}

// Drops pads that were pulled out and gives newly plugged ones the lowest free slot.
void RefreshSlots() {
  SDL_GameControllerUpdate();
  // Pulled pads are closed before new ones are looked for, so a slot freed here can be filled
  // again in the same pass.
  for (PadSlot& slot : g_slots) {
    if (slot.controller && !SDL_GameControllerGetAttached(slot.controller)) CloseSlot(slot);
  }
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    // SDL gives -1 when the device index is no longer valid.
    if (id < 0) continue;
    // Without this check a pad that is already open would take a second slot on the next refresh.
    bool known = std::any_of(std::begin(g_slots), std::end(g_slots),
                             [id](const PadSlot& s) { return s.controller && s.id == id; });
    if (known) continue;
    // The search runs in array order, which is what makes the lowest free slot win.
    auto freeSlot = std::find_if(std::begin(g_slots), std::end(g_slots),
                                 [](const PadSlot& s) { return s.controller == nullptr; });
    // With four pads open, a fifth waits until a later refresh finds a free slot.
    if (freeSlot == std::end(g_slots)) break;
    SDL_GameController* gc = SDL_GameControllerOpen(i);
    // A failed open leaves the slot free, and the device is tried again on the next refresh.
    if (!gc) continue;
    freeSlot->controller = gc;
    freeSlot->id = id;
    // A new pad starts from a fresh packet so its first reading counts as a change.
    uint32_t packet = freeSlot->last.packetNumber + 1;
    // If the slot's last pad stopped at packet 7, the new one starts at 8 with neutral fields. An
    // idle pad then reports 8, and one with a button held reports 9.
    freeSlot->last = PadState{};
    freeSlot->last.packetNumber = packet;
  }
}

// Negating -32768 gives 32768, which does not fit in 16 bits, so the sum is done in 32 bits and
// clamped to 32767.
int16_t InvertAxis(int16_t v) { return static_cast<int16_t>(std::clamp(-static_cast<int32_t>(v), -32768, 32767)); }

// Scales with rounding to nearest, since 16383 is half the divisor: 16383 gives 127, 16384 gives
// 128 and 32767 gives 255. Negative input counts as released.
uint8_t TriggerByte(int16_t v) {
  int32_t t = std::clamp<int32_t>(v, 0, 32767);
  return static_cast<uint8_t>((t * 255 + 16383) / 32767);
}

}  // namespace

PadState ConvertPadReading(const RawPadReading& raw) {
  PadState s;
  uint16_t b = 0;
  if (raw.dpadUp) b |= kPadDpadUp;
  if (raw.dpadDown) b |= kPadDpadDown;
  if (raw.dpadLeft) b |= kPadDpadLeft;
  if (raw.dpadRight) b |= kPadDpadRight;
  if (raw.start) b |= kPadStart;
  if (raw.back) b |= kPadBack;
  if (raw.leftStick) b |= kPadLeftThumb;
  if (raw.rightStick) b |= kPadRightThumb;
  if (raw.leftShoulder) b |= kPadLeftShoulder;
  if (raw.rightShoulder) b |= kPadRightShoulder;
  if (raw.a) b |= kPadA;
  if (raw.b) b |= kPadB;
  if (raw.x) b |= kPadX;
  if (raw.y) b |= kPadY;
  s.buttons = b;
  s.leftTrigger = TriggerByte(raw.leftTrigger);
  s.rightTrigger = TriggerByte(raw.rightTrigger);
  s.thumbLX = raw.leftX;
  s.thumbLY = InvertAxis(raw.leftY);
  s.thumbRX = raw.rightX;
  s.thumbRY = InvertAxis(raw.rightY);
  return s;
}

// GetPadState relies on the packet number being left out, as it compares first and picks the
// number afterwards.
bool PadStateFieldsEqual(const PadState& a, const PadState& b) {
  return a.buttons == b.buttons && a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger &&
         a.thumbLX == b.thumbLX && a.thumbLY == b.thumbLY && a.thumbRX == b.thumbRX && a.thumbRY == b.thumbRY;
}

bool InitPadSupport() {
  // A repeated call must not start the subsystem again: SDL counts the starts, and
  // ShutDownPadSupport undoes just one.
  if (g_padsStarted) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  g_padsStarted = true;
  return true;
}

void ShutDownPadSupport() {
  if (!g_padsStarted) return;
  // Controllers are closed while the subsystem that owns them is still running.
  for (PadSlot& slot : g_slots) CloseSlot(slot);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  g_padsStarted = false;
}

bool GetPadState(int slot, PadState& out) {
  {
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    // The override comes before the started and range checks, so it works without InitPadSupport
    // and sees the slot number unchecked. It runs with the mutex held, so it must not call
    // GetPadState or SetPadStateOverride itself.
    if (g_override) return g_override(slot, out);
  }
  if (!g_padsStarted || slot < 0 || slot >= kPadSlotCount) return false;
  // One refresh serves a whole round of polling. Slots 1 to 3 use the table as the last call for
  // slot 0 left it, so callers poll slot 0 first.
  if (slot == 0) RefreshSlots();
  PadSlot& p = g_slots[slot];
  if (!p.controller) return false;
  SDL_GameController* gc = p.controller;
  RawPadReading raw;
  auto button = [gc](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(gc, b) != 0; };
  raw.dpadUp = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
  raw.dpadDown = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  raw.dpadLeft = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  raw.dpadRight = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  raw.start = button(SDL_CONTROLLER_BUTTON_START);
  raw.back = button(SDL_CONTROLLER_BUTTON_BACK);
  raw.leftStick = button(SDL_CONTROLLER_BUTTON_LEFTSTICK);
  raw.rightStick = button(SDL_CONTROLLER_BUTTON_RIGHTSTICK);
  raw.leftShoulder = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  raw.rightShoulder = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  raw.a = button(SDL_CONTROLLER_BUTTON_A);
  raw.b = button(SDL_CONTROLLER_BUTTON_B);
  raw.x = button(SDL_CONTROLLER_BUTTON_X);
  raw.y = button(SDL_CONTROLLER_BUTTON_Y);
  raw.leftTrigger = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  raw.rightTrigger = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  raw.leftX = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX);
  raw.leftY = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTY);
  raw.rightX = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTX);
  raw.rightY = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTY);
  PadState now = ConvertPadReading(raw);
  now.packetNumber = p.last.packetNumber;
  // An unchanged reading keeps its number, so a caller can skip it by comparing packet numbers
  // alone.
  if (!PadStateFieldsEqual(now, p.last)) now.packetNumber = p.last.packetNumber + 1;
  p.last = now;
  out = now;
  return true;
}

namespace {
// The test's own hold on a software pad, apart from the controller that RefreshSlots opens for the
// same device. A null joystick marks the entry free.
struct VirtualPad {
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickID id = -1;
};
VirtualPad g_virtualPads[8];
}  // namespace

// The handle is an index into g_virtualPads, not a pad slot; the pad gets its slot at the next
// refresh, and only if one is free. Gives -1 before InitPadSupport or when all eight entries are
// taken.
int AttachVirtualPadForTest() {
  if (!g_padsStarted) return -1;
  for (int h = 0; h < 8; ++h) {
    if (g_virtualPads[h].joystick) continue;
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) return -1;
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (!j) {
      // The device is already attached at this point, so a failed open has to take it away again.
      SDL_JoystickDetachVirtual(index);
      return -1;
    }
    g_virtualPads[h] = {j, SDL_JoystickInstanceID(j)};
    // A neutral reading has to be written at once, because an untouched trigger axis at 0 would
    // stand halfway instead of released.
    SetVirtualPadForTest(h, RawPadReading{});
    return h;
  }
  return -1;
}

// Stick values go in with down positive, and GetPadState inverts them on the way out. SDL applies
// virtual values at its next update, which RefreshSlots triggers.
void SetVirtualPadForTest(int handle, const RawPadReading& raw) {
  if (handle < 0 || handle >= 8 || !g_virtualPads[handle].joystick) return;
  SDL_Joystick* j = g_virtualPads[handle].joystick;
  auto button = [j](SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0); };
  button(SDL_CONTROLLER_BUTTON_DPAD_UP, raw.dpadUp);
  button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, raw.dpadDown);
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, raw.dpadLeft);
  button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, raw.dpadRight);
  button(SDL_CONTROLLER_BUTTON_START, raw.start);
  button(SDL_CONTROLLER_BUTTON_BACK, raw.back);
  button(SDL_CONTROLLER_BUTTON_LEFTSTICK, raw.leftStick);
  button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, raw.rightStick);
  button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, raw.leftShoulder);
  button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, raw.rightShoulder);
  button(SDL_CONTROLLER_BUTTON_A, raw.a);
  button(SDL_CONTROLLER_BUTTON_B, raw.b);
  button(SDL_CONTROLLER_BUTTON_X, raw.x);
  button(SDL_CONTROLLER_BUTTON_Y, raw.y);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, raw.leftX);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, raw.leftY);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTX, raw.rightX);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTY, raw.rightY);
  // A trigger axis runs over the whole axis range: fully released is -32768.
  auto trigger = [](int16_t t) {
    // Stretches 0..32767 over the axis: 0 gives -32768, 16384 gives 0 and 32767 gives 32766.
    return static_cast<Sint16>(std::clamp(static_cast<int32_t>(t), 0, 32767) * 2 - 32768);
  };
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, trigger(raw.leftTrigger));
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, trigger(raw.rightTrigger));
}

void DetachVirtualPadForTest(int handle) {
  if (handle < 0 || handle >= 8 || !g_virtualPads[handle].joystick) return;
  // The id is copied first because the entry is cleared before the search that needs it.
  SDL_JoystickID id = g_virtualPads[handle].id;
  SDL_JoystickClose(g_virtualPads[handle].joystick);
  g_virtualPads[handle] = VirtualPad{};
  // SDL detaches by device index, which may have shifted since the attach, so the current one is
  // looked up from the instance id. A slot holding this pad is freed at the next refresh.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
}

void SetPadStateOverride(std::function<bool(int, PadState&)> source) {
  std::lock_guard<std::mutex> lock(g_overrideMutex);
  g_override = std::move(source);
}

}  // namespace plat
