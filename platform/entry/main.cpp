// The process entry of a program built on this layer: the display is chosen and installed
// before the program's WinMain runs, and taken down after it returns.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display_list.h"
#include "win32.h"

namespace {

const int badSettingsExitCode = 2;

// The command line as the platform hands it to WinMain: the arguments after the program name.
std::string commandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::unique_ptr<platform::DisplayBackend> display =
      platform::displays::createDisplay(std::getenv("QUORREL_VIDEO"), error);
  if (!display) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return badSettingsExitCode;
  }
  platform::setActiveDisplay(display.get());
  std::string commandLine = commandLineOf(argc, argv);
  int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
  platform::setActiveDisplay(nullptr);
  display.reset();
  // On the web, main has long returned to the browser by now (each frame yields to it): only
  // an explicit exit ends the program there.
  std::exit(exitCode);
}
