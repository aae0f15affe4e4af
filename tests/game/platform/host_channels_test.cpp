// The two hosts the game can have: a host process on a Unix-domain socket, and the built-in
// desktop host. A hostile or broken host gets a log line and the game goes on, nothing lost.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/storage/kv_store.h"
#include "game/data/game_data.h"
#include "game/platform/desktop_host.h"
#include "game/platform/host_protocol.h"
#include "game/platform/socket_host.h"

namespace {

namespace fs = std::filesystem;

// A socket host with the far end of a socket pair in the test's hand.
struct Channel {
  // The host adopts one end and the test keeps the other. The destructor closes only far, so the
  // adopted descriptor is left to the host.
  Channel() {
    int fds[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    host.Adopt(fds[0]);
    far = fds[1];
  }
  ~Channel() {
    // A test that has already closed far sets it to -1, which keeps the same descriptor number
    // from being closed twice.
    if (far >= 0) close(far);
  }
  // A short write fails the check as well, so a test never goes on with half a line sent by
  // accident.
  void Write(const std::string& text) const { ASSERT_EQ(write(far, text.data(), text.size()), static_cast<ssize_t>(text.size())); }
  std::string Read() const {
    char buffer[65536];
    // MSG_DONTWAIT makes an empty socket return -1 at once instead of blocking the test. No data,
    // a closed peer and an error all come back as an empty string.
    const ssize_t got = recv(far, buffer, sizeof(buffer), MSG_DONTWAIT);
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : "";
  }
  SocketHost host;
  int far = -1;
};

class HostChannels : public ::testing::Test {
 protected:
  // These tests provoke warnings on purpose. They are kept off stderr and read through
  // last_warning() instead.
  void SetUp() override { eng::set_log_to_stderr(false); }
  void TearDown() override {
    eng::set_log_to_stderr(true);
    // Most tests here never create the folder; remove_all accepts a path that does not exist.
    fs::remove_all(folder_);
  }
  // The process id keeps test processes running side by side out of each other's files. Tests
  // within one process share the path, so TearDown has to empty it.
  fs::path folder_ = fs::temp_directory_path() / fmt::format("propwash_host_{}", getpid());
};

TEST_F(HostChannels, MessagesGoOutAsLinesAndCallsComeInAcrossSplitWrites) {
  Channel c;
  c.host.Send({HostMessageName::ShowReward, {}});
  c.host.Send({HostMessageName::SetTime, 12.5});
  // The argument key is left out when there is none, and "arg" comes before "message". The
  // comparison is on exact text, so key order and the closing newline both count.
  EXPECT_EQ(c.Read(), "{\"message\":\"csShowReward\"}\n{\"arg\":12.5,\"message\":\"csSetTime\"}\n");

  // The first write stops inside the call's name with no newline, so Poll has nothing to return
  // and must keep the fragment. The second write completes it, ends that line with \r\n, and adds
  // a blank line that must not turn into a call.
  c.Write("{\"call\":\"jsProductRe");
  EXPECT_TRUE(c.host.Poll().empty());
  c.Write("ceived\",\"arg\":3}\r\n{\"call\":\"jsHandleReward\"}\n\n");
  EXPECT_EQ(c.host.Poll(), (std::vector<HostCall>{{HostCallName::ProductReceived, 3}, {HostCallName::HandleReward, {}}}));
}

TEST_F(HostChannels, GarbageIsLoggedAndSkippedAndTheNextGoodLineStillCounts) {
  const std::string too_long(kMaxHostLine + 10, 'x');
  const struct {
    std::string line;
    std::string logged;
  } garbage[] = {
      {"{\"call\":\"jsFormatDisk\"}\n", "unknown call"},
      {"{\"call\":\"jsProductReceived\",\"arg\":\"lots\"}\n", "takes a whole number"},
      {"{\"call\":\"jsCloudToLocal\",\"arg\":\"@@@@\"}\n", "not valid base64"},
      {"\x01\x02\xff\n", "not JSON"},
      {too_long + "\n", "longer than"},
  };
  Channel c;
  for (const auto& g : garbage) {
    // The bad line and a good one go out in a single write, so the reader has to drop exactly the
    // bad line, up to its newline, and pick up right behind it.
    c.Write(g.line + "{\"call\":\"jsCloudButtons\",\"arg\":1}\n");
    std::vector<HostCall> calls;
    // How many polls an overlong line takes is left open, up to four. The loop stops at the first
    // poll that returns a call.
    for (int i = 0; i < 4 && calls.empty(); ++i) calls = c.host.Poll();
    EXPECT_EQ(calls, (std::vector<HostCall>{{HostCallName::CloudButtons, 1}})) << g.logged;
    // The good line was handled after the bad one, so this also shows that it logged no warning of
    // its own.
    EXPECT_NE(eng::last_warning().find(g.logged), std::string::npos) << eng::last_warning();
    EXPECT_TRUE(c.host.Connected());
  }
}

TEST_F(HostChannels, AClosedHostIsLoggedAndMessagesWaitForTheNextOne) {
  Channel c;
  close(c.far);
  c.far = -1;
  // Closing the far end tells the host nothing by itself; the test polls first, and only then
  // expects the connection to be gone and the warning logged.
  EXPECT_TRUE(c.host.Poll().empty());
  EXPECT_FALSE(c.host.Connected());
  EXPECT_NE(eng::last_warning().find("closed"), std::string::npos);
  c.host.Send({HostMessageName::LoadGame, {}});  // kept

  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  c.host.Adopt(fds[0]);
  // Handing the new end to far lets Read use it and the destructor close it.
  c.far = fds[1];
  // The kept message may leave during Adopt or during this Poll; the test reads only after both.
  c.host.Poll();
  EXPECT_EQ(c.Read(), "{\"message\":\"csLoadGame\"}\n");
}

TEST_F(HostChannels, TheListeningSocketIsOwnerOnlyAndNeverReplacesAFile) {
  fs::create_directories(folder_);
  SocketHost host;
  const fs::path path = folder_ / "host.sock";
  // Listen returns its error as text, and an empty string means success.
  ASSERT_EQ(host.Listen(path), "");
  struct stat info{};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  // The mask strips the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before Listen meets it.
  std::ofstream(folder_ / "notes.txt") << "keep me";
  SocketHost other;
  EXPECT_NE(other.Listen(folder_ / "notes.txt").find("is not a socket"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder_ / "notes.txt"));
  // The file name alone is 200 characters, more than the 108 bytes Linux has for a socket address
  // path.
  EXPECT_NE(other.Listen(folder_ / std::string(200, 'n')).find("longer than"), std::string::npos);
}

TEST_F(HostChannels, TheDesktopHostAnswersAsAStoreAndAnAdNetworkWould) {
  DesktopHost host;
  host.SetCloudFolder(folder_);
  host.Send({HostMessageName::ShowReward, {}});
  // Poll is the desktop host's clock: each of the first kRewardDelayFrames polls comes back empty,
  // and the next one delivers the reward.
  for (int frame = 0; frame < DesktopHost::kRewardDelayFrames; ++frame) EXPECT_TRUE(host.Poll().empty()) << frame;
  EXPECT_EQ(host.Poll(), (std::vector<HostCall>{{HostCallName::HandleReward, {}}}));

  host.SetFill(false);
  host.Send({HostMessageName::ShowReward, {}});
  // Without an ad to show there is no delay; the answer is there at the first poll.
  EXPECT_EQ(host.Poll(), (std::vector<HostCall>{{HostCallName::HandleNoFill, {}}}));

  host.BuyProduct(7);
  // A purchase skips one poll and arrives at the second.
  EXPECT_TRUE(host.Poll().empty());
  EXPECT_EQ(host.Poll(), (std::vector<HostCall>{{HostCallName::ProductReceived, 7}}));
}

TEST_F(HostChannels, TheDesktopCloudSaveIsAFileThatLoadsIntoAnotherDataFolder) {
  // No folder yet: the save fails and says so; nothing stored: the load says so.
  DesktopHost first;
  first.SetCloudFolder(folder_ / "a");
  first.Send({HostMessageName::SaveGame, HostBytes{1, 2, 3}});
  EXPECT_EQ(first.Poll(), (std::vector<HostCall>{{HostCallName::CloudButtons, CloudStatus::Failed}}));
  first.Send({HostMessageName::LoadGame, {}});
  EXPECT_EQ(first.Poll(), (std::vector<HostCall>{{HostCallName::CloudButtons, CloudStatus::NothingStored}}));

  fs::create_directories(folder_ / "a");
  const HostBytes block(8800, 0x5A);
  first.Send({HostMessageName::SaveGame, block});
  EXPECT_EQ(first.Poll(), (std::vector<HostCall>{{HostCallName::CloudButtons, CloudStatus::Saved}}));
  fs::create_directories(folder_ / "b");
  fs::copy_file(folder_ / "a" / kCloudSaveFileName, folder_ / "b" / kCloudSaveFileName);
  // A second host shares no memory with the first, so the block can only come from the copied
  // file.
  DesktopHost second;
  second.SetCloudFolder(folder_ / "b");
  second.Send({HostMessageName::LoadGame, {}});
  // The order matters: the data comes before the status that reports it loaded.
  EXPECT_EQ(second.Poll(), (std::vector<HostCall>{{HostCallName::CloudToLocal, block},
                                                   {HostCallName::CloudButtons, CloudStatus::Loaded}}));
}

}  // namespace
