// One thread's queue: what PeekMessageA, GetMessageA and WaitMessage take from it and when.
#include <atomic>
#include <chrono>
#include <thread>

#include "recording_window.h"

namespace {

// Messages from WM_USER up to 0x7FFF are private to a window class, so the default procedure
// attaches no meaning to this one.
constexpr UINT testMessage = WM_USER + 1;

class MessageQueueTest : public RecordingWindowTest {
 protected:
  void SetUp() override {
    RecordingWindowTest::SetUp();
    // The queue belongs to the thread, not to the test, so anything an earlier test left there is
    // removed before the window exists.
    drainQueue();
    // Hidden, so that nothing else (painting, activation) reaches the queue.
    window = createWindow(WS_POPUP, 0, 0, 100, 100);
  }

  HWND window = nullptr;
};

TEST_F(MessageQueueTest, PeekWithoutRemovingThenGetYieldTheSameMessage) {
  ASSERT_TRUE(PostMessageA(window, testMessage, 7, 9));
  MSG peeked{}, got{};
  ASSERT_TRUE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_EQ(GetMessageA(&got, nullptr, 0, 0), TRUE);
  // PM_NOREMOVE leaves the message in place, so the peek and the get must fill in identical
  // fields; the final peek then shows that GetMessageA took the only copy.
  for (const MSG* message : {&peeked, &got}) {
    EXPECT_EQ(message->hwnd, window);
    EXPECT_EQ(message->message, testMessage);
    EXPECT_EQ(message->wParam, 7u);
    EXPECT_EQ(message->lParam, 9);
  }
  EXPECT_FALSE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueueTest, PostedMessagesComeOutInOrder) {
  // The wParam serves as a sequence number: 0, 1, 2 go in and must come out in that order.
  for (WPARAM i = 0; i < 3; ++i) ASSERT_TRUE(PostMessageA(window, testMessage, i, 0));
  for (WPARAM i = 0; i < 3; ++i) {
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, i);
  }
}

TEST_F(MessageQueueTest, QuitEndsGetMessageWithItsCodeOnlyAfterThePostedMessages) {
  // The quit is requested first on purpose. It is held back while posted messages remain, so the
  // first GetMessageA yields testMessage and the second returns FALSE with WM_QUIT and 42 in
  // wParam.
  PostQuitMessage(42);
  ASSERT_TRUE(PostMessageA(window, testMessage, 0, 0));
  MSG message{};
  ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.message, testMessage);
  EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), FALSE);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 42u);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) << "taking WM_QUIT ends it";
}

TEST_F(MessageQueueTest, QuitPassesAnyFilter) {
  PostQuitMessage(3);
  MSG message{};
  // WM_QUIT belongs to no window and lies outside the key range, so it matches neither part of
  // this filter and must be returned all the same. PM_NOREMOVE leaves it pending; the drain in
  // TearDown takes it away.
  ASSERT_TRUE(PeekMessageA(&message, window, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
  EXPECT_EQ(message.hwnd, nullptr);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 3u);
}

TEST_F(MessageQueueTest, FiltersChooseByWindowAndMessageRange) {
  HWND other = createWindow(WS_POPUP, 0, 0, 10, 10);
  struct Case {
    const char* name;
    HWND filterWindow;
    UINT first, last;
    HWND expectedWindow;
    UINT expectedMessage;  // 0: nothing passes
  };
  // A range of 0 to 0 means no limit on the message. Window and range must both match: in the last
  // case each fits one of the two posted messages but no single message fits both.
  const Case cases[] = {
      {"no filter: the first posted", nullptr, 0, 0, window, testMessage},
      {"the other window", other, 0, 0, other, WM_USER + 5},
      {"a range holding only the later one", nullptr, WM_USER + 5, WM_USER + 5, other, WM_USER + 5},
      {"a range below both", nullptr, WM_KEYFIRST, WM_KEYLAST, nullptr, 0},
      {"the first window, the second's range", window, WM_USER + 5, WM_USER + 9, nullptr, 0},
  };
  ASSERT_TRUE(PostMessageA(window, testMessage, 0, 0));
  ASSERT_TRUE(PostMessageA(other, WM_USER + 5, 0, 0));
  for (const Case& c : cases) {
    MSG message{};
    // Nothing is removed, so both messages are still queued, in the same order, for the next case.
    BOOL found = PeekMessageA(&message, c.filterWindow, c.first, c.last, PM_NOREMOVE);
    EXPECT_EQ(found != FALSE, c.expectedMessage != 0) << c.name;
    if (found && c.expectedMessage) {
      EXPECT_EQ(message.hwnd, c.expectedWindow) << c.name;
      EXPECT_EQ(message.message, c.expectedMessage) << c.name;
    }
  }
}

TEST_F(MessageQueueTest, ThreadMessagesHaveNoWindowAndAreNotDispatched) {
  ASSERT_TRUE(PostMessageA(nullptr, testMessage, 1, 2));
  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, nullptr);
  // With a null window there is no procedure to call, so dispatching returns 0 and the recording
  // stays empty.
  EXPECT_EQ(DispatchMessageA(&message), 0);
  EXPECT_TRUE(receivedOf({testMessage}).empty());
}

