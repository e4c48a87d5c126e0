// The table of settings written out for its readers: the options and settings of --help, the
// manual page's synopsis, options and environment, and the README's settings section.
#pragma once

#include <string>

namespace platform::settings {

std::string helpOptions();
std::string helpSettings();

std::string manSynopsis();
std::string manOptions();
std::string manEnvironment();

std::string readmeSettings();

// The lines that hold the README's section between them.
extern const char* const readmeSectionBegin;
extern const char* const readmeSectionEnd;

// `document` with the lines strictly between the line `begin` and the line `end` replaced by
// `section`; false when either line is missing.
bool replaceSection(std::string& document, const std::string& begin, const std::string& end,
                    const std::string& section);
// The lines strictly between them, or "" when either is missing.
std::string sectionOf(const std::string& document, const std::string& begin, const std::string& end);

}  // namespace platform::settings
