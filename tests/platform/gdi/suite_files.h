// The files of the BMP Suite, from the folder the build was configured with (by default beside
// the project), read whole. Where the folder is absent the cases built from it are none, and
// one test says what was not checked.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline const std::string& bmpSuiteDirectory() {
  static const std::string directory = std::string(QUORREL_BMPSUITE_DIR) + "/";
  return directory;
}

inline bool bmpSuitePresent() {
  std::error_code error;
  return std::filesystem::is_directory(bmpSuiteDirectory() + "g", error);
}

// What a run without the suite leaves unchecked, and where to get it.
inline const char* bmpSuiteAbsent() { return QUORREL_BMPSUITE_ABSENT; }

// Relative names ("g/pal8.bmp") of every .bmp in the given folders of the suite, sorted.
inline std::vector<std::string> suiteFilesIn(std::initializer_list<const char*> folders) {
  std::vector<std::string> names;
  for (const char* folder : folders) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(bmpSuiteDirectory() + folder, error))
      if (entry.path().extension() == ".bmp") names.push_back(std::string(folder) + "/" + entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline std::vector<uint8_t> readWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}
