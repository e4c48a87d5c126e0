// A second process for the registry tests: prints what the library reads from the values
// that the test process wrote, one "name=value" a line.
#include <cstdio>

#include "guid_text.h"
#include "registry_values.h"

int main() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\QuorrelTests\\Util\\Store", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    std::puts("no key");
    return 1;
  }
  char text[64];
  DWORD number = 0;
  DWORD dword = 0;
  GUID guid = {};
  char guidText[guidTextCapacity];
  readRegistryString(key, "text", text, sizeof(text), "missing");
  readRegistryInt(key, "int", &number, 0);
  readRegistryDword(key, "dword", &dword, 0);
  readRegistryGuid(key, "guid", &guid, GUID{});
  guidToText(&guid, guidText);
  RegCloseKey(key);
  std::printf("text=%s\nint=%u\ndword=%u\nguid=%s\n", text, static_cast<unsigned>(number), static_cast<unsigned>(dword),
              guidText);
  return 0;
}
