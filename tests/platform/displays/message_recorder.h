// A shown top-level window whose procedure records what a display delivered to it through
// the real window system: keys, size changes and the close button, in words; the mouse's
// messages too where a test asks for them (recordMouse).
#pragma once

#include <string>
#include <vector>

#include "win32.h"

class MessageRecorder {
 public:
  MessageRecorder() {
    static bool registered = false;
    if (!registered) {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = procedure;
      windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);  // as a program's class has
      windowClass.hInstance = GetModuleHandleA(nullptr);
      windowClass.lpszClassName = "MessageRecorder";
      registered = RegisterClassA(&windowClass) != 0;
    }
    window = CreateWindowExA(0, "MessageRecorder", "recorder", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    recorded().clear();
  }
  ~MessageRecorder() {
    if (IsWindow(window)) DestroyWindow(window);
  }

  // Dispatches everything queued (which pumps the display's due input on the way) and hands
  // back what arrived since the last call: "keydown 39", "keydown 39 repeat", "keyup 39",
  // "size 1", "close".
  std::vector<std::string> take() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    return taken();
  }

  // What arrived since the last call, without dispatching.
  static std::vector<std::string> taken() {
    std::vector<std::string> words;
    words.swap(recorded());
    return words;
  }

  HWND window = nullptr;
  // Whether mouse messages are recorded: "setcursor HIT MESSAGE", "mousemove X Y KEYS",
  // "lbuttondown X Y KEYS" and so on. Off, a pointer that happens to stand over the window
  // adds nothing to what other tests expect.
  static bool& recordMouse() {
    static bool on = false;
    return on;
  }
  // A cursor of the program's own: set over the client area on WM_SETCURSOR instead of the
  // class's arrow; null: the default handling.
  static HCURSOR& ownCursor() {
    static HCURSOR cursor = nullptr;
    return cursor;
  }

 private:
  static std::vector<std::string>& recorded() {
    static std::vector<std::string> words;
    return words;
  }

  static std::string keyWords(const char* name, WPARAM key, LPARAM lParam, bool release) {
    const DWORD bits = static_cast<DWORD>(lParam);
    std::string words = std::string(name) + " " + std::to_string(key);
    if (!release && (bits & 1u << 30)) words += " repeat";
    if ((bits & 0xFFFF) != 1) words += " count " + std::to_string(bits & 0xFFFF);
    if (release && (bits & 3u << 30) != 3u << 30) words += " without release bits";
    if (!release && (bits & 1u << 31)) words += " with release bit";
    return words;
  }

  static std::string mouseWords(UINT message, WPARAM wParam, LPARAM lParam) {
    const char* names[] = {"mousemove", "lbuttondown", "lbuttonup", "", "rbuttondown", "rbuttonup"};
    return std::string(names[message - WM_MOUSEMOVE]) + " " + std::to_string(static_cast<short>(LOWORD(lParam))) + " " +
           std::to_string(static_cast<short>(HIWORD(lParam))) + " " + std::to_string(wParam);
  }

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_KEYDOWN:
        recorded().push_back(keyWords("keydown", wParam, lParam, false));
        break;
      case WM_KEYUP:
        recorded().push_back(keyWords("keyup", wParam, lParam, true));
        break;
      case WM_SETCURSOR:
        if (recordMouse()) recorded().push_back("setcursor " + std::to_string(LOWORD(lParam)) + " " + std::to_string(HIWORD(lParam)));
        if (ownCursor() && LOWORD(lParam) == HTCLIENT) {
          SetCursor(ownCursor());
          return TRUE;
        }
        break;
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
        if (recordMouse()) recorded().push_back(mouseWords(message, wParam, lParam));
        break;
      case WM_SIZE:
        recorded().push_back("size " + std::to_string(wParam));
        break;
      case WM_SYSCOMMAND:
        if (wParam == SC_CLOSE) {
          recorded().push_back("close");
          return 0;  // the window lives on for the rest of the test
        }
        recorded().push_back("syscommand " + std::to_string(wParam));
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
};
