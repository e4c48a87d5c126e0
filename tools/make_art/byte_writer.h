// Little-endian bytes of the Windows file formats, gathered before one write to disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ByteWriter {
 public:
  void put8(uint32_t value) { bytes_.push_back(static_cast<uint8_t>(value)); }
  void put16(uint32_t value) {
    put8(value);
    put8(value >> 8);
  }
  void put32(uint32_t value) {
    put16(value);
    put16(value >> 16);
  }
  void putZeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  void append(const ByteWriter& other) { bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end()); }
  size_t size() const { return bytes_.size(); }

  // False (with a message on standard error) when the file cannot be written.
  bool save(const std::string& path) const;

 private:
  std::vector<uint8_t> bytes_;
};
