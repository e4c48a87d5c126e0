// The window the benchmarks hand DirectDraw and the scene: a pop-up the size of the screen,
// made once per program.
#pragma once

#include <cstring>

#include "win32.h"

inline HWND benchWindow() {
  static HWND window = [] {
    WNDCLASSA windowClass;
    std::memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "QuorrelBench";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "QuorrelBench", "bench", WS_POPUP, 0, 0, 800, 600, NULL, NULL, NULL, NULL);
  }();
  return window;
}
