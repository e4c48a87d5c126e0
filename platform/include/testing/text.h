// Test seams: give the process another ANSI code page while the override lives, as a machine
// set up for another language would have, or take a code page away. Host builds only.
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

// While it lives, this numbered code page converts nowhere, as on a machine that lacks it: the
// conversions fail with ERROR_INVALID_PARAMETER.
class MissingCodePage {
 public:
  explicit MissingCodePage(UINT codePage);
  ~MissingCodePage();
  MissingCodePage(const MissingCodePage&) = delete;
  MissingCodePage& operator=(const MissingCodePage&) = delete;

 private:
  UINT previous;
};

}  // namespace platform::testing
