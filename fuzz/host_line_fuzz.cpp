// Feeds arbitrary lines to the host channel's parser, as a hostile host would send them.
//
// Beyond "no crash, no sanitizer report": a line is either refused with a reason or gives a call
// of a known entry point whose line, written again, parses to the same call; no byte block
// larger than any save gets through.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/platform/host_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const ParsedHostLine parsed = ParseHostLine(line);
  if (!parsed.ok) {
    if (parsed.error.empty()) std::abort();
    return 0;
  }
  if (const HostBytes* block = std::get_if<HostBytes>(&parsed.call.argument); block && block->size() > kMaxHostBlock)
    std::abort();
  const ParsedHostLine again = ParseHostLine(EncodeHostCall(parsed.call));
  if (!again.ok || !(again.call == parsed.call)) std::abort();
  return 0;
}
