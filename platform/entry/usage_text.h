// What `--help` prints: the options, the settings and the keys, in one place (the manual
// page follows it).
#pragma once

namespace platform::entry {

extern const char* const usageText;

}  // namespace platform::entry
