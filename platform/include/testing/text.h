// Test seam: give the process another ANSI code page while the override lives, as a machine
// set up for another language would have. Host builds only.
#pragma once

#include "win32.h"

namespace platform::testing {

class AnsiCodePageOverride {
 public:
  explicit AnsiCodePageOverride(UINT codePage);
  ~AnsiCodePageOverride();
  AnsiCodePageOverride(const AnsiCodePageOverride&) = delete;
  AnsiCodePageOverride& operator=(const AnsiCodePageOverride&) = delete;

 private:
  UINT previous;
};

}  // namespace platform::testing
