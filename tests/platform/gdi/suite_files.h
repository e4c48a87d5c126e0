// The files of the BMP suite beside the project, read whole.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline const std::string& bmpSuiteDirectory() {
  static const std::string directory = std::string(QUORREL_SHARED_DIR) + "/bmpsuite/";
  return directory;
}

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
