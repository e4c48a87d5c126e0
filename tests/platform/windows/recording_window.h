// Windows of a test class whose procedure records every message it receives, in order, and
// then gives it the default handling unless the test answers it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "win32.h"

struct ReceivedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class RecordingWindowTest : public ::testing::Test {
 protected:
  static constexpr char className[] = "QuorrelRecordingWindow";

  void SetUp() override;
  // Destroys the windows still alive and unregisters the class.
  void TearDown() override;

  HWND createWindow(DWORD style, int x = CW_USEDEFAULT, int y = CW_USEDEFAULT, int width = CW_USEDEFAULT,
                    int height = CW_USEDEFAULT, DWORD exStyle = 0);

  // The messages received so far that are among `kinds`, in order.
  std::vector<ReceivedMessage> receivedOf(std::initializer_list<UINT> kinds) const;
  std::vector<UINT> sequenceOf(std::initializer_list<UINT> kinds) const;
  void forgetReceived();

  // Takes every message waiting in the queue without dispatching it; windows needing paint are
  // validated.
  static void drainQueue();

  // Answers a message instead of the default handling when it returns a value.
  static std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> answer;

 private:
  static LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static std::vector<ReceivedMessage> received;
  std::vector<HWND> created;
};

// The window's client area in screen coordinates, through GetClientRect and ClientToScreen.
RECT clientAreaOnScreen(HWND window);
RECT windowRectOf(HWND window);
LONG widthOf(const RECT& rect);
LONG heightOf(const RECT& rect);
