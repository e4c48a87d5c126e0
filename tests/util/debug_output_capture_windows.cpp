// OutputDebugStringA raises DBG_PRINTEXCEPTION_C with the text's length and address; a
// vectored handler sees it first and lets execution go on, as a debugger would.
#include "debug_output_capture.h"

#include "win32.h"

struct DebugOutputCapture::Channel {
  std::vector<std::string> pieces;
  void* handler = nullptr;
};

namespace {

std::vector<std::string>* activePieces = nullptr;

LONG CALLBACK takeDebugPrint(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD* record = exception->ExceptionRecord;
  if (record->ExceptionCode != DBG_PRINTEXCEPTION_C || activePieces == nullptr || record->NumberParameters < 2) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  const auto length = static_cast<size_t>(record->ExceptionInformation[0]);
  const auto* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
  // The length counts the terminating zero.
  activePieces->emplace_back(text, length > 0 ? length - 1 : 0);
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

DebugOutputCapture::DebugOutputCapture() : channel(std::make_unique<Channel>()) {
  activePieces = &channel->pieces;
  channel->handler = AddVectoredExceptionHandler(1, takeDebugPrint);
}

DebugOutputCapture::~DebugOutputCapture() {
  RemoveVectoredExceptionHandler(channel->handler);
  activePieces = nullptr;
}

std::vector<std::string> DebugOutputCapture::pieces() const { return channel->pieces; }

std::string DebugOutputCapture::text() const {
  std::string all;
  for (const std::string& piece : channel->pieces) all += piece;
  return all;
}
