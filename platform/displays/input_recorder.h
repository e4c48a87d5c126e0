// A play written down as the headless display's input script (QUORREL_RECORD): each key,
// minimise, restore and close, with the number of the frame after which it arrived.
// Replayed with QUORREL_VIDEO=headless QUORREL_INPUT=FILE, it gives the frames the player
// saw. Any display that delivers input can feed one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "host/base_types.h"

namespace platform::displays {

class InputRecorder {
 public:
  // Null with a one-line `error` when `path` cannot be written.
  static std::unique_ptr<InputRecorder> open(const std::string& path, std::string& error);
  ~InputRecorder();

  // One more frame was presented: later events come after it.
  void framePresented() { ++frames; }
  uint64_t framesPresented() const { return frames; }

  void keyEvent(UINT virtualKey, bool down);
  void minimize() { line("minimize"); }
  void restore() { line("restore"); }
  void close() { line("close"); }
  // A comment line at the current frame, for what the script cannot replay.
  void note(const std::string& text);

 private:
  explicit InputRecorder(FILE* file) : file(file) {}
  void line(const std::string& event);

  FILE* file;
  uint64_t frames = 0;
};

}  // namespace platform::displays
