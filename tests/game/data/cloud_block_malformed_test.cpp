// Hostile and damaged cloud blocks: every one must be rejected cleanly (the sanitizers of the
// debug build catch a read out of bounds or an oversized allocation), and a block that is
// rejected must leave the record as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "game/data/game_data.h"
#include "game/data/save_nrbf.h"
#include "save_samples.h"

namespace {

// Hand-made streams, byte by byte.
struct Raw {
  // The stream built so far; the methods below append to it and return *this, so records can be
  // chained in writing order.
  std::vector<uint8_t> b;

  Raw& u8(int v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  // Writes the low 32 bits, lowest byte first: 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF.
  // The int64_t parameter lets container sizes and extreme values pass without a narrowing
  // conversion.
  Raw& i32(int64_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<int>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  Raw& i64(int64_t v) {
    for (int i = 0; i < 8; ++i) u8(static_cast<int>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  // Writes the length as a single byte, so it suits strings under 128 bytes. In the stream's
  // format a set high bit means that another length byte follows; the cases that need such lengths
  // spell out the bytes themselves.
  Raw& str(std::string_view s) {
    u8(static_cast<int>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // The root id names the object that must turn out to be the save record. Both parameters exist
  // so that cases can break them one at a time.
  Raw& header(int root = 1, int major = 1) { return u8(0).i32(root).i32(-1).i32(major).i32(0); }
  // The default id matches the default lib of ClassRecord and classArray; a case that changes one
  // must change the other, unless the mismatch is the point.
  Raw& library(int id = 2) { return u8(12).i32(id).str("Lib"); }
  Raw& end() { return u8(11); }
  Raw& ref(int id) { return u8(9).i32(id); }
  Raw& null() { return u8(10); }
  // A complete array record: id, element count, the Int32 type code, then the values. Nothing else
  // needs to follow it.
  Raw& ints(int id, std::vector<int> v) {
    u8(15).i32(id).i32(static_cast<int64_t>(v.size())).u8(8);
    for (int x : v) i32(x);
    return *this;
  }
  // Writes just the head of a one-dimensional class array. The caller must append records that
  // fill exactly length elements.
  Raw& classArray(int id, int length, std::string_view cls, int lib = 2) {
    return u8(7).i32(id).u8(0).i32(1).i32(length).u8(4).str(cls).i32(lib);
  }
};

// A member of a class record: its binary type and the extra type information.
struct M {
  // The names are views, so they must refer to storage that outlives the member, as the string
  // literals used here do.
  M(std::string_view n, int t, int p = 0, std::string_view c = {}) : name(n), type(t), prim(p), cls(c) {}
  std::string_view name;
  int type;              // 0 primitive, 4 class, 7 primitive array
  int prim;              // primitive code
  std::string_view cls;  // class name
};
constexpr int kInt32 = 8, kInt64 = 9, kBool = 1;

// Writes the description of a class: id, name, member count, then the names, types and extra type
// information as three separate runs, and the library id. The member values are not written; the
// caller appends them next, in the order of members.
Raw& ClassRecord(Raw& r, int id, std::string_view name, std::vector<M> members, int lib = 2) {
  r.u8(5).i32(id).str(name).i32(static_cast<int64_t>(members.size()));
  for (const M& m : members) r.str(m.name);
  for (const M& m : members) r.u8(m.type);
  for (const M& m : members) {
    // A class member is described by its class name and library, the other kinds used here by one
    // primitive code.
    if (m.type == 4) r.str(m.cls).i32(lib);
    else r.u8(m.prim);
  }
  return r.i32(lib);
}

const M kFunds{"funds", 0, kInt64};
const M kScenes{"sceneUnlock", 7, kInt32};
// The brackets belong to the declared type: the member holds an array, while the array record
// names its element class without them.
const M kPlanes{"planeSave", 4, 0, "PLANESAVE[]"};
const M kState{"state", 0, kInt32};

// GAMESAVE { funds = 5, sceneUnlock = [1, 0] }
Raw Minimal() {
  // The smallest accepted record, also used as the starting point for cases that damage its tail.
  Raw r;
  r.header().library();
  // Int64 values sit inline, but an array is given as a reference to an id whose record comes
  // later, here 3.
  ClassRecord(r, 1, "GAMESAVE", {kFunds, kScenes}).i64(5).ref(3);
  return r.ints(3, {1, 0}).end(), r;
}

// GAMESAVE { planeSave = [PLANESAVE{state 7}, PLANESAVE{state 8}] }, elements as given.
Raw WithPlanes(const std::function<void(Raw&)>& elements, int length = 2) {
  // The callback writes the array's elements, the objects they refer to and the end record, since
  // nothing is appended after it. The length is declared independently, so a case can make it
  // disagree with the elements.
  Raw r;
  r.header().library();
  ClassRecord(r, 1, "GAMESAVE", {kPlanes}).ref(3);
  r.classArray(3, length, "PLANESAVE");
  elements(r);
  return r;
}
void TwoPlanes(Raw& r) {
  // Both references come first to fill the two slots; the objects they name follow as records of
  // their own.
  r.ref(4).ref(5);
  ClassRecord(r, 4, "PLANESAVE", {kState}).i32(7);
  r.u8(1).i32(5).i32(4).i32(8);  // ClassWithId 5 -> metadata of 4
  r.end();
}

// A name for failure messages and a builder, which runs when the test asks for the stream.
struct Case {
  const char* name;
  std::function<Raw()> build;
};

// The first group breaks the stream format itself. The later group decodes as a stream but does
// not describe a GAMESAVE. Each case aims at one fault and keeps the rest as plausible as it can,
// so that the rejection comes from the fault it names.
const Case kRejected[] = {
    {"no header", [] { Raw r; return r.library().end(), r; }},
    {"empty stream", [] { return Raw{}; }},
    {"second header", [] { Raw r; r.header().library().header(); return r.end(), r; }},
    {"version 2", [] { Raw r; r.header(1, 2).library(); return r.end(), r; }},
    {"root id 0", [] { Raw r; r.header(0).library(); return r.end(), r; }},
    {"unknown record type", [] { Raw r; r.header().library().u8(0x20); return r.end(), r; }},
    {"string record", [] { Raw r; r.header().library().u8(6).i32(1).str("x"); return r.end(), r; }},
    {"system class record", [] { Raw r; r.header().library().u8(4).i32(1).str("System.Int32").i32(0); return r.end(), r; }},
    {"method call record", [] { Raw r; r.header().library().u8(21).i32(0); return r.end(), r; }},
    {"reference at top level", [] { Raw r; r.header().library().ref(1); return r.end(), r; }},
    {"null at top level", [] { Raw r; r.header().library().null(); return r.end(), r; }},
    {"no end record", [] { Raw r = Minimal(); r.b.pop_back(); return r; }},
    {"bytes after the end", [] { Raw r = Minimal(); return r.u8(0), r; }},
    {"no root object", [] { Raw r; r.header(7).library(); ClassRecord(r, 1, "GAMESAVE", {}); return r.end(), r; }},
    {"class of an unknown library", [] { Raw r; r.header().library(); ClassRecord(r, 1, "GAMESAVE", {}, 9); return r.end(), r; }},
    {"class repeat with no class before", [] { Raw r; r.header().library().u8(1).i32(1).i32(1); return r.end(), r; }},
    {"class repeat naming an array",
     [] {
       // Id 3 exists but belongs to an int array, which has no member list for the repeated class
       // to borrow.
       Raw r;
       r.header().library();
       ClassRecord(r, 1, "GAMESAVE", {kScenes}).ref(3);
       return r.ints(3, {}).u8(1).i32(4).i32(3).end(), r;
     }},
    {"dangling reference",
     [] {
       Raw r;
       r.header().library();
       ClassRecord(r, 1, "GAMESAVE", {kFunds, kScenes}).i64(5).ref(99);
       return r.ints(3, {1}).end(), r;
     }},
    {"reference to the root",
     [] {
       // The only member points back at the object that contains it, which would form a cycle.
       Raw r;
       r.header().library();
       ClassRecord(r, 1, "GAMESAVE", {kScenes}).ref(1);
       return r.end(), r;
     }},
    {"object referenced twice", [] { return WithPlanes([](Raw& r) { r.ref(4).ref(4); ClassRecord(r, 4, "PLANESAVE", {kState}).i32(1).end(); }); }},
    {"object never referenced", [] { Raw r = Minimal(); r.b.pop_back(); return r.ints(4, {9}).end(), r; }},
    {"object id used twice", [] { Raw r; r.header().library(); ClassRecord(r, 1, "GAMESAVE", {kScenes}).ref(3); return r.ints(3, {}).ints(3, {}).end(), r; }},
    {"library id used by an object", [] { Raw r; r.header().library(3); ClassRecord(r, 1, "GAMESAVE", {kScenes}, 3).ref(3); return r.ints(3, {}).end(), r; }},
    {"negative object id", [] { Raw r; r.header().library(); ClassRecord(r, -1, "GAMESAVE", {}); return r.end(), r; }},
    {"string longer than the stream", [] { Raw r; r.header().u8(12).i32(2).u8(127).u8('a'); return r.end(), r; }},
    {"string length running past five bytes", [] { Raw r; r.header().u8(12).i32(2).u8(0x81).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0); return r; }},
    {"string length over 2^31", [] { Raw r; r.header().u8(12).i32(2).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F); return r; }},
    {"array longer than the stream",
     [] {
       // 0x7FFFFFFF elements of four bytes would need almost 8 GiB, while a single element
       // follows. The length has to be checked against the remaining bytes before memory is
       // reserved.
       Raw r;
       r.header().library();
       ClassRecord(r, 1, "GAMESAVE", {kScenes}).ref(3);
       return r.u8(15).i32(3).i32(0x7FFFFFFF).u8(kInt32).i32(1).end(), r;
     }},
    {"negative array length",
     [] {
       // Read as unsigned, -1 would become 4294967295, so the sign matters before the length is
       // used as a size.
       Raw r;
       r.header().library();
       ClassRecord(r, 1, "GAMESAVE", {kScenes}).ref(3);
       return r.u8(15).i32(3).i32(-1).u8(kInt32).end(), r;
     }},
    {"huge member count", [] { Raw r; r.header().library().u8(5).i32(1).str("GAMESAVE").i32(0x7FFFFFFF); return r.end(), r; }},
    {"huge run of nulls", [] { return WithPlanes([](Raw& r) { r.u8(14).i32(0x7FFFFFFF).end(); }, 10); }},
    {"run of zero nulls", [] { return WithPlanes([](Raw& r) { r.u8(13).u8(0).null().null().end(); }); }},
    {"huge array of nulls", [] { return WithPlanes([](Raw& r) { r.u8(14).i32(0x7FFFFFFF).end(); }, 0x7FFFFFFF); }},
    {"two-dimensional array",
     [] {
       // Two dimensions of length 1 make one element, and one null fills it. The count is right,
       // so the shape alone is wrong.
       Raw r;
       r.header().library();
       ClassRecord(r, 1, "GAMESAVE", {kPlanes}).ref(3);
       return r.u8(7).i32(3).u8(2).i32(2).i32(1).i32(1).u8(4).str("PLANESAVE").i32(2).null().end(), r;
     }},
    {"object written inside a member",
     [] {
       // The int array stands where the member's value belongs; an accepted stream has a reference
       // there and the array afterwards.
       Raw r;
       r.header().library();
       ClassRecord(r, 1, "GAMESAVE", {kScenes});
       return r.ints(3, {1}).end(), r;
     }},
    {"object written inside an array", [] { return WithPlanes([](Raw& r) { ClassRecord(r, 4, "PLANESAVE", {kState}).i32(1).null().end(); }); }},
    {"boolean that is 2", [] { Raw r; r.header().library(); ClassRecord(r, 1, "GAMESAVE", {{"isAds", 0, kBool}}).u8(2); return r.end(), r; }},
    {"decimal member", [] { Raw r; r.header().library(); ClassRecord(r, 1, "GAMESAVE", {{"funds", 0, 5}}).str("1"); return r.end(), r; }},
    {"string member", [] { Raw r; r.header().library().u8(5).i32(1).str("GAMESAVE").i32(1).str("funds").u8(1).i32(2).null(); return r.end(), r; }},
    // Well-formed streams that are not a save record.
    {"root of another class", [] { Raw r; r.header().library(); ClassRecord(r, 1, "PLANESAVE", {kState}).i32(1); return r.end(), r; }},
    {"root is an array", [] { Raw r; r.header().library(); return r.ints(1, {1}).end(), r; }},
    {"funds as Int32", [] { Raw r; r.header().library(); ClassRecord(r, 1, "GAMESAVE", {{"funds", 0, kInt32}}).i32(5); return r.end(), r; }},
    {"unknown member", [] { Raw r; r.header().library(); ClassRecord(r, 1, "GAMESAVE", {kFunds, {"cheat", 0, kInt64}}).i64(1).i64(2); return r.end(), r; }},
    {"member given twice", [] { Raw r; r.header().library(); ClassRecord(r, 1, "GAMESAVE", {kFunds, kFunds}).i64(1).i64(2); return r.end(), r; }},
    {"scene flags as Int64",
     [] {
       // Declaration and array agree on Int64, so the stream is consistent in itself and fails on
       // the type expected for sceneUnlock.
       Raw r;
       r.header().library();
       ClassRecord(r, 1, "GAMESAVE", {{"sceneUnlock", 7, kInt64}}).ref(3);
       return r.u8(15).i32(3).i32(1).u8(kInt64).i64(1).end(), r;
     }},
    {"scene flags pointing at an Int64 array",
     [] {
       // Here the member declares Int32 elements and the array it refers to holds Int64, so
       // checking the declaration alone would not be enough.
       Raw r;
       r.header().library();
       ClassRecord(r, 1, "GAMESAVE", {kScenes}).ref(3);
       return r.u8(15).i32(3).i32(1).u8(kInt64).i64(1).end(), r;
     }},
    {"plane array of the wrong class name",
     [] {
       // The member's type lacks the brackets, while the array record itself is correct.
       Raw r;
       r.header().library();
       ClassRecord(r, 1, "GAMESAVE", {{"planeSave", 4, 0, "PLANESAVE"}}).ref(3);
       return r.classArray(3, 0, "PLANESAVE").end(), r;
     }},
    {"plane array of campaigns",
     [] {
       // The array is empty, so there is no element to give the mismatch away; its declared class
       // must be checked.
       Raw r;
       r.header().library();
       ClassRecord(r, 1, "GAMESAVE", {kPlanes}).ref(3);
       return r.classArray(3, 0, "CAMPAIGNSAVE").end(), r;
     }},
    {"plane element that is a campaign",
     [] {
       // The array's head promises PLANESAVE and the null fills the second slot, so the mismatch
       // appears when reference 4 is resolved.
       return WithPlanes([](Raw& r) {
         r.ref(4).null();
         ClassRecord(r, 4, "CAMPAIGNSAVE", {{"missionState", 7, kInt32}}).null().end();
       });
     }},
    {"plane element that is an array", [] { return WithPlanes([](Raw& r) { r.ref(4).null().ints(4, {1}).end(); }); }},
};

TEST(CloudBlockMalformed, HandMadeStreamsAreRejected) {
  for (const Case& c : kRejected) {
    std::string error;
    // The temporary Raw lives until the end of the full expression, so its buffer stays valid for
    // the whole call.
    EXPECT_FALSE(GameSaveFromNrbf(c.build().b, &error)) << c.name;
    // A rejection must also give a reason, not just return an empty result.
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// The platform's reader writes and accepts variations the encoder does not produce itself.
TEST(CloudBlockMalformed, ToleratedVariations) {
  std::string error;
  std::optional<GAMESAVE> s = GameSaveFromNrbf(Minimal().b, &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->funds, 5);
  EXPECT_EQ(s->sceneUnlock, (std::vector<int>{1, 0}));

  s = GameSaveFromNrbf(WithPlanes(TwoPlanes).b, &error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->planeSave.size(), 2u);
  EXPECT_EQ(s->planeSave[0].state, 7);
  EXPECT_EQ(s->planeSave[1].state, 8);

  // Null members and elements read as empty arrays and zero records; an array of object works
  // like a typed one.
  Raw r;
  r.header().library();
  // The members are declared in a different order from the other streams. Values follow the
  // declared order: null for sceneUnlock, reference 3 for planeSave, -9 for funds.
  ClassRecord(r, 1, "GAMESAVE", {kScenes, kPlanes, kFunds}).null().ref(3).i64(-9);
  // Five elements: a run of two nulls with a one-byte count, reference 4, then a run of two nulls
  // with a 32-bit count. The object therefore lands at index 2.
  r.u8(16).i32(3).i32(5).u8(13).u8(2).ref(4).u8(14).i32(2);
  ClassRecord(r, 4, "PLANESAVE", {kState, {"upgradeStage", 7, kInt32}}).i32(1).null();
  r.end();
  s = GameSaveFromNrbf(r.b, &error);
  ASSERT_TRUE(s) << error;
  EXPECT_TRUE(s->sceneUnlock.empty());
  EXPECT_EQ(s->funds, -9);
  ASSERT_EQ(s->planeSave.size(), 5u);
  // The state of 1 was in the stream. The null upgradeStage and the members that were not
  // mentioned keep their zero or empty values.
  EXPECT_EQ(s->planeSave[2], (PLANESAVE{1, 0, {}, {}, {}}));
  EXPECT_EQ(s->planeSave[4], PLANESAVE{});
}

// One encoded block per layout, so the checks below cover both the current and the legacy form.
std::vector<std::vector<uint8_t>> ValidBlocks() {
  return {GameSaveToNrbf(WellUsedSave()), GameSaveToNrbf(LegacyShapedSave(), SaveLayout::Legacy)};
}

TEST(CloudBlockMalformed, EveryTruncationIsRejected) {
  for (const std::vector<uint8_t>& block : ValidBlocks()) {
    // The full length is left out because that block is valid; n = 0 covers the empty input.
    for (size_t n = 0; n < block.size(); ++n) {
      std::span<const uint8_t> cut(block.data(), n);
      ASSERT_FALSE(GameSaveFromNrbf(cut)) << "length " << n << " of " << block.size();
    }
  }
}

class CloudRestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is installed by address, so TearDown has to remove it before clock_ is destroyed
    // with the fixture.
    eng::set_utc_clock(&clock_);
    // The loops below cause a great many rejections, which would otherwise flood the test output.
    eng::set_log_to_stderr(false);
    GameData::Init();
    // Set after Init so that the comparisons start from this filled record.
    GameData::gameSave = WellUsedSave();
  }
  void TearDown() override {
    eng::set_utc_clock(nullptr);
    eng::set_log_to_stderr(true);
  }
  eng::ManualClock clock_;
};

// A block cut short and filled back to an accepted length with zeros, or with its bytes damaged,
// reaches the decoder; the record must stay as it was whenever the block is rejected.
TEST_F(CloudRestoreTest, DamagedBlocksOfAcceptedLengthLeaveTheRecordAlone) {
  const GAMESAVE before = GameData::gameSave;
  for (const std::vector<uint8_t>& block : ValidBlocks()) {
    // For the current block of 8800 bytes the last prefix is 8799 long, so there just the final
    // end record is replaced by a zero.
    for (size_t n = 0; n < block.size(); n += 7) {
      std::vector<uint8_t> padded(block.begin(), block.begin() + n);
      // BytesToGameSave ignores blocks of an unrecognised length, so without the padding the
      // decoder would never see the damage.
      padded.resize(block.size(), 0);
      ASSERT_FALSE(GameData::BytesToGameSave(padded)) << n;
      ASSERT_EQ(GameData::gameSave, before) << n;
    }
  }
  // Lengths and ids set to extremes across the current block (the fuzz check goes much further).
  const std::vector<uint8_t> block = GameSaveToNrbf(before);
  // The largest positive 32-bit value and the pattern of -1, the two ends that length and id
  // checks have to handle.
  for (uint32_t poison : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
    // Overwrites four bytes at offsets 0, 5, 10 and so on. The odd stride shifts the position
    // relative to four-byte fields, so some writes straddle two fields. The bound keeps the last
    // write within the block.
    for (size_t at = 0; at + 4 <= block.size(); at += 5) {
      std::vector<uint8_t> bad = block;
      // Stored lowest byte first like the stream's own integers, so a write that lines up with a
      // field gives exactly the poison value.
      for (int i = 0; i < 4; ++i) bad[at + i] = static_cast<uint8_t>(poison >> (8 * i));
      if (GameData::BytesToGameSave(bad)) {
        // An accepted block has replaced the record, which must be put back or later rejections
        // would be compared with the wrong state.
        GameData::gameSave = before;  // poison landed in a value, not in the structure
      } else {
        ASSERT_EQ(GameData::gameSave, before) << at;
      }
    }
  }
}

}  // namespace
