// A play written down as the headless display's input script (QUORREL_RECORD): each key,
// minimise, restore and close, with the number of the frame after which it arrived.
// Replayed with QUORREL_VIDEO=headless QUORREL_INPUT=FILE, it gives the frames the player
// saw. Any display that delivers input can feed one.
//
// The file is written beside its place and renamed there when the recorder ends, so that a
// file of that name is either left as it was or a whole recording; standard error says when
// it replaced one. A write that fails is named there once, the recording is dropped, and the
// run ends with unsavedOutputExitCode. Every line is written at once as a whole: a run ended
// by Ctrl-C, SIGTERM or SIGHUP still puts its play so far in place, and one that crashes
// leaves it beside, in whole lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/base_types.h"
#include "whole_file_writer.h"

namespace platform::displays {

class InputRecorder {
 public:
  // Whether `path` can be recorded to, touching nothing: its folder exists and may be written,
  // and nothing but a regular file stands there. Else false with a one-line `error`.
  static bool checkPath(const std::string& path, std::string& error);
  // Null with a one-line `error` when the file beside `path` cannot be made.
  static std::unique_ptr<InputRecorder> open(const std::string& path, std::string& error);
  ~InputRecorder();

  // One more frame was presented: later events come after it.
  void framePresented() { ++frames; }
  uint64_t framesPresented() const { return frames; }

  void keyEvent(UINT virtualKey, bool down);
  void minimize() { event("minimize"); }
  void restore() { event("restore"); }
  void close() { event("close"); }
  // A comment line at the current frame, for what the script cannot replay. Control
  // characters and backslashes are written as \xHH, so the note stays one line.
  void note(const std::string& text);

 private:
  explicit InputRecorder(const std::string& path);
  void event(const std::string& text);
  void line(const std::string& text);

  files::WholeFileWriter file;
  uint64_t frames = 0;
};

// For a run that ends without unwinding (a signal, the display gone): puts the recording so
// far in place. Safe in a signal handler.
void keepRecordingBeforeAbruptEnd();

// `text` with control characters and backslashes as \xHH, at most `limit` bytes of it.
std::string escapedNote(const std::string& text, size_t limit);

}  // namespace platform::displays
