// Test seam: collect what OutputDebugStringA sends while a capture lives, one piece per call,
// in order. Captured text does not reach standard error. Host builds only.
#pragma once

#include <string>
#include <vector>

namespace platform::testing {

class DebugOutputCapture {
 public:
  DebugOutputCapture();
  ~DebugOutputCapture();
  DebugOutputCapture(const DebugOutputCapture&) = delete;
  DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

  std::vector<std::string> pieces() const;
  std::string text() const;
};

// The capture starts now and ends when the returned object goes.
DebugOutputCapture captureDebugOutput();

}  // namespace platform::testing
