// Where the X server has a window, found by its title on a connection of the test's own, and
// moving it there as a player's drag would.
#pragma once

#include <string>

namespace platform::displays {

struct XWindowPlace {
  bool found = false;
  int x = 0, y = 0;  // the window's inside, on the screen
  int width = 0, height = 0;
};

// The mapped window titled `title`.
XWindowPlace xWindowPlace(const std::string& title);
// Moves the mapped window titled `title` so that its inside's corner is at (x, y).
bool moveXWindow(const std::string& title, int x, int y);

}  // namespace platform::displays
