// The last error belongs to the thread that made the call.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "win32.h"

namespace {

TEST(LastError, EachThreadKeepsItsOwn) {
  std::atomic<bool> mainHasSet{false};
  std::atomic<bool> otherHasSet{false};
  DWORD seenByOtherThread = 0;
  std::thread other([&] {
    while (!mainHasSet) {
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    seenByOtherThread = GetLastError();
    otherHasSet = true;
  });
  // Only atomics between setting and reading: starting and joining threads may set the error.
  SetLastError(ERROR_ACCESS_DENIED);
  mainHasSet = true;
  while (!otherHasSet) {
  }
  const DWORD seenByMainThread = GetLastError();
  other.join();
  EXPECT_EQ(seenByOtherThread, DWORD{ERROR_FILE_NOT_FOUND});
  EXPECT_EQ(seenByMainThread, DWORD{ERROR_ACCESS_DENIED});
}

}  // namespace
