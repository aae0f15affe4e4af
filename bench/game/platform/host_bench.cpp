// The host channel's costs: a message each way through a Unix-domain socket (the game's side
// encodes, writes and the host reads the line; the host writes a call and the game's poll reads
// and parses it), and building the cloud save's byte block. Goals: 50 us a message, 0.2 ms a block.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "engine/core/log.h"
#include "game/data/game_data.h"
#include "game/platform/host_protocol.h"
#include "game/platform/socket_host.h"

namespace {

struct Pair {
  Pair() {
    eng::set_log_to_stderr(false);
    int fds[2];
    socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
    game.Adopt(fds[0]);
    host = fds[1];
  }
  ~Pair() { close(host); }
  SocketHost game;
  int host = -1;
};

void BM_HostMessage_GameToHost(benchmark::State& state) {
  Pair p;
  char buffer[4096];
  for (auto _ : state) {
    p.game.Send({HostMessageName::SetTime, 5400.5});
    const ssize_t got = read(p.host, buffer, sizeof(buffer));
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_HostMessage_GameToHost)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_HostCall_HostToGame(benchmark::State& state) {
  Pair p;
  const std::string line = EncodeHostCall({HostCallName::ProductReceived, 3}) + "\n";
  for (auto _ : state) {
    (void)!write(p.host, line.data(), line.size());
    std::vector<HostCall> calls = p.game.Poll();
    if (calls.size() != 1) state.SkipWithError("the call did not arrive in one poll");
  }
}
BENCHMARK(BM_HostCall_HostToGame)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The largest call a host sends: a whole cloud block in base64.
void BM_HostCall_CloudBlockToGame(benchmark::State& state) {
  Pair p;
  GameData::Init();
  const std::string line = EncodeHostCall({HostCallName::CloudToLocal, GameData::GameSaveToBytes()}) + "\n";
  for (auto _ : state) {
    (void)!write(p.host, line.data(), line.size());
    std::vector<HostCall> calls = p.game.Poll();
    if (calls.size() != 1) state.SkipWithError("the call did not arrive in one poll");
  }
}
BENCHMARK(BM_HostCall_CloudBlockToGame)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_CloudBlock_Build(benchmark::State& state) {
  GameData::Init();
  for (auto _ : state) benchmark::DoNotOptimize(GameData::GameSaveToBytes());
}
BENCHMARK(BM_CloudBlock_Build)->Unit(benchmark::kMicrosecond);

}  // namespace
