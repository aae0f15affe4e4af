// The host's lines are outside input: each kind of bad line is refused with a reason, and a
// good one comes through exactly.
#include <gtest/gtest.h>

#include <string>

#include "game/platform/base64.h"
#include "game/platform/host_protocol.h"

namespace {

TEST(Base64, KnownVectorsAndStrictDecoding) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, coded] : vectors) {
    const std::vector<uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(Base64Encode(bytes), coded);
    EXPECT_EQ(Base64Decode(coded), bytes) << coded;
  }
  // Among these are missing, surplus and misplaced padding, a space and a trailing newline. "Zh=="
  // and "Zm9=" look well formed but carry leftover bits that are not zero: h is 33, binary 100001,
  // and its low four bits belong to no byte. Accepting them would give one block several
  // spellings.
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zh==", "Zm9=", "Zm 9", "=Zm9", "Zm=v", "Zm9v\n"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(HostLine, GoodCallsComeThroughExactly) {
  const HostCall calls[] = {
      {HostCallName::HandleReward, {}},
      {HostCallName::HandleNoFill, {}},
      {HostCallName::HandleFill, {}},
      {HostCallName::CloudButtons, 4},
      {HostCallName::ProductReceived, 14},
      {HostCallName::ProductReceived, -1},  // the bridge refuses the number, not the channel
      {HostCallName::CloudToLocal, HostBytes(8800, 0xA5)},
  };
  for (const HostCall& call : calls) {
    // Each call makes a round trip through the encoder and the parser, including a negative number
    // and a large byte block.
    const ParsedHostLine parsed = ParseHostLine(EncodeHostCall(call));
    // Stops at the first refused line, because the call of a failed parse is not worth comparing.
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.call, call) << call.name;
  }
  // A null argument counts as none; other keys are the host's business.
  EXPECT_TRUE(ParseHostLine(R"({"call":"jsHandleFill","arg":null,"id":7})").ok);
}

TEST(HostLine, BadLinesAreRefusedWithAReason) {
  // 11,740 characters are a multiple of four and decode to 8,805 bytes. The text is valid base64,
  // so size is the only ground for refusing it, while the 8,800-byte block in the test above
  // passes.
  const std::string huge_block = R"({"call":"jsCloudToLocal","arg":")" + std::string(11'740, 'A') + "\"}";
  // Each reason is a fragment of the expected error. 4294967299 is 2^32 + 3 and would become 3 if
  // cut to 32 bits; -9223372036854775808 is the lowest 64-bit integer. Both must be refused rather
  // than shortened. The last line is nothing but spaces, which is not JSON either, so its reason
  // shows that the length is checked before the text is parsed.
  const struct {
    std::string line;
    std::string reason;
  } cases[] = {
      {"", "not JSON"},
      {"garbage", "not JSON"},
      {R"({"call":"jsHandleReward")", "not JSON"},
      {R"(["jsHandleReward"])", "not a JSON object"},
      {R"({"message":"jsHandleReward"})", "no \"call\""},
      {R"({"call":3})", "no \"call\""},
      {R"({"call":"jsDeleteEverything"})", "unknown call \"jsDeleteEverything\""},
      {R"({"call":"csShowReward"})", "unknown call"},
      {R"({"call":"jsHandleReward","arg":1})", "takes no argument"},
      {R"({"call":"jsProductReceived"})", "takes a whole number"},
      {R"({"call":"jsProductReceived","arg":"3"})", "takes a whole number"},
      {R"({"call":"jsProductReceived","arg":3.5})", "takes a whole number"},
      {R"({"call":"jsProductReceived","arg":true})", "takes a whole number"},
      {R"({"call":"jsProductReceived","arg":4294967299})", "out of range"},
      {R"({"call":"jsCloudButtons","arg":-9223372036854775808})", "out of range"},
      {R"({"call":"jsCloudToLocal","arg":[1,2,3]})", "takes a byte block in base64"},
      {R"({"call":"jsCloudToLocal","arg":"not base64!"})", "not valid base64"},
      {huge_block, "larger than any save"},
      {std::string(kMaxHostLine + 1, ' '), "longer than"},
  };
  for (const auto& c : cases) {
    const ParsedHostLine parsed = ParseHostLine(c.line);
    // Only the first 80 characters are printed, since two of the lines are very long.
    EXPECT_FALSE(parsed.ok) << c.line.substr(0, 80);
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
  }
}

TEST(HostLine, MessagesCarryTheirArgumentsAsTheHostReadsThem) {
  EXPECT_EQ(EncodeHostMessage({HostMessageName::ShowReward, {}}), R"({"message":"csShowReward"})");
  // 5400.5 here and 0.25 below are exact in binary, so the expected text needs no rounding digits,
  // even where the value starts as a float.
  EXPECT_EQ(EncodeHostMessage({HostMessageName::SetTime, 5400.5}), R"({"arg":5400.5,"message":"csSetTime"})");
  EXPECT_EQ(EncodeHostMessage({HostMessageName::SetProgress, 0.25f}), R"({"arg":0.25,"message":"csSetProgress"})");
  EXPECT_EQ(EncodeHostMessage({HostMessageName::SaveGame, HostBytes{'f', 'o', 'o'}}),
            R"({"arg":"Zm9v","message":"csSaveGame"})");
}

}  // namespace
