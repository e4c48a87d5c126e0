/*
 * Runs the game program once as a child process and gathers its result. Each run has a scratch
 * directory of its own for the script, the captured frames and the error output, so several runs
 * can go on side by side. The child is told of these paths through environment settings, and the
 * parent polls it until it ends or its time is up. The files are read only after that, and the
 * directory is then removed.
 */
#include "game_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::map<int, Image> readCaptures(const std::string& directory) {
  std::map<int, Image> frames;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    int number = 0;
    // "frame-12.bmp" is stored under 12. A name that yields no number is passed over.
    if (std::sscanf(name.c_str(), "frame-%d.bmp", &number) == 1) frames[number] = readBmp24(entry.path().string());
  }
  return frames;
}

}  // namespace

std::string makeTemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorrel-game-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so pattern is then the real path. On
  // failure the result is empty.
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

void removeTree(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

GameRun runGame(const GameSetup& setup) {
  std::string scratch = makeTemporaryDirectory();
  std::string scriptPath = scratch + "/input.txt";
  std::string captureDirectory = scratch + "/frames";
  std::string errorPath = scratch + "/stderr.txt";
  std::filesystem::create_directory(captureDirectory);
  // The temporary stream closes at the end of this statement, so the script is completely written
  // before the child starts.
  std::ofstream(scriptPath) << setup.script;

  std::vector<std::string> settings;
  for (char** variable = environ; *variable != nullptr; ++variable) settings.emplace_back(*variable);
  settings.push_back("QUORREL_VIDEO=headless");
  settings.push_back("QUORREL_INPUT=" + scriptPath);
  settings.push_back("QUORREL_CAPTURE=" + captureDirectory);
  settings.push_back("QUORREL_CAPTURE_FRAMES=" + setup.captureFrames);
  settings.insert(settings.end(), setup.environment.begin(), setup.environment.end());
  std::vector<char*> environment;
  // These pointers go into the strings of settings, which must not grow or change from here until
  // execve.
  for (std::string& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);

  std::string program = QUORREL_GAME_PROGRAM;
  std::string directory = setup.workingDirectory.empty() ? QUORREL_SOURCE_DIR : setup.workingDirectory;
  auto started = std::chrono::steady_clock::now();
  pid_t child = fork();
  // Strings and arrays are prepared before the fork, as the child of a program with several
  // threads should make only simple system calls. It leaves through _exit, which does not flush
  // the parent's copied buffers or run its destructors.
  if (child == 0) {
    int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(error, STDERR_FILENO);
    if (chdir(directory.c_str()) != 0) _exit(126);
    char* arguments[] = {program.data(), nullptr};
    execve(program.c_str(), arguments, environment.data());
    _exit(127);
  }

  GameRun run;
  int status = 0;
  rusage usage = {};
  auto deadline = started + std::chrono::seconds(setup.timeoutSeconds);
  while (wait4(child, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // The killed child is still waited for, which collects its status and processor times and
      // leaves no zombie.
      wait4(child, &status, 0, &usage);
      run.errorOutput = "timed out\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                   usage.ru_stime.tv_usec / 1e6;
  // A child ended by a signal gives 128 plus its number: a run killed at its time limit gives 128
  // + 9 = 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Appended, so that the line about the time limit stays in front of what the program printed.
  run.errorOutput += readFile(errorPath);
  run.frames = readCaptures(captureDirectory);
  removeTree(scratch);
  return run;
}
