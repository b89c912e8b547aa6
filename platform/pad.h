// Game pads and the keyboard layout, from the platform layer.
//
// Up to four pads are presented to the game as a fixed state record per slot: a
// packet number that changes whenever any other field changes, the button word
// with the classic bit values, triggers 0..255 and thumb sticks -32768..32767
// with up positive. Pads may be plugged and unplugged while the game runs; a
// newly plugged pad takes the lowest free slot.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

inline constexpr int kPadSlotCount = 4;

// Button bits of PadState::buttons.
inline constexpr uint16_t kPadDpadUp = 0x0001;
inline constexpr uint16_t kPadDpadDown = 0x0002;
inline constexpr uint16_t kPadDpadLeft = 0x0004;
inline constexpr uint16_t kPadDpadRight = 0x0008;
inline constexpr uint16_t kPadStart = 0x0010;
inline constexpr uint16_t kPadBack = 0x0020;
inline constexpr uint16_t kPadLeftThumb = 0x0040;
inline constexpr uint16_t kPadRightThumb = 0x0080;
inline constexpr uint16_t kPadLeftShoulder = 0x0100;
inline constexpr uint16_t kPadRightShoulder = 0x0200;
inline constexpr uint16_t kPadA = 0x1000;
inline constexpr uint16_t kPadB = 0x2000;
inline constexpr uint16_t kPadX = 0x4000;
inline constexpr uint16_t kPadY = 0x8000;

struct PadState {
  uint32_t packetNumber = 0;
  uint16_t buttons = 0;
  uint8_t leftTrigger = 0;   // 0..255
  uint8_t rightTrigger = 0;  // 0..255
  int16_t thumbLX = 0;
  int16_t thumbLY = 0;       // up is positive
  int16_t thumbRX = 0;
  int16_t thumbRY = 0;       // up is positive
};

// Starts the game-controller subsystem. False when pads are not available (the
// game then simply has no pad input).
bool InitPadSupport();
void ShutDownPadSupport();
// The state of slot 0..3; false when no pad is connected there. Also notices
// pads that were plugged in or pulled out since the last call.
bool GetPadState(int slot, PadState& out);

// Converts raw controller readings into a state record (the part of the pad
// layer that does not need a device): trigger 0..32767 to 0..255, stick y
// inverted so that up is positive. The packet number is left alone.
struct RawPadReading {
  bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
  bool start = false, back = false, leftStick = false, rightStick = false;
  bool leftShoulder = false, rightShoulder = false;
  bool a = false, b = false, x = false, y = false;
  int16_t leftTrigger = 0, rightTrigger = 0;  // 0..32767
  int16_t leftX = 0, leftY = 0, rightX = 0, rightY = 0;  // down is positive
};
PadState ConvertPadReading(const RawPadReading& raw);
// Same fields apart from the packet number.
bool PadStateFieldsEqual(const PadState& a, const PadState& b);

// Tests drive the pads: while an override is set, GetPadState calls it instead
// of reading devices. Pass nullptr to go back to the devices.
void SetPadStateOverride(std::function<bool(int slot, PadState& out)> source);

// True when the keyboard's layout is AZERTY: the physical Q key gives 'a' and the
// physical W key gives 'z'. Needs InitPlatform.
bool IsAzertyKeyboard();

}  // namespace plat
