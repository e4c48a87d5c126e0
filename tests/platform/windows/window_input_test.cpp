// What a display feeds in (keys, minimise, restore, close, the foreground, the screen size)
// arrives as the platform's messages, and the message loop sleeps in the display without spinning.
#include "window_input.h"

#include <chrono>
#include <thread>

#include "fake_display.h"
#include "recording_window.h"

namespace {

namespace input = platform::window_input;

// Each test starts with one visible 800 by 600 window, an empty queue and an empty record. No
// display is active until a test calls useDisplay, so the tests without one exercise input on its
// own.
class WindowInputTest : public RecordingWindowTest {
 protected:
  void SetUp() override {
    RecordingWindowTest::SetUp();
    window = createWindow(WS_POPUP, 0, 0, 800, 600);
    ShowWindow(window, SW_SHOWNORMAL);
    // Showing the window leaves it needing paint, and takeMessage would hand that WM_PAINT to a
    // test that expects its own input.
    drainQueue();
    forgetReceived();
  }

  void TearDown() override {
    // The fixture owns the display, so it is detached before it goes away. This comes before the
    // base's TearDown, which still destroys windows and peeks at the queue.
    platform::setActiveDisplay(nullptr);
    RecordingWindowTest::TearDown();
  }

  // Takes the next queued message; fails the test when there is none.
  MSG takeMessage() {
    // Zeroed, so that after a failed peek the caller compares zeros and not leftover memory.
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    return message;
  }

  void useDisplay() { platform::setActiveDisplay(&display); }

  // Runs `input` on another thread after a while, as a user would.
  std::thread later(std::function<void()> input) {
    // The function is captured by copy because the parameter is gone once later returns. The delay
    // gives the test's thread time to enter its wait first. The caller has to join the thread,
    // since destroying a std::thread that is still joinable ends the process.
    return std::thread([input] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      input();
    });
  }

  HWND window = nullptr;
  FakeDisplay display;
};

TEST_F(WindowInputTest, KeysArriveAsKeyMessagesWithThePlatformsBits) {
  struct Case {
    const char* name;
    UINT virtualKey;
    bool down, repeat;
    UINT message;
    // Compared with bits 16 to 24 of lParam, the scan code and above it the extended-key bit.
    // VK_RIGHT is 0x4D with that bit set, hence 0x14D.
    LPARAM scanCode;  // with the extended-key bit (0x100)
    // Bits 30 and 31 of lParam. A first press has neither, a repeat has bit 30, and a release has
    // both, so releasing 'A' gives 0xC01E0001 with its repeat count of 1.
    bool wasDown, released;
  };
  const Case cases[] = {
      {"press", 'A', true, false, WM_KEYDOWN, 0x1E, false, false},
      {"repeat", 'A', true, true, WM_KEYDOWN, 0x1E, true, false},
      {"release", 'A', false, false, WM_KEYUP, 0x1E, true, true},
      {"extended key", VK_RIGHT, true, false, WM_KEYDOWN, 0x14D, false, false},
      {"escape", VK_ESCAPE, true, false, WM_KEYDOWN, 0x01, false, false},
  };
  for (const Case& c : cases) {
    input::keyEvent(c.virtualKey, c.down, c.repeat);
    MSG message = takeMessage();
    EXPECT_EQ(message.hwnd, window) << c.name;
    EXPECT_EQ(message.message, c.message) << c.name;
    EXPECT_EQ(message.wParam, c.virtualKey) << c.name;
    EXPECT_EQ(message.lParam & 0xFFFF, 1) << c.name << ": repeat count";
    EXPECT_EQ((message.lParam >> 16) & 0x1FF, c.scanCode) << c.name;
    EXPECT_EQ(((message.lParam >> 30) & 1) != 0, c.wasDown) << c.name;
    EXPECT_EQ(((message.lParam >> 31) & 1) != 0, c.released) << c.name;
  }
}

