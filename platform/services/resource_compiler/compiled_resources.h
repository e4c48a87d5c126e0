// Files named by the script turned into resources as the platform stores them: a bitmap
// without its 14-byte file header; an icon or cursor file as one group directory (type 14 or
// 12, named as in the script) that lists one image resource (type 3 or 1) per image, the
// images numbered from 1 upwards; a cursor image preceded by its hotspot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rc_script.h"

namespace platform::resource_compiler {

struct CompiledResource {
  unsigned type;  // RT_ number
  ScriptName name;
  std::vector<uint8_t> bytes;
};

class ResourceCompiler {
 public:
  // Throws CompileError when the file is not of the kind the entry says.
  void add(const ScriptEntry& entry, const std::vector<uint8_t>& file);

  const std::vector<CompiledResource>& resources() const { return compiled; }

 private:
  void addImageGroup(const ScriptEntry& entry, const std::vector<uint8_t>& file);

  std::vector<CompiledResource> compiled;
  unsigned nextIconNumber = 1;
  unsigned nextCursorNumber = 1;
};

}  // namespace platform::resource_compiler
