// fuzz_host_line_seeds DIR: writes one line of every entry point, as a host writes them, into DIR.
#include <cstdio>
#include <fstream>
#include <string>

#include "game/platform/host_protocol.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const HostCall calls[] = {
      {HostCallName::HandleReward, {}},        {HostCallName::HandleNoFill, {}},
      {HostCallName::HandleFill, {}},          {HostCallName::CloudButtons, 2},
      {HostCallName::ProductReceived, 12},     {HostCallName::CloudToLocal, HostBytes{0, 1, 0, 0, 0, 255, 255}},
  };
  int n = 0;
  for (const HostCall& call : calls) {
    std::ofstream out(std::string(argv[1]) + "/line" + std::to_string(n++));
    out << EncodeHostCall(call);
    if (!out) return 1;
  }
  return 0;
}
