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

// What an event takes after its name.
enum class Argument { None, VirtualKey, Milliseconds, Point, Button };

struct ActionName {
  const char* name;
  ScriptAction action;
  Argument argument;
};

const ActionName actionNames[] = {
    {"keydown", ScriptAction::KeyDown, Argument::VirtualKey},
    {"keyup", ScriptAction::KeyUp, Argument::VirtualKey},
    {"minimize", ScriptAction::Minimize, Argument::None},
    {"restore", ScriptAction::Restore, Argument::None},
    {"close", ScriptAction::Close, Argument::None},
    {"lose-surfaces", ScriptAction::LoseSurfaces, Argument::None},
    {"wait", ScriptAction::Wait, Argument::Milliseconds},
    {"mousemove", ScriptAction::MouseMove, Argument::Point},
    {"mousedown", ScriptAction::MouseDown, Argument::Button},
    {"mouseup", ScriptAction::MouseUp, Argument::Button},
};

const char* const buttonNames[] = {"left", "right", "middle"};

const ActionName* findAction(const std::string& name) {
  for (const ActionName& entry : actionNames) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

size_t fieldsOf(Argument argument) {
  switch (argument) {
    case Argument::None:
      return 2;
    case Argument::Point:
      return 4;
    default:
      return 3;
  }
}

const char* takes(Argument argument) {
  switch (argument) {
    case Argument::None:
      return "takes no argument";
    case Argument::Point:
      return "takes two numbers, x and y";
    case Argument::Button:
      return "takes a button: left, right or middle";
    default:
      return "takes one number";
  }
}

// The event's argument from the fields after its name. On failure sets `error`.
bool parseArgument(Argument kind, const std::vector<std::string>& fields, uint32_t& argument, std::string& error) {
  switch (kind) {
    case Argument::None:
      return true;
    case Argument::VirtualKey:
      if (!parseDecimal(fields[2], argument) || argument < 1 || argument > 254) {
        error = "\"" + fields[2] + "\" is not a virtual-key code (1 to 254)";
        return false;
      }
      return true;
    case Argument::Milliseconds:
      if (!parseDecimal(fields[2], argument)) {
        error = "\"" + fields[2] + "\" is not a number of milliseconds";
        return false;
      }
      if (argument > maxWaitMilliseconds) {
        error = "a wait of " + fields[2] + " ms is longer than the longest, " + std::to_string(maxWaitMilliseconds);
        return false;
      }
      return true;
    case Argument::Point: {
      uint32_t x = 0, y = 0;
      for (const auto& [text, value] : {std::pair{&fields[2], &x}, std::pair{&fields[3], &y}}) {
        if (!parseDecimal(*text, *value) || *value > maxMouseCoordinate) {
          error = "\"" + *text + "\" is not a coordinate (0 to " + std::to_string(maxMouseCoordinate) + ")";
          return false;
        }
      }
      argument = x | y << 16;
      return true;
    }
    case Argument::Button:
      for (uint32_t button = 0; button < 3; ++button) {
        if (fields[2] == buttonNames[button]) {
          argument = button;
          return true;
        }
      }
      error = "\"" + fields[2] + "\" is no button (left, right or middle)";
      return false;
  }
  return false;
}

// Parses one line without its comment; an empty line gives no event. On failure sets `error`.
bool parseLine(const std::string& line, std::vector<ScriptEvent>& events, std::string& error) {
  std::istringstream words(line);
  std::vector<std::string> fields;
  for (std::string word; words >> word;) fields.push_back(word);
  if (fields.empty()) return true;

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
  if (fields.size() != fieldsOf(action->argument)) {
    error = std::string("\"") + action->name + "\" " + takes(action->argument);
    return false;
  }
  if (!parseArgument(action->argument, fields, event.argument, error)) return false;
  events.push_back(event);
  return true;
}

enum class LineRead { Line, TooLong, End };

LineRead readLine(std::istream& script, std::string& line) {
  line.clear();
  for (int c = script.get(); c != EOF; c = script.get()) {
    if (c == '\n') return LineRead::Line;
    if (line.size() == maxScriptLineLength) return LineRead::TooLong;
    line += static_cast<char>(c);
  }
  return line.empty() ? LineRead::End : LineRead::Line;
}

}  // namespace

bool parseInputScript(std::istream& script, std::vector<ScriptEvent>& events, std::string& error) {
  std::vector<ScriptEvent> parsed;
  std::string line;
  for (int lineNumber = 1;; ++lineNumber) {
    const LineRead read = readLine(script, line);
    if (read == LineRead::End) break;
    std::string lineError = "longer than " + std::to_string(maxScriptLineLength) + " characters";
    if (read == LineRead::TooLong || !parseLine(line.substr(0, line.find('#')), parsed, lineError)) {
      error = "line " + std::to_string(lineNumber) + ": " + lineError;
      return false;
    }
  }
  if (script.bad()) {
    error = "cannot be read";
    return false;
  }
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
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  __gnu_cxx::stdio_filebuf<char> buffer(descriptor, std::ios::in);
  std::istream file(&buffer);
  return parseInputScript(file, events, error);
}

}  // namespace platform::displays
