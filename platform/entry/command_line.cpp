/*
 * Walks the arguments once from left to right: --help and --version answer at once, other
 * arguments that start with a dash are looked up in the option table and stored in the setting
 * source, and the rest are joined into the text for WinMain. The returned outcome tells the caller
 * which of these ended the walk. A refused option stops it too, and what earlier options stored
 * stays in the source.
 */
#include "command_line.h"

#include <cstdio>
#include <cstring>

#include "setting_text.h"
#include "usage_text.h"

namespace platform::entry {
namespace {

using settings::OptionRow;

const char* const helpHint = " (quorrel --help lists the options)";

CommandLine refused(const std::string& why) {
  CommandLine line;
  line.outcome = CommandLine::Outcome::BadOption;
  line.error = "quorrel: " + settings::printable(why);
  return line;
}

const OptionRow* findOption(const std::string& spelling) {
  for (const OptionRow& option : settings::optionTable()) {
    if (spelling == option.option) return &option;
  }
  return nullptr;
}

}  // namespace

CommandLine readCommandLine(int argc, char** argv, settings::SettingSource& source) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      std::fputs(usageText().c_str(), stdout);
      line.outcome = CommandLine::Outcome::ExitOk;
      return line;
    }
    if (argument == "--version") {
      std::printf("quorrel %s\n", QUORREL_VERSION);
      line.outcome = CommandLine::Outcome::ExitOk;
      return line;
    }
    // A lone "-" and an empty argument belong to the program, not to the options.
    if (argument.size() < 2 || argument[0] != '-') {
      if (!line.programArguments.empty()) line.programArguments += ' ';
      line.programArguments += argument;
      continue;
    }
    const size_t equals = argument.find('=');
    // Without "=" the position is npos and substr takes the whole argument; "--scale=integer" is
    // looked up as "--scale".
    const OptionRow* option = findOption(argument.substr(0, equals));
    if (!option) return refused("unknown option " + argument + helpHint);
    // Such an option picks a fixed choice by its name alone. Text after "=" is accepted only when
    // the row names a second setting to hold it.
    if (option->fixedValue) {
      if (equals != std::string::npos) {
        if (!option->valueSetting) return refused(argument + ": " + option->option + " takes no value");
        if (settings::trimmed(argument.substr(equals + 1)).empty()) return refused(argument + " needs a value" + helpHint);
        source.setFromCommandLine(*option->valueSetting, argument.substr(equals + 1), argument);
      }
      source.setFromCommandLine(option->setting, option->fixedValue, argument);
      continue;
    }
    std::string value;
    // Keeps the option as the user wrote it, for messages: "--scale integer" is stored as value
    // "integer" with this whole text as its origin.
    std::string typed = argument;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < argc) {
      // The next argument is taken as the value even when it starts with a dash, and the loop then
      // skips it.
      value = argv[++i];
      typed += std::string(" ") + argv[i];
    }
    if (settings::trimmed(value).empty()) {
      return refused(typed + " needs a value" + helpHint);
    }
    source.setFromCommandLine(option->setting, value, typed);
  }
  return line;
}

}  // namespace platform::entry