TEST_F(WindowInputTest, KeysGoToTheWindowShownLast) {
  HWND second = createWindow(WS_POPUP, 0, 0, 10, 10);
  ShowWindow(second, SW_SHOWNORMAL);
  EXPECT_EQ(input::activeWindow(), second);
  input::keyEvent(VK_SPACE, true, false);
  EXPECT_EQ(takeMessage().hwnd, second);

  // Destroying the active window passes input back to the one shown before it, without another
  // ShowWindow.
  DestroyWindow(second);
  EXPECT_EQ(input::activeWindow(), window);
  input::keyEvent(VK_SPACE, true, false);
  EXPECT_EQ(takeMessage().hwnd, window);

  // The window still exists but is hidden, and a key with no window to go to is dropped, not kept
  // for later.
  ShowWindow(window, SW_HIDE);
  EXPECT_EQ(input::activeWindow(), nullptr);
  input::keyEvent(VK_SPACE, true, false);
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "no window takes input";
}

TEST_F(WindowInputTest, TranslatedLettersFollowShiftAsTheKeysWereTaken) {
  // Takes the key message, then lets TranslateMessage post the WM_CHAR, which the filtered peek
  // picks out. No release is sent, so the queue is empty again for the next key.
  auto typed = [&](UINT virtualKey) {
    input::keyEvent(virtualKey, true, false);
    MSG key = takeMessage();
    TranslateMessage(&key);
    MSG character{};
    EXPECT_TRUE(PeekMessageA(&character, window, WM_CHAR, WM_CHAR, PM_REMOVE));
    return character.wParam;
  };
  EXPECT_EQ(typed('Q'), static_cast<WPARAM>('q'));
  input::keyEvent(VK_SHIFT, true, false);
  // Taking the message is what makes shift count as held for translation. Left in the queue, it
  // would be the message the next typed call takes in place of its letter.
  takeMessage();
  EXPECT_EQ(typed('Q'), static_cast<WPARAM>('Q'));
  EXPECT_EQ(typed('1'), static_cast<WPARAM>('!'));
  input::keyEvent(VK_SHIFT, false, false);
  takeMessage();
  EXPECT_EQ(typed('Q'), static_cast<WPARAM>('q'));
}

TEST_F(WindowInputTest, MinimiseAndRestoreArriveAsSizeMessagesAtOnce) {
  input::minimize();
  // Nothing has been peeked or dispatched since minimize, so a WM_SIZE found here was sent during
  // the call itself.
  std::vector<ReceivedMessage> sizes = receivedOf({WM_SIZE});
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
  EXPECT_TRUE(IsIconic(window));
  EXPECT_EQ(input::activeWindow(), window) << "a minimised window still takes input";

  input::minimize();
  EXPECT_EQ(receivedOf({WM_SIZE}).size(), 1u) << "minimising twice changes nothing";

  input::restore();
  sizes = receivedOf({WM_SIZE});
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[1].wParam, static_cast<WPARAM>(SIZE_RESTORED));
  // The low word is the client width. The popup has no frame, so it equals the full 800 the window
  // was created with.
  EXPECT_EQ(LOWORD(sizes[1].lParam), 800);
  EXPECT_FALSE(IsIconic(window));
}

