// A program on the layer that prints the working directory its WinMain starts in.
#include <unistd.h>

#include <cstdio>

#include "win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char folder[4096];
  if (!getcwd(folder, sizeof folder)) return 1;
  std::printf("%s\n", folder);
  return 0;
}
