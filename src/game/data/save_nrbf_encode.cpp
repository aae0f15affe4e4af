// Writes the save record as a cloud block.
//
// Object order follows the platform serialiser: the root record first, then every object it
// refers to in the order the references were written (breadth first), each id handed out when its
// reference is written. Arrays of records hold references to their elements, which come later.
#include <deque>
#include <variant>

#include "game/data/nrbf_writer.h"
#include "game/data/save_fields.h"
#include "game/data/save_nrbf.h"

namespace {

using nrbf::BinaryType;
using nrbf::MemberInfo;
using nrbf::PrimitiveType;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// The unspecialised template is an empty view, so a new record type without its own specialisation
// would compile and be written with an empty class name.
template <class R>
constexpr std::string_view kClassName;
template <>
constexpr std::string_view kClassName<GAMESAVE> = "GAMESAVE";
template <>
constexpr std::string_view kClassName<PLANESAVE> = "PLANESAVE";
template <>
constexpr std::string_view kClassName<CAMPAIGNSAVE> = "CAMPAIGNSAVE";
template <class R>
constexpr std::string_view kArrayClassName;
template <>
constexpr std::string_view kArrayClassName<PLANESAVE> = "PLANESAVE[]";
template <>
constexpr std::string_view kArrayClassName<CAMPAIGNSAVE> = "CAMPAIGNSAVE[]";

MemberInfo Member(std::string_view name, BinaryType type, PrimitiveType primitive,
                  std::string_view className = {}, int32_t libraryId = 0) {
  MemberInfo m;
  m.name = name;
  m.type = type;
  m.primitive = primitive;
  m.className = className;
  m.libraryId = libraryId;
  return m;
}

// Only the static type of the field matters here; its value is not read. Each overload must
// declare the type that the matching Encoder::Value overload writes, because the values carry no
// type of their own in the stream.
MemberInfo Describe(std::string_view name, const int64_t&) { return Member(name, BinaryType::Primitive, PrimitiveType::Int64); }
MemberInfo Describe(std::string_view name, const int&) { return Member(name, BinaryType::Primitive, PrimitiveType::Int32); }
MemberInfo Describe(std::string_view name, const bool&) { return Member(name, BinaryType::Primitive, PrimitiveType::Boolean); }
MemberInfo Describe(std::string_view name, const double&) { return Member(name, BinaryType::Primitive, PrimitiveType::Double); }
MemberInfo Describe(std::string_view name, const float&) { return Member(name, BinaryType::Primitive, PrimitiveType::Single); }
MemberInfo Describe(std::string_view name, const std::vector<int>&) {
  return Member(name, BinaryType::PrimitiveArray, PrimitiveType::Int32);
}
MemberInfo Describe(std::string_view name, const std::vector<int64_t>&) {
  return Member(name, BinaryType::PrimitiveArray, PrimitiveType::Int64);
}
// Vectors of int and int64_t prefer the plain overloads above, which leaves record vectors for
// this one. The Int32 passed here is a filler: the writer puts out only the class name and library
// id for a Class member.
template <class R>
MemberInfo Describe(std::string_view name, const std::vector<R>&) {
  return Member(name, BinaryType::Class, PrimitiveType::Int32, kArrayClassName<R>, kLibraryId);
}

using Pending = std::variant<const std::vector<int>*, const std::vector<int64_t>*, const std::vector<PLANESAVE>*,
                             const std::vector<CAMPAIGNSAVE>*, const PLANESAVE*, const CAMPAIGNSAVE*>;

// Turns one record into a stream by working through a queue of objects that are referenced but not
// yet written. The queue holds pointers into the caller's record, which must stay alive and
// unchanged until Run returns. Ids and first-object marks are not reset, so each stream needs a
// new Encoder.
class Encoder {
 public:
  Encoder(std::vector<uint8_t>& out, SaveLayout layout) : w_(out), layout_(layout) {}

  void Run(const GAMESAVE& save) {
    w_.Header(kRootId, -1);
    w_.Library(kLibraryId, kCloudModuleName);
    WriteRecord(save, kRootId);
    while (!queue_.empty()) {
      // The entry is copied out before the pop, since Write may append to the same queue.
      auto [item, id] = queue_.front();
      queue_.pop_front();
      std::visit([&, id = id](auto* p) { Write(*p, id); }, item);
    }
    w_.MessageEnd();
  }

