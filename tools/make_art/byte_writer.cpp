/*
 * Writes the gathered bytes to disk, replacing the contents of an existing file.
 */
#include "byte_writer.h"

#include <cstdio>
#include <fstream>

bool ByteWriter::save(const std::string& path) const {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
  // Closing flushes the stream, so the test below also catches late write errors.
  file.close();
  if (!file) std::fprintf(stderr, "make_art: cannot write %s\n", path.c_str());
  return static_cast<bool>(file);
}
