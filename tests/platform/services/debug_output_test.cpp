// The debug channel: standard error while QUORREL_DEBUG is set, nothing otherwise, and a
// test's capture sees each piece.
#include "testing/debug_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "win32.h"

namespace {

using platform::testing::captureDebugOutput;

TEST(DebugOutput, GoesToStandardErrorOnlyWhenAsked) {
  struct Case {
    bool debugSet;
    const char* expected;
  };
  for (const Case& c : {Case{true, "to the debugger\n"}, Case{false, ""}}) {
    SCOPED_TRACE(c.debugSet);
    if (c.debugSet) {
      setenv("QUORREL_DEBUG", "1", 1);
    } else {
      // Removed outright, since the test run may have been started with it set.
      unsetenv("QUORREL_DEBUG");
    }
    ::testing::internal::CaptureStderr();
    OutputDebugStringA("to the debugger\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
  }
  unsetenv("QUORREL_DEBUG");
}

TEST(DebugOutput, ACaptureKeepsEachPieceInOrderAndTakesItFromStandardError) {
  // Set so that the text would reach standard error if the capture did not take it.
  setenv("QUORREL_DEBUG", "1", 1);
  ::testing::internal::CaptureStderr();
  {
    const auto capture = captureDebugOutput();
    OutputDebugStringA("file.cpp(42): ");
    // An empty text is still a piece of its own, though it adds nothing to the joined text.
    OutputDebugStringA("");
    // Joined before the pieces are read, which fixes their order and shows that the capture covers
    // other threads.
    std::thread([] { OutputDebugStringA("from another thread\n"); }).join();
    EXPECT_EQ(capture.pieces(), (std::vector<std::string>{"file.cpp(42): ", "", "from another thread\n"}));
    EXPECT_EQ(capture.text(), "file.cpp(42): from another thread\n");
  }
  // The capture ended with its scope, so this goes to standard error again and must be all that is
  // found there.
  OutputDebugStringA("after\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n");
  unsetenv("QUORREL_DEBUG");
}

}  // namespace
