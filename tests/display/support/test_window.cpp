/*
 * Creates and destroys the tests' pop-up window, registering its window class on first use.
 */
#include "test_window.h"

namespace {

const char* windowClass() {
  // The static initialiser runs once per process, so later windows reuse the registered class.
  static const char* const name = [] {
    WNDCLASSA description = {};
    description.lpfnWndProc = DefWindowProcA;
    description.hInstance = GetModuleHandleA(nullptr);
    description.lpszClassName = "QuorrelDisplayTest";
    RegisterClassA(&description);
    return "QuorrelDisplayTest";
  }();
  return name;
}

}  // namespace

// The window starts hidden, as WS_VISIBLE is not among its styles.
TestWindow::TestWindow(int x, int y, int width, int height)
    : window(CreateWindowExA(0, windowClass(), "display test", WS_POPUP, x, y, width, height, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr)) {}

TestWindow::~TestWindow() { DestroyWindow(window); }
