// Every setting the host reads from the environment, the first byte choosing which: the
// captured frames, the display modes, the numbers (QUORREL_FRAMES_AFTER_INPUT) and the ANSI
// code page.
#include <cstdlib>

#include "ansi_code_page_setting.h"
#include "display_modes.h"
#include "fuzz_input.h"
#include "headless/frame_capture.h"
#include "setting_text.h"

namespace displays = platform::displays;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The environment holds no NUL: a value ends at the first one.
  const std::string value = textOf(data + 1, size - 1).c_str();
  std::string error;
  switch (data[0] % 4) {
    case 0: {
      displays::FrameSelection selection;
      displays::parseFrameSelection(value, selection, error);
      break;
    }
    case 1: {
      std::vector<platform::DisplayMode> modes;
      if (displays::parseDisplayModes(value, modes, error) && modes.empty()) std::abort();
      break;
    }
    case 2: {
      uint32_t number = 0;
      displays::parseDecimal(value, number);
      break;
    }
    case 3:
      setenv("QUORREL_ANSI_CODE_PAGE", value.c_str(), 1);
      platform::services::checkAnsiCodePageSetting(error);
      break;
  }
  return 0;
}
