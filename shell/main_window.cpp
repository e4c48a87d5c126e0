/*
 * Creates the program's window and handles its messages. Creating and showing it already sends
 * messages to mainWindowProc, so appActive can change before createMainWindow returns. Afterwards
 * the procedure runs from the message loop, passing keys to actorState and most messages on to
 * DefWindowProcA.
 */
#include "main_window.h"

#include "actor.h"
#include "scene.h"

bool appActive = false;

namespace {

constexpr char className[] = "Quorrel";
constexpr char windowTitle[] = "DirectDraw Quorrel";

// System commands that would move, resize or maximise the full-screen window, or let the
// monitor power down. The whole value is compared: the low four bits are not masked.
bool isSwallowedSystemCommand(WPARAM command) {
  return command == SC_SIZE || command == SC_MOVE || command == SC_MAXIMIZE || command == SC_MONITORPOWER;
}

}  // namespace

HRESULT createMainWindow(HINSTANCE instance, int showCommand, HWND* window) {
  WNDCLASSA windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A system colour index is passed as a brush with 1 added, so that colour 0 is not taken for a
  // null brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = className;
  if (RegisterClassA(&windowClass) == 0) return E_FAIL;

  HWND created = CreateWindowExA(0, className, windowTitle, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (created == nullptr) return E_FAIL;

  ShowWindow(created, showCommand);
  UpdateWindow(created);
  *window = created;
  return S_OK;
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      releaseScene();
      PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      // Any size message other than these two sets the flag, so restoring the window resumes
      // drawing without a separate message.
      appActive = !(wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE);
      break;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        // Posting lets this key press finish first. DefWindowProcA answers WM_CLOSE by destroying
        // the window, and WM_DESTROY then releases the scene and ends the loop.
        PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
      }
      actorKeyDown(actorState, wParam);
      break;
    case WM_KEYUP:
      actorKeyUp(actorState, wParam);
      break;
    case WM_SYSCOMMAND:
      if (isSwallowedSystemCommand(wParam)) return 1;
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
