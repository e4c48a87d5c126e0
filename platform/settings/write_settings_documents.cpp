// Writes the table of settings into the documents that list it:
//   settings_documents man IN OUT   the manual page IN with its marker lines filled, as OUT
//   settings_documents readme FILE  the README's settings section rewritten in place
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "settings_documents.h"
#include "whole_file_writer.h"

namespace {

namespace settings = platform::settings;

bool readWhole(const char* path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  text = contents.str();
  return static_cast<bool>(file);
}

// The README is rewritten in place: whole, or left as it was.
int writeWhole(const char* path, const std::string& text) {
  std::string failure;
  if (platform::files::writeWholeFile(path, text, 0644, failure) == 0) return 0;
  std::fprintf(stderr, "settings_documents: cannot write %s\n", failure.c_str());
  return 1;
}

// Each marker line of the page, `.\" settings: NAME`, becomes that part of the table.
std::string filledManPage(const std::string& page, std::string& missing) {
  const struct {
    const char* marker;
    std::string (*part)();
  } parts[] = {
      {".\\\" settings: synopsis", settings::manSynopsis},
      {".\\\" settings: options", settings::manOptions},
      {".\\\" settings: environment", settings::manEnvironment},
  };
  std::string filled = page;
  for (const auto& part : parts) {
    const std::string line = std::string(part.marker) + "\n";
    const size_t at = filled.find(line);
    if (at == std::string::npos) {
      missing = part.marker;
      return "";
    }
    filled.replace(at, line.size(), part.part());
  }
  return filled;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "settings_documents: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string text;
  if (argc == 4 && std::strcmp(argv[1], "man") == 0) {
    if (!readWhole(argv[2], text)) return fail(std::string("cannot read ") + argv[2]);
    std::string missing;
    const std::string page = filledManPage(text, missing);
    if (page.empty()) return fail(std::string(argv[2]) + " has no line " + missing);
    return writeWhole(argv[3], page);
  }
  if (argc == 3 && std::strcmp(argv[1], "readme") == 0) {
    if (!readWhole(argv[2], text)) return fail(std::string("cannot read ") + argv[2]);
    if (!settings::replaceSection(text, settings::readmeSectionBegin, settings::readmeSectionEnd,
                                  settings::readmeSettings())) {
      return fail(std::string(argv[2]) + " has no settings section between its marker lines");
    }
    return writeWhole(argv[2], text);
  }
  return fail("usage: settings_documents man IN OUT | readme FILE");
}
