// SDL's key symbols as the platform's virtual-key codes, by the character a key produces,
// as the platform maps the keyboard layout.
#pragma once

#include <SDL_keycode.h>

#include "host/base_types.h"

namespace platform::displays {

// 0 for a key that has no virtual-key code here.
UINT virtualKeyOf(SDL_Keycode key);

}  // namespace platform::displays
