// Which window is active and which has the keyboard focus, and the messages that tell the
// windows when either moves.
#include "recording_window.h"
#include "wine_detection.h"

namespace {

// Tests follow one pattern: bring the windows into a known state, forget what that sent, make the
// call under test, then compare the exact sequence of messages. A forgotten reset would put setup
// messages in front of the expected ones.
class ActivationTest : public RecordingWindowTest {
 protected:
  // The activation and focus messages received since the last call, then forgotten.
  std::vector<ReceivedMessage> takeActivationMessages() {
    // The filter drops other messages such as those for size and painting, and the reset then
    // clears them as well. A test that needs another kind has to call receivedOf itself before
    // this.
    std::vector<ReceivedMessage> messages =
        receivedOf({WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
    forgetReceived();
    return messages;
  }

  // Two pop-ups, `first` shown and active, `second` made but hidden.
  void createTwoWindows() {
    first = createWindow(WS_POPUP, 0, 0, 100, 100);
    second = createWindow(WS_POPUP, 0, 0, 100, 100);
    ShowWindow(first, SW_SHOWNORMAL);
    // Drops the messages of creation and of the first activation, so that a test starts from
    // silence.
    forgetReceived();
  }

  HWND first = nullptr;
  HWND second = nullptr;
};

// Two casts, because the other window travels in different places: in lParam for WM_ACTIVATE and
// WM_NCACTIVATE, in wParam for WM_SETFOCUS and WM_KILLFOCUS.
LPARAM asParam(HWND window) { return reinterpret_cast<LPARAM>(window); }
WPARAM asWParam(HWND window) { return reinterpret_cast<WPARAM>(window); }

void expectMessages(const std::vector<ReceivedMessage>& actual, const std::vector<ReceivedMessage>& expected) {
  // A fatal failure returns from this function only. That keeps the loop from indexing past a
  // shorter list, while the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].window, expected[i].window) << "message " << i;
    EXPECT_EQ(actual[i].message, expected[i].message) << "message " << i;
    EXPECT_EQ(actual[i].wParam, expected[i].wParam) << "message " << i;
    EXPECT_EQ(actual[i].lParam, expected[i].lParam) << "message " << i;
  }
}

TEST_F(ActivationTest, ShowingTheFirstWindowActivatesTheApplicationAndFocusesTheWindow) {
  HWND window = createWindow(WS_POPUP, 0, 0, 100, 100);
  // The second window is never shown. It is there to prove that WM_ACTIVATEAPP goes to every
  // top-level window, hidden ones too, while the other messages go only to the one activated.
  HWND hidden = createWindow(WS_POPUP, 0, 0, 100, 100);
  forgetReceived();
  ShowWindow(window, SW_SHOWNORMAL);
  expectMessages(takeActivationMessages(), {
                                               {window, WM_ACTIVATEAPP, TRUE, 0},
                                               {hidden, WM_ACTIVATEAPP, TRUE, 0},
                                               {window, WM_NCACTIVATE, TRUE, 0},
                                               {window, WM_ACTIVATE, WA_ACTIVE, 0},
                                               {window, WM_SETFOCUS, 0, 0},
                                           });
  EXPECT_EQ(GetActiveWindow(), window);
  EXPECT_EQ(GetForegroundWindow(), window);
  EXPECT_EQ(GetFocus(), window);
}

TEST_F(ActivationTest, ShowingWithoutActivationLeavesTheActiveWindow) {
  createTwoWindows();
  for (int command : {SW_SHOWNOACTIVATE, SW_SHOWNA}) {
    // Each command has to start from a hidden window; without this the second pass would show one
    // that is already visible.
    ShowWindow(second, SW_HIDE);
    ShowWindow(second, command);
    EXPECT_TRUE(IsWindowVisible(second)) << command;
    EXPECT_TRUE(takeActivationMessages().empty()) << command;
    EXPECT_EQ(GetActiveWindow(), first) << command;
    EXPECT_EQ(GetFocus(), first) << command;
  }
  // Now the window is visible, and raising it with SWP_NOACTIVATE must be just as silent.
  SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(takeActivationMessages().empty());
  EXPECT_EQ(GetActiveWindow(), first);
}

TEST_F(ActivationTest, ActivatingAnotherWindowDeactivatesTheOldOneThenMovesTheFocus) {
  struct Case {
    const char* name;
    std::function<void(HWND)> activate;
  };
  const Case cases[] = {
      {"SetForegroundWindow", [](HWND window) { EXPECT_TRUE(SetForegroundWindow(window)); }},
      {"SetActiveWindow", [](HWND window) { SetActiveWindow(window); }},
      {"SetWindowPos", [](HWND window) { SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
      {"SetFocus", [](HWND window) { SetFocus(window); }},
  };
  createTwoWindows();
  // Shown beforehand without activation, so that the calls below change only activation and focus,
  // not visibility.
  ShowWindow(second, SW_SHOWNA);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Every case but the first finds the second window active from the case before, so activation
    // goes back to the first and those messages are dropped.
    SetActiveWindow(first);
    forgetReceived();
    test.activate(second);
    // The old window is deactivated before the new one is activated, and the focus moves last.
    // Even SetFocus on an inactive top-level window activates it first. There is no
    // WM_ACTIVATEAPP, since activation stays inside the application.
    expectMessages(takeActivationMessages(), {
                                                 {first, WM_NCACTIVATE, FALSE, asParam(second)},
                                                 {first, WM_ACTIVATE, WA_INACTIVE, asParam(second)},
                                                 {second, WM_NCACTIVATE, TRUE, asParam(first)},
                                                 {second, WM_ACTIVATE, WA_ACTIVE, asParam(first)},
                                                 {first, WM_KILLFOCUS, asWParam(second), 0},
                                                 {second, WM_SETFOCUS, asWParam(first), 0},
                                             });
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetForegroundWindow(), second);
    EXPECT_EQ(GetFocus(), second);
  }
}

TEST_F(ActivationTest, TheCallsReturnThePreviousWindowAndIgnoreWhatIsNotAWindow) {
  createTwoWindows();
  ShowWindow(second, SW_SHOWNA);
  // Destroying the window at once leaves a handle that names no window. It was never shown, so
  // this doesn't disturb the activation.
  HWND stale = createWindow(WS_POPUP);
  DestroyWindow(stale);
  EXPECT_EQ(SetActiveWindow(second), first);
  forgetReceived();
  // When nothing changes, the previous active window is the window itself.
  EXPECT_EQ(SetActiveWindow(second), second);
  EXPECT_TRUE(SetForegroundWindow(second));
  ShowWindow(second, SW_SHOWNORMAL);
  EXPECT_EQ(SetActiveWindow(stale), nullptr);
  EXPECT_EQ(SetFocus(stale), nullptr);
  EXPECT_FALSE(SetForegroundWindow(stale));
  // Covers six calls since the last reset: three on the window already active and three on the
  // destroyed one.
  EXPECT_TRUE(takeActivationMessages().empty()) << "activating the active window sends nothing";
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(GetFocus(), second);

  HWND previousFocus = SetFocus(first);
  EXPECT_EQ(GetFocus(), first);
  // The skip comes late on purpose: all that goes before is checked on Wine too, and only the
  // returned handle differs.
  if (runningOnWine()) GTEST_SKIP() << "Wine returns the focus as the activation of the window left it";
  EXPECT_EQ(previousFocus, second);
}

TEST_F(ActivationTest, FocusMovesWithinTheActiveWindowAndCanBeTakenAway) {
  HWND parent = createWindow(WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
  // Created directly because the child needs a parent and a window style of its own; it still uses
  // the recording class, so its messages are seen.
  HWND child = CreateWindowExA(0, className, "child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(child, nullptr);
  ShowWindow(parent, SW_SHOWNORMAL);
  forgetReceived();

  EXPECT_EQ(SetFocus(child), parent);
  // No activation messages appear in the list: the focus moves between two windows under the same
  // active one.
  expectMessages(takeActivationMessages(), {
                                               {parent, WM_KILLFOCUS, asWParam(child), 0},
                                               {child, WM_SETFOCUS, asWParam(parent), 0},
                                           });
  EXPECT_EQ(GetActiveWindow(), parent) << "a child is never the active window";

  // A null window takes the focus from everyone, with no WM_SETFOCUS to follow, and the active
  // window stays as it was.
  EXPECT_EQ(SetFocus(nullptr), child);
  expectMessages(takeActivationMessages(), {{child, WM_KILLFOCUS, 0, 0}});
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetActiveWindow(), parent);
  DestroyWindow(child);
}

TEST_F(ActivationTest, TheDefaultHandlingOfActivationGivesTheFocus) {
  createTwoWindows();
  ShowWindow(second, SW_SHOWNA);
  // Returning 0 answers WM_ACTIVATE for the second window in place of the default handling, which
  // is what would set the focus. An empty result leaves every other message to its usual course.
  answer = [this](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (window == second && message == WM_ACTIVATE) return 0;
    return std::nullopt;
  };
  SetActiveWindow(second);
  if (runningOnWine()) GTEST_SKIP() << "Wine gives the focus on activation whatever the procedure does";
  EXPECT_EQ(GetActiveWindow(), second);
  // Activation and focus come apart here: the second window is active while the first still has
  // the keyboard.
  EXPECT_EQ(GetFocus(), first) << "WM_ACTIVATE did not reach DefWindowProc";
}

TEST_F(ActivationTest, AMinimizedWindowIsActivatedWithTheMinimizedFlag) {
  createTwoWindows();
  ShowWindow(second, SW_SHOWMINIMIZED);
  std::vector<ReceivedMessage> activations;
  // The first window gets a WM_ACTIVATE as well, for being deactivated, so only those of the
  // second are kept.
  for (const ReceivedMessage& message : receivedOf({WM_ACTIVATE})) {
    if (message.window == second) activations.push_back(message);
  }
  ASSERT_EQ(activations.size(), 1u);
  // The low word says how the window was activated, and the high word is nonzero when it is
  // minimized.
  EXPECT_EQ(activations[0].wParam, MAKEWPARAM(WA_ACTIVE, TRUE));
  EXPECT_EQ(GetActiveWindow(), second);
}

TEST_F(ActivationTest, HidingOrDestroyingTheActiveWindowActivatesTheOneActiveBeforeIt) {
  createTwoWindows();
  HWND third = createWindow(WS_POPUP, 0, 0, 100, 100);
  // The windows become active in the order first, second, third; the cases below undo that order
  // from its end.
  ShowWindow(second, SW_SHOWNORMAL);
  ShowWindow(third, SW_SHOWNORMAL);
  // The cases depend on their order. Hiding the third hands activation to the second; destroying
  // the second then passes over the hidden third and reaches the first.
  const struct {
    const char* name;
    std::function<void()> removeActive;
    HWND leaving, next;
  } cases[] = {
      {"hidden", [third] { ShowWindow(third, SW_HIDE); }, third, second},
      {"destroyed", [this] { DestroyWindow(second); }, second, first},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    forgetReceived();
    test.removeActive();
    expectMessages(takeActivationMessages(), {
                                                 {test.leaving, WM_NCACTIVATE, FALSE, asParam(test.next)},
                                                 {test.leaving, WM_ACTIVATE, WA_INACTIVE, asParam(test.next)},
                                                 {test.next, WM_NCACTIVATE, TRUE, asParam(test.leaving)},
                                                 {test.next, WM_ACTIVATE, WA_ACTIVE, asParam(test.leaving)},
                                                 {test.leaving, WM_KILLFOCUS, asWParam(test.next), 0},
                                                 {test.next, WM_SETFOCUS, asWParam(test.leaving), 0},
                                             });
    EXPECT_EQ(GetActiveWindow(), test.next);
  }
}

TEST_F(ActivationTest, DestroyingTheLastWindowHandsTheForegroundOnBeforeWmDestroy) {
  HWND window = createWindow(WS_POPUP, 0, 0, 100, 100);
  ShowWindow(window, SW_SHOWNORMAL);
  forgetReceived();
  DestroyWindow(window);
  // Read straight from receivedOf, because WM_DESTROY is not among the kinds that
  // takeActivationMessages keeps.
  std::vector<ReceivedMessage> messages =
      receivedOf({WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY});
  // The zero parameters mean that no other window takes over. WM_ACTIVATEAPP follows the window's
  // own deactivation here, whereas on the first show it comes before the activation. By WM_DESTROY
  // the window has already lost both activation and focus.
  expectMessages(messages, {
                               {window, WM_NCACTIVATE, FALSE, 0},
                               {window, WM_ACTIVATE, WA_INACTIVE, 0},
                               {window, WM_ACTIVATEAPP, FALSE, 0},
                               {window, WM_KILLFOCUS, 0, 0},
                               {window, WM_DESTROY, 0, 0},
                           });
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

}  // namespace
