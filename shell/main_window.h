// The main window: a borderless pop-up whose procedure turns keys into actor changes and
// window-size notifications into the appActive flag.
#pragma once

#include "win32.h"

// True while frames are to be drawn; only window-size notifications change it.
extern bool appActive;

HRESULT createMainWindow(HINSTANCE instance, int showCommand, HWND* window);
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
