/*
 * Starts the helper program in a forked child and reports what it printed and how it ended. The
 * child changes its own environment before it becomes the helper, so the test's environment stays
 * as it was. runHelper waits for the end; startHelper returns at once, and its process id then
 * goes to waitForHelper.
 */
#include "child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

[[noreturn]] void becomeHelper(const std::vector<std::string>& arguments, const EnvironmentChanges& environment) {
  for (const auto& change : environment) {
    if (change.second) {
      setenv(change.first.c_str(), change.second->c_str(), 1);
    } else {
      unsetenv(change.first.c_str());
    }
  }
  std::vector<char*> argv{const_cast<char*>(QUORREL_SERVICES_HELPER)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(QUORREL_SERVICES_HELPER, argv.data());
  // Reached only when execv fails. _exit ends the child without flushing output buffers inherited
  // from the test.
  _exit(127);
}

}  // namespace

HelperResult runHelper(const std::vector<std::string>& arguments, const EnvironmentChanges& environment) {
  int output[2];
  if (pipe(output) != 0) return {-1, ""};
  const pid_t child = fork();
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(output[1]);
    becomeHelper(arguments, environment);
  }
  // While the parent held this end open, the read loop would never see the end of the output.
  close(output[1]);
  HelperResult result{-1, ""};
  char chunk[256];
  ssize_t got = 0;
  while ((got = read(output[0], chunk, sizeof chunk)) > 0) result.output.append(chunk, static_cast<size_t>(got));
  close(output[0]);
  // Waiting comes after reading, since a helper blocked on a full pipe would never exit.
  result.exitCode = waitForHelper(child);
  return result;
}

pid_t startHelper(const std::vector<std::string>& arguments) {
  const pid_t child = fork();
  if (child == 0) becomeHelper(arguments, {});
  return child;
}

int waitForHelper(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  // A helper killed by signal 9 gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
