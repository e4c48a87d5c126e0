// WM_PAINT is not queued: a window that needs painting gets it once nothing else is waiting,
// until painting or ValidateRect leaves nothing to paint. UpdateWindow sends it at once.
#include "recording_window.h"

namespace {

// The window is a popup without a frame, so its client area is the full 120 by 80 that the
// clipping cases count on. It is created hidden, and a hidden window gets no WM_PAINT, so each
// test shows it first.
class PaintingTest : public RecordingWindowTest {
 protected:
  void SetUp() override {
    RecordingWindowTest::SetUp();
    window = createWindow(WS_POPUP, 10, 10, 120, 80);
  }

  // Takes and dispatches what the queue holds, up to `limit` messages.
  void dispatchWaiting(int limit = 16) {
    // The limit ends the loop when a window is never validated, since PeekMessageA would then
    // answer WM_PAINT without end. It is tested before the peek, so no message is taken and then
    // dropped undispatched.
    MSG message;
    while (limit-- > 0 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }

  HWND window = nullptr;
};

const UINT testMessage = WM_USER + 20;

// The cases share one window and run in order: the first shows it, and the later ones need it
// visible.
TEST_F(PaintingTest, PaintMessagesComeInThePlatformsOrder) {
  struct Case {
    const char* name;
    std::function<void(HWND)> act;
    // WM_PAINT comes before WM_ERASEBKGND where the default handling erases from inside
    // BeginPaint, because the procedure records a message before handling it. When showing the
    // window has already erased it, the order is the other way round.
    std::vector<UINT> expected;  // among WM_ERASEBKGND, WM_PAINT and testMessage
  } cases[] = {
      {"shown, then updated",
       [](HWND w) {
         ShowWindow(w, SW_SHOWNORMAL);
         UpdateWindow(w);
       },
       {WM_ERASEBKGND, WM_PAINT}},
      {"invalidated with erase, behind a posted message",
       [](HWND w) {
         InvalidateRect(w, nullptr, TRUE);
         PostMessageA(w, testMessage, 0, 0);
       },
       {testMessage, WM_PAINT, WM_ERASEBKGND}},
      {"invalidated without erase", [](HWND w) { InvalidateRect(w, nullptr, FALSE); }, {WM_PAINT}},
      {"invalidated, then validated",
       [](HWND w) {
         InvalidateRect(w, nullptr, TRUE);
         ValidateRect(w, nullptr);
       },
       {}},
      {"updated with nothing to paint", [](HWND w) { UpdateWindow(w); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whatever the previous case left to paint or in the queue is cleared before recording
    // restarts, so the sequence holds just what this case causes.
    if (IsWindowVisible(window)) ValidateRect(window, nullptr);
    dispatchWaiting();
    forgetReceived();
    c.act(window);
    dispatchWaiting();
    EXPECT_EQ(sequenceOf({WM_ERASEBKGND, WM_PAINT, testMessage}), c.expected);
    MSG left;
    EXPECT_FALSE(PeekMessageA(&left, nullptr, 0, 0, PM_NOREMOVE)) << "painting validated the window";
  }
}

// Left unvalidated, WM_PAINT is answered again and again, also with PM_REMOVE.
TEST_F(PaintingTest, AnUnvalidatedWindowKeepsGettingPaint) {
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  InvalidateRect(window, nullptr, FALSE);
  // The message is taken but not dispatched, so no BeginPaint validates the window and the next
  // peek finds it still needing paint.
  for (int round = 0; round < 3; ++round) {
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(message.hwnd, window);
  }
  MSG filtered;
  EXPECT_FALSE(PeekMessageA(&filtered, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) << "outside the filter";
  ValidateRect(window, nullptr);
}

// The update region's bounds, in client coordinates, clipped to the client area.
TEST_F(PaintingTest, GetUpdateRectAnswersTheBoundsOfWhatNeedsPainting) {
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  struct Case {
    const char* name;
    std::vector<RECT> invalidated;
    // The bounds enclose all the rectangles: {10, 20, 30, 40} and {50, 5, 60, 25} give the smaller
    // left and top, 10 and 5, and the larger right and bottom, 60 and 40.
    RECT bounds;
    BOOL needsPaint;
  } cases[] = {
      {"nothing", {}, {0, 0, 0, 0}, FALSE},
      {"one rectangle", {{10, 20, 30, 40}}, {10, 20, 30, 40}, TRUE},
      {"two rectangles", {{10, 20, 30, 40}, {50, 5, 60, 25}}, {10, 5, 60, 40}, TRUE},
      {"past the client area", {{100, 60, 200, 200}}, {100, 60, 120, 80}, TRUE},
      {"outside the client area", {{130, 0, 140, 10}}, {0, 0, 0, 0}, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const RECT& rect : c.invalidated) EXPECT_TRUE(InvalidateRect(window, &rect, FALSE));
    // The -1 values show that GetUpdateRect writes an empty rectangle even when it answers FALSE.
    RECT bounds = {-1, -1, -1, -1};
    EXPECT_EQ(GetUpdateRect(window, &bounds, FALSE), c.needsPaint);
    EXPECT_EQ(bounds.left, c.bounds.left);
    EXPECT_EQ(bounds.top, c.bounds.top);
    EXPECT_EQ(bounds.right, c.bounds.right);
    EXPECT_EQ(bounds.bottom, c.bounds.bottom);
    // Update regions add up, so without this the next case would get bounds that include this
    // one's.
    ValidateRect(window, nullptr);
  }
  RECT whole;
  InvalidateRect(window, nullptr, FALSE);
  EXPECT_TRUE(GetUpdateRect(window, &whole, FALSE));
  EXPECT_EQ(whole.right, 120);
  EXPECT_EQ(whole.bottom, 80);
  ValidateRect(window, nullptr);
  EXPECT_FALSE(InvalidateRect(reinterpret_cast<HWND>(0x7FFE), nullptr, FALSE)) << "not a window";
}

}  // namespace
