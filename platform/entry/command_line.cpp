#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "usage_text.h"

namespace platform::entry {
namespace {

struct MirroredOption {
  const char* option;  // with "=" when it takes a value
  const char* setting;
  const char* fixedValue;  // for options without one
};

const MirroredOption mirroredOptions[] = {
    {"--window", "QUORREL_WINDOW", "1"},
    {"--scale=", "QUORREL_SCALE", nullptr},
    {"--video=", "QUORREL_VIDEO", nullptr},
};

// True when `argument` is one of the mirrored options, whose setting is then in place.
bool applyMirroredOption(const char* argument) {
  for (const MirroredOption& mirrored : mirroredOptions) {
    const size_t length = std::strlen(mirrored.option);
    if (mirrored.fixedValue ? std::strcmp(argument, mirrored.option) == 0
                            : std::strncmp(argument, mirrored.option, length) == 0) {
      setenv(mirrored.setting, mirrored.fixedValue ? mirrored.fixedValue : argument + length, 1);
      return true;
    }
  }
  return false;
}

}  // namespace

CommandLine readCommandLine(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--help") == 0) {
      std::fputs(usageText, stdout);
      line.outcome = CommandLine::Outcome::ExitOk;
      return line;
    }
    if (std::strcmp(argument, "--version") == 0) {
      std::printf("quorrel %s\n", QUORREL_VERSION);
      line.outcome = CommandLine::Outcome::ExitOk;
      return line;
    }
    if (applyMirroredOption(argument)) continue;
    if (argument[0] == '-' && argument[1] != '\0') {
      line.outcome = CommandLine::Outcome::BadOption;
      line.error = std::string("quorrel: unknown option ") + argument + " (quorrel --help lists the options)";
      return line;
    }
    if (!line.programArguments.empty()) line.programArguments += ' ';
    line.programArguments += argument;
  }
  return line;
}

}  // namespace platform::entry
