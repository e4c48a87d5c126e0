#include "module.h"

namespace platform::services {

// Any stable, non-null address serves as the program's module handle.
HMODULE programModule() {
  static HINSTANCE__ program{};
  return &program;
}

bool isProgramModule(HMODULE module) { return module == nullptr || module == programModule(); }

}  // namespace platform::services

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
  if (moduleName != nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return platform::services::programModule();
}