TEST_F(WindowInputTest, CloseArrivesAsTheCloseCommandAndEndsInDestruction) {
  input::close();
  EXPECT_TRUE(receivedOf({WM_SYSCOMMAND}).empty()) << "posted, not sent";
  MSG message{};
  // GetMessageA answers 0 for WM_QUIT and -1 for an error, which a plain truth test would accept
  // as a message.
  ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_SYSCOMMAND));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(SC_CLOSE));
  DispatchMessageA(&message);
  // One dispatch runs the whole chain: the default handling of SC_CLOSE sends WM_CLOSE, whose
  // default handling destroys the window, which sends WM_DESTROY.
  EXPECT_EQ(sequenceOf({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowInputTest, LosingAndRegainingTheForegroundArriveAsTheActivationMessages) {
  const struct {
    const char* name;
    void (*change)();
    // The messages in the order they are sent, with wParam. For the two focus messages wParam is
    // the window on the other side, which is 0 because that window belongs to another application.
    std::vector<std::pair<UINT, WPARAM>> messages;
    HWND activeAfter;
  } cases[] = {
      {"lost",
       input::foregroundLost,
       {{WM_NCACTIVATE, FALSE}, {WM_ACTIVATE, WA_INACTIVE}, {WM_ACTIVATEAPP, FALSE}, {WM_KILLFOCUS, 0}},
       nullptr},
      {"lost again", input::foregroundLost, {}, nullptr},
      {"regained",
       input::foregroundRegained,
       {{WM_ACTIVATEAPP, TRUE}, {WM_NCACTIVATE, TRUE}, {WM_ACTIVATE, WA_ACTIVE}, {WM_SETFOCUS, 0}},
       window},
      {"regained again", input::foregroundRegained, {}, window},
  };
  // The order of the cases matters: "lost again" and "regained again" expect no messages because
  // the case before them already made the change.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    forgetReceived();
    test.change();
    std::vector<std::pair<UINT, WPARAM>> messages;
    for (const ReceivedMessage& message :
         receivedOf({WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS})) {
      EXPECT_EQ(message.window, window);
      EXPECT_EQ(message.lParam, 0) << "the other side is another application";
      messages.emplace_back(message.message, message.wParam);
    }
    EXPECT_EQ(messages, test.messages);
    EXPECT_EQ(GetActiveWindow(), test.activeAfter);
    EXPECT_EQ(GetForegroundWindow(), test.activeAfter);
    EXPECT_EQ(GetFocus(), test.activeAfter);
    // This differs from GetActiveWindow, which is null while the foreground is lost: keys would
    // still be posted to this window.
    EXPECT_EQ(input::activeWindow(), window) << "input still has a window to go to";
  }
}

// A display tells of the foreground from its own event loop while the program waits.
TEST_F(WindowInputTest, RegainingTheForegroundWhileTheLoopWaitsEndsTheWait) {
  useDisplay();
  input::foregroundLost();
  // Clears what losing the foreground left behind, so that the wait below can end through the
  // regained foreground alone.
  drainQueue();
  forgetReceived();
  // The user thread just hands the function over; it runs on the thread that pumps, here the one
  // inside WaitMessage. That keeps the window procedure and its unlocked record on a single
  // thread.
  std::thread user = later([&] { display.deliver([] { input::foregroundRegained(); }); });
  EXPECT_TRUE(WaitMessage());
  user.join();
  EXPECT_EQ(receivedOf({WM_ACTIVATEAPP}).size(), 1u);
  EXPECT_EQ(GetActiveWindow(), window);
}

TEST_F(WindowInputTest, TheScreenSizeFollowsTheDisplayAndItsModes) {
  // The steps build on one another. The display's 1280 by 720 desktop replaces the default of 1024
  // by 768, a mode set later overrides the desktop, and taking the display away drops both.
  struct Step {
    const char* name;
    std::function<void()> change;
    int width, height;
  };
  const Step steps[] = {
      {"no display", [] {}, 1024, 768},
      {"a display: its desktop", [&] { useDisplay(); }, 1280, 720},
      {"a mode was set", [] { input::setScreenSize(800, 600); }, 800, 600},
      {"the display is gone", [] { platform::setActiveDisplay(nullptr); }, 1024, 768},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), step.width) << step.name;
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), step.height) << step.name;
    RECT work;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.right, step.width) << step.name << ": the work area is the whole screen";
    EXPECT_EQ(work.bottom, step.height) << step.name;
  }
}

TEST_F(WindowInputTest, PeekingLetsTheDisplayDeliverDueInputWithoutWaiting) {
  useDisplay();
  display.deliver([] { input::keyEvent('A', true, false); });
  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_KEYDOWN));
  // A single pump with timeout 0: the peek collects input that is due, does not sleep, and does
  // not pump a second time once it has found the key.
  EXPECT_EQ(display.pumpTimeouts, std::vector<int>{0});
}

