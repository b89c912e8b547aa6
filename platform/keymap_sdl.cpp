// SDL keys to the game's key codes (the classic desktop virtual-key numbers).
//
// One table decides every key. Letters follow the keyboard layout: SDL's keycode
// for a letter key is the letter the layout prints on it, which is also what the
// virtual-key code of that key means. The digit row and the punctuation keys are
// named by their physical position (the scancode), as their virtual-key codes are
// (on an AZERTY keyboard the unshifted top row gives symbols, yet its keys are
// still '1'..'0').
#include <SDL2/SDL.h>

#include "platform/platform.h"

namespace plat {
namespace {

struct KeyRow {
  SDL_Keycode key;
  int vk;
};

// Keys named by their keycode (layout-independent keys).
constexpr KeyRow kKeycodeTable[] = {
    {SDLK_BACKSPACE, 0x08}, {SDLK_TAB, 0x09},       {SDLK_CLEAR, 0x0C},      {SDLK_RETURN, 0x0D},
    {SDLK_KP_ENTER, 0x0D},  {SDLK_RETURN2, 0x0D},   {SDLK_LSHIFT, 0x10},     {SDLK_RSHIFT, 0x10},
    {SDLK_LCTRL, 0x11},     {SDLK_RCTRL, 0x11},     {SDLK_LALT, 0x12},       {SDLK_RALT, 0x12},
    {SDLK_PAUSE, 0x13},     {SDLK_CAPSLOCK, 0x14},  {SDLK_ESCAPE, 0x1B},     {SDLK_SPACE, 0x20},
    {SDLK_PAGEUP, 0x21},    {SDLK_PAGEDOWN, 0x22},  {SDLK_END, 0x23},        {SDLK_HOME, 0x24},
    {SDLK_LEFT, 0x25},      {SDLK_UP, 0x26},        {SDLK_RIGHT, 0x27},      {SDLK_DOWN, 0x28},
    {SDLK_SELECT, 0x29},    {SDLK_EXECUTE, 0x2B},   {SDLK_PRINTSCREEN, 0x2C}, {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, 0x2E},    {SDLK_HELP, 0x2F},      {SDLK_LGUI, 0x5B},       {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D}, {SDLK_SLEEP, 0x5F},
    {SDLK_KP_0, 0x60},      {SDLK_KP_1, 0x61},      {SDLK_KP_2, 0x62},       {SDLK_KP_3, 0x63},
    {SDLK_KP_4, 0x64},      {SDLK_KP_5, 0x65},      {SDLK_KP_6, 0x66},       {SDLK_KP_7, 0x67},
    {SDLK_KP_8, 0x68},      {SDLK_KP_9, 0x69},      {SDLK_KP_MULTIPLY, 0x6A}, {SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_COMMA, 0x6C},  {SDLK_KP_MINUS, 0x6D},  {SDLK_KP_PERIOD, 0x6E},  {SDLK_KP_DECIMAL, 0x6E},
    {SDLK_KP_DIVIDE, 0x6F},
    {SDLK_F1, 0x70},        {SDLK_F2, 0x71},        {SDLK_F3, 0x72},         {SDLK_F4, 0x73},
    {SDLK_F5, 0x74},        {SDLK_F6, 0x75},        {SDLK_F7, 0x76},         {SDLK_F8, 0x77},
    {SDLK_F9, 0x78},        {SDLK_F10, 0x79},       {SDLK_F11, 0x7A},        {SDLK_F12, 0x7B},
    {SDLK_F13, 0x7C},       {SDLK_F14, 0x7D},       {SDLK_F15, 0x7E},        {SDLK_F16, 0x7F},
    {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},
};

struct ScanRow {
  SDL_Scancode scan;
  int vk;
};

// Keys named by their physical position: the digit row and the punctuation keys.
constexpr ScanRow kScancodeTable[] = {
    {SDL_SCANCODE_1, '1'},          {SDL_SCANCODE_2, '2'},         {SDL_SCANCODE_3, '3'},
    {SDL_SCANCODE_4, '4'},          {SDL_SCANCODE_5, '5'},         {SDL_SCANCODE_6, '6'},
    {SDL_SCANCODE_7, '7'},          {SDL_SCANCODE_8, '8'},         {SDL_SCANCODE_9, '9'},
    {SDL_SCANCODE_0, '0'},          {SDL_SCANCODE_SEMICOLON, 0xBA}, {SDL_SCANCODE_EQUALS, 0xBB},
    {SDL_SCANCODE_COMMA, 0xBC},     {SDL_SCANCODE_MINUS, 0xBD},    {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},     {SDL_SCANCODE_GRAVE, 0xC0},    {SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {SDL_SCANCODE_BACKSLASH, 0xDC}, {SDL_SCANCODE_RIGHTBRACKET, 0xDD}, {SDL_SCANCODE_APOSTROPHE, 0xDE},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
};

}  // namespace

int VirtualKeyFromSdl(int32_t sdlKeycode, int32_t sdlScancode) {
  // Letters: the layout's letter, whichever physical key carries it.
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return 'A' + (sdlKeycode - SDLK_a);
  for (const KeyRow& row : kKeycodeTable) {
    if (row.key == sdlKeycode) return row.vk;
  }
  for (const ScanRow& row : kScancodeTable) {
    if (row.scan == sdlScancode) return row.vk;
  }
  // A letter key whose layout gives no Latin letter (Cyrillic, Greek, ...): name it
  // by its position so the key still works.
  if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z) return 'A' + (sdlScancode - SDL_SCANCODE_A);
  return 0;
}


}  // namespace plat
