// Runs services_helper, the small program that acts as a second process on the same registry
// or with another environment.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A name with a value sets the variable for the child; with none, removes it.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct HelperResult {
  int exitCode;
  std::string output;
};

HelperResult runHelper(const std::vector<std::string>& arguments, const EnvironmentChanges& environment = {});

// Started in the background; the caller kills or waits for it.
pid_t startHelper(const std::vector<std::string>& arguments);

// The exit code of a helper started in the background.
int waitForHelper(pid_t child);
