// The layer's own options on the command line. Each mirrors a setting and wins over it (it
// is put into the environment before the display reads it); other arguments go on to
// WinMain.
#pragma once

#include <string>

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

CommandLine readCommandLine(int argc, char** argv);

}  // namespace platform::entry
