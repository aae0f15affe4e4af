#pragma once
// Small text helpers for content messages.
#include <string>
#include <string_view>

namespace eng {

inline std::string in_quotes(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

}  // namespace eng
