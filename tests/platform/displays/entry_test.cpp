// The layer's main(): the display is chosen from QUORREL_VIDEO before WinMain runs, WinMain
// gets the platform's arguments and its result is the exit code, and a bad setting stops the
// program with one line and exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "temp_path.h"

namespace {

struct ProbeRun {
  int exitCode;
  std::string out;
  std::string err;
};

std::string contents(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the probe program with `environment` ("NAME=value ..." for env(1)) and `arguments`.
ProbeRun runProbe(const std::string& environment, const std::string& arguments) {
  const std::string out = tempPath("entry-probe.out");
  const std::string err = tempPath("entry-probe.err");
  const std::string command =
      "env -u QUORREL_VIDEO -u QUORREL_INPUT -u QUORREL_CAPTURE -u QUORREL_CAPTURE_FRAMES "
      "-u QUORREL_DISPLAY_MODES " +
      environment + " " + ENTRY_PROBE + " " + arguments + " >" + out + " 2>" + err;
  int status = std::system(command.c_str());
  ProbeRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(out), contents(err)};
  std::remove(out.c_str());
  std::remove(err.c_str());
  return run;
}

TEST(EntryTest, WinMainGetsTheInstanceTheCommandLineAndShowNormal) {
  struct Case {
    const char* arguments;
    const char* commandLine;
  };
  const Case cases[] = {{"", ""}, {"alpha", "alpha"}, {"alpha  beta 'with space'", "alpha beta with space"}};
  for (const Case& c : cases) {
    ProbeRun run = runProbe("QUORREL_VIDEO=headless", c.arguments);
    EXPECT_EQ(run.exitCode, 7) << c.arguments << ": " << run.err;
    EXPECT_EQ(run.out, std::string("instance set, previous null, command line \"") + c.commandLine + "\", show 1\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST(EntryTest, ChosenDisplayIsInPlaceForWinMain) {
  ProbeRun run = runProbe("QUORREL_VIDEO=headless", "message");
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_EQ(run.err, "caption: text\n");
}

TEST(EntryTest, BadSettingStopsBeforeWinMainWithOneLineAndCode2) {
  struct Case {
    const char* environment;
    const char* start;
  };
  const Case cases[] = {
      {"QUORREL_VIDEO=vga", "QUORREL_VIDEO=vga: no such display"},
      {"QUORREL_VIDEO=headless QUORREL_INPUT=/nonexistent/script", "headless: QUORREL_INPUT=/nonexistent/script: "},
      {"QUORREL_VIDEO=headless QUORREL_DISPLAY_MODES=800x600", "headless: QUORREL_DISPLAY_MODES=800x600: "},
      {"QUORREL_VIDEO=headless QUORREL_CAPTURE_FRAMES=first", "headless: QUORREL_CAPTURE_FRAMES=first: "},
      {"-u DISPLAY -u WAYLAND_DISPLAY", "sdl: "},
      {"-u DISPLAY -u WAYLAND_DISPLAY QUORREL_VIDEO=sdl", "sdl: "},
      {"-u WAYLAND_DISPLAY DISPLAY=:9999", "sdl: cannot open the display: "},
  };
  for (const Case& c : cases) {
    ProbeRun run = runProbe(c.environment, "");
    EXPECT_EQ(run.exitCode, 2) << c.environment;
    EXPECT_EQ(run.out, "") << c.environment << ": WinMain must not run";
    EXPECT_EQ(run.err.rfind(c.start, 0), 0u) << c.environment << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.environment << ": one line: " << run.err;
  }
  EXPECT_NE(runProbe("-u DISPLAY -u WAYLAND_DISPLAY", "").err.find("QUORREL_VIDEO=headless"), std::string::npos);
}

}  // namespace
