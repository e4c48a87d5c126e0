// Splits a colour channel mask into the index of its lowest set bit and the length of the
// run of ones from there; higher bits after the first zero are ignored.
#pragma once

#include "win32.h"

// E_INVALIDARG, with nothing written, when either pointer is null.
HRESULT bitMaskShiftAndWidth(DWORD mask, DWORD* shift, DWORD* width);
