// What was drawn on the X screen, watched as damage to the root window on a connection of the
// test's own (Xlib's names stay out of the tests that use it).
#pragma once

#include <string>

namespace platform::displays {

class ScreenDamage {
 public:
  // Watches the screen of `display` ("NAME" as DISPLAY takes it) from now on.
  explicit ScreenDamage(const std::string& display);
  ~ScreenDamage();
  ScreenDamage(const ScreenDamage&) = delete;
  ScreenDamage& operator=(const ScreenDamage&) = delete;

  bool watching() const { return connection != nullptr; }
  // Whether anything was drawn on the screen since the last call (or since watching began),
  // as far as the server has done what its clients sent before this call.
  bool drawnSince();

 private:
  void* connection = nullptr;
  unsigned long damage = 0;
  int eventBase = 0;
};

}  // namespace platform::displays
