// The main window's procedure: which system commands it keeps from the platform, and which
// size notifications stop the frames.
#include "main_window.h"

#include <gtest/gtest.h>

namespace {

// The program's own window; the class is registered by the first one.
HWND newMainWindow() {
  static bool registered = false;
  HWND window = nullptr;
  if (!registered) {
    // createMainWindow registers the class, which can succeed only once in a process, so later
    // calls create their window directly from the class name. EXPECT_EQ is used because a fatal
    // assertion cannot stand in a function that returns a value.
    EXPECT_EQ(createMainWindow(GetModuleHandleA(nullptr), SW_SHOWNORMAL, &window), S_OK);
    registered = true;
    return window;
  }
  window = CreateWindowExA(0, "Quorrel", "test", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

class MainWindow : public ::testing::Test {
 protected:
  void TearDown() override {
    // A test may already have closed the window, so it is destroyed only if it still exists.
    if (IsWindow(window)) DestroyWindow(window);
    MSG message;
    // Destroying the window posts WM_QUIT, which would otherwise stay in the thread's queue for
    // the next test. PeekMessageA returns true for WM_QUIT too, so the loop ends only when the
    // queue is empty.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  // The fixture is built anew for each test, so every test gets its own window through this
  // initialiser.
  HWND window = newMainWindow();
};

TEST_F(MainWindow, SystemCommandsThatWouldMoveResizeOrPowerDownAreKeptWholeValueCompared) {
  struct Case {
    const char* name;
    WPARAM command;
    LRESULT result;  // 1: kept from the platform
  };
  const Case cases[] = {
      {"SC_SIZE", SC_SIZE, 1},
      {"SC_MOVE", SC_MOVE, 1},
      {"SC_MAXIMIZE", SC_MAXIMIZE, 1},
      {"SC_MONITORPOWER", SC_MONITORPOWER, 1},
      // With the platform's low bits set, the value is another and goes on to DefWindowProcA.
      {"SC_SIZE + WMSZ_BOTTOMRIGHT", SC_SIZE | 8, 0},
      {"SC_MOVE + HTCAPTION", SC_MOVE | 2, 0},
      {"SC_MONITORPOWER + 1", SC_MONITORPOWER | 1, 0},
      {"SC_KEYMENU", SC_KEYMENU, 0},
  };
  for (const Case& c : cases) {
    // The procedure compares the whole value: SC_SIZE is 0xF000 and is answered with 1, while
    // SC_SIZE | 8 is 0xF008 and gets the platform's 0.
    EXPECT_EQ(SendMessageA(window, WM_SYSCOMMAND, c.command, 2), c.result) << c.name;
    EXPECT_TRUE(IsWindow(window)) << c.name;
  }
}

TEST_F(MainWindow, KeptMaximiseLeavesTheWindowAloneWhileMinimiseReachesThePlatform) {
  RECT before = {};
  GetWindowRect(window, &before);
  SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  RECT after = {};
  GetWindowRect(window, &after);
  EXPECT_EQ(after.right - after.left, before.right - before.left) << "SC_MAXIMIZE is kept";
  // The platform ignores the low four bits, so 0xF022 is still taken as SC_MINIMIZE, 0xF020.
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE | 2, 0);
  EXPECT_TRUE(IsIconic(window)) << "SC_MINIMIZE goes on, masked by the platform";
}

TEST_F(MainWindow, CloseCommandGoesOnAndEndsTheProgram) {
  SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(window));
  MSG message = {};
  // The filter takes only WM_QUIT, whatever else is waiting. SendMessageA has already run the
  // whole close, so the message must be there without a loop.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 0u);
}

TEST_F(MainWindow, SizeNotificationsOfAHiddenWindowStopTheFramesAndAllOthersStartThem) {
  struct Case {
    const char* name;
    WPARAM kind;
    bool active;
  };
  const Case cases[] = {
      {"SIZE_MINIMIZED", SIZE_MINIMIZED, false}, {"SIZE_RESTORED", SIZE_RESTORED, true},
      {"SIZE_MAXHIDE", SIZE_MAXHIDE, false},     {"SIZE_MAXIMIZED", SIZE_MAXIMIZED, true},
      {"SIZE_MAXHIDE", SIZE_MAXHIDE, false},     {"SIZE_MAXSHOW", SIZE_MAXSHOW, true},
  };
  for (const Case& c : cases) {
    // The notification is sent by hand, so the window itself does not change. The rows alternate
    // between stopping and starting, so from the second on each passes only if its own message
    // changed appActive.
    SendMessageA(window, WM_SIZE, c.kind, MAKELPARAM(800, 600));
    EXPECT_EQ(appActive, c.active) << c.name;
  }
}

}  // namespace
