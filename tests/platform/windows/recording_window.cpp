/*
 * Gives each test a registered window class whose procedure logs messages into a static list,
 * which receivedOf and sequenceOf filter for the assertions. The log and the answer hook are
 * static because a window procedure is a plain function with no fixture to refer to, so SetUp has
 * to reset both. Windows made through createWindow are remembered and destroyed in TearDown before
 * the class is unregistered, as a class with living windows cannot be.
 */
#include "recording_window.h"

#include <algorithm>

std::vector<ReceivedMessage> RecordingWindowTest::received;
std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> RecordingWindowTest::answer;

LRESULT CALLBACK RecordingWindowTest::recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recording comes before handling, so a message sent while this one is being handled lands after
  // it in the list.
  received.push_back({window, message, wParam, lParam});
  if (answer) {
    // An empty optional falls through to the default handling, while a returned 0 counts as an
    // answer and stops there.
    if (std::optional<LRESULT> result = answer(window, message, wParam, lParam)) return *result;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RecordingWindowTest::SetUp() {
  received.clear();
  answer = nullptr;
  WNDCLASSA windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = recordingProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = className;
  ASSERT_NE(RegisterClassA(&windowClass), 0) << GetLastError();
}

void RecordingWindowTest::TearDown() {
  // The hook goes first: it may refer to locals of a test body that has ended, and destroying
  // windows still sends messages.
  answer = nullptr;
  for (HWND window : created) {
    // A test may have destroyed the window itself.
    if (IsWindow(window)) DestroyWindow(window);
  }
  drainQueue();
  EXPECT_TRUE(UnregisterClassA(className, GetModuleHandleA(nullptr))) << GetLastError();
}

HWND RecordingWindowTest::createWindow(DWORD style, int x, int y, int width, int height, DWORD exStyle) {
  HWND window = CreateWindowExA(exStyle, className, "test window", style, x, y, width, height, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  EXPECT_NE(window, nullptr) << GetLastError();
  // A failed creation is stored as null, which IsWindow refuses in TearDown.
  created.push_back(window);
  return window;
}

// The result is a copy, so it stays valid while further messages are recorded or the list is
// cleared.
std::vector<ReceivedMessage> RecordingWindowTest::receivedOf(std::initializer_list<UINT> kinds) const {
  std::vector<ReceivedMessage> chosen;
  for (const ReceivedMessage& message : received) {
    if (std::find(kinds.begin(), kinds.end(), message.message) != kinds.end()) chosen.push_back(message);
  }
  return chosen;
}

std::vector<UINT> RecordingWindowTest::sequenceOf(std::initializer_list<UINT> kinds) const {
  std::vector<UINT> sequence;
  for (const ReceivedMessage& message : receivedOf(kinds)) sequence.push_back(message.message);
  return sequence;
}

void RecordingWindowTest::forgetReceived() { received.clear(); }

void RecordingWindowTest::drainQueue() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // WM_PAINT comes back until the window is validated.
    if (message.message == WM_PAINT) ValidateRect(message.hwnd, nullptr);
  }
}

RECT clientAreaOnScreen(HWND window) {
  RECT client;
  EXPECT_TRUE(GetClientRect(window, &client));
  POINT topLeft{client.left, client.top}, bottomRight{client.right, client.bottom};
  EXPECT_TRUE(ClientToScreen(window, &topLeft));
  // Right and bottom are exclusive, so this corner lies one pixel past the client area, and
  // widthOf and heightOf of the result give the client size.
  EXPECT_TRUE(ClientToScreen(window, &bottomRight));
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

RECT windowRectOf(HWND window) {
  RECT rect{};
  EXPECT_TRUE(GetWindowRect(window, &rect));
  return rect;
}

LONG widthOf(const RECT& rect) { return rect.right - rect.left; }
LONG heightOf(const RECT& rect) { return rect.bottom - rect.top; }