TEST_F(WindowInputTest, WaitMessageSleepsInTheDisplayUntilInputArrives) {
  useDisplay();
  std::thread user = later([&] { display.deliver([] { input::keyEvent('S', true, false); }); });
  EXPECT_TRUE(WaitMessage());
  user.join();
  // Read before takeMessage, whose own peek would pump again and add an entry. The input is 50 ms
  // away, so the pump with timeout 0 finds nothing and the one with -1 sleeps until it comes. A
  // loop that polled would leave more entries.
  EXPECT_EQ(display.pumpTimeouts, (std::vector<int>{0, -1})) << "what is due, then one wait in the display";
  EXPECT_EQ(takeMessage().wParam, static_cast<WPARAM>('S'));
}

TEST_F(WindowInputTest, APostFromAnotherThreadEndsTheDisplaysWait) {
  useDisplay();
  // The display is given no input here, so its sleep has to be ended by wake(), as a result of the
  // post.
  std::thread poster = later([&] { PostMessageA(window, WM_USER, 21, 0); });
  EXPECT_TRUE(WaitMessage());
  poster.join();
  EXPECT_EQ(takeMessage().wParam, 21u);
}

// The message loop's case: minimised, it waits; restoring must wake it, though nothing is posted.
TEST_F(WindowInputTest, RestoringWhileTheLoopWaitsEndsTheWait) {
  useDisplay();
  ShowWindow(window, SW_MINIMIZE);
  // Drops the WM_SIZE of minimising, so the single one expected below is the one that restoring
  // sends.
  forgetReceived();
  std::thread user = later([&] { display.deliver([] { input::restore(); }); });
  EXPECT_TRUE(WaitMessage());
  user.join();
  std::vector<ReceivedMessage> sizes = receivedOf({WM_SIZE});
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_RESTORED));
}

// The calls nest: the outer peek pumps, the pump runs minimize, that sends WM_SIZE, and the hook
// peeks again while the first pump is still on the stack.
TEST_F(WindowInputTest, AProcedureRunByTheDisplayDoesNotMakeItPumpAgain) {
  useDisplay();
  answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_SIZE) {
      MSG peeked;
      PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE);
    }
    // The hook just peeks; the default handling of WM_SIZE still follows.
    return std::nullopt;
  };
  display.deliver([] { input::minimize(); });
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
  // Shows that the delivered input did run. Without it, a depth of 1 could also come from a pump
  // that delivered nothing.
  EXPECT_TRUE(IsIconic(window));
  EXPECT_EQ(display.deepestPump, 1);
}

}  // namespace

