// A second process for the host tests, on the registry that QUORREL_REGISTRY_DIR names:
//   acp                      prints the ANSI code page
//   get KEY NAME             prints TYPE:HEX of a value below HKEY_CURRENT_USER; 3 if missing
//   set KEY NAME TYPE HEX    stores a value
//   fill KEY PREFIX COUNT    stores PREFIX0 .. PREFIX<COUNT-1>, one write each
//   churn KEY NAME SIZE      rewrites the value forever, SIZE bytes of 'A', then of 'B', ...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "win32.h"

namespace {

HKEY createKey(const char* path) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != 0) {
    std::exit(2);
  }
  return key;
}

std::vector<BYTE> fromHex(const std::string& hex) {
  std::vector<BYTE> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

void store(HKEY key, const char* name, DWORD type, const std::vector<BYTE>& data) {
  if (RegSetValueExA(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())) != 0) std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "acp") {
    std::printf("%u\n", GetACP());
  } else if (command == "get" && argc == 4) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, argv[2], 0, KEY_READ, &key) != 0) return 3;
    std::vector<BYTE> data(65536);
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(data.size());
    if (RegQueryValueExA(key, argv[3], nullptr, &type, data.data(), &size) != 0) return 3;
    std::printf("%u:", type);
    for (DWORD i = 0; i < size; ++i) std::printf("%02x", data[i]);
    std::printf("\n");
  } else if (command == "set" && argc == 6) {
    store(createKey(argv[2]), argv[3], static_cast<DWORD>(std::stoul(argv[4])), fromHex(argv[5]));
  } else if (command == "fill" && argc == 5) {
    const HKEY key = createKey(argv[2]);
    for (int i = 0; i < std::atoi(argv[4]); ++i) {
      store(key, (std::string(argv[3]) + std::to_string(i)).c_str(), REG_DWORD, {static_cast<BYTE>(i), 0, 0, 0});
    }
  } else if (command == "churn" && argc == 5) {
    const HKEY key = createKey(argv[2]);
    const size_t size = std::stoul(argv[4]);
    for (char letter = 'A';; letter = letter == 'A' ? 'B' : 'A') {
      store(key, argv[3], REG_BINARY, std::vector<BYTE>(size, static_cast<BYTE>(letter)));
    }
  } else {
    std::fprintf(stderr, "services_helper: unknown command\n");
    return 1;
  }
  return 0;
}
