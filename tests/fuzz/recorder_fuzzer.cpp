// The recorder's output, read back by the input script's parser: whatever a play holds (any
// key code, notes of any bytes and length), the file parses, and as exactly the events a
// script can replay, in order.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "fuzz_input.h"
#include "headless/input_script.h"
#include "input_recorder.h"

using platform::displays::InputRecorder;
using platform::displays::parseInputScript;
using platform::displays::ScriptAction;
using platform::displays::ScriptEvent;

namespace {

// Memory-backed where the machine has it: the recorder syncs its file at the end of each run.
std::filesystem::path scratchFolder() {
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                : std::filesystem::temp_directory_path();
  std::filesystem::path folder = base / ("quorrel-fuzz-recorder-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// Each operation a byte, some with the bytes after it.
std::vector<ScriptEvent> play(InputRecorder& recorder, const uint8_t* data, size_t size) {
  std::vector<ScriptEvent> expected;
  uint32_t frame = 0;
  auto expect = [&](ScriptAction action, uint32_t argument) { expected.push_back({frame, action, argument}); };
  for (size_t at = 0; at < size;) {
    const uint8_t operation = data[at++] % 7;
    const uint8_t next = at < size ? data[at] : 0;
    switch (operation) {
      case 0:
      case 1: {
        const UINT key = next;
        ++at;
        recorder.keyEvent(key, operation == 0);
        if (key >= 1 && key <= 254) expect(operation == 0 ? ScriptAction::KeyDown : ScriptAction::KeyUp, key);
        break;
      }
      case 2:
        ++at;
        for (int i = 0; i <= next; ++i) recorder.framePresented();
        frame += next + 1u;
        break;
      case 3:
        recorder.minimize();
        expect(ScriptAction::Minimize, 0);
        break;
      case 4:
        recorder.restore();
        expect(ScriptAction::Restore, 0);
        break;
      case 5:
        recorder.close();
        expect(ScriptAction::Close, 0);
        break;
      default: {
        // A note of the following bytes, up to a zero byte or the end.
        size_t end = at;
        while (end < size && data[end] != 0) ++end;
        recorder.note(textOf(data + at, end - at));
        at = end + 1;
      }
    }
  }
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = scratchFolder();
  const std::string path = (folder / "play.txt").string();
  std::string error;
  std::unique_ptr<InputRecorder> recorder = InputRecorder::open(path, error);
  if (!recorder) std::abort();
  const std::vector<ScriptEvent> expected = play(*recorder, data, size);
  recorder.reset();

  std::ifstream file(path, std::ios::binary);
  std::vector<ScriptEvent> events;
  if (!parseInputScript(file, events, error)) std::abort();
  if (events.size() != expected.size()) std::abort();
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].frame != expected[i].frame || events[i].action != expected[i].action ||
        events[i].argument != expected[i].argument) {
      std::abort();
    }
  }
  return 0;
}
