/*
 * Checks whole-file writing and reading. A write either replaces the file completely or returns an
 * error text and leaves the folder as it was, with an empty string meaning success. A read returns
 * the bytes or an error, never both. The tests list the folder after writing, so a leftover
 * temporary file would show up as an extra entry.
 */
#include <gtest/gtest.h>

#include "engine/storage/files.h"
#include "temp_folder.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNoTemporary) {
  test::TempFolder tmp;
  const fs::path file = tmp / "Mission.dat";
  test::spit(file, "old content that is longer than the new one");
  // The length is given because the bytes contain zeros, at which a plain C string would end: 5
  // escaped bytes and the 7 of " binary" make 12.
  const std::string bytes("\x01\x00\x00\x00\xff binary", 12);
  ASSERT_EQ(write_file_atomic(file, bytes), "");
  EXPECT_EQ(test::slurp(file), bytes);
  ASSERT_EQ(write_file_atomic(file, std::string_view()), "");  // an empty file is still a file
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_EQ(tmp.entries(), std::vector<std::string>{"Mission.dat"});

  FileReadResult r = read_file(file);
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.bytes.empty());
}

TEST(WriteFileAtomic, FailuresAreReportedAndLeaveNothingBehind) {
  test::TempFolder tmp;
  // The folder is missing.
  std::string error = write_file_atomic(tmp / "capture" / "Screenshot00001.png", "png");
  EXPECT_NE(error.find("Screenshot00001.png"), std::string::npos) << error;
  EXPECT_TRUE(tmp.entries().empty());
  // A folder stands where the file should go; it is neither replaced nor emptied.
  fs::create_directories(tmp / "Replay.dat" / "inside");
  error = write_file_atomic(tmp / "Replay.dat", "frames");
  EXPECT_NE(error.find("Replay.dat"), std::string::npos) << error;
  EXPECT_EQ(tmp.entries(), std::vector<std::string>{"Replay.dat"});
  EXPECT_TRUE(fs::is_directory(tmp / "Replay.dat" / "inside"));
}

TEST(ReadFile, GivesTheBytesOrSaysWhyNot) {
  test::TempFolder tmp;
  std::string big(200000, '\0');
  // Multiples of 7 run through all 256 byte values before repeating, so bytes changed by a text
  // conversion would be noticed.
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  ASSERT_EQ(write_file_atomic(tmp / "Replay.dat", big), "");
  FileReadResult r = read_file(tmp / "Replay.dat");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), big);

  // The second path is a folder that exists: it must fail as a missing file does, not read as
  // empty.
  for (fs::path bad : {tmp / "missing.dat", tmp.path()}) {
    FileReadResult failed = read_file(bad);
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.bytes.empty());
    EXPECT_NE(failed.error.find(bad.string()), std::string::npos) << failed.error;
  }
}

}  // namespace
}  // namespace eng
