// A borderless pop-up window for a screen to belong to, like the program's main window. It
// is not shown unless asked: the display works without that, and hiding a shown window
// costs Wine seconds on a screen without a window manager.
#pragma once

#include "win32.h"

class TestWindow {
 public:
  TestWindow(int x = 0, int y = 0, int width = 800, int height = 600);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND handle() const { return window; }
  // For what needs the window on the screen: a clipper passes nothing to a hidden window.
  void show() { ShowWindow(window, SW_SHOWNORMAL); }

 private:
  HWND window;
};
