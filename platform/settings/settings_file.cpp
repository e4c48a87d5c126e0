/*
 * Parses settings text into a SettingSource and splices one changed setting back into such text.
 * Both jobs walk the text through forEachLine, which has lineAt cut each line into offsets, key
 * and value. Reading then matches the key against the setting table and checks the value, while
 * rewriting uses only the offsets, so the rest of the text is copied through unparsed. No state is
 * kept between calls.
 */
#include "settings_file.h"

#include <optional>

#include "setting_text.h"

namespace platform::settings {
namespace {

struct Line {
  size_t start;   // of the line in the text
  size_t length;  // without its line end
  std::string key;
  std::string value;
  bool isSetting;  // `key = value`; otherwise a comment, a blank line or a bad line
  bool isBlankOrComment;
};

Line lineAt(const std::string& text, size_t start) {
  size_t end = text.find('\n', start);
  if (end == std::string::npos) end = text.size();
  Line line{start, end - start, "", "", false, false};
  const std::string content = trimmed(text.substr(start, end - start));
  if (content.empty() || content[0] == '#' || content[0] == ';') {
    line.isBlankOrComment = true;
    return line;
  }
  // Only the first `=` splits the line, so `a = b=c` gives the key `a` and the value `b=c`.
  const size_t equals = content.find('=');
  if (equals == std::string::npos) return line;
  line.key = trimmed(content.substr(0, equals));
  line.value = trimmed(content.substr(equals + 1));
  // A line such as `= 5` has no key and counts as a bad line, not as a comment, so reading reports
  // it.
  line.isSetting = !line.key.empty();
  return line;
}

// Each line of `text` in order.
template <typename Visit>
void forEachLine(const std::string& text, Visit visit) {
  for (size_t start = 0; start < text.size();) {
    const Line line = lineAt(text, start);
    visit(line);
    // Steps over the line end. For "a\nb" the starts are 0 and 2, then 4, which is past the size
    // of 3 and ends the loop.
    start += line.length + 1;
  }
}

const SettingRow* rowOfKey(const std::string& key) {
  for (const SettingRow& row : settingTable()) {
    // Rows without a file key can't be set from the file; naming one is reported as no such
    // setting.
    if (row.fileKey && sameWord(key, row.fileKey)) return &row;
  }
  return nullptr;
}

}  // namespace

void readSettingsText(const std::string& text, const std::string& fileName, const ValueCheck& check,
                      SettingSource& source, std::vector<std::string>& problems) {
  int number = 0;
  forEachLine(text, [&](const Line& line) {
    // Counted before comments and blank lines are passed over, so the number in a problem is the
    // line's place in the file.
    ++number;
    if (line.isBlankOrComment) return;
    const std::string where = fileName + ":" + std::to_string(number) + ": ";
    const std::string shown = trimmed(text.substr(line.start, line.length));
    std::string why;
    const SettingRow* row = line.isSetting ? rowOfKey(line.key) : nullptr;
    if (!line.isSetting) {
      why = "expected key = value";
    } else if (!row) {
      // An empty value goes to the source without being checked.
      why = "no such setting";
    } else if (line.value.empty() || check(row->setting, line.value, why)) {
      source.setFromFile(row->setting, line.value, where + shown);
      return;
    }
    problems.push_back(where + shown + ": " + why + "; skipped");
  });
}

std::string withSettingLine(const std::string& text, Setting setting, const std::string& value) {
  // The setting must have a file key: a null one can't be made into the string below.
  const char* key = settingRow(setting).fileKey;
  const std::string written = std::string(key) + " = " + value;
  std::optional<Line> last;
  forEachLine(text, [&](const Line& line) {
    // Keeps the last match, because rewriting an earlier line would leave the later one winning.
    if (line.isSetting && sameWord(line.key, key)) last = line;
  });
  if (last) {
    // A line that ended in "\r\n" keeps its "\r".
    const bool carriageReturn = last->length > 0 && text[last->start + last->length - 1] == '\r';
    return text.substr(0, last->start) + written + (carriageReturn ? "\r" : "") +
           text.substr(last->start + last->length);
  }
  // Without this the new setting would run on from an unfinished last line.
  const bool needsLineEnd = !text.empty() && text.back() != '\n';
  return text + (needsLineEnd ? "\n" : "") + written + "\n";
}

}  // namespace platform::settings