TEST_F(MessageQueueTest, DispatchCallsTheProcedureWithTheMessageAndReturnsItsResult) {
  // Only testMessage gets a value of its own; nullopt sends other messages on to the default
  // handling.
  answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == testMessage) return 1234;
    return std::nullopt;
  };
  ASSERT_TRUE(PostMessageA(window, testMessage, 5, 6));
  MSG message{};
  ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), TRUE);
  // Checked between taking and dispatching, to show that neither posting nor GetMessageA runs the
  // procedure.
  EXPECT_TRUE(receivedOf({testMessage}).empty()) << "posting calls nothing";
  EXPECT_EQ(DispatchMessageA(&message), 1234);
  std::vector<ReceivedMessage> got = receivedOf({testMessage});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].window, window);
  EXPECT_EQ(got[0].wParam, 5u);
  EXPECT_EQ(got[0].lParam, 6);
}

TEST_F(MessageQueueTest, SendMessageCallsTheProcedureAtOnce) {
  answer = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    // Both parameters go into the result, so 40 + 2 = 42 shows that they reached the procedure and
    // that its result came back to the sender.
    if (message == testMessage) return static_cast<LRESULT>(wParam) + lParam;
    return std::nullopt;
  };
  EXPECT_EQ(SendMessageA(window, testMessage, 40, 2), 42);
  EXPECT_EQ(receivedOf({testMessage}).size(), 1u);
  MSG message{};
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) << "nothing was queued";
}

TEST_F(MessageQueueTest, WaitMessageSleepsUntilAnotherThreadPosts) {
  std::atomic<bool> posted{false};
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Set before the post, so a wait ended by the message finds the flag true, while one that
    // returned during the 100 ms sleep finds it false.
    posted = true;
    PostMessageA(window, testMessage, 11, 0);
  });
  EXPECT_TRUE(WaitMessage());
  EXPECT_TRUE(posted);
  MSG message{};
  // The flag alone does not prove that the message is there, since it is raised just before the
  // post; this peek does. It is an EXPECT because leaving the test before join would destroy a
  // running std::thread, which terminates the program.
  EXPECT_TRUE(PeekMessageA(&message, window, testMessage, testMessage, PM_REMOVE))
      << "WaitMessage returned before the post arrived";
  EXPECT_EQ(message.wParam, 11u);
  poster.join();
}

TEST_F(MessageQueueTest, GetMessageWaitsForAPostFromAnotherThread) {
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostMessageA(window, testMessage, 12, 0);
  });
  MSG message{};
  // The queue is empty at this point, so the call has to block for about 50 ms instead of
  // returning at once.
  EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.message, testMessage);
  EXPECT_EQ(message.wParam, 12u);
  poster.join();
}

