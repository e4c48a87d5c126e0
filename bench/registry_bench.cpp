// The registry store read back: opening a key and querying its last value, as the number of
// values in the key grows. Every call reads the file afresh, so the time is one parse each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "win32.h"

namespace {

// A store of its own whose key "Many" holds `count` DWORD values v0, v1, ...
std::string writeStore(int64_t count) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorrel-registry-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream file(folder / "HKEY_CURRENT_USER.txt", std::ios::binary);
  file << "quorrel-registry 1\n[Many]\n";
  for (int64_t i = 0; i < count; ++i) file << "\"v" << i << "\"=4:01000000\n";
  file << "end\n";
  setenv("QUORREL_REGISTRY_DIR", folder.c_str(), 1);
  return folder.string();
}

void BM_OpenAndQueryTheLastValue(benchmark::State& state) {
  const std::string folder = writeStore(state.range(0));
  const std::string last = "V" + std::to_string(state.range(0) - 1);
  for (auto _ : state) {
    HKEY key = nullptr;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Many", 0, KEY_READ, &key) != ERROR_SUCCESS ||
        RegQueryValueExA(key, last.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS) {
      state.SkipWithError("the value is not found");
      break;
    }
    RegCloseKey(key);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenAndQueryTheLastValue)->Arg(1000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
