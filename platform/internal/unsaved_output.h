// A file the player asked for (the recording) that could not be written whole: the run says
// so on standard error when it happens and ends with this code where it would have ended 0.
#pragma once

namespace platform {

constexpr int unsavedOutputExitCode = 4;

void noteUnsavedOutput();

// `programExitCode`, or unsavedOutputExitCode where it is 0 and output was lost.
int exitCodeAfterOutput(int programExitCode);

}  // namespace platform
