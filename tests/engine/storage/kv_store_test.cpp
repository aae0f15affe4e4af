// Typed values and fallbacks, the same for both backends; the SQLite one also across reopening.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/storage/kv_store.h"
#include "engine/storage/sqlite_store.h"
#include "temp_folder.h"

namespace eng {
namespace {

using Kind = KeyValueStore::Kind;
// None of the three fallbacks is stored by a case, so a fallback can't be mistaken for a value
// that was read.
constexpr int kIntFallback = -7;
constexpr float kFloatFallback = -7.5f;
const std::string kStringFallback = "fallback";

// Only the field that matches kind carries meaning; the others stay at zero or empty.
struct Value {
  std::optional<Kind> kind;  // nullopt: the key is never set
  int i = 0;
  float f = 0;
  std::string s;
};
Value of_int(int v) { return {Kind::Int, v, 0, {}}; }
Value of_float(float v) { return {Kind::Float, 0, v, {}}; }
Value of_string(std::string v) { return {Kind::String, 0, 0, std::move(v)}; }

struct Case {
  const char* name;
  std::string key;
  std::vector<Value> sets;  // applied in order; the last one is what must be read back
};

// The table is built on the first call and then shared. Keys must differ between cases, because
// the tests write all cases into one store before reading any back. The binary string is given its
// length, 7, since building it from the bare literal would stop at the zero byte after "a".
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"missing", "Missing", {}},
      {"int", "GameMode", {of_int(10)}},
      {"int_min", "IntMin", {of_int(INT_MIN)}},
      {"int_max", "IntMax", {of_int(INT_MAX)}},
      {"float", "playerSpec0", {of_float(0.1f)}},
      {"negative_zero", "NegZero", {of_float(-0.0f)}},
      {"smallest_subnormal", "Denorm", {of_float(std::numeric_limits<float>::denorm_min())}},
      {"float_max", "FloatMax", {of_float(std::numeric_limits<float>::max())}},
      {"infinity", "Inf", {of_float(-std::numeric_limits<float>::infinity())}},
      {"nan", "NaN", {of_float(std::numeric_limits<float>::quiet_NaN())}},
      {"calibration", "CalibX", {of_float(-0.7071f)}},
      {"empty_string_is_a_value", "Empty", {of_string("")}},
      {"string_of_digits_is_not_an_int", "Digits", {of_string("42")}},
      {"binary_string", "Bytes", {of_string(std::string("a\0b\xff\xfe\x80z", 7))}},
      {"long_string", "GameSave", {of_string(std::string(20000, 'x') + "{\"funds\":20000}")}},
      {"int_replaced_by_string", "MenuID", {of_int(3), of_string("three")}},
      {"string_replaced_by_float", "volume_music", {of_string("loud"), of_float(0.5f)}},
      {"key_that_looks_like_sql", "x'); DROP TABLE kv; --", {of_int(1)}},
      {"key_with_quotes_and_unicode", "\"Ключ\" 'ü'", {of_string("ok")}},
      {"empty_key", "", {of_int(5)}},
  };
  return all;
}

void apply(KeyValueStore& store, const Case& c) {
  for (const Value& v : c.sets) {
    bool ok = false;
    // Reading kind without a check relies on the values in sets coming from the of_ helpers, which
    // fill it in. A missing key is written as an empty sets, not as a Value without a kind.
    switch (*v.kind) {
      case Kind::Int: ok = store.set_int(c.key, v.i); break;
      case Kind::Float: ok = store.set_float(c.key, v.f); break;
      case Kind::String: ok = store.set_string(c.key, v.s); break;
    }
    // A failed ASSERT leaves only this function, so the calling test goes on with the next case.
    ASSERT_TRUE(ok) << c.name;
  }
}

bool same_float(float a, float b) {
  // NaN is unequal even to itself, so two NaNs count as the same here, whatever their bits.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);  // tells -0 from +0
}

void expect_read_back(const KeyValueStore& store, const Case& c) {
  SCOPED_TRACE(c.name);
  // The last set wins: MenuID gets 3 and then "three", so only the string is expected. With no
  // sets, kind stays empty and every getter must give its fallback.
  Value want = c.sets.empty() ? Value{} : c.sets.back();
  EXPECT_EQ(store.has(c.key), want.kind.has_value());
  EXPECT_EQ(store.kind_of(c.key), want.kind);
  // A getter of another kind must give the fallback and not convert: the string "42" read as an
  // int is expected to be -7.
  EXPECT_EQ(store.get_int(c.key, kIntFallback), want.kind == Kind::Int ? want.i : kIntFallback);
  float f = store.get_float(c.key, kFloatFallback);
  float want_f = want.kind == Kind::Float ? want.f : kFloatFallback;
  EXPECT_TRUE(same_float(f, want_f)) << f << " != " << want_f;
  EXPECT_EQ(store.get_string(c.key, kStringFallback), want.kind == Kind::String ? want.s : kStringFallback);
}

