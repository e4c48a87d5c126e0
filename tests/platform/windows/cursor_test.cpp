// The cursor: ShowCursor's display count, SetCursor giving back the previous shape, and the
// default handling of WM_SETCURSOR choosing the class cursor over the client area and the
// sizing arrows over the frame.
#include "recording_window.h"

namespace {

// Each call returns the new count, not the old one. The calls add up to zero, so the count is left
// as it was found for tests that run later in the same process.
TEST(Cursor, ShowCursorCountsDownAndUpFromZero) {
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_EQ(ShowCursor(TRUE), 1);
  EXPECT_EQ(ShowCursor(FALSE), 0);
}

TEST(Cursor, SetCursorGivesThePreviousAndStockCursorsAreOneHandleEach) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW), cross = LoadCursorA(nullptr, IDC_CROSS);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(cross, nullptr);
  EXPECT_NE(arrow, cross);
  // Loading a stock cursor again gives the same handle, which is what lets the tests compare
  // cursors by handle.
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
  // Sets a known shape first, so that the next call has a definite previous cursor to return.
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(cross), arrow);
  EXPECT_EQ(GetCursor(), cross);
  EXPECT_EQ(SetCursor(nullptr), cross);
  EXPECT_EQ(GetCursor(), nullptr);
  SetCursor(arrow);
}

class SetCursorMessage : public RecordingWindowTest {};

// The recording class has no cursor of its own; a class with one is registered here.
const char kCrossClass[] = "QuorrelCrossCursorWindow";

TEST_F(SetCursorMessage, DefaultHandlingSetsTheClassCursorOverTheClientArea) {
  WNDCLASSA windowClass = {};
  // The default procedure is used directly, as this test only needs the class for its cursor.
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_CROSS);
  windowClass.lpszClassName = kCrossClass;
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  HWND withCursor = CreateWindowExA(0, kCrossClass, "", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
  HWND without = createWindow(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  struct Case {
    const char* name;
    HWND window;
    int hitTest;
    HCURSOR expected;
  } cases[] = {
      {"client area", withCursor, HTCLIENT, LoadCursorA(nullptr, IDC_CROSS)},
      {"client area of a class without one: unchanged", without, HTCLIENT, arrow},
      {"caption", withCursor, HTCAPTION, arrow},
      {"left edge", withCursor, HTLEFT, LoadCursorA(nullptr, IDC_SIZEWE)},
      {"bottom edge", withCursor, HTBOTTOM, LoadCursorA(nullptr, IDC_SIZENS)},
      {"top-left corner", withCursor, HTTOPLEFT, LoadCursorA(nullptr, IDC_SIZENWSE)},
      {"bottom-left corner", withCursor, HTBOTTOMLEFT, LoadCursorA(nullptr, IDC_SIZENESW)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting each case from the arrow makes "unchanged" visible: over a class without a cursor
    // the arrow must remain. In the caption case it shows that the class's cross is not used over
    // the frame.
    SetCursor(arrow);
    // The low word of lParam carries the hit-test code that picks the cursor; the high word
    // carries the mouse message that caused it.
    DefWindowProcA(c.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(c.window), MAKELPARAM(c.hitTest, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), c.expected);
  }
  // The window goes first, since a class can't be unregistered while a window of it exists.
  DestroyWindow(withCursor);
  UnregisterClassA(kCrossClass, GetModuleHandleA(nullptr));
}

}  // namespace
