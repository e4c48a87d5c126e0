// Screens opened the way the tests need them, on a window of their own.
#pragma once

#include <gtest/gtest.h>

#include "scratch_folder.h"
#include "screen.h"
#include "test_window.h"

// Exclusive full-screen at the game's mode.
class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(screen.openFullScreen(window.handle(), 800, 600, 16), S_OK); }

  ScratchFolder files;  // where the test's bitmap files go: the current directory
  TestWindow window;
  Screen screen;
};

// Windowed at the desktop's format: enough for pictures and palettes.
class WindowedScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(screen.openWindowed(window.handle(), 64, 48), S_OK); }

  ScratchFolder files;  // where the test's bitmap files go: the current directory
  TestWindow window{0, 0, 64, 48};
  Screen screen;
};

// Puts a fake (or nothing) in one of a screen's fields for the span of a test and the real
// object back afterwards, so that the screen releases what it really holds.
template <typename Interface>
class Substitute {
 public:
  Substitute(Interface*& field, Interface* replacement) : field(field), original(field) { field = replacement; }
  ~Substitute() { field = original; }
  Substitute(const Substitute&) = delete;
  Substitute& operator=(const Substitute&) = delete;

 private:
  Interface*& field;
  Interface* original;
};
