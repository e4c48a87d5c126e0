// The user's pictures folder as the XDG rules give it: XDG_PICTURES_DIR from the environment,
// else the last valid line of $XDG_CONFIG_HOME/user-dirs.dirs (XDG_CONFIG_HOME absolute, else
// ~/.config), else ~/Pictures. Only absolute paths count: a relative or empty value is invalid
// and ignored, and without an absolute HOME there is no home to fall back to.
#pragma once

#include <string>

namespace platform::displays {

// The folder named by user-dirs.dirs text (XDG_PICTURES_DIR="$HOME/yyy" or "/yyy", yyy
// shell-escaped), or empty where no line names one. `home` is empty where there is none.
std::string picturesFolderFromUserDirs(const std::string& text, const std::string& home);

// Empty where nothing sensible names one (no absolute HOME and no absolute setting).
std::string picturesFolder();

}  // namespace platform::displays
