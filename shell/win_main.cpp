// The program's entry: the main window, the scene, and the loop that puts messages before
// frames and sleeps while the window is minimised.
#include "win32.h"

#include "main_window.h"
#include "scene.h"
#include "screen.h"

namespace {

constexpr char caption[] = "DirectDraw";
constexpr char initFailedMessage[] = "DirectDraw init failed. The sample will now exit.";
constexpr char frameFailedMessage[] = "Displaying the next frame failed. The sample will now exit.";

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  HWND window = nullptr;
  if (FAILED(createMainWindow(instance, showCommand, &window))) return 0;

  if (FAILED(initScene(window))) {
    if (theScreen != nullptr && theScreen->directDraw() != nullptr)
      theScreen->directDraw()->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
    MessageBoxA(window, initFailedMessage, caption, MB_OK);
    return 0;
  }

  for (;;) {
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      const BOOL got = GetMessageA(&message, nullptr, 0, 0);
      if (got == 0) return static_cast<int>(message.wParam);
      // A failed call leaves no message to dispatch, and the next would fail the same way.
      if (got == -1) return 0;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } else if (appActive) {
      if (FAILED(updateFrame())) {
        delete theScreen;
        theScreen = nullptr;
        MessageBoxA(window, frameFailedMessage, caption, MB_OK);
        return 0;
      }
    } else {
      WaitMessage();
    }
  }
}
