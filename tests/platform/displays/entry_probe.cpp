// A program on the layer that reports how its WinMain was called, for the entry's tests.
#include <cstdio>
#include <cstring>

#include "win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
  std::printf("instance %s, previous %s, command line \"%s\", show %d\n", instance ? "set" : "null",
              previousInstance ? "set" : "null", commandLine, showCommand);
  // The display is in place before WinMain runs: a message box reaches it.
  if (std::strcmp(commandLine, "message") == 0) MessageBoxA(nullptr, "text", "caption", MB_OK);
  return 7;
}
