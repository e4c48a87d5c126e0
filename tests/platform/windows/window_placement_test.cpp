// Showing, styles, frames, sizes and positions, as GetWindowRect and GetClientRect report them.
#include <iterator>

#include "recording_window.h"

namespace {

using WindowPlacementTest = RecordingWindowTest;

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Shared edges count as inside, so a rectangle contains itself. Callers that need a strictly
// larger outer rectangle must also rule out sameRect.
bool contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST_F(WindowPlacementTest, ShowNormalShowsWithoutASizeMessageWhenTheSizeStays) {
  HWND window = createWindow(WS_POPUP);
  forgetReceived();
  // ShowWindow returns whether the window was visible before, not whether the call succeeded, so
  // false is the right answer for a first showing.
  EXPECT_FALSE(ShowWindow(window, SW_SHOWNORMAL)) << "it was hidden";
  std::vector<ReceivedMessage> shown = receivedOf({WM_SHOWWINDOW});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_TRUE(receivedOf({WM_SIZE}).empty());
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IsIconic(window));
}

TEST_F(WindowPlacementTest, MinimisingCommandsSendMinimisedSizeAndRestoringSendsRestored) {
  // The three commands differ in which window is active afterwards, but all of them must minimise
  // and send the same size message.
  for (int command : {SW_MINIMIZE, SW_SHOWMINIMIZED, SW_SHOWMINNOACTIVE}) {
    // Every pass makes and destroys its own window, so each command starts from a normal, visible
    // window and not from what the previous command left.
    HWND window = createWindow(WS_POPUP, 0, 0, 320, 240);
    ShowWindow(window, SW_SHOWNORMAL);
    forgetReceived();

    ShowWindow(window, command);
    std::vector<ReceivedMessage> sizes = receivedOf({WM_SIZE});
    // Stopping here on a wrong count keeps the indexing below from reading past the end of the
    // list.
    ASSERT_EQ(sizes.size(), 1u) << command;
    EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_MINIMIZED)) << command;
    EXPECT_EQ(sizes[0].lParam, 0) << command << ": a minimised window has no client area";
    EXPECT_TRUE(IsIconic(window)) << command;

    forgetReceived();
    // Restoring must report the client size from before minimising, here 320 by 240, although the
    // message before it carried zero.
    ShowWindow(window, SW_RESTORE);
    sizes = receivedOf({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u) << command;
    EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_RESTORED)) << command;
    EXPECT_EQ(LOWORD(sizes[0].lParam), 320) << command;
    EXPECT_EQ(HIWORD(sizes[0].lParam), 240) << command;
    EXPECT_FALSE(IsIconic(window)) << command;
    RECT rect = windowRectOf(window);
    EXPECT_EQ(rect.left, 0) << command << ": back where it was";
    EXPECT_EQ(widthOf(rect), 320) << command;
    DestroyWindow(window);
  }
}

TEST_F(WindowPlacementTest, MinimiseAndRestoreCommandsWorkThroughTheDefaultHandling) {
  HWND window = createWindow(WS_POPUP, 0, 0, 100, 50);
  ShowWindow(window, SW_SHOWNORMAL);
  forgetReceived();
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(window));
  SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(window));
  // Nothing was forgotten between the two commands, so the list holds both size messages in the
  // order they arrived.
  std::vector<ReceivedMessage> sizes = receivedOf({WM_SIZE});
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
  EXPECT_EQ(sizes[1].wParam, static_cast<WPARAM>(SIZE_RESTORED));
}

TEST_F(WindowPlacementTest, MaximisingFillsTheWorkAreaAndRestoringPutsTheWindowBack) {
  HWND window = createWindow(WS_POPUP, 10, 20, 100, 50);
  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  forgetReceived();
  ShowWindow(window, SW_SHOWMAXIMIZED);
  std::vector<ReceivedMessage> sizes = receivedOf({WM_SIZE});
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
  // The client area of a frameless pop-up is the whole window, so its maximised client size can be
  // compared directly with the work area.
  EXPECT_EQ(LOWORD(sizes[0].lParam), widthOf(work)) << "a pop-up has no frame to hang outside";
  EXPECT_EQ(HIWORD(sizes[0].lParam), heightOf(work));
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE);

  // Minimised from maximised, a restore maximises again; the next one gives the old place.
  ShowWindow(window, SW_MINIMIZE);
  forgetReceived();
  ShowWindow(window, SW_RESTORE);
  sizes = receivedOf({WM_SIZE});
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
  // The window is now maximised, so this second restore goes to the normal placement. That
  // placement is still the one from creation, at 10, 20 with a size of 100 by 50, in spite of the
  // two state changes between.
  ShowWindow(window, SW_RESTORE);
  RECT rect = windowRectOf(window);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(widthOf(rect), 100);
  EXPECT_EQ(heightOf(rect), 50);
  EXPECT_FALSE(GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE);
}

