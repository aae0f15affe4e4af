// Reads a cloud block back into a save record.
//
// The stream is first parsed into a checked tree of objects (nrbf_reader); this file then walks
// that tree along the record's own field lists, so the depth of the walk is fixed by the record,
// never by the block. Members are matched by name: a member the class does not have, a member
// given twice, or a member of another type than the field's rejects the block. Members the block
// lacks leave their fields zero, which is how an older layout's block reads. A null where an array
// belongs reads as an empty array, a null element of a record array as a zero record.
#include <bit>

#include "game/data/nrbf_reader.h"
#include "game/data/save_fields.h"
#include "game/data/save_nrbf.h"

namespace {

using nrbf::BinaryType;
using nrbf::Graph;
using nrbf::MemberType;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;

template <class R>
constexpr std::string_view kName;
template <>
constexpr std::string_view kName<GAMESAVE> = "GAMESAVE";
template <>
constexpr std::string_view kName<PLANESAVE> = "PLANESAVE";
template <>
constexpr std::string_view kName<CAMPAIGNSAVE> = "CAMPAIGNSAVE";
template <class R>
constexpr std::string_view kArrayName;
template <>
constexpr std::string_view kArrayName<PLANESAVE> = "PLANESAVE[]";
template <>
constexpr std::string_view kArrayName<CAMPAIGNSAVE> = "CAMPAIGNSAVE[]";

bool IsPrimitive(const MemberType& t, PrimitiveType p) { return t.type == BinaryType::Primitive && t.primitive == p; }
bool IsPrimitiveArray(const MemberType& t, PrimitiveType p) {
  return t.type == BinaryType::PrimitiveArray && t.primitive == p;
}

class Decoder {
 public:
  explicit Decoder(const Graph& g) : g_(g) {}

  bool Root(GAMESAVE& out) {
    const Object* root = g_.Find(g_.rootId);
    return Record(*root, out);
  }
  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  template <class R>
  bool Record(const Object& o, R& out) {
    if (o.kind != Object::Kind::Class || g_.ClassOf(o).name != kName<R>)
      return Fail("expected an object of class " + std::string(kName<R>));
    const nrbf::ClassInfo& info = g_.ClassOf(o);
    uint64_t seen = 0;  // one bit per field of the record
    for (size_t m = 0; m < info.memberNames.size(); ++m) {
      bool found = false, ok = true;
      int index = 0;
      VisitFields(out, [&](const char* name, auto& field) {
        const int i = index++;
        if (found || info.memberNames[m] != name) return;
        found = true;
        if (seen & (uint64_t{1} << i)) {
          ok = Fail("member " + info.memberNames[m] + " given twice");
          return;
        }
        seen |= uint64_t{1} << i;
        ok = Field(info.memberTypes[m], g_.ValuesOf(o)[m], field);
        if (!ok) Fail(std::string(kName<R>) + "." + name + ": wrong type");
      });
      if (!found) return Fail("unknown member " + std::string(kName<R>) + "." + info.memberNames[m]);
      if (!ok) return false;
    }
    return true;
  }

  bool Field(const MemberType& t, const Value& v, int64_t& out) {
    if (!IsPrimitive(t, PrimitiveType::Int64)) return false;
    out = v.i;
    return true;
  }
  bool Field(const MemberType& t, const Value& v, int& out) {
    if (!IsPrimitive(t, PrimitiveType::Int32)) return false;
    out = static_cast<int>(v.i);
    return true;
  }
  bool Field(const MemberType& t, const Value& v, bool& out) {
    if (!IsPrimitive(t, PrimitiveType::Boolean)) return false;
    out = v.i != 0;
    return true;
  }
  bool Field(const MemberType& t, const Value& v, double& out) {
    if (!IsPrimitive(t, PrimitiveType::Double)) return false;
    out = v.d;
    return true;
  }
  bool Field(const MemberType& t, const Value& v, float& out) {
    if (!IsPrimitive(t, PrimitiveType::Single)) return false;
    out = static_cast<float>(v.d);  // exact: the reader widened a float
    return true;
  }

  // The referenced array object, or nullptr for a null member.
  const Object* Target(const Value& v) const {
    return v.kind == Value::Kind::Reference ? g_.Find(static_cast<int32_t>(v.i)) : nullptr;
  }

  template <class T>
  bool PrimitiveArray(const MemberType& t, const Value& v, std::vector<T>& out, PrimitiveType p) {
    if (!IsPrimitiveArray(t, p)) return false;
    out.clear();
    const Object* a = Target(v);
    if (!a) return true;
    if (a->kind != Object::Kind::PrimitiveArray || a->elementType != p) return false;
    std::span<const Value> elements = g_.ValuesOf(*a);
    out.reserve(elements.size());
    for (const Value& e : elements) out.push_back(static_cast<T>(e.i));
    return true;
  }
  bool Field(const MemberType& t, const Value& v, std::vector<int>& out) {
    return PrimitiveArray(t, v, out, PrimitiveType::Int32);
  }
  bool Field(const MemberType& t, const Value& v, std::vector<int64_t>& out) {
    return PrimitiveArray(t, v, out, PrimitiveType::Int64);
  }

  template <class R>
  bool Field(const MemberType& t, const Value& v, std::vector<R>& out) {
    if (t.type != BinaryType::Class || t.className != kArrayName<R>) return false;
    out.clear();
    const Object* a = Target(v);
    if (!a) return true;
    // An array of object (no element class) is accepted too; its elements are checked one by one.
    if (a->kind != Object::Kind::ObjectArray || (!a->elementClass.empty() && a->elementClass != kName<R>))
      return false;
    std::span<const Value> elements = g_.ValuesOf(*a);
    out.resize(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
      const Object* e = Target(elements[i]);
      if (e && !Record(*e, out[i])) return false;
    }
    return true;
  }

  const Graph& g_;
  std::string error_;
};

}  // namespace

std::optional<GAMESAVE> GameSaveFromNrbf(std::span<const uint8_t> data, std::string* error) {
  std::optional<Graph> graph = nrbf::Parse(data, error);
  if (!graph) return std::nullopt;
  GAMESAVE save;
  Decoder decoder(*graph);
  if (!decoder.Root(save)) {
    if (error) *error = decoder.error();
    return std::nullopt;
  }
  return save;
}
