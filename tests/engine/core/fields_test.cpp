/*
 * Declares small types with many kinds of field, reads JSON text into them through their field
 * tables and checks the result. A LoadContext collects what a read leaves behind: errors, each
 * with the key path where it arose, and fixups, which are references still to be resolved by path.
 * No scene is loaded here, so references stay at the fixup stage.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"

using namespace eng;

namespace {

// A plain record, neither component nor registered type; its own declare_fields is enough for it
// to be read as a nested object and as a list element.
struct Waypoint {
  Vec3 point;
  float radius = 50;
  std::vector<std::string> msgs;
  static void declare_fields(Fields<Waypoint>& f) {
    f.add("point", &Waypoint::point);
    f.add("radius", &Waypoint::radius).range(0, 10000);
    f.add("msgs", &Waypoint::msgs);
  }
};

struct Base : Behaviour {
  int hp = 100;
  // A template on the final type, so that Derived can pass in its own Fields<Derived> table and
  // have hp added there.
  template <class Self>
  static void declare_fields(Fields<Self>& f) {
    f.add("hp", &Base::hp).range(0, 100000);
  }
};

struct Derived : Base {
  float speed = 1;
  Color tint;
  Quat heading;
  int64_t money = 0;
  bool armed = false;
  std::vector<Waypoint> route;
  std::vector<Ref<Transform>> guns;
  std::array<int, 3> slots{};
  static void declare_fields(Fields<Derived>& f) {
    // Has to come first: the base fields take their place in the list from this call, and a test
    // below expects hp at the front.
    Base::declare_fields(f);
    f.add("speed", &Derived::speed).units("m/s");
    f.add("tint", &Derived::tint);
    f.add("heading", &Derived::heading);
    f.add("money", &Derived::money);
    f.add("armed", &Derived::armed);
    f.add("route", &Derived::route);
    f.add("guns", &Derived::guns);
    f.add("slots", &Derived::slots);
  }
};

struct Loaded {
  Derived d;
  LoadContext ctx;
};

// Each call registers Derived again under the same name, so the registry must accept repeats. The
// last argument names keys that are not fields but are allowed; without it, "type" would be
// reported as unknown. Malformed text throws from the parser before any field is read.
void load(Derived& d, LoadContext& ctx, const char* text) {
  const TypeInfo& ti = TypeRegistry::global().add<Derived>("Derived");
  ctx.file = "planes/test.json";
  ti.fields.read_object(ti.self(&d), Json::parse(text), ctx, {"type"});
}

TEST(Fields, DerivedTypesListBaseFieldsFirstInDeclarationOrder) {
  const TypeInfo& ti = TypeRegistry::global().add<Derived>("Derived");
  std::vector<std::string> names;
  for (const auto& f : ti.fields.fields()) names.push_back(f->name());
  EXPECT_EQ(names, (std::vector<std::string>{"hp", "speed", "tint", "heading", "money", "armed", "route", "guns", "slots"}));
  EXPECT_EQ(ti.fields.find("speed")->units(), "m/s");
}

TEST(Fields, ReadsEveryKindOfValue) {
  Derived d;
  LoadContext ctx;
  load(d, ctx, R"({"type": "Derived", "hp": 7, "speed": 2.5, "tint": "#FF000080", "heading": [0, 90, 0],
                   "money": 9007199254740993, "armed": true, "slots": [1, 2],
                   "route": [{"point": [1, 2, 3], "msgs": ["a", ""]}], "guns": [{"ref": "Nose"}, null]})");
  // The message is built only when the check fails, so errors[0] exists whenever it is read.
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0].to_string();
  EXPECT_EQ(d.hp, 7);
  EXPECT_FLOAT_EQ(d.speed, 2.5f);
  EXPECT_FLOAT_EQ(d.tint.r, 1.0f);
  EXPECT_NEAR(d.tint.a, 128 / 255.0f, 1e-6f);
  // Three numbers are angles in degrees: a turn of 90 about y takes forward (0, 0, 1) to (1, 0,
  // 0).
  EXPECT_NEAR((d.heading * Vec3::forward()).x, 1.0f, 1e-5f);
  EXPECT_EQ(d.money, 9007199254740993LL) << "64-bit integers stay exact";
  EXPECT_TRUE(d.armed);
  // Two values for an array of three are accepted; the error table below shows that four are not.
  EXPECT_EQ(d.slots[1], 2);
  ASSERT_EQ(d.route.size(), 1u);
  EXPECT_FLOAT_EQ(d.route[0].radius, 50.0f) << "missing keys keep their defaults";
  EXPECT_EQ(d.route[0].msgs, (std::vector<std::string>{"a", ""}));
  // Two entries in "guns" leave one fixup, as null has nothing to resolve. The fixup keeps the
  // path to look up and the place in the file it came from, for a later error message.
  ASSERT_EQ(ctx.fixups.size(), 1u);
  EXPECT_EQ(ctx.fixups[0].path, "Nose");
  EXPECT_EQ(ctx.fixups[0].where, "/guns/0");
}

TEST(Fields, ErrorsNameTheFileTheKeyPathAndTheProblem) {
  struct Case { const char* json; const char* where; const char* message; };
  const Case cases[] = {
      {R"({"hp": "lots"})", "/hp", "expected an integer"},
      {R"({"hp": -5})", "/hp", "outside the range"},
      {R"({"hp": 1.5})", "/hp", "expected an integer"},
      {R"({"speed": [1]})", "/speed", "expected a number"},
      {R"({"sped": 1})", "/sped", "unknown field \"sped\""},
      {R"({"tint": "#GG0000"})", "/tint", "colour"},
      {R"({"heading": [0, 0, 0, 0]})", "/heading", "must not be zero"},
      {R"({"route": [{"radius": 20000}]})", "/route/0/radius", "outside the range"},
      {R"({"route": [{"point": [1, 2]}]})", "/route/0/point", "array of 3 numbers"},
      {R"({"guns": [{"reff": "x"}]})", "/guns/0", "expected {\"ref\""},
      {R"({"slots": [1, 2, 3, 4]})", "/slots", "at most 3"},
      {R"({"money": 1e400})", "/money", "expected an integer"},
  };
  for (const Case& c : cases) {
    // Adds the JSON text to any failure message, which otherwise would not tell which case of the
    // loop failed.
    SCOPED_TRACE(c.json);
    Derived d;
    LoadContext ctx;
    try {
      load(d, ctx, c.json);
    } catch (const Json::exception&) {
      continue;  // 1e400 does not even parse as JSON in some versions; nothing to check then
    }
    // One mistake must give one error, with no follow-up errors. A failure here leaves the whole
    // test, so the remaining cases do not run.
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_EQ(ctx.errors[0].where, c.where);
    // Only a part of the message is fixed by the table; the text around it may change.
    EXPECT_NE(ctx.errors[0].message.find(c.message), std::string::npos) << ctx.errors[0].message;
    EXPECT_EQ(ctx.errors[0].to_string().rfind("planes/test.json: ", 0), 0u);
  }
}

TEST(Fields, RecordsRoundTripThroughJson) {
  Waypoint w;
  // These numbers are exact in binary, so the == checks below do not depend on how floats are
  // printed.
  w.point = {1.5f, -2, 3};
  w.radius = 12.25f;
  w.msgs = {"x", "y"};
  Json j;
  FieldCodec<Waypoint>::write(w, j);
  Waypoint back;
  LoadContext ctx;
  FieldCodec<Waypoint>::read(back, j, ctx);
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_EQ(back.point, w.point);
  EXPECT_EQ(back.radius, w.radius);
  EXPECT_EQ(back.msgs, w.msgs);
}

}  // namespace

namespace {

// A reference kept behind a setter: the value read from content is a temporary, so a fixup
// pointing at it would write into dead stack memory once the file's references are resolved.
struct Aimer : Component {
  Ref<Transform> target() const { return target_; }
  void set_target(Ref<Transform> t) { target_ = t; }
  // Registers a getter and a setter in place of a member address, so the reader has no lasting
  // storage to point a fixup at.
  static void declare_fields(Fields<Aimer>& f) { f.property("target", &Aimer::target, &Aimer::set_target); }
  Ref<Transform> target_;
};

TEST(Fields, ReferencesThroughSettersAreRefusedNotLeftDangling) {
  const TypeInfo& ti = TypeRegistry::global().add<Aimer>("Aimer");
  Aimer a;
  LoadContext ctx;
  ti.fields.read_object(ti.self(&a), Json::parse(R"({"target": {"ref": "Nose"}})"), ctx);
  // The reference must be refused before a fixup is recorded; an error beside a recorded fixup
  // would still leave the bad pointer.
  EXPECT_TRUE(ctx.fixups.empty());
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_EQ(ctx.errors[0].where, "/target");
  EXPECT_NE(ctx.errors[0].message.find("cannot hold references"), std::string::npos);
}

}  // namespace