TEST_F(WindowPlacementTest, AWindowCreatedVisibleIsShownBeforeCreationReturns) {
  HWND window = createWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  // With WS_VISIBLE the showing is part of creation, so WM_SHOWWINDOW is recorded after WM_CREATE
  // and WM_SIZE without any call to ShowWindow.
  EXPECT_EQ(sequenceOf({WM_CREATE, WM_SIZE, WM_SHOWWINDOW}), (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_SHOWWINDOW}));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(WindowPlacementTest, HidingSendsShowWindowFalse) {
  HWND window = createWindow(WS_POPUP, 0, 0, 10, 10);
  ShowWindow(window, SW_SHOWNORMAL);
  forgetReceived();
  EXPECT_TRUE(ShowWindow(window, SW_HIDE)) << "it was visible";
  std::vector<ReceivedMessage> shown = receivedOf({WM_SHOWWINDOW});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].wParam, static_cast<WPARAM>(FALSE));
  EXPECT_FALSE(IsWindowVisible(window));
}

// The Screen's windowed open, step by step.
TEST_F(WindowPlacementTest, APopUpTurnedIntoACaptionedWindowGetsTheRequestedClientSize) {
  HWND window = createWindow(WS_POPUP);
  ShowWindow(window, SW_SHOWNORMAL);

  // The current style is edited bit by bit instead of being replaced, so bits the platform
  // maintains, such as WS_VISIBLE after the call above, are kept.
  LONG style = GetWindowLongA(window, GWL_STYLE);
  style &= ~WS_POPUP;
  style |= WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX;
  // This only stores the new style bits. The client area is measured with the new frame when
  // SetWindowPos changes the size further down.
  SetWindowLongA(window, GWL_STYLE, style);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), style);

  RECT outer;
  // The wanted client area is placed at the origin, so AdjustWindowRectEx moves left and top below
  // zero by the thickness of the frame. With a side frame of 8, left would be -8 and right 648,
  // which makes the outer width 656.
  SetRect(&outer, 0, 0, 640, 480);
  ASSERT_TRUE(AdjustWindowRectEx(&outer, GetWindowLongA(window, GWL_STYLE), GetMenu(window) != nullptr,
                                 GetWindowLongA(window, GWL_EXSTYLE)));
  EXPECT_GT(widthOf(outer), 640);
  EXPECT_GT(heightOf(outer), 480);
  forgetReceived();
  // SWP_NOMOVE makes the two zeros for the position meaningless; only the outer size is applied.
  ASSERT_TRUE(
      SetWindowPos(window, nullptr, 0, 0, widthOf(outer), heightOf(outer), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  std::vector<ReceivedMessage> sizes = receivedOf({WM_SIZE});
  ASSERT_FALSE(sizes.empty());
  // More than one size message is allowed here; the last one tells the final client size.
  EXPECT_EQ(LOWORD(sizes.back().lParam), 640);
  EXPECT_EQ(HIWORD(sizes.back().lParam), 480);

  // Position and size are both masked out, so this call changes only the window's place in the
  // stacking order.
  ASSERT_TRUE(SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE));
  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  RECT rect = windowRectOf(window);
  // Only the left and top edges are pulled into the work area: a left of -8 with a work area
  // starting at 0 becomes 0. The right and bottom of rect are not moved along, so its width and
  // height no longer hold, and the call below passes SWP_NOSIZE.
  if (rect.left < work.left) rect.left = work.left;
  if (rect.top < work.top) rect.top = work.top;
  ASSERT_TRUE(SetWindowPos(window, nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));

  RECT client;
  ASSERT_TRUE(GetClientRect(window, &client));
  // A client rectangle is relative to its own origin, so left and top are zero, and right and
  // bottom are the client size itself.
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.top, 0);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  RECT placed = windowRectOf(window);
  EXPECT_EQ(widthOf(placed), widthOf(outer));
  EXPECT_EQ(heightOf(placed), heightOf(outer));
  EXPECT_GE(placed.left, work.left);
  EXPECT_GE(placed.top, work.top);
  RECT onScreen = clientAreaOnScreen(window);
  EXPECT_TRUE(contains(placed, onScreen));
  // Since outer began at zero, its negated left edge is the thickness of the left frame, and its
  // negated top the height of everything above the client area.
  EXPECT_EQ(onScreen.left - placed.left, -outer.left) << "the client sits where AdjustWindowRectEx put it";
  EXPECT_EQ(onScreen.top - placed.top, -outer.top);
}

