// The values a window keeps for the program by index (GetWindowLongPtr, SetWindowLongPtr),
// and the short forms of creation and frame measuring.
#include "recording_window.h"

namespace {

using WindowValuesTest = RecordingWindowTest;

// Replaces the recording procedure in a test below. The 7 differs from the 0 which that procedure
// gives for WM_USER, so the result tells which of the two ran.
LRESULT CALLBACK answersSeven(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return 7;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(WindowValuesTest, UserDataIsKeptAtPointerSizeAndSettingGivesThePreviousValue) {
  HWND window = createWindow(WS_POPUP, 0, 0, 50, 50);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0);
  // A real pointer is used as the value, so on a 64-bit build a slot that kept only 32 bits would
  // be likely to show up as a mismatch.
  LONG_PTR value = reinterpret_cast<LONG_PTR>(this);
  EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, value), 0);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), value);
  EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 5), value);
  // Both index names refer to the same slot. The value was set to 5 first, because the LONG form
  // returns only 32 bits and could not give the whole pointer.
  EXPECT_EQ(GetWindowLongA(window, GWL_USERDATA), 5);
}

TEST_F(WindowValuesTest, ANewProcedureReceivesTheWindowsMessagesFromThenOn) {
  HWND window = createWindow(WS_POPUP, 0, 0, 50, 50);
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
  LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answersSeven));
  EXPECT_NE(previous, 0);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(answersSeven));
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 7);
  forgetReceived();
  SendMessageA(window, WM_USER + 1, 0, 0);
  // The new procedure passes this message to DefWindowProcA and not to the recording one, so
  // nothing is recorded.
  EXPECT_TRUE(receivedOf({WM_USER + 1}).empty());
  // The recording procedure is put back so that the window's later messages, including those of
  // its destruction, reach it again.
  SetWindowLongPtrA(window, GWLP_WNDPROC, previous);
}

TEST_F(WindowValuesTest, AnIndexTheWindowLacksGivesZeroAndSaysSo) {
  HWND window = createWindow(WS_POPUP, 0, 0, 50, 50);
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrA(window, 4096), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

TEST_F(WindowValuesTest, CreateWindowIsCreationWithoutAnExtendedStyle) {
  HWND window = CreateWindowA(className, "Short form", WS_POPUP, 5, 6, 70, 40, NULL, NULL,
                              GetModuleHandleA(NULL), NULL);
  ASSERT_NE(window, (HWND)NULL);
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE), 0);
  char title[32] = {};
  // The returned length leaves out the terminating null: "Short form" has 10 characters, well
  // within the buffer of 32.
  EXPECT_EQ(GetWindowTextA(window, title, sizeof title), 10);
  EXPECT_STREQ(title, "Short form");
  EXPECT_EQ(windowRectOf(window).left, 5);
  EXPECT_EQ(widthOf(windowRectOf(window)), 70);
  DestroyWindow(window);
}

TEST_F(WindowValuesTest, AdjustWindowRectMeasuresTheFrameAsWithoutAnExtendedStyle) {
  // The rectangle describes a client area of 640 by 480 placed at 100, 100.
  RECT shortForm = {100, 100, 740, 580}, longForm = shortForm;
  ASSERT_TRUE(AdjustWindowRect(&shortForm, WS_OVERLAPPEDWINDOW, FALSE));
  ASSERT_TRUE(AdjustWindowRectEx(&longForm, WS_OVERLAPPEDWINDOW, FALSE, 0));
  EXPECT_EQ(shortForm.left, longForm.left);
  EXPECT_EQ(shortForm.top, longForm.top);
  EXPECT_EQ(shortForm.right, longForm.right);
  EXPECT_EQ(shortForm.bottom, longForm.bottom);
  // Without this check, two calls that both left the rectangle untouched would also agree.
  EXPECT_LT(shortForm.top, 100);
}

}  // namespace
