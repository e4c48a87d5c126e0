// Runs the game as a user would, from a directory holding game/, with the headless display
// driven by an input script, and collects what it showed and printed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bmp_image.h"

struct GameRun {
  int exitCode = -1;
  std::string errorOutput;
  std::map<int, Image> frames;  // captured frames by number
  double cpuSeconds = 0;
  double wallSeconds = 0;
};

struct GameSetup {
  std::string script;          // the QUORREL_INPUT file's contents
  std::string captureFrames = "all";
  std::string workingDirectory;  // holds game/; the repository root by default
  std::vector<std::string> environment;  // extra NAME=VALUE settings
  int timeoutSeconds = 60;
};

GameRun runGame(const GameSetup& setup);

// A fresh temporary directory (removed by the caller through removeTree).
std::string makeTemporaryDirectory();
void removeTree(const std::string& path);
