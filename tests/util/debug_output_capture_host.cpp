// The host layer's own capture of its debug channel.
#include "debug_output_capture.h"

#include "testing/debug_output.h"

struct DebugOutputCapture::Channel {
  // Building the member starts the host's capture, so it is running once the Channel exists.
  platform::testing::DebugOutputCapture capture = platform::testing::captureDebugOutput();
};

DebugOutputCapture::DebugOutputCapture() : channel(std::make_unique<Channel>()) {}

// Defaulted here because unique_ptr can delete a Channel only where the struct is complete.
DebugOutputCapture::~DebugOutputCapture() = default;

std::vector<std::string> DebugOutputCapture::pieces() const { return channel->capture.pieces(); }

std::string DebugOutputCapture::text() const { return channel->capture.text(); }
