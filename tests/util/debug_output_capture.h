// Collects what the process sends to the debugger's channel while the capture lives: one
// piece per OutputDebugStringA, in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

class DebugOutputCapture {
 public:
  DebugOutputCapture();
  ~DebugOutputCapture();
  DebugOutputCapture(const DebugOutputCapture&) = delete;
  DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

  std::vector<std::string> pieces() const;
  std::string text() const;

 private:
  struct Channel;
  std::unique_ptr<Channel> channel;
};