// What a mouse event becomes for a window with a frame: over the client area a mouse message
// in client coordinates, WM_SETCURSOR sent as it is taken; over the frame WM_SETCURSOR at once.
TEST_F(WindowInputTest, MouseEventsAreHitTestedSetTheCursorAndArriveInClientCoordinates) {
  // A window with a frame separates screen from client coordinates and has edges to hit. With the
  // fixture's frameless window at (0, 0) the two would be equal and a missing conversion would go
  // unnoticed.
  HWND framed = createWindow(WS_OVERLAPPEDWINDOW, 100, 50, 300, 200);
  ShowWindow(framed, SW_SHOWNORMAL);
  drainQueue();
  const RECT client = clientAreaOnScreen(framed);
  const RECT outer = windowRectOf(framed);
  // Turns a client position into the screen position that the input functions take.
  auto inClient = [&](LONG x, LONG y) { return POINT{client.left + x, client.top + y}; };
  using Button = input::MouseButton;
  // The steps run in order and share the button state: the left button pressed in the second step
  // is still held in "move held" and "right press", until "left release".
  const struct Step {
    const char* name;
    std::function<void(POINT)> act;
    POINT at;
    // The hit-test answer expected in the low word of WM_SETCURSOR, and the value that decides how
    // many messages are sent.
    LRESULT hit;          // HTNOWHERE: no WM_SETCURSOR follows
    UINT message;         // posted, WM_NULL for none; also WM_SETCURSOR's high word
    // The buttons held after the event, so a press includes its own button and a release does not:
    // letting go of left while right is down leaves MK_RBUTTON.
    WPARAM keys;
    LPCSTR cursorAfter;   // GetCursor afterwards, as DefWindowProcA chose
  } steps[] = {
      {"move", input::mouseMoved, inClient(10, 20), HTCLIENT, WM_MOUSEMOVE, 0, IDC_ARROW},
      {"left press", [](POINT p) { input::mouseButton(Button::Left, true, p); }, inClient(11, 21), HTCLIENT,
       WM_LBUTTONDOWN, MK_LBUTTON, IDC_ARROW},
      {"move held", input::mouseMoved, inClient(40, 30), HTCLIENT, WM_MOUSEMOVE, MK_LBUTTON, IDC_ARROW},
      {"right press", [](POINT p) { input::mouseButton(Button::Right, true, p); }, inClient(40, 30), HTCLIENT,
       WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, IDC_ARROW},
      {"left release", [](POINT p) { input::mouseButton(Button::Left, false, p); }, inClient(41, 31), HTCLIENT,
       WM_LBUTTONUP, MK_RBUTTON, IDC_ARROW},
      {"right release", [](POINT p) { input::mouseButton(Button::Right, false, p); }, inClient(0, 0), HTCLIENT,
       WM_RBUTTONUP, 0, IDC_ARROW},
      {"middle press", [](POINT p) { input::mouseButton(Button::Middle, true, p); }, inClient(5, 5), HTCLIENT,
       WM_MBUTTONDOWN, MK_MBUTTON, IDC_ARROW},
      {"middle release", [](POINT p) { input::mouseButton(Button::Middle, false, p); }, inClient(5, 5), HTCLIENT,
       WM_MBUTTONUP, 0, IDC_ARROW},
      {"left edge", input::mouseMoved, {outer.left, client.top + 50}, HTLEFT, WM_NULL, 0, IDC_SIZEWE},
      {"bottom right corner", input::mouseMoved, {outer.right - 1, outer.bottom - 1}, HTBOTTOMRIGHT, WM_NULL, 0,
       IDC_SIZENWSE},
      {"caption", input::mouseMoved, {client.left + 100, outer.top + 12}, HTCAPTION, WM_NULL, 0, IDC_ARROW},
      {"beside the window", input::mouseMoved, {outer.right + 20, outer.top}, HTNOWHERE, WM_NULL, 0, IDC_ARROW},
  };
  // Gives the cursor a known start, so the outcome does not depend on what was set before.
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    forgetReceived();
    step.act(step.at);
    MSG message{};
    // Taking the message is part of what is tested: over the client area it brings the second hit
    // test and WM_SETCURSOR, so the record is read after it. Over the frame nothing should be
    // waiting.
    const bool posted = PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    // Asked where the point is when the event comes and again when its message is taken,
    // WM_SETCURSOR following: by then the program has seen the messages before it.
    std::vector<ReceivedMessage> sent = receivedOf({WM_NCHITTEST, WM_SETCURSOR});
    // Outside the window there is one hit test and nothing more. Over the client area there are
    // two and a WM_SETCURSOR, making 3, and over the frame one and a WM_SETCURSOR, making 2.
    const size_t expectedCount = step.hit == HTNOWHERE ? 1 : step.hit == HTCLIENT ? 3 : 2;
    ASSERT_EQ(sent.size(), expectedCount);
    const size_t hitTests = step.hit == HTNOWHERE ? 1 : expectedCount - 1;
    for (size_t i = 0; i < hitTests; ++i) {
      EXPECT_EQ(sent[i].message, static_cast<UINT>(WM_NCHITTEST));
      // Hit tests carry screen coordinates, unlike the posted mouse message checked further down.
      EXPECT_EQ(sent[i].lParam, MAKELPARAM(step.at.x, step.at.y));
    }
    if (step.hit != HTNOWHERE) {
      EXPECT_EQ(sent.back().message, static_cast<UINT>(WM_SETCURSOR));
      EXPECT_EQ(sent.back().wParam, reinterpret_cast<WPARAM>(framed));
      // With nothing posted over the frame, the high word still names the event behind the
      // request, here a mouse move.
      EXPECT_EQ(sent.back().lParam, MAKELPARAM(step.hit, step.message == WM_NULL ? WM_MOUSEMOVE : step.message));
    }
    // LoadCursorA answers the same shared handle each time for a system cursor, so handles can be
    // compared.
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, step.cursorAfter));
    POINT position{};
    EXPECT_TRUE(GetCursorPos(&position));
    EXPECT_EQ(position.x, step.at.x);
    EXPECT_EQ(position.y, step.at.y);
    EXPECT_EQ(posted, step.message != WM_NULL);
    // The checks below read the posted message, and the frame steps have none.
    if (!posted) continue;
    EXPECT_EQ(message.hwnd, framed);
    EXPECT_EQ(message.message, step.message);
    EXPECT_EQ(message.wParam, step.keys);
    // The same point appears in two forms: lParam relative to the client area and pt in screen
    // coordinates. For "left press" lParam holds (11, 21), while pt has the client area's origin
    // added.
    EXPECT_EQ(message.lParam, MAKELPARAM(step.at.x - client.left, step.at.y - client.top));
    EXPECT_EQ(message.pt.x, step.at.x);
    EXPECT_EQ(message.pt.y, step.at.y);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "one message";
  }
}

