#include "input_recorder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "headless/input_script.h"
#include "unsaved_output.h"

namespace platform::displays {
namespace {

std::string frameText(uint64_t frame) { return std::to_string(frame); }

// What a signal that ends the run puts in place: the recording so far, its lines whole.
char signalledTemporary[PATH_MAX];
char signalledTarget[PATH_MAX];
volatile sig_atomic_t recordingPending = false;
const int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void keepRecordingAndEnd(int signal) {
  keepRecordingBeforeAbruptEnd();
  std::signal(signal, SIG_DFL);
  raise(signal);
}

// Only where the signal would end the run anyway, and only for paths that fit.
void keepRecordingOnSignals(const std::string& temporary, const std::string& target) {
  if (temporary.size() >= PATH_MAX || target.size() >= PATH_MAX) return;
  std::memcpy(signalledTemporary, temporary.c_str(), temporary.size() + 1);
  std::memcpy(signalledTarget, target.c_str(), target.size() + 1);
  recordingPending = true;
  for (const int signal : endingSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = keepRecordingAndEnd;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

void forgetRecordingOnSignals() {
  recordingPending = false;
  for (const int signal : endingSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == keepRecordingAndEnd) {
      std::signal(signal, SIG_DFL);
    }
  }
}

}  // namespace

void keepRecordingBeforeAbruptEnd() {
  if (recordingPending) rename(signalledTemporary, signalledTarget);
  recordingPending = false;
}

std::string escapedNote(const std::string& text, size_t limit) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    char piece[8] = {c, 0};
    if (byte < 0x20 || byte == 0x7F || c == '\\') std::snprintf(piece, sizeof piece, "\\x%02X", byte);
    if (escaped.size() + std::strlen(piece) > limit) break;
    escaped += piece;
  }
  return escaped;
}

bool InputRecorder::checkPath(const std::string& path, std::string& error) {
  struct stat status;
  const std::string folder = files::folderOf(path);
  int failure = 0;
  if (stat(folder.c_str(), &status) != 0) {
    failure = errno;
  } else if (!S_ISDIR(status.st_mode)) {
    failure = ENOTDIR;
  } else if (access(folder.c_str(), W_OK | X_OK) != 0) {
    failure = errno;
  }
  if (failure == 0 && lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    error = "QUORREL_RECORD=" + path + ": not a regular file";
    return false;
  }
  if (failure != 0) error = "QUORREL_RECORD=" + path + ": " + std::strerror(failure);
  return failure == 0;
}

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path, std::string& error) {
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(path));
  if (!recorder->file.ok()) {
    error = "QUORREL_RECORD=" + recorder->file.failure();
    return nullptr;
  }
  recorder->line("# A recorded play: QUORREL_VIDEO=headless QUORREL_INPUT=this-file replays it.");
  keepRecordingOnSignals(recorder->file.temporaryPath(), recorder->file.path());
  return recorder;
}

// Absolute: an installed program moves into its data folder after the display opens, and the
// file is put in place only when the play ends.
InputRecorder::InputRecorder(const std::string& path) : file(std::filesystem::absolute(path).string()) {}

InputRecorder::~InputRecorder() {
  forgetRecordingOnSignals();
  if (file.ok() && file.finish() && file.replacedExisting()) {
    std::fprintf(stderr, "recording: %s now holds this play; the file that was there is replaced\n",
                 file.path().c_str());
  }
  if (!file.ok()) {
    std::fprintf(stderr, "recording: cannot write %s; the play is not recorded\n", file.failure().c_str());
    noteUnsavedOutput();
  }
}

void InputRecorder::keyEvent(UINT virtualKey, bool down) {
  const std::string text = std::string(down ? "keydown " : "keyup ") + std::to_string(virtualKey);
  // A key the script cannot name is noted, never written as another key.
  if (virtualKey < 1 || virtualKey > 254) {
    note(text + " (not replayable)");
    return;
  }
  event(text);
}

void InputRecorder::note(const std::string& text) {
  const std::string start = "# frame " + frameText(frames) + ": ";
  line(start + escapedNote(text, maxScriptLineLength - start.size()));
}

void InputRecorder::event(const std::string& text) {
  // Past the last frame a script may name, the play goes on but cannot be replayed.
  if (frames > maxScriptFrame) {
    note(text + " (past frame " + frameText(maxScriptFrame) + ", not replayable)");
    return;
  }
  line(frameText(frames) + " " + text);
}

// Written at once, in one piece: a play that ends in a crash is the one worth having.
void InputRecorder::line(const std::string& text) { file.write(text + "\n"); }

}  // namespace platform::displays
