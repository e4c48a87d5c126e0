// The process entry of a program built on this layer: the display is chosen and installed
// before the program's WinMain runs, and taken down after it returns.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ansi_code_page_setting.h"
#include "command_line.h"
#include "data_folder.h"
#include "display_list.h"
#include "setting_checks.h"
#include "setting_source.h"
#include "setting_text.h"
#include "settings_store.h"
#include "unsaved_output.h"
#include "win32.h"

namespace {

const int badSettingsExitCode = 2;

// Values may hold line breaks: each message stays one line.
int refuseSettings(const std::string& error) {
  std::fprintf(stderr, "%s\n", platform::settings::printable(error).c_str());
  return badSettingsExitCode;
}

// A notice that does not stop the run.
void printLine(const std::string& notice) {
  std::fprintf(stderr, "quorrel: %s\n", platform::settings::printable(notice).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  platform::settings::SettingSource& settings = platform::settings::processSettings();
  platform::entry::CommandLine options = platform::entry::readCommandLine(argc, argv, settings);
  if (options.outcome == platform::entry::CommandLine::Outcome::ExitOk) return 0;
  if (options.outcome == platform::entry::CommandLine::Outcome::BadOption) return refuseSettings(options.error);
  std::vector<std::string> problems;
  // A bad line of the file is the player's to mend: named and skipped, not the end of the run.
  platform::services::loadSettingsFile(settings, platform::entry::checkSettingValue, problems);
  for (const std::string& problem : problems) printLine(problem);
  std::string error;
  // Settings are checked before a display opens a window for a program that will not run.
  if (!platform::entry::checkSettings(settings, error)) return refuseSettings(error);
  platform::services::decideAnsiCodePage();
  const std::string video = settings.chosen(platform::settings::Setting::Video).value;
  std::unique_ptr<platform::DisplayBackend> display = platform::displays::createDisplay(video.c_str(), error);
  if (!display) return refuseSettings(error);
  for (const std::string& unused :
       platform::entry::settingsUnusedBy(platform::displays::chosenDisplayName(video), settings)) {
    printLine(unused);
  }
  platform::setActiveDisplay(display.get());
  // After the display has read its settings: paths in them name the caller's directory.
  platform::entry::enterDataFolderWhenNeeded();
  int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, options.programArguments.data(), SW_SHOWNORMAL);
  platform::setActiveDisplay(nullptr);
  // The display's files are finished here: one not written whole changes a clean end's code.
  display.reset();
  exitCode = platform::exitCodeAfterOutput(exitCode);
  // On the web, main has long returned to the browser by now (each frame yields to it): only
  // an explicit exit ends the program there.
  std::exit(exitCode);
}
