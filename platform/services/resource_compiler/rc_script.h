// The part of the resource script language that the program's .rc uses, the same file that
// windres compiles for Windows: `ID ICON "file.ico"`, `ID CURSOR "file.cur"`,
// `NAME BITMAP "file.bmp"`, with load and memory options, LANGUAGE lines, comments, and
// preprocessor lines (#include and the like), which are passed over.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace platform::resource_compiler {

struct CompileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class ResourceKind { Icon, Cursor, Bitmap };

struct ScriptName {
  bool isNumber = false;
  unsigned number = 0;
  std::string text;
};

struct ScriptEntry {
  ScriptName name;
  ResourceKind kind;
  std::string file;  // as written, with "\\" read as one backslash
  int line;
};

// Throws CompileError naming the line of the first statement it cannot read.
std::vector<ScriptEntry> parseScript(const std::string& text);

}  // namespace platform::resource_compiler
