// The headless display's input script. Whatever parses must come back ordered by frame, with
// virtual-key codes, mouse coordinates and buttons in range.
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
    const bool isButton = event.action == ScriptAction::MouseDown || event.action == ScriptAction::MouseUp;
    const bool pointOutside = event.action == ScriptAction::MouseMove &&
                              ((event.argument & 0xFFFF) > platform::displays::maxMouseCoordinate ||
                               (event.argument >> 16) > platform::displays::maxMouseCoordinate);
    if ((i > 0 && events[i - 1].frame > event.frame) || (isKey && (event.argument < 1 || event.argument > 254)) ||
        (isButton && event.argument > 2) || pointOutside) {
      std::abort();
    }
  }
  return 0;
}
