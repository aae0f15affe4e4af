// "Replay.dat": its bytes, a full-length round trip, damaged files, and an aircraft saving its
// recorded flight and loading it back for the replay.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "engine/storage/files.h"
#include "game/flight/replay_file.h"
#include "support/flight_scenes.h"

namespace fs = std::filesystem;
using eng::Vec3;

namespace {

// A folder of its own for each test, removed after it.
struct TempFolder {
  fs::path path;
  TempFolder() {
    // The process id and the running test's name go into the path, so tests running at the same
    // time, even in separate processes, do not write over each other's files. The name comes from
    // current_test_info(), which is null outside a running test, so the struct can only be built
    // inside one.
    path = fs::temp_directory_path() / ("propwash-replay-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that was stopped before its destructor may have left a folder under the same
    // process id, so it is cleared before the new one is made.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
};

// Takes ints so that a layout can be written as plain numbers. Each keeps only its low eight bits,
// so 0xff stays 255.
std::vector<uint8_t> Bytes(std::initializer_list<int> list) {
  std::vector<uint8_t> out;
  for (int b : list) out.push_back(static_cast<uint8_t>(b));
  return out;
}

TEST(ReplayFile, TwoFramesByTheByte) {
  // The two frames have opposite gear, guns and release flags and different weapons, so two fields
  // swapped in the encoding would show. The second also puts its only stick value in z, the last
  // of the three.
  const PlaneControl frames[] = {{1.0f, {0.5f, -2.0f, 0}, true, false, true, 3},
                                 {0.25f, {0, 0, -0.5f}, false, true, false, 1}};
  // 1.0f = 00 00 80 3f, 0.5f = 00 00 00 3f, -2.0f = 00 00 00 c0, 0.25f = 00 00 80 3e, -0.5f = 00 00 00 bf.
  const std::vector<uint8_t> expected = Bytes({
      2, 0, 0, 0,                                                   // the frame count
      0, 0, 0x80, 0x3f, 0, 0, 0, 0x3f, 0, 0, 0, 0xc0, 0, 0, 0, 0,   // frame 0: throttle, stick x, y, z
      1, 0, 1, 3, 0, 0, 0,                                          //   gear, guns, release, weapon 3
      0, 0, 0x80, 0x3e, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xbf,      // frame 1
      0, 1, 0, 1, 0, 0, 0});
  EXPECT_EQ(EncodeReplay(frames), expected);
  // A frame is four floats (16 bytes), three one-byte flags and a four-byte weapon number, 23 in
  // all, so 1000 frames make 4 + 23000.
  EXPECT_EQ(EncodeReplay(std::vector<PlaneControl>(1000)).size(), 23004u) << "4 + 23 bytes a frame";
  // The second argument is the largest frame count the decoder accepts.
  const ReplayRead back = DecodeReplay(expected, 108000);
  EXPECT_EQ(back.problem, "");
  ASSERT_EQ(back.frames.size(), 2u);
  EXPECT_EQ(back.frames[0], frames[0]);
  EXPECT_EQ(back.frames[1], frames[1]);
}

TEST(ReplayFile, AFullLengthReplayComesBackUnchanged) {
  TempFolder folder;
  // The fixed seed gives the same frames on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> stick(-0.5f, 0.5f), lever(0, 1);
  std::vector<PlaneControl> frames(108000);
  // The flags repeat every 97, 3 and 501 frames, so they seldom change together. The weapon climbs
  // by one every 20000 frames from 0 to 4 and returns to 0 at frame 100000, which keeps it among
  // the values the decoder accepts.
  for (size_t k = 0; k < frames.size(); ++k)
    frames[k] = {lever(rng), {stick(rng), stick(rng), stick(rng)}, k % 97 == 0, k % 3 == 0, k % 501 == 0,
                 static_cast<int>(k / 20000) % 5};
  const fs::path file = folder.path / kReplayFileName;
  ASSERT_EQ(WriteReplayFile(file, frames), "");
  EXPECT_EQ(fs::file_size(file), 4u + 23u * 108000u);
  const ReplayRead back = ReadReplayFile(file, 108000);
  EXPECT_EQ(back.problem, "");
  EXPECT_TRUE(back.frames == frames);
  // One more than the reader takes is refused whole.
  frames.push_back(frames.back());
  // The writer takes all 108001 frames without complaint; the limit belongs to the reader. The
  // refusal below is therefore about the count and not about a failed write.
  ASSERT_EQ(WriteReplayFile(file, frames), "");
  const ReplayRead tooLong = ReadReplayFile(file, 108000);
  EXPECT_TRUE(tooLong.refused);
  EXPECT_TRUE(tooLong.frames.empty());
}

// Damaged files: what each plays, and that each says what was wrong.
TEST(ReplayFile, DamagedFilesPlayWhatTheyCanOrNothing) {
  // Every frame of the undamaged file is this one, so any frame that survives damage can be
  // compared with it, whatever its index.
  const PlaneControl sound{0.5f, {0.1f, 0.2f, 0.3f}, false, true, false, 1};
  const std::vector<uint8_t> three = EncodeReplay(std::vector<PlaneControl>(3, sound));
  // Overwrites bytes in a copy and never changes the length, so a case built with it differs from
  // a good file only in the values at that offset.
  auto with = [&](size_t offset, std::initializer_list<int> bytes) {
    std::vector<uint8_t> b = three;
    size_t at = offset;
    for (int v : bytes) b[at++] = static_cast<uint8_t>(v);
    return b;
  };
  // Copies the bytes of a NaN over four bytes, which must be the start of a float field for the
  // case to mean what it says.
  auto nanAt = [&](size_t offset) {
    std::vector<uint8_t> b = three;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&b[offset], &nan, 4);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t frames;
    bool refused;
    const char* says;
  };
  // Frame k starts at 4 + 23k; inside it the throttle is at 0, the stick at 4, 8 and 12, the flags
  // at 16 to 18 and the weapon at 19. So 4 + 23 + 8 is the stick's y in frame 1, and 4 + 46 + 17
  // is the guns flag in frame 2. Three frames take 73 bytes; cutting 5 leaves 68, room for the
  // count, two whole frames and 18 bytes over. A damaged frame ends the replay there, keeping
  // those before it, while a bad count refuses the whole file.
  const Case cases[] = {
      {"empty", {}, 0, true, "cannot hold the frame count"},
      {"half a count", Bytes({3, 0}), 0, true, "cannot hold the frame count"},
      {"negative count", with(0, {0xff, 0xff, 0xff, 0xff}), 0, true, "frame count -1"},
      {"huge count", with(0, {0, 0, 0, 0x7f}), 0, true, "outside 0 to 108000"},
      {"no frames", Bytes({0, 0, 0, 0}), 0, false, ""},
      {"cut inside frame 2", std::vector<uint8_t>(three.begin(), three.end() - 5), 2, false, "holds 2 of its 3"},
      {"count above the frames", with(0, {9}), 3, false, "holds 3 of its 9"},
      {"not a number in frame 1", nanAt(4 + 23 + 8), 1, false, "frame 1 of 3 is damaged"},
      {"a huge throttle in frame 0", with(4, {0, 0, 0x80, 0x7f}), 0, false, "frame 0 of 3"},  // +infinity
      {"a flag of 2 in frame 2", with(4 + 46 + 17, {2}), 2, false, "frame 2 of 3"},
      {"weapon 9 in frame 1", with(4 + 23 + 19, {9}), 1, false, "frame 1 of 3"},
      {"bytes after the last frame", [&] { auto b = three; b.push_back(0xee); return b; }(), 3, false, ""},
  };
  for (const Case& c : cases) {
    const ReplayRead r = DecodeReplay(c.bytes, 108000);
    EXPECT_EQ(r.frames.size(), c.frames) << c.what;
    EXPECT_EQ(r.refused, c.refused) << c.what;
    // An empty text means that no problem may be reported at all, and a search for it would
    // succeed in any message, so that case needs its own comparison.
    if (*c.says) {
      EXPECT_NE(r.problem.find(c.says), std::string::npos) << c.what << ": " << r.problem;
    } else {
      EXPECT_EQ(r.problem, "") << c.what;
    }
    for (const PlaneControl& f : r.frames) EXPECT_EQ(f, sound) << c.what;
  }
  const ReplayRead missing = ReadReplayFile("/no/such/folder/Replay.dat", 108000);
  EXPECT_TRUE(missing.refused);
  EXPECT_NE(missing.problem.find("cannot read"), std::string::npos) << missing.problem;
}

TEST(ReplayFile, RandomBytesNeverGiveMoreThanTheyHold) {
  std::mt19937 rng(20270103);
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes(static_cast<size_t>(rng() % 200));
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
    // The count is stored lowest byte first, so clearing the upper three leaves 0 to 255. Four
    // random bytes would nearly always give a count outside the limit, and the path that reads
    // frames would hardly be tried.
    if (bytes.size() >= 4 && round % 2 == 0) bytes[3] = 0, bytes[2] = 0, bytes[1] = 0;  // small counts too
    const ReplayRead r = DecodeReplay(bytes, 108000);
    // With no frames the left side is still the size of the count, so inputs shorter than four
    // bytes are compared with 4.
    ASSERT_LE(r.frames.size() * kReplayFrameBytes + kReplayCountBytes, std::max<size_t>(bytes.size(), 4));
    if (r.refused) {
      EXPECT_TRUE(r.frames.empty());
      EXPECT_NE(r.problem, "");
    } else {
      // A file too short for its count is refused, so here there are at least four bytes to copy.
      // The count is also not negative, which makes the cast to size_t sound.
      int32_t count;
      std::memcpy(&count, bytes.data(), 4);
      EXPECT_EQ(r.problem.empty(), r.frames.size() == static_cast<size_t>(count)) << "a shortfall is always told";
    }
  }
}

// The aircraft's side: the recorded steps saved with a closing frame (the player stops one
// frame short of the end, so every recorded step plays), read back at the replay's start.
struct RecordedFlight {
  // Members are destroyed in reverse order, so the world goes before the folder its replay file
  // lies in. The aircraft is a reference into the world and must be declared after it.
  TempFolder folder;
  flight_test::World w;
  Airplane& a = w.player("planes/test/fighter", {0, 500, 0});
  RecordedFlight() {
    w.gc->replayFile = folder.path / kReplayFileName;
    a.SetGearUp();
    a.Body()->set_velocity({0, 0, 100});
    w.step();  // the aircraft's first activation makes its frame buffer
  }
};

TEST(ReplayFile, TheAircraftSavesEveryRecordedStepAndPlaysThemAll) {
  RecordedFlight f;
  // The set-up has already run one step, so the index is put back to make the five calls below
  // fill frames 0 to 4.
  f.a.replay_i = 0;
  for (int k = 0; k < 5; ++k) {
    f.a.control.throttle = 0.1f * static_cast<float>(k + 1);
    f.a.RecordControl();
  }
  ASSERT_EQ(f.a.SaveReplay(), "");
  EXPECT_EQ(f.a.total_i, 6) << "five steps and the closing frame";
  EXPECT_EQ(fs::file_size(f.w.gc->replayFile), 4u + 23u * 6u);

  f.w.gc->launch.isReplay = 1;
  // The buffer still holds what was recorded. Blanking it means the throttles played below can
  // only have come from the file.
  f.a.replay.assign(f.a.replay.size(), PlaneControl{});
  f.a.LoadReplay();
  EXPECT_EQ(f.a.total_i, 6);
  EXPECT_EQ(f.a.replay_i, 0);
  std::vector<float> played;
  // Seven calls are two more than the recorded steps. The index stops at 5, on the closing frame,
  // and later calls leave the throttle at the 0.5 of step five.
  for (int k = 0; k < 7; ++k) {
    f.a.ReplayControl();
    played.push_back(f.a.control.throttle);
  }
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(played[static_cast<size_t>(k)], 0.1f * static_cast<float>(k + 1)) << k;
  EXPECT_FLOAT_EQ(played[6], 0.5f) << "then the last commands are held";
  EXPECT_EQ(f.a.replay_i, 5) << "as many frames played as were recorded";
}

TEST(ReplayFile, AFullBufferAndAnEmptyFlightSaveWithoutAClosingFrame) {
  RecordedFlight f;
  // The limit and the buffer are shrunk together to four frames, so that six calls run past the
  // end. A full buffer has no room for a closing frame, so the total is 4 and not 5.
  f.a.ReplayMax = 4;
  f.a.replay.assign(4, PlaneControl{});
  f.a.replay_i = 0;
  for (int k = 0; k < 6; ++k) f.a.RecordControl();
  ASSERT_EQ(f.a.SaveReplay(), "");
  EXPECT_EQ(f.a.total_i, 4) << "the recorder stopped at the buffer's end";
  // An index of 0 means nothing was recorded: the file is just its four-byte count, with no
  // closing frame added.
  f.a.replay_i = 0;
  ASSERT_EQ(f.a.SaveReplay(), "");
  EXPECT_EQ(f.a.total_i, 0);
  EXPECT_EQ(fs::file_size(f.w.gc->replayFile), 4u);
}

TEST(ReplayFile, WithoutAFileOrAFolderNothingIsPlayedAndNothingClaimsToBeSaved) {
  RecordedFlight f;
  // A stale total, so the 0 below shows that a failed load resets it and does not leave old frames
  // to be played.
  f.a.total_i = 9;
  f.a.LoadReplay();  // no file yet
  EXPECT_EQ(f.a.total_i, 0);
  f.a.control.throttle = 0.6f;
  f.a.ReplayControl();
  EXPECT_FLOAT_EQ(f.a.control.throttle, 0.6f) << "an empty replay keeps the commands";
  // A save that cannot be written says so and keeps the replay that was there.
  std::ofstream(f.w.gc->replayFile, std::ios::binary) << std::string("\x01\x00\x00\x00", 4) << std::string(23, '\0');
  // The parent folder does not exist, so the file cannot be created there. The earlier replay
  // holds a count of 1 and one frame, 4 + 23 = 27 bytes, and must still have that size afterwards.
  f.w.gc->replayFile = f.folder.path / "missing-folder" / kReplayFileName;
  f.a.replay_i = 3;
  EXPECT_NE(f.a.SaveReplay(), "");
  EXPECT_EQ(fs::file_size(f.folder.path / kReplayFileName), 27u);
  f.w.gc->replayFile.clear();
  EXPECT_NE(f.a.SaveReplay(), "") << "no data folder";
}

}  // namespace
