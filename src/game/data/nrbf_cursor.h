#pragma once
// Reading the primitives of a binary serialisation stream from untrusted bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nrbf {

// Bounds-checked little-endian reads; a failed read leaves the output untouched.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}

  size_t Remaining() const { return data_.size() - pos_; }
  size_t Position() const { return pos_; }

  bool U8(uint8_t& out) {
    if (Remaining() < 1) return false;
    out = data_[pos_++];
    return true;
  }
  bool Bits(uint64_t& out, int bytes) {
    if (Remaining() < static_cast<size_t>(bytes)) return false;
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += bytes;
    out = v;
    return true;
  }
  bool I32(int32_t& out) {
    uint64_t v;
    if (!Bits(v, 4)) return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
  }
  // A length-prefixed string of at most maxLen bytes.
  bool String(std::string& out, size_t maxLen) {
    uint32_t len = 0;
    for (int group = 0;; ++group) {
      uint8_t b;
      if (group == 5 || !U8(b)) return false;
      if (group == 4 && (b & 0xF8)) return false;  // the fifth group holds only 3 more bits
      len |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
      if (!(b & 0x80)) break;
    }
    if (len > maxLen || len > Remaining()) return false;
    out.assign(reinterpret_cast<const char*>(data_.data() + pos_), len);
    pos_ += len;
    return true;
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

}  // namespace nrbf
