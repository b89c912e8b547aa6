// Game pads turned into keys, mouse buttons, wheel values and cursor moves: one
// mapping for menus, one for play on the road.
#include <cstring>

#include "engine/app/display_modes.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "engine/input/input_internal.h"
#include "engine/input/pads_state.h"
#include "platform/pad.h"
#include "engine/game_interface.h"

// PollPads reads each pad once per frame, lets a button press choose the active one and ignores
// the others from then on. Sticks move the cursor, or on the road aim around the car and press the
// driving keys. Buttons pass through Edge, which turns a level into one press and one release and
// hands them to the keyboard and mouse setters, so screens need no pad code. Pads keeps the edge
// bytes and the last packet numbers between frames. InitPads must run first, since polling does
// nothing until pad support is reported.
StateRecord<PadTables> Pads;
bool PadsAvailable = false;

namespace {

// The mapped controls, each with its own edge byte per pad.
enum Control : int {
  // The order is shared with kControlBit, and the four d-pad entries must stay adjacent because
  // MenuDpad loops from the first to the last.
  kCtlDpadUp, kCtlDpadDown, kCtlDpadLeft, kCtlDpadRight, kCtlStart, kCtlBack,
  kCtlLeftThumb, kCtlRightThumb, kCtlLeftShoulder, kCtlRightShoulder,
  kCtlLeftTrigger, kCtlRightTrigger, kCtlA, kCtlB, kCtlX, kCtlY,
  kControlCount
};
static_assert(kControlCount <= kPadEdgeBytes);

// The triggers have no button bit, so their entries are 0 and ControlPressed tests their analogue
// values before it reaches this table.
constexpr uint16_t kControlBit[kControlCount] = {
    plat::kPadDpadUp, plat::kPadDpadDown, plat::kPadDpadLeft, plat::kPadDpadRight,
    plat::kPadStart, plat::kPadBack, plat::kPadLeftThumb, plat::kPadRightThumb,
    plat::kPadLeftShoulder, plat::kPadRightShoulder, 0, 0,
    plat::kPadA, plat::kPadB, plat::kPadX, plat::kPadY};

// What a control is reported as.
struct Target {
  enum Kind { None, Key, Mouse, WheelUp, WheelDown } kind;
  // A key code or a mouse button number; the wheel kinds and None ignore it.
  int code;
};


bool ControlPressed(const plat::PadState& s, int control) {
  if (control == kCtlLeftTrigger) return s.leftTrigger >= kPadTriggerThreshold;
  if (control == kCtlRightTrigger) return s.rightTrigger >= kPadTriggerThreshold;
  return (s.buttons & kControlBit[control]) != 0;
}

void Report(const Target& t, bool down) {
  switch (t.kind) {
    case Target::Key: SetKeyState(t.code, down); break;
    case Target::Mouse: SetMouseButtonState(t.code, down); break;
    // The wheel acts on release only, and the value replaces the current one instead of adding to
    // it.
    case Target::WheelUp: if (!down) SetMouseWheel(200); break;
    case Target::WheelDown: if (!down) SetMouseWheel(-200); break;
    case Target::None: break;
  }
}

// Edge detection on one byte: a press while the byte is 0 sets it and reports a
// press; no press while it is 1 clears it and reports a release.
void Edge(uint8_t& byte, bool pressed, const Target& t) {
  // The byte is independent of the key tables. After ClearInput a control still held keeps its 1,
  // so no second press is reported until it has been let go.
  if (pressed && byte == 0) {
    byte = 1;
    Report(t, true);
  } else if (!pressed && byte == 1) {
    byte = 0;
    Report(t, false);
  }
}

Target MenuTarget(int control) {
  switch (control) {
    case kCtlDpadUp: return {Target::Key, 'W'};
    case kCtlDpadDown: return {Target::Key, 'S'};
    case kCtlDpadLeft: return {Target::Key, 'A'};
    case kCtlDpadRight: return {Target::Key, 'D'};
    case kCtlStart: return {Target::Key, 13};
    case kCtlBack: return {Target::Key, 27};
    default: return {Target::Mouse, 0};
  }
}

// The paused column turns shoulders, triggers and face buttons into left clicks; otherwise they
// are the keys '1' to '4'. Start is Escape in both columns.
Target PlayTarget(int control, bool pausedColumn) {
  switch (control) {
    case kCtlDpadUp: return {Target::WheelUp, 0};
    case kCtlDpadDown: return {Target::WheelDown, 0};
    case kCtlDpadLeft:
    case kCtlDpadRight: return {Target::None, 0};
    case kCtlStart: return {Target::Key, 27};
    case kCtlBack: return {Target::Mouse, pausedColumn ? 0 : 2};
    case kCtlLeftThumb:
    case kCtlRightThumb: return {Target::Key, 32};
    default: break;
  }
  if (pausedColumn) return {Target::Mouse, 0};
  switch (control) {
    case kCtlLeftShoulder: return {Target::Key, '3'};
    case kCtlLeftTrigger: return {Target::Key, '1'};
    case kCtlRightShoulder: return {Target::Key, '4'};
    case kCtlRightTrigger: return {Target::Key, '2'};
    case kCtlA: return {Target::Key, '3'};
    case kCtlB: return {Target::Key, '4'};
    case kCtlX: return {Target::Key, '1'};
    case kCtlY: return {Target::Key, '2'};
    default: return {Target::None, 0};
  }
}

// Runs every frame in menus, even without a new packet. The road code keeps d-pad up and down in
// wheelFlag, so one held while a menu opens can still become a key press here. MenuButtons shares
// these edge bytes and therefore reports nothing twice.
void MenuDpad(int pad, const plat::PadState& s) {
  for (int c = kCtlDpadUp; c <= kCtlDpadRight; ++c) Edge(Pads.edge[pad][c], ControlPressed(s, c), MenuTarget(c));
}

void MenuButtons(int pad, const plat::PadState& s) {
  for (int c = 0; c < kControlCount; ++c) Edge(Pads.edge[pad][c], ControlPressed(s, c), MenuTarget(c));
}

bool StageOverInAimingGame() {
  int type = GetGameType();
  return IsStageOver() && (type == 0 || type == 2);
}

void PlayButtons(int pad, const plat::PadState& s) {
  bool pausedColumn = IsPaused() || StageOverInAimingGame();
  for (int c = 0; c < kControlCount; ++c) {
    // The d-pad's wheel emulation keeps its flags across all pads.
    uint8_t& byte = c == kCtlDpadUp ? Pads.wheelFlag[0] : c == kCtlDpadDown ? Pads.wheelFlag[1] : Pads.edge[pad][c];
    Edge(byte, ControlPressed(s, c), PlayTarget(c, pausedColumn));
  }
}

// Lets go of the left button only if the stick pressed it, so a click held by another control is
// not cut short.
void ReleaseStickFire() {
  if (!Pads.stickFire) return;
  Pads.stickFire = false;
  SetMouseButtonState(0, false);
}

bool BeyondDeadZone(int v) { return v < -kPadDeadZone || v > kPadDeadZone; }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

int GetActivePad() { return Pads.activePad; }

void InitPads() {
  for (plat::PadState& s : Pads.state) s = plat::PadState{};
  std::memset(Pads.buttonPacket, 0, sizeof Pads.buttonPacket);
  std::memset(Pads.stickPacket, 0, sizeof Pads.stickPacket);
  std::memset(Pads.edge, 0, sizeof Pads.edge);
  PadsAvailable = plat::InitPadSupport();
}

void MovePadCursor(int kind, int value) {
  if (!PadActiveFlag()) return;
  if (value >= -kPadDeadZone && value <= kPadDeadZone) return;
  float step = static_cast<float>(value) / 8192.0f * GetRawFrameTime() * 0.15f;
  if (kind == 18 || kind == 19) step *= 2.0f;
  float x = GetCursorX();
  float y = GetCursorY();
  if (kind == 16 || kind == 18) x += step;
  if (kind == 17 || kind == 19) y -= step;  // stick up moves the cursor up
  x = Clamp01(x);
  y = Clamp01(y);
  // The pixel copies are where the cursor is shown in the window.
  int px = 0, py = 0;
  ScreenUnitsToClientPixel(x, y, ClientWidth, ClientHeight, &px, &py);
  SetCursorPixelPosition(px, py);
  SetPadCursorPosition(x, y);
}

void UpdatePadAim(int leftX, int leftY, int rightX, int rightY, bool paused) {
  if (!PadActiveFlag()) return;
  // Scales the stick to three quarters, so 32767 becomes 24575. The dead zone is tested on the
  // scaled value, so firing to the right starts at a raw 10924.
  int rx = (rightX * 192) >> 8;
  int ry = (rightY * 192) >> 8;
  if (StageOverInAimingGame()) {
    MovePadCursor(18, rx);
    MovePadCursor(19, ry);
    ReleaseStickFire();
  } else if (!paused) {
    // The aim is an offset from the car, not a movement: a centred stick puts the cursor on the
    // car, and full right puts it about 0.11 beside it.
    float carY = GetPlayerCarWorldY() + GetRoadScroll();
    float x = Clamp01(GetPlayerCarX() + static_cast<float>(rx) / 32768.0f * 0.15f);
    float y = Clamp01(carY - static_cast<float>(ry) / 32768.0f * 0.24f);
    SetPadCursorPosition(x, y);
    bool fire = BeyondDeadZone(rx) || BeyondDeadZone(ry);
    Pads.stickFire = fire;
    SetMouseButtonState(0, fire);
  }
}

void UpdatePadSticks(int leftX, int leftY, int rightX, int rightY, bool paused) {
  if (!PadActiveFlag()) return;
  UpdatePadAim(leftX, leftY, rightX, rightY, paused);
  // The left stick is tested unscaled and reports its keys even when paused is true. One set of
  // edge bytes serves all pads.
  Edge(Pads.stickEdge[0], leftY > kPadDeadZone, {Target::Key, 'W'});
  Edge(Pads.stickEdge[1], leftY < -kPadDeadZone, {Target::Key, 'S'});
  Edge(Pads.stickEdge[2], leftX < -kPadDeadZone, {Target::Key, 'A'});
  Edge(Pads.stickEdge[3], leftX > kPadDeadZone, {Target::Key, 'D'});
}

void PollPads() {
  if (!PadsAvailable) return;
  const bool road = IsRoadScreen(GetScreenState());
  for (int i = 0; i < plat::kPadSlotCount; ++i) {
    plat::PadState s;
    if (!plat::GetPadState(i, s)) continue;
    Pads.state[i] = s;
    // Sticks and triggers alone do not activate a pad. The menu and paused branches leave
    // stickPacket unchanged, so there a held button can make the pad active again after a mouse or
    // key event.
    if (s.packetNumber != Pads.stickPacket[i] && (s.buttons & kPadActivationMask) != 0) {
      SetPadActive();
      Pads.activePad = i;
    }
    if (Pads.activePad != -1 && Pads.activePad != i) {
      // Noting the packet keeps a button already held on an idle pad from counting as new; that
      // pad takes over only with a later packet that has a button down.
      Pads.stickPacket[i] = s.packetNumber;
      continue;
    }
    const int lx = s.thumbLX, ly = s.thumbLY, rx = s.thumbRX, ry = s.thumbRY;
    if (!road) {
      MovePadCursor(16, lx);
      MovePadCursor(17, ly);
      MovePadCursor(18, rx);
      MovePadCursor(19, ry);
      MenuDpad(i, s);
    } else if (IsPaused() || IsStageOver()) {
      ReleaseStickFire();
      UpdatePadSticks(lx, ly, rx, ry, true);
      MovePadCursor(18, rx);
      MovePadCursor(19, ry);
    } else if (s.packetNumber != Pads.stickPacket[i]) {
      Pads.stickPacket[i] = s.packetNumber;
      UpdatePadSticks(lx, ly, rx, ry, false);
    } else {
      // The car and the road move while the stick is still, so the aim point is worked out again
      // even without a new packet.
      UpdatePadAim(lx, ly, rx, ry, false);
    }
    // Buttons need their own packet number, because the stick branch above may already have stored
    // this one and would hide the change.
    if (s.packetNumber != Pads.buttonPacket[i]) {
      Pads.buttonPacket[i] = s.packetNumber;
      if (road) PlayButtons(i, s); else MenuButtons(i, s);
    }
  }
}