TEST_F(MessageQueueTest, MsgWaitForMultipleObjectsWakesForANewMessageOrTimesOut) {
  // With no handles to wait for, WAIT_OBJECT_0 + 0 stands for a message arriving. The queue is
  // empty here, so the 20 ms run out.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
  ASSERT_TRUE(PostMessageA(window, testMessage, 1, 0));
  EXPECT_EQ(MsgWaitForMultipleObjects(0, NULL, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(MsgWaitForMultipleObjects(0, NULL, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0))
      << "waiting is not looking: the message is still new";
  MSG peeked{};
  // Looking at a message marks it as seen even when it stays queued, and the wait reacts only to
  // what has arrived since the last look.
  ASSERT_TRUE(PeekMessageA(&peeked, window, testMessage, testMessage, PM_NOREMOVE));
  EXPECT_EQ(MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT))
      << "looked at, the message in the queue no longer ends the wait";

  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostMessageA(window, testMessage, 2, 0);
  });
  // Message 1 is still queued but already seen, so this wait without a limit can end only through
  // the second post.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, NULL, FALSE, INFINITE, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
  poster.join();
  MSG message{};
  EXPECT_TRUE(PeekMessageA(&message, window, testMessage, testMessage, PM_REMOVE));
  // The older message comes out first, which shows that the earlier peek and the waits left it in
  // the queue.
  EXPECT_EQ(message.wParam, 1u);
}

TEST_F(MessageQueueTest, CallsOnADestroyedWindowFailWithInvalidHandle) {
  ASSERT_TRUE(PostMessageA(window, testMessage, 0, 0));
  ASSERT_TRUE(DestroyWindow(window));
  MSG message{};
  EXPECT_FALSE(PeekMessageA(&message, nullptr, testMessage, testMessage, PM_NOREMOVE))
      << "destroying flushes what was posted to the window";

  // The error is reset before each call, so that the code read afterwards was set by that call and
  // not by an earlier one.
  SetLastError(0);
  EXPECT_FALSE(PostMessageA(window, testMessage, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  SetLastError(0);
  // An error is -1, distinct from the 0 that means WM_QUIT; a loop that only tests for nonzero
  // would keep running on it.
  EXPECT_EQ(GetMessageA(&message, window, 0, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

struct TranslateCase {
  const char* name;
  UINT message;
  WPARAM virtualKey;
  // What TranslateMessage returns. It is TRUE for a key message even if no character follows, as
  // for the arrow and the release.
  BOOL translated;
  WPARAM character;  // 0: no WM_CHAR
};

TEST_F(MessageQueueTest, TranslateMessagePostsTheCharacterOfACharacterKey) {
  const TranslateCase cases[] = {
      {"letter", WM_KEYDOWN, 'A', TRUE, 'a'},
      {"digit", WM_KEYDOWN, '7', TRUE, '7'},
      {"space", WM_KEYDOWN, VK_SPACE, TRUE, ' '},
      {"escape", WM_KEYDOWN, VK_ESCAPE, TRUE, 0x1B},
      {"arrow", WM_KEYDOWN, VK_LEFT, TRUE, 0},
      {"release", WM_KEYUP, 'A', TRUE, 0},
      {"not a key", testMessage, 'A', FALSE, 0},
  };
  for (const TranslateCase& c : cases) {
    // Built by hand and never queued, so the only message the peek below can find is the WM_CHAR
    // that the translation posted. The lParam of 1 is a repeat count of one and must be copied to
    // that character message.
    MSG key{window, c.message, c.virtualKey, 1, 0, {0, 0}};
    EXPECT_EQ(TranslateMessage(&key), c.translated) << c.name;
    MSG typed{};
    // Taken out with PM_REMOVE, so a character from one case cannot be mistaken for the next
    // one's.
    BOOL found = PeekMessageA(&typed, window, WM_CHAR, WM_CHAR, PM_REMOVE);
    EXPECT_EQ(found != FALSE, c.character != 0) << c.name;
    if (found) {
      EXPECT_EQ(typed.wParam, c.character) << c.name;
      EXPECT_EQ(typed.lParam, 1) << c.name << ": the key's lParam";
    }
  }
}

}  // namespace
