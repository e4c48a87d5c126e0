// Classes, and the messages a window receives from its creation to its destruction.
#include <functional>

#include "recording_window.h"
#include "wine_detection.h"

namespace {

using WindowLifetimeTest = RecordingWindowTest;

// Window class names are compared without regard to case, so the all-lowercase spelling collides
// with the class already registered under className for the same module handle.
TEST_F(WindowLifetimeTest, RegisteringAClassTwiceFailsWhateverTheCase) {
  for (const char* name : {className, "quorrelrecordingwindow"}) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    // The last error is cleared first, because a code left by an earlier call could otherwise
    // satisfy the check below.
    SetLastError(0);
    EXPECT_EQ(RegisterClassA(&windowClass), 0) << name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS)) << name;
  }
}

TEST_F(WindowLifetimeTest, CreatingAWindowOfAnUnknownClassFails) {
  SetLastError(0);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchQuorrelClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr),
            nullptr);
  // The null result is checked on every platform; only the error code differs. GTEST_SKIP returns
  // from the test, so it has to stand after the shared expectation and before the specific one.
  if (runningOnWine()) GTEST_SKIP() << "Wine reports ERROR_CLASS_DOES_NOT_EXIST instead";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST_F(WindowLifetimeTest, CreationSendsCreateThenRestoredSizeBeforeItReturns) {
  HWND window = createWindow(WS_POPUP, 10, 20, 300, 200);
  // The comparison is on order as well as presence, and it runs right after creation with no
  // message loop between, so all three messages must have been delivered inside the creation call.
  EXPECT_EQ(sequenceOf({WM_NCCREATE, WM_CREATE, WM_SIZE}), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE}));
  std::vector<ReceivedMessage> sizes = receivedOf({WM_SIZE});
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].window, window);
  EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_RESTORED));
  // WM_SIZE packs the client width into the low word and the height into the high word. A plain
  // pop-up has no frame, so the client size equals the 300 by 200 asked for the whole window.
  EXPECT_EQ(LOWORD(sizes[0].lParam), 300);
  EXPECT_EQ(HIWORD(sizes[0].lParam), 200);
  EXPECT_EQ(windowRectOf(window).left, 10);
  EXPECT_EQ(windowRectOf(window).top, 20);
}

TEST_F(WindowLifetimeTest, CreationHandsTheParametersToTheProcedure) {
  struct Seen {
    int x = 0, y = 0, cx = 0, cy = 0;
    LPVOID param = nullptr;
  };
  // The lambda below captures nothing, so it can reach its result only through static storage. A
  // static outlives the test body, hence the reset on the next line for repeated runs in one
  // process.
  static Seen seen;
  seen = {};
  answer = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_CREATE) {
      // For WM_CREATE, lParam points to a structure that is valid only while the message is
      // handled, so the fields are copied out instead of keeping the pointer.
      const CREATESTRUCTA* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      seen = {creation->x, creation->y, creation->cx, creation->cy, creation->lpCreateParams};
    }
    return std::nullopt;
  };
  // Only the address of marker matters: it is passed as the creation parameter and must come back
  // unchanged in lpCreateParams.
  int marker = 0;
  HWND window =
      CreateWindowExA(0, className, "", WS_POPUP, 5, 6, 70, 80, nullptr, nullptr, GetModuleHandleA(nullptr), &marker);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(seen.x, 5);
  EXPECT_EQ(seen.y, 6);
  EXPECT_EQ(seen.cx, 70);
  EXPECT_EQ(seen.cy, 80);
  EXPECT_EQ(seen.param, &marker);
  DestroyWindow(window);
}

// The platform chooses a default place and size only for overlapped windows; a pop-up that asks
// for the defaults gets zeros.
TEST_F(WindowLifetimeTest, APopUpWithDefaultPlacementIsEmptyAtTheOrigin) {
  HWND window = createWindow(WS_POPUP);
  RECT rect = windowRectOf(window);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(widthOf(rect), 0);
  EXPECT_EQ(heightOf(rect), 0);
}

TEST_F(WindowLifetimeTest, AnOverlappedWindowWithDefaultPlacementHasACaptionAndASize) {
  HWND window = createWindow(WS_OVERLAPPED);
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the masked value is compared
  // whole; a nonzero test would also pass for a mere border. WS_OVERLAPPED is zero, so the caption
  // bits were added by the platform.
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, static_cast<LONG>(WS_CAPTION));
  RECT rect = windowRectOf(window);
  EXPECT_GT(widthOf(rect), 0);
  EXPECT_GT(heightOf(rect), 0);
  RECT client;
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_LT(heightOf(client), heightOf(rect)) << "the caption takes some of the height";
}

