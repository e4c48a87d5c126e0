// The settings file's text: one setting a line, `key = value`, with the table's keys; a line
// whose first non-blank character is `#` or `;` is a comment, and blank lines are ignored. A
// later line for a key wins over an earlier one. The program changes a line of its own only
// by rewriting that one line: the player's comments, unknown keys and other lines stay as
// they were.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "setting_source.h"

namespace platform::settings {

// False with `why` when `value` is not one that `setting` takes.
using ValueCheck = std::function<bool(Setting setting, const std::string& value, std::string& why)>;

// Puts the file's settings into `source`. A line that is not `key = value`, names no key the
// file takes, or holds a value `check` refuses is left out, and one line naming it goes into
// `problems` ("NAME:LINE: TEXT: why; skipped").
void readSettingsText(const std::string& text, const std::string& fileName, const ValueCheck& check,
                      SettingSource& source, std::vector<std::string>& problems);

// `text` with `setting` set to `value`: the last line that sets it rewritten as `key = value`,
// or that line added at the end; every other byte as it was.
std::string withSettingLine(const std::string& text, Setting setting, const std::string& value);

}  // namespace platform::settings
