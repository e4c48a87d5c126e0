// The layer's own options on the command line. Each sets a setting of the table and wins over
// the environment and the settings file; other arguments go on to WinMain.
#pragma once

#include <string>

#include "setting_source.h"

namespace platform::entry {

struct CommandLine {
  enum class Outcome {
    Run,        // start the program with `programArguments`
    ExitOk,     // --help or --version was answered on standard output
    BadOption,  // `error` says which
  };
  Outcome outcome = Outcome::Run;
  std::string programArguments;  // as the platform hands them to WinMain
  std::string error;
};

// The options' values go into `source`; an option that takes a value has it after "=" or as
// the next argument.
CommandLine readCommandLine(int argc, char** argv, settings::SettingSource& source);

}  // namespace platform::entry
