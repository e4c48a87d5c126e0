// Raw pixels of a surface, read and written through Lock as the display holds them.
#pragma once

#include "win32.h"

DDSURFACEDESC2 describeSurface(IDirectDrawSurface7* surface);
DWORD pixelAt(IDirectDrawSurface7* surface, int x, int y);
void setPixelAt(IDirectDrawSurface7* surface, int x, int y, DWORD value);
void fillPixels(IDirectDrawSurface7* surface, DWORD value);

// The 5-6-5 value of a colour whose channels 5-6-5 holds exactly (0x00 or 0xFF, say).
DWORD rgb565(COLORREF color);

// References an object holds right now (one is taken and given back to read it).
ULONG referenceCount(IUnknown* object);
