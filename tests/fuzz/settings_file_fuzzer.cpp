// The settings file: whatever the text, reading it names each bad line once, and setting a
// line by the program keeps every other line and reads back as the value it wrote.
#include <algorithm>
#include <cstdlib>

#include "fuzz_input.h"
#include "setting_checks.h"
#include "settings_file.h"

namespace settings = platform::settings;

namespace {

size_t lineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + (text.empty() || text.back() == '\n' ? 0 : 1);
}

settings::SettingSource fileOnly() {
  return settings::SettingSource([](const char*) -> const char* { return nullptr; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = textOf(data, size);
  settings::SettingSource source = fileOnly();
  std::vector<std::string> problems;
  settings::readSettingsText(text, "f", platform::entry::checkSettingValue, source, problems);
  if (problems.size() > lineCount(text)) std::abort();

  const std::string rewritten = settings::withSettingLine(text, settings::Setting::Scale, "smooth");
  const size_t added = lineCount(rewritten) - lineCount(text);
  if (added > 1 || (added == 1 && rewritten.compare(0, text.size(), text) != 0)) std::abort();
  settings::SettingSource reread = fileOnly();
  problems.clear();
  settings::readSettingsText(rewritten, "f", platform::entry::checkSettingValue, reread, problems);
  if (reread.value(settings::Setting::Scale) != "smooth") std::abort();
  return 0;
}
