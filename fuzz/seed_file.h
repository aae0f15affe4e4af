#pragma once
// Writes one seed input of a fuzz target's corpus: DIR/NAME holding BYTES. False when it fails.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

inline bool WriteSeed(const std::string& dir, const char* name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
