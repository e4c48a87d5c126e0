/*
 * Reads an input script into a list of events ordered by frame. Lines are read one at a time with
 * a bounded length, cut at the comment sign, split into words and checked against a table of
 * actions. Events collect in a local list, which reaches the caller only after the whole stream
 * was read and sorted. Reading from a path only opens the descriptor and hands the stream to the
 * same parser.
 */
#include "input_script.h"

#include <ext/stdio_filebuf.h>
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "setting_text.h"

namespace platform::displays {

using settings::parseDecimal;
namespace {

struct ActionName {
  const char* name;
  ScriptAction action;
  bool takesArgument;
};

// A script can use only the actions listed here. parseLine takes the argument of every action but
// Wait for a virtual-key code, so a new action with another kind of argument needs its own check
// there.
const ActionName actionNames[] = {
    {"keydown", ScriptAction::KeyDown, true},    {"keyup", ScriptAction::KeyUp, true},
    {"minimize", ScriptAction::Minimize, false}, {"restore", ScriptAction::Restore, false},
    {"close", ScriptAction::Close, false},       {"lose-surfaces", ScriptAction::LoseSurfaces, false},
    {"wait", ScriptAction::Wait, true},
};

const ActionName* findAction(const std::string& name) {
  for (const ActionName& entry : actionNames) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

// Parses one line without its comment; an empty line gives no event. On failure sets `error`.
bool parseLine(const std::string& line, std::vector<ScriptEvent>& events, std::string& error) {
  // Splitting at whitespace accepts tabs and indentation, and swallows the carriage return of a
  // CRLF line end.
  std::istringstream words(line);
  std::vector<std::string> fields;
  for (std::string word; words >> word;) fields.push_back(word);
  if (fields.empty()) return true;

  // Zeroed, so that an action without an argument carries 0.
  ScriptEvent event{};
  if (!parseDecimal(fields[0], event.frame)) {
    error = "\"" + fields[0] + "\" is not a frame number";
    return false;
  }
  if (event.frame > maxScriptFrame) {
    error = "frame " + fields[0] + " is past the last a script may name, " + std::to_string(maxScriptFrame);
    return false;
  }
  if (fields.size() < 2) {
    error = "an event must follow the frame number";
    return false;
  }
  const ActionName* action = findAction(fields[1]);
  if (!action) {
    error = "unknown event \"" + fields[1] + "\"";
    return false;
  }
  event.action = action->action;
  // Counts the frame and the name too: "14 keydown 65" has 3 fields, "20 close" has 2.
  size_t expected = action->takesArgument ? 3 : 2;
  if (fields.size() != expected) {
    error = std::string("\"") + action->name + (action->takesArgument ? "\" takes one number" : "\" takes no argument");
    return false;
  }
  if (action->takesArgument) {
    bool isKey = action->action != ScriptAction::Wait;
    if (!parseDecimal(fields[2], event.argument) || (isKey && (event.argument < 1 || event.argument > 254))) {
      error = "\"" + fields[2] + "\" is not " + (isKey ? "a virtual-key code (1 to 254)" : "a number of milliseconds");
      return false;
    }
    if (!isKey && event.argument > maxWaitMilliseconds) {
      error = "a wait of " + fields[2] + " ms is longer than the longest, " + std::to_string(maxWaitMilliseconds);
      return false;
    }
  }
  events.push_back(event);
  return true;
}

enum class LineRead { Line, TooLong, End };

LineRead readLine(std::istream& script, std::string& line) {
  line.clear();
  // `c` stays an int so that a 0xFF byte is not mistaken for EOF.
  for (int c = script.get(); c != EOF; c = script.get()) {
    if (c == '\n') return LineRead::Line;
    // Tested after the newline and before appending: a line of exactly 1024 characters passes, the
    // 1025th fails, and input without newlines cannot grow the string further.
    if (line.size() == maxScriptLineLength) return LineRead::TooLong;
    line += static_cast<char>(c);
  }
  // A last line without a newline still counts; a newline at the very end adds no empty line.
  return line.empty() ? LineRead::End : LineRead::Line;
}

}  // namespace

bool parseInputScript(std::istream& script, std::vector<ScriptEvent>& events, std::string& error) {
  std::vector<ScriptEvent> parsed;
  std::string line;
  for (int lineNumber = 1;; ++lineNumber) {
    const LineRead read = readLine(script, line);
    if (read == LineRead::End) break;
    // Set beforehand for an overlong line, which skips parseLine; parseLine replaces it when it
    // fails itself.
    std::string lineError = "longer than " + std::to_string(maxScriptLineLength) + " characters";
    // Without a '#', find gives npos and substr keeps the whole line. The length limit was applied
    // before this, so it includes the comment.
    if (read == LineRead::TooLong || !parseLine(line.substr(0, line.find('#')), parsed, lineError)) {
      error = "line " + std::to_string(lineNumber) + ": " + lineError;
      return false;
    }
  }
  // readLine reports a read error as an end too; without this check a script cut short would pass
  // as complete.
  if (script.bad()) {
    error = "cannot be read";
    return false;
  }
  // Stable, so that events of one frame keep their file order: a keydown written before a keyup of
  // frame 5 stays before it, even when a frame 2 event follows both in the file.
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  events = parsed;
  return true;
}

// A FIFO is opened without waiting for a writer, which would hold the run before it starts:
// one that nobody writes to reads as an empty script. Reads then wait as for any file.
bool readInputScriptFile(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  // Left non-blocking, a read from a FIFO whose writer has sent nothing yet would fail instead of
  // waiting.
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  // The buffer takes over the descriptor and closes it when it is destroyed, so no close() is
  // needed.
  __gnu_cxx::stdio_filebuf<char> buffer(descriptor, std::ios::in);
  std::istream file(&buffer);
  return parseInputScript(file, events, error);
}

}  // namespace platform::displays
