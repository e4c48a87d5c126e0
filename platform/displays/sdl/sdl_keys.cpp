/*
 * Translates an SDL key symbol with two constant tables: runs of consecutive codes, answered by an
 * offset from the run's first code, and single pairs, searched one after another. Runs are tried
 * before pairs, and a key found in neither gives 0. No state is kept between calls.
 */
#include "sdl_keys.h"

#include "host/window_messages.h"

namespace platform::displays {
namespace {

struct KeyPair {
  SDL_Keycode key;
  UINT virtualKey;
};

// Left and right Shift, Ctrl and Alt share one code, as do the two Enter keys, so the side is lost
// and the table cannot be read backwards.
const KeyPair namedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_CLEAR, VK_CLEAR},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// Runs of keys whose codes follow each other on both sides.
struct KeyRun {
  SDL_Keycode first;
  SDL_Keycode last;
  UINT firstVirtualKey;
};

// SDL numbers the keypad 1 to 9 and then 0, while the virtual keys begin at 0, so keypad 0 needs
// its own run.
const KeyRun keyRuns[] = {
    {SDLK_a, SDLK_z, 'A'},
    {SDLK_0, SDLK_9, '0'},
    {SDLK_F1, SDLK_F12, VK_F1},
    {SDLK_KP_1, SDLK_KP_9, VK_NUMPAD1},
    {SDLK_KP_0, SDLK_KP_0, VK_NUMPAD0},
};

}  // namespace

UINT virtualKeyOf(SDL_Keycode key) {
  for (const KeyRun& run : keyRuns) {
    // SDLK_c lies 2 past SDLK_a, so it gives 'A' + 2, which is 'C'.
    if (key >= run.first && key <= run.last) return run.firstVirtualKey + static_cast<UINT>(key - run.first);
  }
  for (const KeyPair& pair : namedKeys) {
    if (pair.key == key) return pair.virtualKey;
  }
  return 0;
}

}  // namespace platform::displays