TEST_F(WindowPlacementTest, SizingSendsTheNewClientSizeAndMovingOnlyDoesNot) {
  HWND window = createWindow(WS_POPUP, 10, 10, 100, 100);
  forgetReceived();
  // The window starts at 100 by 100; a real change of size is needed, because a size that stays
  // the same brings no WM_SIZE.
  ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  std::vector<ReceivedMessage> sizes = receivedOf({WM_SIZE});
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_RESTORED));
  EXPECT_EQ(LOWORD(sizes[0].lParam), 200);
  EXPECT_EQ(HIWORD(sizes[0].lParam), 150);
  EXPECT_EQ(windowRectOf(window).left, 10) << "SWP_NOMOVE keeps the position";

  forgetReceived();
  ASSERT_TRUE(SetWindowPos(window, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_TRUE(receivedOf({WM_SIZE}).empty());
  std::vector<ReceivedMessage> moves = receivedOf({WM_MOVE});
  ASSERT_EQ(moves.size(), 1u);
  // WM_MOVE carries signed 16-bit coordinates, while LOWORD gives an unsigned value. Without the
  // cast a position of -5 would read as 65531.
  EXPECT_EQ(static_cast<SHORT>(LOWORD(moves[0].lParam)), 30);
  EXPECT_EQ(static_cast<SHORT>(HIWORD(moves[0].lParam)), 40);
  RECT rect = windowRectOf(window);
  EXPECT_EQ(rect.left, 30);
  EXPECT_EQ(rect.top, 40);
  EXPECT_EQ(widthOf(rect), 200) << "SWP_NOSIZE keeps the size";
  EXPECT_EQ(heightOf(rect), 150);
}

TEST_F(WindowPlacementTest, ClientToScreenOffsetsByTheClientOrigin) {
  struct Case {
    const char* name;
    DWORD style;
  };
  const Case cases[] = {
      {"pop-up", WS_POPUP},
      {"captioned", WS_POPUP | WS_CAPTION},
      {"sizeable", WS_POPUP | WS_CAPTION | WS_THICKFRAME},
  };
  for (const Case& c : cases) {
    HWND window = createWindow(c.style, 50, 60, 300, 200);
    RECT rect = windowRectOf(window);
    RECT onScreen = clientAreaOnScreen(window);
    EXPECT_TRUE(contains(rect, onScreen)) << c.name;
    // Measuring an empty rectangle at the origin leaves the frame itself: left and top become the
    // negated offsets of the client area. With a top of -30, a window at y 60 has its client area
    // at y 90.
    RECT frame{0, 0, 0, 0};
    // The styles are read back from the window because creation may add bits to the ones
    // requested, and the measurement has to match the window as it is.
    AdjustWindowRectEx(&frame, GetWindowLongA(window, GWL_STYLE), FALSE, GetWindowLongA(window, GWL_EXSTYLE));
    EXPECT_EQ(onScreen.left, 50 - frame.left) << c.name;
    EXPECT_EQ(onScreen.top, 60 - frame.top) << c.name;
    POINT point{5, 7};
    ASSERT_TRUE(ClientToScreen(window, &point));
    EXPECT_EQ(point.x, onScreen.left + 5) << c.name;
    EXPECT_EQ(point.y, onScreen.top + 7) << c.name;
    DestroyWindow(window);
  }
}

TEST_F(WindowPlacementTest, AdjustWindowRectExWidensForEachPartOfTheFrame) {
  struct Frame {
    const char* name;
    DWORD style;
    BOOL menu;
    DWORD exStyle;
    int widerThan;  // index of a frame that this one encloses, or -1
  };
  const Frame frames[] = {
      {"pop-up", WS_POPUP, FALSE, 0, -1},
      {"border", WS_POPUP | WS_BORDER, FALSE, 0, 0},
      {"caption", WS_POPUP | WS_CAPTION, FALSE, 0, 1},
      {"sizeable caption", WS_POPUP | WS_CAPTION | WS_THICKFRAME, FALSE, 0, 2},
      {"caption and menu", WS_POPUP | WS_CAPTION, TRUE, 0, 2},
      {"caption and client edge", WS_POPUP | WS_CAPTION, FALSE, WS_EX_CLIENTEDGE, 2},
  };
  // The results are kept because later frames are compared with earlier ones. In frames, widerThan
  // must therefore name a row above its own, or the comparison would read a rectangle not yet
  // filled in.
  RECT adjusted[std::size(frames)];
  for (size_t i = 0; i < std::size(frames); ++i) {
    const Frame& frame = frames[i];
    RECT& rect = adjusted[i];
    // Starting from a square between 100 and 200 makes the growth on each side easy to read: a
    // frame of 1 all round gives 99, 99, 201, 201.
    rect = {100, 100, 200, 200};
    ASSERT_TRUE(AdjustWindowRectEx(&rect, frame.style, frame.menu, frame.exStyle)) << frame.name;
    EXPECT_EQ(100 - rect.left, rect.right - 200) << frame.name << ": left and right alike";
    EXPECT_EQ(100 - rect.left, rect.bottom - 200) << frame.name << ": the bottom is the side frame";
    // The two are equal for frames without caption or menu, hence "at least" and not "more than".
    EXPECT_GE(100 - rect.top, rect.bottom - 200) << frame.name << ": caption and menu go on top";
    if (frame.widerThan < 0) {
      EXPECT_TRUE(sameRect(rect, {100, 100, 200, 200})) << frame.name << ": no frame";
    } else {
      const RECT& inner = adjusted[frame.widerThan];
      // Containment alone would accept an unchanged rectangle, so equality is excluded to prove
      // that the added part takes up space.
      EXPECT_TRUE(contains(rect, inner) && !sameRect(rect, inner))
          << frame.name << " encloses " << frames[frame.widerThan].name;
    }
  }
}

TEST_F(WindowPlacementTest, TopmostFollowsTheInsertAfterWindow) {
  HWND window = createWindow(WS_POPUP, 0, 0, 10, 10);
  // SWP_NOZORDER has to be absent here, since it would make the platform ignore the insert-after
  // handle that sets or clears WS_EX_TOPMOST.
  ASSERT_TRUE(SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  ASSERT_TRUE(SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WindowPlacementTest, WindowLongsReturnThePreviousValueAndRejectOtherIndexes) {
  HWND window = createWindow(WS_POPUP, 0, 0, 10, 10);
  LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  // SetWindowLongA hands back the value it replaced, so the expected result is the old style
  // without WS_BORDER.
  EXPECT_EQ(SetWindowLongA(window, GWL_STYLE, style | WS_BORDER), style);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), static_cast<LONG>(style | WS_BORDER));
  SetLastError(0);
  // Zero is also a legal stored value, so only the last error, cleared beforehand, shows that the
  // index was refused.
  EXPECT_EQ(GetWindowLongA(window, 1000), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

TEST(ScreenMetricsTest, TheScreenAndItsWorkAreaHaveASize) {
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_GT(widthOf(work), 0);
  EXPECT_GT(heightOf(work), 0);
  // The primary screen starts at 0, 0, so the right and bottom coordinates of its work area can be
  // compared with its width and height.
  EXPECT_LE(work.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(work.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST(ScreenMetricsTest, SetRectFillsTheFourEdges) {
  RECT rect;
  ASSERT_TRUE(SetRect(&rect, -1, 2, 3, 4));
  EXPECT_EQ(rect.left, -1);
  EXPECT_EQ(rect.top, 2);
  EXPECT_EQ(rect.right, 3);
  EXPECT_EQ(rect.bottom, 4);
}

}  // namespace
