// The layer's main(): the display is chosen from QUORREL_VIDEO before WinMain runs, WinMain
// gets the platform's arguments and its result is the exit code, and a bad setting or option
// stops the program with one line and exit code 2. The layer's options answer or mirror
// settings.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "temp_path.h"

namespace {

// Each test runs a separate probe program through the shell, once for each row of its table, and
// compares the exit code, standard output and standard error with what the row expects. The rows
// go through runProbe, which builds the command, waits for it and hands back a ProbeRun. The
// probe's WinMain returns 7, so 7 means WinMain ran to its end, while 2 means the program was
// refused before it. The runs share one configuration folder, so the tests that write a settings
// file there remove the folder when they finish.
struct ProbeRun {
  int exitCode;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string contents(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The probe's own configuration folder, never the user's settings file.
const std::string configHome = tempPath("entry-config");

// Runs the probe program with `environment` ("NAME=value ..." for env(1)) and `arguments`.
ProbeRun runProbe(const std::string& environment, const std::string& arguments) {
  // The shell makes both files through its redirections, so they exist even when the probe prints
  // nothing.
  const std::string out = tempPath("entry-probe.out");
  const std::string err = tempPath("entry-probe.err");
  // The -u list clears settings that the caller's own shell may hold. `environment` follows it
  // directly because env takes options only before the first NAME=value: a row may start with its
  // own -u, as "-u WAYLAND_DISPLAY DISPLAY=:9999" does, but cannot put one after an assignment.
  // `arguments` is pasted in as it stands, so the shell splits it, strips its quotes and runs any
  // $(...) in it.
  const std::string command =
      "env -u QUORREL_VIDEO -u QUORREL_INPUT -u QUORREL_CAPTURE -u QUORREL_CAPTURE_FRAMES "
      "-u QUORREL_DISPLAY_MODES -u QUORREL_WINDOW -u QUORREL_SCALE -u QUORREL_PACING -u QUORREL_RECORD "
      "-u QUORREL_ANSI_CODE_PAGE -u QUORREL_FRAMES_AFTER_INPUT -u QUORREL_SCREENSHOT_DIR " +
      environment + " XDG_CONFIG_HOME=" + configHome + " " + ENTRY_PROBE + " " + arguments + " >" + out + " 2>" + err;
  int status = std::system(command.c_str());
  // system() returns a wait status, not an exit code. Anything but a normal exit becomes -1, which
  // no row expects. Both output files are read here, before they are removed below.
  ProbeRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(out), contents(err)};
  std::remove(out.c_str());
  std::remove(err.c_str());
  return run;
}

// The 7 is the probe's own return value passed through as the exit code, and the "show 1" in its
// output is SW_SHOWNORMAL.
TEST(EntryTest, WinMainGetsTheInstanceTheCommandLineAndShowNormal) {
  struct Case {
    const char* arguments;
    const char* commandLine;
  };
  // In the last case the shell drops the double blank and the quotes, leaving three arguments:
  // alpha, beta and "with space". The expected command line joins them with single blanks and has
  // no quotes.
  const Case cases[] = {{"", ""}, {"alpha", "alpha"}, {"alpha  beta 'with space'", "alpha beta with space"}};
  for (const Case& c : cases) {
    ProbeRun run = runProbe("QUORREL_VIDEO=headless", c.arguments);
    EXPECT_EQ(run.exitCode, 7) << c.arguments << ": " << run.err;
    EXPECT_EQ(run.out, std::string("instance set, previous null, command line \"") + c.commandLine + "\", show 1\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST(EntryTest, GoodCodePageSettingLetsWinMainRun) {
  // The empty value belongs with the good ones: it must not stop the program as "abc" or "0" does.
  for (const char* value : {"1252", "65001", ""}) {
    EXPECT_EQ(runProbe(std::string("QUORREL_VIDEO=headless QUORREL_ANSI_CODE_PAGE=") + value, "").exitCode, 7) << value;
  }
}

// Given exactly "message", the probe calls MessageBoxA. The headless display writes the box to
// standard error as "caption: text", so that line shows the call reached it.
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
  // /dev/zero never ends and holds no line break, so that run finishes only because a line is
  // limited to 1024 characters. 4294968548 is 2^32 + 1252: cut to 32 bits it would become the good
  // code page 1252, so the row checks that it is refused instead of wrapped. The rows that unset
  // both display variables without naming a display expect "sdl: ", the display taken when nothing
  // is chosen.
  const Case cases[] = {
      {"QUORREL_VIDEO=vga", "QUORREL_VIDEO=vga: no such display"},
      {"QUORREL_VIDEO=headless QUORREL_INPUT=/nonexistent/script", "headless: QUORREL_INPUT=/nonexistent/script: "},
      {"QUORREL_VIDEO=headless QUORREL_DISPLAY_MODES=800x600", "headless: QUORREL_DISPLAY_MODES=800x600: "},
      {"QUORREL_VIDEO=headless QUORREL_CAPTURE_FRAMES=first", "headless: QUORREL_CAPTURE_FRAMES=first: "},
      {"QUORREL_VIDEO=headless QUORREL_INPUT=/dev/zero",
       "headless: QUORREL_INPUT=/dev/zero: line 1: longer than 1024 characters"},
      {"-u DISPLAY -u WAYLAND_DISPLAY", "sdl: "},
      {"-u DISPLAY -u WAYLAND_DISPLAY QUORREL_VIDEO=sdl", "sdl: "},
      {"-u WAYLAND_DISPLAY DISPLAY=:9999", "sdl: cannot open the display: "},
      {"QUORREL_VIDEO=headless QUORREL_ANSI_CODE_PAGE=abc", "QUORREL_ANSI_CODE_PAGE=abc: not a code page"},
      {"QUORREL_VIDEO=headless QUORREL_ANSI_CODE_PAGE=0", "QUORREL_ANSI_CODE_PAGE=0: not a code page"},
      {"QUORREL_VIDEO=headless QUORREL_ANSI_CODE_PAGE=4294968548", "QUORREL_ANSI_CODE_PAGE=4294968548: "},
  };
  for (const Case& c : cases) {
    ProbeRun run = runProbe(c.environment, "");
    EXPECT_EQ(run.exitCode, 2) << c.environment;
    EXPECT_EQ(run.out, "") << c.environment << ": WinMain must not run";
    // rfind from position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(run.err.rfind(c.start, 0), 0u) << c.environment << ": " << run.err;
    // The first line break must be the last character, which makes the text exactly one line. An
    // empty text would also pass, since npos equals 0 - 1 in size_t; the check above is what rules
    // it out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.environment << ": one line: " << run.err;
  }
  // The message for a missing display must also name the headless setting as a way to run.
  EXPECT_NE(runProbe("-u DISPLAY -u WAYLAND_DISPLAY", "").err.find("QUORREL_VIDEO=headless"), std::string::npos);
}

// Tests that declare their own Case hide this one. `environment` is a std::string because many
// rows join noDisplay with further settings.
struct Case {
  std::string environment;
  const char* arguments;
  int exitCode;
  const char* errorStart;  // the one line on standard error; "" for none
};

// Each case's run ends with its exit code; one that is refused says so in one line and
// WinMain never runs.
void expectRuns(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const std::string what = c.environment + " " + c.arguments;
    ProbeRun run = runProbe(c.environment, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << what << ": " << run.err;
    // With errorStart "" this holds for any text, so a row that expects 7 may still print notices.
    // "--window" on the headless display does so, and only the exit code is checked there.
    EXPECT_EQ(run.err.rfind(c.errorStart, 0), 0u) << what << ": " << run.err;
    if (*c.errorStart) {
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": one line: " << run.err;
      EXPECT_EQ(run.out, "") << what << ": WinMain must not run";
    }
  }
}

// Without a display the SDL display stops at "no display" only once its settings were read.
const char* const noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY";

TEST(EntryTest, OptionsAndSettingsAreCheckedBeforeWinMain) {
  // The rows keep pointers into this string, so it has to outlive the expectRuns call.
  const std::string noDisplayLine = "sdl: no display to open a window on";
  // A row that expects noDisplayLine shows its settings were accepted, because the run got past
  // them to the missing display. With QUORREL_SCALE=wide and --scale=Integer the option replaces
  // the bad value, which is then not complained about; with --scale=wide the run stops at the
  // value itself. Names such as HeadLess, SDL and OFF match in any case.
  const std::vector<Case> cases = {
      {"", "--bogus", 2, "quorrel: unknown option --bogus (quorrel --help lists the options)"},
      {"", "-x", 2, "quorrel: unknown option -x "},
      {"", "--scale", 2, "quorrel: --scale needs a value "},
      {"QUORREL_VIDEO=vga", "--video=headless", 7, ""},
      {"QUORREL_VIDEO=headless", "--video=vga", 2, "--video=vga: no such display"},
      {"QUORREL_VIDEO=HeadLess", "", 7, ""},
      {std::string(noDisplay) + " QUORREL_VIDEO=SDL", "", 2, noDisplayLine.c_str()},
      {noDisplay, "--scale=wide", 2, "sdl: --scale=wide: expected fit, integer or smooth"},
      {std::string(noDisplay) + " QUORREL_SCALE=wide", "--scale=Integer", 2, noDisplayLine.c_str()},
      {std::string(noDisplay) + " QUORREL_SCALE=Smooth", "", 2, noDisplayLine.c_str()},
      {std::string(noDisplay) + " QUORREL_WINDOW=yes", "", 2, "sdl: QUORREL_WINDOW=yes: expected 1 or 0"},
      {std::string(noDisplay) + " QUORREL_WINDOW=0", "--window", 2, noDisplayLine.c_str()},
      {std::string(noDisplay) + " QUORREL_PACING=fast", "", 2, "sdl: QUORREL_PACING=fast: expected on, off"},
      {std::string(noDisplay) + " QUORREL_PACING=0", "", 2, "sdl: QUORREL_PACING=0: expected on, off"},
      {std::string(noDisplay) + " QUORREL_PACING=OFF", "", 2, noDisplayLine.c_str()},
      {std::string(noDisplay) + " QUORREL_PACING=144", "", 2, noDisplayLine.c_str()},
      {std::string(noDisplay) + " QUORREL_RECORD=/nonexistent/play.txt", "", 2,
       "sdl: QUORREL_RECORD=/nonexistent/play.txt: No such file or directory"},
  };
  expectRuns(cases);
}

// What was typed is named, and one rule holds for every setting whichever display runs:
// blanks around a value are dropped, and a value no display takes stops the program.
TEST(EntryTest, OptionSpellingsAndSettingValues) {
  // The checks cross displays: --scale=huge stops a headless run with an "sdl: " message, and a
  // bad QUORREL_CAPTURE_FRAMES stops a run that would pick sdl. The message repeats the spelling
  // used, "--scale huge" or "--scale=huge". In the last two rows the shell's printf turns \n into
  // a real line break, and the expected text holds a backslash and an n in its place.
  const std::vector<Case> cases = {
      {"QUORREL_VIDEO=vga", "--video headless", 7, ""},
      {"QUORREL_VIDEO=headless", "--scale integer", 7, ""},
      {"QUORREL_VIDEO=headless", "--scale=Smooth --fullscreen", 7, ""},
      {"QUORREL_VIDEO=headless", "--scale=huge", 2, "sdl: --scale=huge: expected fit, integer or smooth"},
      {"QUORREL_VIDEO=headless", "--scale huge", 2, "sdl: --scale huge: expected fit, integer or smooth"},
      {"QUORREL_VIDEO=headless", "--scale=", 2, "quorrel: --scale= needs a value "},
      {"QUORREL_VIDEO=headless", "--fullscreen=1", 2, "quorrel: --fullscreen=1: --fullscreen takes no value"},
      {"QUORREL_VIDEO=headless", "--window=1200x900", 7, ""},
      {"QUORREL_VIDEO=headless", "--window=2 --fullscreen", 7, ""},
      {"QUORREL_VIDEO=headless", "--window=", 2, "quorrel: --window= needs a value "},
      {"QUORREL_VIDEO=headless", "--window=big", 2, "sdl: --window=big: expected a whole multiple from 1 to 16"},
      {"QUORREL_VIDEO=headless QUORREL_WINDOW_SIZE=100x100", "", 2, "sdl: QUORREL_WINDOW_SIZE=100x100: expected"},
      {"QUORREL_VIDEO=headless", "--scales=fit", 2, "quorrel: unknown option --scales=fit "},
      {"QUORREL_VIDEO=headless QUORREL_SCALE=yyyy", "", 2, "sdl: QUORREL_SCALE=yyyy: expected fit"},
      {"QUORREL_VIDEO=headless QUORREL_PACING=fast", "", 2, "sdl: QUORREL_PACING=fast: expected on, off"},
      {"-u DISPLAY -u WAYLAND_DISPLAY QUORREL_CAPTURE_FRAMES=first", "", 2,
       "headless: QUORREL_CAPTURE_FRAMES=first: "},
      {"-u DISPLAY -u WAYLAND_DISPLAY QUORREL_FRAMES_AFTER_INPUT=soon", "", 2,
       "headless: QUORREL_FRAMES_AFTER_INPUT=soon: not a number of frames"},
      {"QUORREL_VIDEO=' headless '", "", 7, ""},
      {"QUORREL_VIDEO=headless QUORREL_ANSI_CODE_PAGE=' 1252'", "", 7, ""},
      {"QUORREL_VIDEO=headless QUORREL_SCALE=' integer\t'", "", 7, ""},
      {"QUORREL_VIDEO=headless", "--video ' headless '", 7, ""},
      // A line break typed into a value is shown, and the message stays one line.
      {"QUORREL_VIDEO=headless QUORREL_SCALE=\"$(printf 'hu\\nge')\"", "", 2, "sdl: QUORREL_SCALE=hu\\nge: expected"},
      {"QUORREL_VIDEO=headless", "\"$(printf -- '--sc\\nale')\"", 2, "quorrel: unknown option --sc\\nale "},
  };
  expectRuns(cases);
  // An option written with a blank takes the next argument as its value. If it did not, "integer"
  // and "headless" would show up in WinMain's command line.
  ProbeRun run = runProbe("QUORREL_VIDEO=headless", "--scale integer alpha --video headless beta");
  EXPECT_EQ(run.out, "instance set, previous null, command line \"alpha beta\", show 1\n") << run.err;
}

// A run that never starts leaves the recording's place as it was: no file made, none emptied.
TEST(EntryTest, ARecordingTouchesNothingWhenTheDisplayCannotOpen) {
  const std::filesystem::path folder = emptyTempFolder("entry-record");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // probe starts.
  std::ofstream(folder / "notes") << "keep\n";
  // "notes" exists and would show a recording that empties its file; "new.txt" does not and would
  // show one that creates it.
  for (const char* name : {"notes", "new.txt"}) {
    const std::string record = (folder / name).string();
    ProbeRun run = runProbe("-u WAYLAND_DISPLAY DISPLAY=:9999 QUORREL_RECORD=" + record, "");
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.err.rfind("sdl: cannot open the display: ", 0), 0u) << run.err;
  }
  EXPECT_EQ(contents((folder / "notes").string()), "keep\n");
  // One entry left means only "notes" is there and "new.txt" was never made.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  // The refusal names the recording and not the display, so the kind of file is checked before the
  // display is opened.
  ProbeRun full = runProbe("-u WAYLAND_DISPLAY DISPLAY=:9999 QUORREL_RECORD=/dev/full", "");
  EXPECT_EQ(full.exitCode, 2);
  EXPECT_EQ(full.err, "sdl: QUORREL_RECORD=/dev/full: not a regular file\n");
  std::filesystem::remove_all(folder);
}

// The command line over the environment over the settings file; a bad line of the file is
// named with its number and skipped, and the program runs on.
TEST(EntryTest, SettingsFileComesAfterTheEnvironmentAndTheCommandLine) {
  const std::string file = configHome + "/quorrel/settings.ini";
  struct FileCase {
    const char* fileText;
    const char* environment;
    const char* arguments;
    int exitCode;
    std::string errorStart;  // "" for none
  };
  const FileCase cases[] = {
      {"video = headless\n", "", "", 7, ""},
      {"video = headless\n", "QUORREL_VIDEO=vga", "", 2, "QUORREL_VIDEO=vga: no such display"},
      {"video = sdl\n", "QUORREL_VIDEO=headless", "", 7, ""},
      {"video = sdl\n", "QUORREL_VIDEO=sdl", "--video headless", 7, ""},
      {"video = headless\n", "", "--video=vga", 2, "--video=vga: no such display"},
      {"video = vga\n", "QUORREL_VIDEO=headless", "", 7,
       "quorrel: " + file + ":1: video = vga: no such display; known: "},
      {"# mine\nvideo = headless\nscale = huge\n", "", "", 7,
       "quorrel: " + file + ":3: scale = huge: expected fit, integer or smooth; skipped\n"},
      {"video = headless\nvolume = 11\n", "", "", 7, "quorrel: " + file + ":2: volume = 11: no such setting; skipped\n"},
      {"video = headless\nwindow_place = 1000x700-20+60\n", "", "", 7, ""},
      {"video = headless\nwindow_place = 10x10+0+0\n", "", "", 7,
       "quorrel: " + file + ":2: window_place = 10x10+0+0: expected WxH+X+Y, such as 1000x700+50+60; skipped\n"},
  };
  std::filesystem::create_directories(configHome + "/quorrel");
  for (const FileCase& c : cases) {
    // Opening the stream empties the file, so each row starts with its own text alone, and the
    // temporary closes before the probe reads it.
    std::ofstream(file) << c.fileText;
    const std::string what = std::string(c.fileText) + " / " + c.environment + " / " + c.arguments;
    ProbeRun run = runProbe(c.environment, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << what << ": " << run.err;
    EXPECT_EQ(run.err.rfind(c.errorStart, 0), 0u) << what << ": " << run.err;
    // The probe prints as soon as WinMain starts, so any output proves that it ran.
    if (c.exitCode == 7) { EXPECT_NE(run.out, "") << what << ": WinMain runs"; }
  }
  // runProbe points each run at this folder, so a file left here would change the results of other
  // tests.
  std::filesystem::remove_all(configHome);
}

// A setting typed for another display is named once; the settings file's are the player's
// standing choices and go unmentioned.
TEST(EntryTest, ASettingTheChosenDisplayDoesNotReadIsNamedOnce) {
  const std::string file = configHome + "/quorrel/settings.ini";
  std::filesystem::create_directories(configHome + "/quorrel");
  // Both are settings for the sdl display, so the first row, which expects no output at all, shows
  // that the file's values are not mentioned.
  std::ofstream(file) << "scale = smooth\npacing = off\n";
  struct Case {
    const char* environment;
    const char* arguments;
    const char* err;
  };
  // The option is named before the variable. QUORREL_DEBUG draws no notice in the last row.
  const Case cases[] = {
      {"QUORREL_VIDEO=headless", "", ""},
      {"QUORREL_VIDEO=headless QUORREL_SCALE=integer", "--window",
       "quorrel: --window: only the sdl display reads it, not headless\n"
       "quorrel: QUORREL_SCALE=integer: only the sdl display reads it, not headless\n"},
      {"QUORREL_VIDEO=headless QUORREL_RECORD=play.txt QUORREL_DEBUG=1", "",
       "quorrel: QUORREL_RECORD=play.txt: only the sdl display reads it, not headless\n"},
  };
  for (const Case& c : cases) {
    ProbeRun run = runProbe(c.environment, c.arguments);
    EXPECT_EQ(run.exitCode, 7) << c.environment << " " << c.arguments;
    // The whole text is compared, so a notice printed twice fails the test.
    EXPECT_EQ(run.err, c.err) << c.environment << " " << c.arguments;
  }
  std::filesystem::remove_all(configHome);
}

TEST(EntryTest, LayerOptionsAreNotPassedToWinMain) {
  // "vga" alone would end in exit code 2, so reaching WinMain shows that --video was applied as
  // well as removed. The options stand before and between the program's own words, whose order
  // must survive.
  ProbeRun run = runProbe("QUORREL_VIDEO=vga", "--window alpha --video=headless --scale=fit beta");
  EXPECT_EQ(run.exitCode, 7) << run.err;
  EXPECT_EQ(run.out, "instance set, previous null, command line \"alpha beta\", show 1\n");
}

// QUORREL_VIDEO=vga would normally stop the program with 2, so exit code 0 shows that these
// options answer before the display is chosen.
TEST(EntryTest, HelpAndVersionAnswerOnStandardOutputAndExitZero) {
  ProbeRun version = runProbe("QUORREL_VIDEO=vga", "--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("quorrel ") + PROGRAM_VERSION + "\n");
  // --help is found after a program argument too, not only in first place.
  ProbeRun help = runProbe("QUORREL_VIDEO=vga", "alpha --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: quorrel", 0), 0u);
  for (const char* word : {"--window", "--scale=MODE", "--video=", "--version", "QUORREL_PACING", "QUORREL_RECORD",
                           "QUORREL_SCREENSHOT_DIR", "F11", "F12", "Gamepad", "Exit status"}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
}

}  // namespace