// Moves the program has not read yet fold into the latest; a click keeps those before it.
TEST_F(WindowInputTest, WaitingMouseMovesFoldIntoTheLatestAndShiftAndControlShowInTheKeys) {
  const struct {
    const char* name;
    std::vector<UINT> heldKeys;  // pressed and taken first
    WPARAM modifiers;
  } cases[] = {{"no keys", {}, 0}, {"shift", {VK_SHIFT}, MK_SHIFT}, {"shift and control", {VK_SHIFT, VK_CONTROL}, MK_SHIFT | MK_CONTROL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The key messages are taken before the mouse moves, so the modifiers count as held and the
    // queue is empty when the mouse events start.
    for (UINT key : c.heldKeys) {
      input::keyEvent(key, true, false);
      takeMessage();
    }
    // The window has no frame and sits at (0, 0), so these screen points equal the client points
    // expected in lParam. Six events become four messages: (1, 1) gives way to (2, 3) and (6, 7)
    // to (8, 9), while the press between them keeps the two runs of moves apart.
    input::mouseMoved({1, 1});
    input::mouseMoved({2, 3});
    input::mouseButton(input::MouseButton::Left, true, {4, 5});
    input::mouseMoved({6, 7});
    input::mouseMoved({8, 9});
    input::mouseButton(input::MouseButton::Left, false, {8, 9});
    const std::vector<std::pair<UINT, LPARAM>> expected = {{WM_MOUSEMOVE, MAKELPARAM(2, 3)},
                                                           {WM_LBUTTONDOWN, MAKELPARAM(4, 5)},
                                                           {WM_MOUSEMOVE, MAKELPARAM(8, 9)},
                                                           {WM_LBUTTONUP, MAKELPARAM(8, 9)}};
    for (const auto& [kind, lParam] : expected) {
      MSG message = takeMessage();
      EXPECT_EQ(message.message, kind);
      EXPECT_EQ(message.lParam, lParam);
      // The mask leaves out MK_LBUTTON, which differs between the four messages as the button goes
      // down and up.
      EXPECT_EQ(message.wParam & (MK_SHIFT | MK_CONTROL), c.modifiers);
    }
    MSG none;
    EXPECT_FALSE(PeekMessageA(&none, nullptr, 0, 0, PM_REMOVE));
    // Key state outlasts a case, so the keys are released and their messages taken before the next
    // one starts.
    for (UINT key : c.heldKeys) {
      input::keyEvent(key, false, false);
      takeMessage();
    }
  }
}