TEST_F(WindowLifetimeTest, ACreateAnswerOfMinusOneDestroysTheWindow) {
  answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // A result of -1 from WM_CREATE makes the platform destroy the half-made window and return
    // null from the creation call.
    if (message == WM_CREATE) return -1;
    return std::nullopt;
  };
  EXPECT_EQ(
      CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr),
      nullptr);
  // The caller never receives the handle of the refused window, so it is taken from the recorded
  // destruction messages.
  std::vector<ReceivedMessage> destroyed = receivedOf({WM_DESTROY, WM_NCDESTROY});
  ASSERT_FALSE(destroyed.empty());
  EXPECT_FALSE(IsWindow(destroyed[0].window));
  EXPECT_TRUE(receivedOf({WM_SIZE}).empty());
}

TEST_F(WindowLifetimeTest, DestroyingSendsDestroyThenNcDestroyAndInvalidatesTheHandle) {
  HWND window = createWindow(WS_POPUP, 0, 0, 10, 10);
  static bool aliveDuringDestroy;
  aliveDuringDestroy = false;
  answer = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_DESTROY) aliveDuringDestroy = IsWindow(window);
    return std::nullopt;
  };
  // Forgetting comes after creation, so only messages caused by DestroyWindow remain to be
  // compared.
  forgetReceived();
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_EQ(sequenceOf({WM_DESTROY, WM_NCDESTROY}), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
  // During WM_DESTROY the handle still works; it becomes invalid only once destruction has
  // finished.
  EXPECT_TRUE(aliveDuringDestroy);
  EXPECT_FALSE(IsWindow(window));
  HWND next = createWindow(WS_POPUP, 0, 0, 10, 10);
  EXPECT_NE(next, window) << "a destroyed window's handle is not given out again at once";
  EXPECT_FALSE(IsWindow(window));

  SetLastError(0);
  EXPECT_FALSE(DestroyWindow(window));
  if (runningOnWine()) GTEST_SKIP() << "Wine reports ERROR_ACCESS_DENIED for a handle that is no window";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowLifetimeTest, CloseCommandClosesAndDestroysThroughTheDefaultHandling) {
  HWND window = createWindow(WS_POPUP, 0, 0, 10, 10);
  forgetReceived();
  // The default handling of SC_CLOSE sends WM_CLOSE, whose own default handling destroys the
  // window. These are nested calls, so the whole chain has run by the time SendMessageA returns.
  EXPECT_EQ(SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  EXPECT_EQ(sequenceOf({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}),
            (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowLifetimeTest, AProcedureThatHandlesCloseItselfKeepsTheWindow) {
  HWND window = createWindow(WS_POPUP, 0, 0, 10, 10);
  answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Answering WM_CLOSE keeps it from the default handling, which is the step that would call
    // DestroyWindow.
    if (message == WM_CLOSE) return 0;
    return std::nullopt;
  };
  SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(receivedOf({WM_DESTROY}).empty());
}

TEST_F(WindowLifetimeTest, StockIconAndCursorLoadWithoutAnInstance) {
  // A null instance selects the system's predefined resources; a module handle would look in that
  // module instead.
  EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
  EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
}

TEST_F(WindowLifetimeTest, CallsOnAHandleThatIsNoWindowFailWithInvalidHandle) {
  HWND window = createWindow(WS_POPUP, 0, 0, 10, 10);
  ASSERT_TRUE(DestroyWindow(window));
  RECT rect;
  POINT point{0, 0};
  struct Case {
    const char* name;
    // The calls return BOOL, LONG or LRESULT; each lambda reduces its result to a bool so that one
    // loop can check them all.
    std::function<bool()> succeeds;
  };
  const Case cases[] = {
      {"GetWindowRect", [&] { return GetWindowRect(window, &rect) != FALSE; }},
      {"GetClientRect", [&] { return GetClientRect(window, &rect) != FALSE; }},
      {"ClientToScreen", [&] { return ClientToScreen(window, &point) != FALSE; }},
      {"SetWindowPos", [&] { return SetWindowPos(window, nullptr, 0, 0, 1, 1, SWP_NOZORDER) != FALSE; }},
      {"ShowWindow", [&] { return ShowWindow(window, SW_SHOWNORMAL) != FALSE; }},
      {"GetWindowLongA", [&] { return GetWindowLongA(window, GWL_STYLE) != 0; }},
      {"SetWindowLongA", [&] { return SetWindowLongA(window, GWL_STYLE, WS_POPUP) != 0; }},
      {"SendMessageA", [&] { return SendMessageA(window, WM_USER, 0, 0) != 0; }},
  };
  for (const Case& c : cases) {
    // Clearing the error for each case matters here: every case expects the same code, so one left
    // by the previous case would hide a call that sets none.
    SetLastError(0);
    EXPECT_FALSE(c.succeeds()) << c.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)) << c.name;
  }
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(IsIconic(window));
}

TEST_F(WindowLifetimeTest, AClassWithWindowsCannotBeUnregistered) {
  HWND window = createWindow(WS_POPUP, 0, 0, 10, 10);
  SetLastError(0);
  // The class is found by name and module together, then refused because the window created above
  // still belongs to it.
  EXPECT_FALSE(UnregisterClassA(className, GetModuleHandleA(nullptr)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(window);
}

}  // namespace
