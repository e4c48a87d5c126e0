/*
 * Builds the option and setting texts of --help, the manual page and the README from the two
 * tables, and finds or replaces a marked section in a document held in memory. The builders walk
 * the tables in row order and share the helpers for an option's spelling, a setting's default and
 * its other facts, so the forms agree. replaceSection() and sectionOf() both take their bounds
 * from findSection(), so what one puts in the other reads back.
 */
#include "settings_documents.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "setting_table.h"

namespace platform::settings {
namespace {

const size_t helpWidth = 79;
const char* const helpIndent = "      ";
const char* const settingsFileName = "settings.ini";

// "sdl|headless" gives two items. The README needs them apart, because a bare "|" would end the
// table cell.
std::vector<std::string> choicesOf(const char* values) {
  std::vector<std::string> choices;
  std::istringstream items(values);
  for (std::string item; std::getline(items, item, '|');) choices.push_back(item);
  return choices;
}

std::string defaultOf(const SettingRow& row) { return *row.defaultValue ? row.defaultValue : row.defaultNote; }

// "fit" for a value, the words as they are for a note.
bool defaultIsValue(const SettingRow& row) { return *row.defaultValue != '\0'; }

// Three shapes: "--fullscreen" without a value, "--scale=MODE" where one is required,
// "--window[=SIZE]" where it is optional.
std::string optionSpelling(const OptionRow& option) {
  if (!option.valueName) return option.option;
  const std::string value = std::string("=") + option.valueName;
  return std::string(option.option) + (option.valueSetting ? "[" + value + "]" : value);
}

// The setting an option sets, as --help and the manual page name it beside the option.
std::string optionTarget(const OptionRow& option) {
  std::string name = settingName(option.setting);
  return option.fixedValue ? name + "=" + option.fixedValue : name;
}

// The sentence after a setting's help: who reads it, its default, its line in the file.
std::string settingFacts(const SettingRow& row) {
  std::string facts;
  if (*row.display) facts += std::string("Read by the ") + row.display + " display. ";
  facts += "Default: " + defaultOf(row) + ".";
  if (row.fileKey) facts += std::string(" In ") + settingsFileName + ": " + row.fileKey + ".";
  return facts;
}

// `text` broken into lines of at most `helpWidth`, each after `indent`.
std::string wrapped(const std::string& text, const std::string& indent) {
  std::istringstream words(text);
  std::string out;
  std::string line;
  for (std::string word; words >> word;) {
    // The 1 is the blank before the word: after an indent of 6, a line of 66 still takes a word of
    // 6, making 79. A word too long for any line gets one to itself, unbroken, and the test for an
    // empty line keeps a blank one from going out before it.
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > helpWidth) {
      out += indent + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += indent + line + "\n";
  return out;
}

// Text for roff: a hyphen is \-, a backslash \e.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

// Where the lines strictly between the line `begin` and the line `end` start, and their length.
bool findSection(const std::string& document, const std::string& begin, const std::string& end, size_t& inside,
                 size_t& length) {
  const size_t start = document.find(begin + "\n");
  if (start == std::string::npos) return false;
  inside = start + begin.size() + 1;
  // From the begin line's own line end, so that an empty section is found too.
  const size_t stop = document.find("\n" + end + "\n", inside - 1);
  if (stop == std::string::npos) return false;
  // The section keeps its last line end: with "ab" between the marks the length is 3, and with
  // nothing between them it is 0.
  length = stop + 1 - inside;
  return true;
}

// The manual page writes whole sentences: the help's first letter in capitals.
std::string sentence(std::string text) {
  // Help that starts with a digit, such as "1: start in a window", stays as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string code(const std::string& text) { return "`" + text + "`"; }

std::string codeList(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + code(item);
  return out;
}

}  // namespace

// A document has to hold these marks character for character, each followed by a line end, or its
// section is not found.
const char* const readmeSectionBegin =
    "<!-- settings: written from platform/settings/setting_table.cpp by settings_documents readme -->";
const char* const readmeSectionEnd = "<!-- end of settings -->";

std::string helpOptions() {
  std::string out;
  for (const OptionRow& option : optionTable()) {
    std::string spelling = "  " + optionSpelling(option);
    // Help starts at column 20, or two blanks after a longer spelling: "  --window[=SIZE]" is 17
    // long and is padded to 20.
    spelling.resize(std::max<size_t>(spelling.size() + 2, 20), ' ');
    out += spelling + option.help + " (" + optionTarget(option) + ")\n";
  }
  return out;
}

std::string helpSettings() {
  std::string out;
  for (const SettingRow& row : settingTable()) {
    out += std::string("  ") + row.name + "=" + row.values + "\n";
    out += wrapped(std::string(row.help) + ". " + settingFacts(row), helpIndent);
  }
  return out;
}

std::string manSynopsis() {
  std::string out = ".B quorrel\n.RB [ \\-\\-help ]\n.RB [ \\-\\-version ]\n";
  for (const OptionRow& option : optionTable()) {
    // Tested before `valueName`, because a row with an optional value has both.
    if (option.valueSetting) {
      // Only the option's text goes through roff(). The font changes are added afterwards, since
      // escaping would print their backslashes.
      out += ".RB [ " + roff(option.option) + "\\fR[=\\fI" + option.valueName + "\\fR] ]\n";
    } else if (option.valueName) {
      out += ".RB [ " + roff(option.option) + "=\\fI" + option.valueName + "\\fP ]\n";
    } else {
      out += ".RB [ " + roff(option.option) + " ]\n";
    }
  }
  return out;
}

std::string manOptions() {
  std::string out;
  for (const OptionRow& option : optionTable()) {
    out += ".TP\n";
    if (option.valueSetting) {
      out += ".B " + roff(option.option) + "\\fR[=\\fI" + option.valueName + "\\fR]\n";
    } else if (option.valueName) {
      // .BI sets its arguments in bold and italic by turns; the blank only separates them and is
      // not printed.
      out += ".BI " + roff(option.option) + "= " + option.valueName + "\n";
    } else {
      out += ".B " + roff(option.option) + "\n";
    }
    out += roff(sentence(option.help) + " (as " + optionTarget(option) + ").") + "\n";
  }
  return out;
}

std::string manEnvironment() {
  std::string out;
  for (const SettingRow& row : settingTable()) {
    out += ".TP\n.B " + roff(std::string(row.name) + "=" + row.values) + "\n";
    // A sentence a line, as roff spaces sentences.
    out += roff(sentence(row.help) + ".") + "\n" + roff(settingFacts(row)) + "\n";
  }
  return out;
}

std::string readmeSettings() {
  // The cells below have to keep the order and number of these columns.
  std::string out =
      "| Setting | Values | Default | Read by | In `settings.ini` | Meaning |\n"
      "|---|---|---|---|---|---|\n";
  for (const SettingRow& row : settingTable()) {
    std::string setting = code(row.name);
    for (const OptionRow& option : optionTable()) {
      // Only the main setting is compared, so "--window" is listed at QUORREL_WINDOW and not at
      // QUORREL_WINDOW_SIZE.
      if (option.setting == row.setting) setting += ", " + code(optionSpelling(option));
    }
    // A note is prose, so only a real value is set as code.
    const std::string fallback = defaultIsValue(row) ? code(row.defaultValue) : row.defaultNote;
    out += "| " + setting + " | " + codeList(choicesOf(row.values)) + " | " + fallback + " | " +
           (*row.display ? row.display : "all") + " | " + (row.fileKey ? code(row.fileKey) : "") + " | " + row.help +
           " |\n";
  }
  return out;
}

// Returns false and leaves the document alone when a mark is missing. A `section` that is not
// empty has to end with a line end, or the end mark would join its last line and not be found the
// next time.
bool replaceSection(std::string& document, const std::string& begin, const std::string& end,
                    const std::string& section) {
  size_t inside = 0;
  size_t length = 0;
  if (!findSection(document, begin, end, inside, length)) return false;
  document.replace(inside, length, section);
  return true;
}

// Gives "" both for a missing section and for an empty one, so the result alone does not tell them
// apart.
std::string sectionOf(const std::string& document, const std::string& begin, const std::string& end) {
  size_t inside = 0;
  size_t length = 0;
  return findSection(document, begin, end, inside, length) ? document.substr(inside, length) : "";
}

}  // namespace platform::settings
