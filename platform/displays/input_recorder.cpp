#include "input_recorder.h"

#include <cerrno>
#include <cstring>

namespace platform::displays {

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path, std::string& error) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = "QUORREL_RECORD=" + path + ": " + std::strerror(errno);
    return nullptr;
  }
  std::fputs("# A recorded play: QUORREL_VIDEO=headless QUORREL_INPUT=this-file replays it.\n", file);
  return std::unique_ptr<InputRecorder>(new InputRecorder(file));
}

InputRecorder::~InputRecorder() { std::fclose(file); }

void InputRecorder::keyEvent(UINT virtualKey, bool down) {
  line(std::string(down ? "keydown " : "keyup ") + std::to_string(virtualKey));
}

void InputRecorder::note(const std::string& text) {
  std::fprintf(file, "# frame %llu: %s\n", static_cast<unsigned long long>(frames), text.c_str());
  std::fflush(file);
}

// Flushed at once: a play that ends in a crash is the one worth having on file.
void InputRecorder::line(const std::string& event) {
  std::fprintf(file, "%llu %s\n", static_cast<unsigned long long>(frames), event.c_str());
  std::fflush(file);
}

}  // namespace platform::displays
