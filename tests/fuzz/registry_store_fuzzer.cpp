// The registry store's file handling: whatever the stored file holds, and whatever a killed
// writer or an earlier damage left beside it, values read without harm and leave the file as
// it was; a change then takes under the lock, keeps every value that was readable, keeps a
// damaged file's bytes aside, and leaves no partial file.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "registry_text.h"
#include "win32.h"

namespace {

namespace fs = std::filesystem;

// Memory-backed where the machine has it: every change syncs the file.
fs::path storeFolder() {
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  fs::path folder = base / ("quorrel-fuzz-registry-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
  setenv("QUORREL_REGISTRY_DIR", folder.c_str(), 1);
  return folder;
}

std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

bool nameable(const std::string& name) { return name.find('\0') == std::string::npos; }

// Every value of the tree as the platform's calls read it: the same type and bytes. Keys are
// walked a few levels down, by path, where their names can be spelt in one.
void expectValuesAsParsed(const platform::services::RegistryKey& key, const std::string& path, int depth) {
  HKEY opened = HKEY_CURRENT_USER;
  if (!path.empty() && RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    std::abort();
  }
  for (const platform::services::RegistryValue& value : key.values()) {
    if (!nameable(value.name)) continue;
    std::vector<BYTE> data(value.data.size() + 1);
    DWORD size = static_cast<DWORD>(data.size());
    DWORD type = 0;
    if (RegQueryValueExA(opened, value.name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS ||
        type != value.type || size != value.data.size() || !std::equal(value.data.begin(), value.data.end(), data.begin())) {
      std::abort();
    }
  }
  if (opened != HKEY_CURRENT_USER) RegCloseKey(opened);
  if (depth == 0) return;
  for (const auto& [name, subkey] : key.subkeys) {
    if (!nameable(subkey->name) || subkey->name.empty() || subkey->name.find('\\') != std::string::npos) continue;
    expectValuesAsParsed(*subkey, path.empty() ? subkey->name : path + "\\" + subkey->name, depth - 1);
  }
}

}  // namespace

// The first byte says what lies beside the store; the rest is the stored file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path folder = storeFolder();
  if (size == 0) return 0;
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
  const fs::path store = folder / "HKEY_CURRENT_USER.txt";
  const std::string stored = textOf(data + 1, size - 1);
  const bool present = (data[0] & 1) == 0;
  if (present) put(store, stored);
  if (data[0] & 2) put(folder / "HKEY_CURRENT_USER.txt.partial-0000beef", stored.substr(0, stored.size() / 2));
  if (data[0] & 4) put(folder / "HKEY_CURRENT_USER.txt.damaged", "an earlier damage");

  platform::services::RegistryKey parsed;
  const bool whole = !present || platform::services::parseRegistry(stored, parsed).ok;
  constexpr int depth = 3;
  if (whole) expectValuesAsParsed(parsed, "", depth);
  if (present && contents(store) != stored) std::abort();  // reading never writes

  const DWORD marker = 0x5EED;
  if (RegSetValueExA(HKEY_CURRENT_USER, "fuzz marker", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&marker), 4) !=
      ERROR_SUCCESS) {
    std::abort();
  }
  platform::services::RegistryKey changed = whole ? std::move(parsed) : platform::services::RegistryKey{};
  changed.setValue({"fuzz marker", REG_DWORD, {0xED, 0x5E, 0, 0}});
  expectValuesAsParsed(changed, "", depth);
  if (!whole) {
    const fs::path kept = folder / ((data[0] & 4) ? "HKEY_CURRENT_USER.txt.damaged.2" : "HKEY_CURRENT_USER.txt.damaged");
    if (contents(kept) != stored) std::abort();
  }
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".partial-") != std::string::npos) std::abort();
  }
  return 0;
}
