// The host's resource compiler: the .rc script, and the icon, cursor and bitmap files it
// names. A fault must be a CompileError, never a crash.
#include "compiled_resources.h"
#include "fuzz_input.h"
#include "rc_script.h"

namespace compiler = platform::resource_compiler;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  try {
    if (data[0] % 4 == 0) {
      compiler::parseScript(textOf(data + 1, size - 1));
    } else {
      compiler::ScriptEntry entry;
      entry.name.text = "FUZZ";
      entry.kind = static_cast<compiler::ResourceKind>(data[0] % 4 - 1);
      entry.file = "fuzz";
      entry.line = 1;
      compiler::ResourceCompiler resources;
      resources.add(entry, std::vector<uint8_t>(data + 1, data + size));
    }
  } catch (const compiler::CompileError&) {
  }
  return 0;
}
