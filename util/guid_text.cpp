/*
 * Converts GUIDs to and from text with one scan pattern and one matching print pattern. Parsing
 * goes through local integers, so the caller's GUID is filled only once the field count is known.
 */
#include "guid_text.h"

#include <cstdio>
#include <cstring>

bool textToGuid(const char* text, GUID* guid) {
  unsigned data1 = 0;
  unsigned data2 = 0;
  unsigned data3 = 0;
  unsigned data4[8] = {};
  // %X stores a whole unsigned, wider than most GUID members, hence the locals and the narrowing
  // casts below.
  const int fields = std::sscanf(text, "{%8X-%4X-%4X-%2X%2X-%2X%2X%2X%2X%2X%2X}", &data1, &data2, &data3, &data4[0],
                                 &data4[1], &data4[2], &data4[3], &data4[4], &data4[5], &data4[6], &data4[7]);
  if (fields != 11) {
    std::memset(guid, 0, sizeof(GUID));
    return false;
  }
  guid->Data1 = data1;
  guid->Data2 = static_cast<WORD>(data2);
  guid->Data3 = static_cast<WORD>(data3);
  for (int i = 0; i < 8; ++i) guid->Data4[i] = static_cast<BYTE>(data4[i]);
  return true;
}

void guidToText(const GUID* guid, char* text) {
  const BYTE* d = guid->Data4;
  // The 38 characters and the terminator fill the capacity of 39 exactly.
  std::snprintf(text, guidTextCapacity, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid->Data1), static_cast<unsigned>(guid->Data2),
                static_cast<unsigned>(guid->Data3), d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}
