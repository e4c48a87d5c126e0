// The text form of one registry root, as it lies in its file:
//
//   quorrel-registry 1
//   "value at the root"=1:6869000
//   [Software\QuorrelTests]
//   "Count"=4:02000000
//   end
//
// A key line makes the key and any above it: every key below the root with values or without
// subkeys has a line. Its values follow it as "name"=type:data, the type in decimal and the
// data in hexadecimal, so that any bytes come back exactly. In names, control characters,
// bytes from 0x7F, '%', the quote or bracket that would end the name and, in key names, the
// separator '\' are written as %XX. The closing "end" tells a whole file from a cut one. A key
// nested deeper than the platform allows makes the file damaged.
#pragma once

#include <string>

#include "registry_tree.h"

namespace platform::services {

std::string formatRegistry(const RegistryKey& root);

struct RegistryParse {
  bool ok = true;
  size_t line = 0;  // of the first fault, counted from 1
  std::string fault;
};

// Fills an empty root from the text; on a fault the root is left empty.
RegistryParse parseRegistry(const std::string& text, RegistryKey& root);

}  // namespace platform::services
