/*
 * Splits off the sign, then groups the whole digits with commas.
 */
#include "game/text/number_format.h"

#include <cmath>

namespace {

std::string Group(uint64_t whole) {
  std::string digits = std::to_string(whole);
  std::string out;
  const size_t n = digits.size();
  for (size_t k = 0; k < n; ++k) {
    // For 1234567, n is 7, so commas go before k = 1 and k = 4.
    if (k > 0 && (n - k) % 3 == 0) out += ',';
    out += digits[k];
  }
  return out;
}

}  // namespace

std::string FormatCount(int64_t value) {
  // Unsigned negation also handles the lowest int64_t, whose magnitude int64_t cannot hold.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return (value < 0 ? "-" : "") + Group(magnitude);
}

std::string FormatTenths(double value) {
  if (!std::isfinite(value)) return "0.0";
  const double tenths = std::round(std::fabs(value) * 10.0);
  const uint64_t t = static_cast<uint64_t>(tenths);
  // -0.04 rounds to 0 tenths and shows "0.0" without a sign.
  const bool negative = value < 0 && t != 0;
  return (negative ? "-" : "") + Group(t / 10) + "." + std::to_string(t % 10);
}