 private:
  // Members of a record, cut to the legacy layout's first seven for a legacy root.
  template <class R, class F>
  void Members(const R& record, F&& f) {
    int n = 0;
    // Only the root is cut; 1 << 30 stands for no limit. WriteRecord uses this for both the
    // descriptions and the values, which keeps the two lists in step.
    const int limit = (std::is_same_v<R, GAMESAVE> && layout_ == SaveLayout::Legacy) ? kLegacyFieldCount : 1 << 30;
    VisitFields(record, [&](const char* name, const auto& field) {
      if (n++ < limit) f(name, field);
    });
  }

  // The first object of a class carries the full description, and later ones just name that
  // object's id. Zero can mark "none written yet" because ids start at 1. With LegacyShapedSave in
  // the legacy layout, plane 6 is described in full and planes 7 to 19 point back to 6.
  template <class R>
  void WriteRecord(const R& record, int32_t id) {
    int32_t& first = FirstOf<R>();
    if (first == 0) {
      // Enough for the 29 fields of GAMESAVE, the largest record; enlarge it before a record grows
      // past 32, as count is not checked.
      MemberInfo members[32];
      size_t count = 0;
      Members(record, [&](const char* name, const auto& field) { members[count++] = Describe(name, field); });
      w_.ClassWithMembersAndTypes(id, kClassName<R>, std::span(members, count), kLibraryId);
      first = id;
    } else {
      w_.ClassWithId(id, first);
    }
    Members(record, [&](const char*, const auto& field) { Value(field); });
  }

  void Value(int64_t v) { w_.Int64(v); }
  void Value(int v) { w_.Int32(v); }
  void Value(bool v) { w_.Boolean(v); }
  void Value(double v) { w_.Double(v); }
  void Value(float v) { w_.Single(v); }
  template <class T>
  void Value(const std::vector<T>& v) {
    Refer(&v);
  }

  // Ids follow the order of references, not of writing. For LegacyShapedSave in the legacy layout
  // the root's arrays get 3, 4 and 5, the 14 planes 6 to 19, the 6 campaigns 20 to 25, and the
  // first plane's own arrays 26 to 28.
  void Refer(Pending item) {
    w_.MemberReference(nextId_);
    queue_.emplace_back(item, nextId_++);
  }

  void Write(const std::vector<int>& v, int32_t id) { w_.ArraySinglePrimitive(id, std::span<const int32_t>(v)); }
  void Write(const std::vector<int64_t>& v, int32_t id) { w_.ArraySinglePrimitive(id, std::span<const int64_t>(v)); }
  template <class R>
  void Write(const std::vector<R>& v, int32_t id) {
    // The declared length must equal the number of references that follow; an empty vector writes
    // the array record alone.
    w_.BinaryArrayOfClass(id, static_cast<int32_t>(v.size()), kClassName<R>, kLibraryId);
    for (const R& e : v) Refer(&e);
  }
  void Write(const PLANESAVE& p, int32_t id) { WriteRecord(p, id); }
  void Write(const CAMPAIGNSAVE& c, int32_t id) { WriteRecord(c, id); }

  // Returns a reference so that WriteRecord can store the id through it. Types not named here
  // share the campaign slot, so a new record type needs its own branch.
  template <class R>
  int32_t& FirstOf() {
    if constexpr (std::is_same_v<R, GAMESAVE>) return firstGameSave_;
    else if constexpr (std::is_same_v<R, PLANESAVE>) return firstPlane_;
    else return firstCampaign_;
  }

  nrbf::Writer w_;
  SaveLayout layout_;
  std::deque<std::pair<Pending, int32_t>> queue_;
  int32_t nextId_ = 3;  // 1 is the root, 2 the library
  int32_t firstGameSave_ = 0, firstPlane_ = 0, firstCampaign_ = 0;
};

}  // namespace

std::vector<uint8_t> GameSaveToNrbf(const GAMESAVE& save, SaveLayout layout) {
  std::vector<uint8_t> out;
  // Merely a starting capacity, exact for a current record with a new player's array sizes; larger
  // records make the vector grow.
  out.reserve(kCloudBlockBytes);
  Encoder(out, layout).Run(save);
  return out;
}

// The array sizes alone set the encoded length, since numbers have a fixed width; the -1 in the
// missions takes the same four bytes as a 0.
GAMESAVE LegacyShapedSave() {
  GAMESAVE s;
  s.planeSave.resize(14);
  for (PLANESAVE& p : s.planeSave) {
    p.upgradeState.assign(4, 0);
    p.upgradeStage.assign(4, 0);
    p.upgradeTime.assign(4, 0);
  }
  s.campaignSave.resize(6);
  for (size_t c = 0; c < s.campaignSave.size(); ++c) s.campaignSave[c].missionState.assign(c == 0 ? 10 : 20, -1);
  s.sceneUnlock.assign(20, 0);
  return s;
}
