// The layer's command line, the input's NUL bytes between its arguments: an option is taken
// with its value or refused with one line, and what is taken says it came from the command line.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "command_line.h"
#include "fuzz_input.h"

namespace settings = platform::settings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments{"quorrel"};
  const std::string text = textOf(data, size);
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    // The answers on standard output are left out: they end the reading at once.
    std::string argument = text.substr(start, end - start);
    if (argument != "--help" && argument != "--version") arguments.push_back(argument);
    start = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  settings::SettingSource source([](const char*) -> const char* { return nullptr; });
  const platform::entry::CommandLine line =
      platform::entry::readCommandLine(static_cast<int>(arguments.size()), argv.data(), source);
  using Outcome = platform::entry::CommandLine::Outcome;
  if ((line.outcome == Outcome::BadOption) != !line.error.empty()) std::abort();
  if (line.error.find('\n') != std::string::npos) std::abort();
  for (const settings::SettingRow& row : settings::settingTable()) {
    const settings::ChosenValue chosen = source.chosen(row.setting);
    if (!chosen.value.empty() && chosen.origin.compare(0, 2, "--") != 0) std::abort();
  }
  return 0;
}
