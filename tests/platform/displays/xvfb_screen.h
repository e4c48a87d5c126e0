// A private X server for the tests that open real windows: Xvfb picks a free display number
// and DISPLAY names it while the screen runs. Xvfb ends with the test process.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

class XvfbScreen {
 public:
  // `screen` as Xvfb takes it, "1024x768x24". Empty `error` when the server is up.
  void start(const std::string& screen, std::string& error) {
    int ready[2];
    if (pipe(ready) != 0) {
      error = "pipe failed";
      return;
    }
    pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(ready[0]);
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c;
    while (poll(&wait, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) {
      error = "Xvfb did not start";
      stop();
      return;
    }
    display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
  }

  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
  }

  ~XvfbScreen() { stop(); }

  std::string display;

 private:
  pid_t pid = -1;
};

// The whole X screen as ImageMagick's `import` reads it back from the server.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  uint32_t at(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
  bool contains(uint32_t color) const {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (at(x, y) == color) return true;
      }
    }
    return false;
  }
};

inline Screenshot takeScreenshot(const std::string& path) {
  Screenshot shot;
  std::string command = "import -window root -depth 8 ppm:'" + path + "'";
  if (std::system(command.c_str()) != 0) return shot;
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  file >> magic >> shot.width >> shot.height >> maximum;
  file.get();
  if (magic != "P6" || maximum != 255) return Screenshot{};
  shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
  file.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
  return shot;
}
