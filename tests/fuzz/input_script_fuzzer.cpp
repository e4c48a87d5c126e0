// The headless display's input script. Whatever parses must come back ordered by frame, with
// virtual-key codes in range.
#include <cstdlib>
#include <sstream>

#include "fuzz_input.h"
#include "input_script.h"

using platform::displays::ScriptAction;
using platform::displays::ScriptEvent;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream script(textOf(data, size));
  std::vector<ScriptEvent> events;
  std::string error;
  if (!platform::displays::parseInputScript(script, events, error)) return 0;
  for (size_t i = 0; i < events.size(); ++i) {
    const ScriptEvent& event = events[i];
    const bool isKey = event.action == ScriptAction::KeyDown || event.action == ScriptAction::KeyUp;
    if ((i > 0 && events[i - 1].frame > event.frame) || (isKey && (event.argument < 1 || event.argument > 254))) {
      std::abort();
    }
  }
  return 0;
}
