// The debugger's channel: standard error while QUORREL_DEBUG is set, else nowhere; a test
// capture takes the text instead. Any thread may write, so the capture is guarded.
#include "testing/debug_output.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "setting_source.h"
#include "win32.h"
#include "without_throwing.h"

namespace {

std::mutex captureMutex;
int captureDepth = 0;

std::vector<std::string>& capturedPieces() {
  static std::vector<std::string> pieces;
  return pieces;
}

void writeDebugText(LPCSTR text) {
  {
    std::lock_guard<std::mutex> lock(captureMutex);
    if (captureDepth > 0) {
      capturedPieces().emplace_back(text);
      return;
    }
  }
  if (platform::settings::processSettings().isSet(platform::settings::Setting::Debug)) {
    std::fputs(text, stderr);
    std::fflush(stderr);
  }
}

}  // namespace

// Text that finds no memory is lost, as the call has no failure to answer.
void WINAPI OutputDebugStringA(LPCSTR text) {
  if (text == nullptr) return;
  platform::withoutThrowing([&] { writeDebugText(text); }, [] {});
}

namespace platform::testing {

// Nested captures share one collection; it is cleared when the outermost one starts.
DebugOutputCapture::DebugOutputCapture() {
  std::lock_guard<std::mutex> lock(captureMutex);
  if (captureDepth++ == 0) capturedPieces().clear();
}

DebugOutputCapture::~DebugOutputCapture() {
  std::lock_guard<std::mutex> lock(captureMutex);
  --captureDepth;
}

std::vector<std::string> DebugOutputCapture::pieces() const {
  std::lock_guard<std::mutex> lock(captureMutex);
  return capturedPieces();
}

std::string DebugOutputCapture::text() const {
  std::string all;
  for (const std::string& piece : pieces()) all += piece;
  return all;
}

DebugOutputCapture captureDebugOutput() { return DebugOutputCapture(); }

}  // namespace platform::testing