// Runs each test once per backend named by the parameter, with a new folder and store each time.
class StoreTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "memory") {
      store_ = KeyValueStore::in_memory();
    } else {
      store_ = reopen();
    }
  }
  std::unique_ptr<KeyValueStore> reopen() {
    // The old store is destroyed before the same file is opened again, so what is read afterwards
    // can't come from the old object.
    store_.reset();
    StoreOpenResult r = open_sqlite_store(folder_ / "propwash.db");
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.notices.empty());
    // The store is null if opening failed; the EXPECTs above don't stop the test, so the tests
    // assert store_ before they use it.
    return std::move(r.store);
  }
  // Declared before store_ so that it is destroyed after it: the store is gone before its folder
  // is.
  test::TempFolder folder_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_P(StoreTest, TypedValuesAndFallbacks) {
  ASSERT_TRUE(store_);
  for (const Case& c : cases()) apply(*store_, c);
  // Reading starts only after all cases are written, so a write that disturbs another key shows up
  // too.
  for (const Case& c : cases()) expect_read_back(*store_, c);
}

TEST_P(StoreTest, RemoveClearAndKeysInByteOrder) {
  ASSERT_TRUE(store_);
  for (const char* key : {"b", "a\x80", "B", "a"}) ASSERT_TRUE(store_->set_int(key, 1));
  // Bytes compare as unsigned: "B" (0x42) comes before "a" (0x61), "a" before the longer "a\x80",
  // and that before "b" (0x62).
  EXPECT_EQ(store_->keys(), (std::vector<std::string>{"B", "a", "a\x80", "b"}));
  EXPECT_TRUE(store_->remove("a"));
  // Removing a key that isn't there counts as success.
  EXPECT_TRUE(store_->remove("never there"));
  EXPECT_FALSE(store_->has("a"));
  EXPECT_EQ(store_->get_int("a", 9), 9);
  EXPECT_EQ(store_->keys(), (std::vector<std::string>{"B", "a\x80", "b"}));
  EXPECT_TRUE(store_->clear());
  EXPECT_TRUE(store_->keys().empty());
  EXPECT_TRUE(store_->save());
}

TEST_P(StoreTest, SetAllStoresEveryKindTogether) {
  ASSERT_TRUE(store_);
  // Gives the batch an existing key to replace as well as new ones to add.
  ASSERT_TRUE(store_->set_string("GameSave", "old"));
  ASSERT_TRUE(store_->set_all({{"GameSave", std::string("{\"funds\":22000}")},
                               {"MissionPassed", 1},
                               {"CalibX", -0.5f}}));
  EXPECT_EQ(store_->get_string("GameSave"), "{\"funds\":22000}");
  EXPECT_EQ(store_->kind_of("MissionPassed"), Kind::Int);
  EXPECT_EQ(store_->get_int("MissionPassed"), 1);
  EXPECT_EQ(store_->get_float("CalibX"), -0.5f);
  EXPECT_TRUE(store_->set_all({})) << "nothing to store is no failure";
}

// rename keeps the value exactly as stored, kind included, and never overwrites.
TEST_P(StoreTest, RenameMovesAValueOnlyToAFreeKey) {
  ASSERT_TRUE(store_);
  ASSERT_TRUE(store_->set_int("GameSave", 55555));
  ASSERT_TRUE(store_->set_string("taken", "keep me"));
  struct Case {
    const char* from;
    const char* to;
    bool moved;
  } cases[] = {{"GameSave", "taken", false}, {"missing", "free", false}, {"GameSave", "GameSave.damaged.1", true}};
  // The rows share one store and their order matters: the first two must change nothing, so that
  // GameSave is still there for the third to move.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(store_->rename(c.from, c.to), c.moved);
  }
  EXPECT_FALSE(store_->has("GameSave"));
  EXPECT_EQ(store_->kind_of("GameSave.damaged.1"), Kind::Int);
  EXPECT_EQ(store_->get_int("GameSave.damaged.1"), 55555);
  EXPECT_EQ(store_->get_string("taken"), "keep me");
  // The refused rename of a missing key must not create its target.
  EXPECT_FALSE(store_->has("free"));
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values("memory", "sqlite"),
                         [](const auto& test_info) { return std::string(test_info.param); });

// A suite of its own, so that its tests can be instantiated for SQLite alone; a memory store has
// no file to reopen.
class SqliteReopenTest : public StoreTest {};

TEST_P(SqliteReopenTest, ValuesSurviveReopening) {
  ASSERT_TRUE(store_);
  for (const Case& c : cases()) apply(*store_, c);
  // Removed after being written, to check that a removal lasts across reopening just as a value
  // does.
  ASSERT_TRUE(store_->remove("IntMax"));
  store_ = reopen();
  ASSERT_TRUE(store_);
  for (const Case& c : cases())
    if (c.key != "IntMax") expect_read_back(*store_, c);
  EXPECT_FALSE(store_->has("IntMax"));
}

INSTANTIATE_TEST_SUITE_P(Disk, SqliteReopenTest, ::testing::Values("sqlite"),
                         [](const auto& test_info) { return std::string(test_info.param); });

}  // namespace
}  // namespace eng
