/*
 * Remembers that output went unsaved, then replaces an exit code of zero and keeps any other.
 */
#include "unsaved_output.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<bool> lost{false};

}  // namespace

void noteUnsavedOutput() { lost = true; }

int exitCodeAfterOutput(int programExitCode) {
  return programExitCode == 0 && lost ? unsavedOutputExitCode : programExitCode;
}

}  // namespace platform
