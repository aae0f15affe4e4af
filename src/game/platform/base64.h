#pragma once
// Base64 (RFC 4648, the standard alphabet with "=" padding) for the byte blocks of the host
// channel. Decoding is strict: any other character, a wrong length or bad padding fails.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::string Base64Encode(std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
