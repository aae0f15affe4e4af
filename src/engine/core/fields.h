#pragma once
// Field declarations: each component or record type lists its fields once,
//
//   static void declare_fields(eng::Fields<Rotor>& f) {
//     f.add("rpm", &Rotor::rpm).range(0, 5000).units("1/min").doc("spin at full throttle");
//     f.add("blade", &Rotor::blade);   // Ref<Transform>: {"ref": "Hub/Blade"} in content
//   }
//
// and that one list serves the content loader, the validator (errors name the file and the key
// path), cloning of templates (references inside the cloned tree are remapped to the copies),
// and writing objects back out as JSON. A base class declares its fields with a template
// `template <class Self> static void declare_fields(eng::Fields<Self>& f)` so that derived
// types inherit them: Derived::declare_fields calls Base::declare_fields(f) first.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quat.h"

namespace eng {

class GameObject;
using Json = nlohmann::json;

struct ContentError {
  std::string file;
  std::string where;  // JSON pointer inside the file, e.g. /children/2/components/0/mass
  std::string message;
  bool warning = false;  // the content works, but probably not as meant (the validator counts these apart)
  std::string to_string() const;
};

// A reference read from content, resolved once the whole file has been built.
struct RefFixup {
  std::string where;
  std::string path;           // object path inside the same file ("" is the root), or
  std::string template_name;  // a template of the asset library
  int index = 0;              // which component of that type on the object
  const char* type_name = "";
  void* location = nullptr;
  bool (*assign)(void* location, GameObject* target, int index) = nullptr;
};

class LoadContext {
 public:
  std::string file;
  std::vector<ContentError> errors;
  std::vector<RefFixup> fixups;

  void error(const std::string& message);
  void push(const std::string& key) { path_.push_back(key); }
  void push(size_t index) { path_.push_back(std::to_string(index)); }
  void pop() { path_.pop_back(); }
  std::string where() const;

 private:
  std::vector<std::string> path_;
};

struct PathScope {
  LoadContext& ctx;
  template <class K>
  PathScope(LoadContext& c, const K& key) : ctx(c) { ctx.push(key); }
  ~PathScope() { ctx.pop(); }
};

// Maps objects of a source tree to their copies while a tree is cloned.
class CloneContext {
 public:
  void map(const Object* from, Object* to) { map_[from] = to; }
  template <class T>
  T* remap(T* src) const {
    if (!src) return nullptr;
    auto it = map_.find(static_cast<const Object*>(src));
    return it == map_.end() ? src : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// ---- codecs: how one C++ type reads, writes and copies itself ----

template <class M, class Enable = void>
struct FieldCodec;  // unsupported types fail to compile here

namespace detail {
bool read_number(const Json& j, double& out, LoadContext& ctx);
bool read_float_array(const Json& j, float* out, size_t min_n, size_t max_n, size_t& got, LoadContext& ctx);
Json float_array(const float* v, size_t n);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static constexpr const char* name() { return "bool"; }
  static void read(bool& v, const Json& j, LoadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else ctx.error("expected true or false");
  }
  static void write(const bool& v, Json& j) { j = v; }
  static void copy(bool& d, const bool& s, CloneContext&) { d = s; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static constexpr const char* name() { return "integer"; }
  static void read(M& v, const Json& j, LoadContext& ctx) {
    if (!j.is_number_integer()) {
      ctx.error("expected an integer");
      return;
    }
    if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<M>::max())
                               : (j.get<int64_t>() < static_cast<int64_t>(std::numeric_limits<M>::min()) ||
                                  (j.get<int64_t>() > 0 && static_cast<uint64_t>(j.get<int64_t>()) >
                                                               static_cast<uint64_t>(std::numeric_limits<M>::max())))) {
      ctx.error("integer out of range for this field");
      return;
    }
    v = j.get<M>();
  }
  static void write(const M& v, Json& j) { j = v; }
  static void copy(M& d, const M& s, CloneContext&) { d = s; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
  static constexpr const char* name() { return "integer"; }
  static void read(M& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) v = static_cast<M>(j.get<int64_t>());
    else ctx.error("expected an integer");
  }
  static void write(const M& v, Json& j) { j = static_cast<int64_t>(v); }
  static void copy(M& d, const M& s, CloneContext&) { d = s; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static constexpr const char* name() { return "number"; }
  static void read(M& v, const Json& j, LoadContext& ctx) {
    double d;
    if (detail::read_number(j, d, ctx)) v = static_cast<M>(d);
  }
  static void write(const M& v, Json& j) { j = v; }
  static void copy(M& d, const M& s, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* name() { return "string"; }
  static void read(std::string& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) v = j.get<std::string>();
    else ctx.error("expected a string");
  }
  static void write(const std::string& v, Json& j) { j = v; }
  static void copy(std::string& d, const std::string& s, CloneContext&) { d = s; }
};

// Vectors are arrays of numbers: Vec2 [x, y], Vec3 [x, y, z], Vec4 [x, y, z, w].
template <class V, size_t N>
struct FloatVectorCodec {
  static void read(V& v, const Json& j, LoadContext& ctx) {
    float tmp[N];
    size_t got = 0;
    if (detail::read_float_array(j, tmp, N, N, got, ctx))
      for (size_t i = 0; i < N; ++i) v[static_cast<int>(i)] = tmp[i];
  }
  static void write(const V& v, Json& j) {
    float tmp[N];
    for (size_t i = 0; i < N; ++i) tmp[i] = v[static_cast<int>(i)];
    j = detail::float_array(tmp, N);
  }
  static void copy(V& d, const V& s, CloneContext&) { d = s; }
};
template <>
struct FieldCodec<Vec2> : FloatVectorCodec<Vec2, 2> { static constexpr const char* name() { return "[x, y]"; } };
template <>
struct FieldCodec<Vec3> : FloatVectorCodec<Vec3, 3> { static constexpr const char* name() { return "[x, y, z]"; } };
template <>
struct FieldCodec<Vec4> : FloatVectorCodec<Vec4, 4> { static constexpr const char* name() { return "[x, y, z, w]"; } };

// Colours: [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static constexpr const char* name() { return "colour"; }
  static void read(Color& v, const Json& j, LoadContext& ctx);
  static void write(const Color& v, Json& j);
  static void copy(Color& d, const Color& s, CloneContext&) { d = s; }
};

// Rotations: Euler angles in degrees [x, y, z] (z-x-y order), or a quaternion [x, y, z, w].
template <>
struct FieldCodec<Quat> {
  static constexpr const char* name() { return "rotation"; }
  static void read(Quat& v, const Json& j, LoadContext& ctx);
  static void write(const Quat& v, Json& j);
  static void copy(Quat& d, const Quat& s, CloneContext&) { d = s; }
};

template <class M>
struct FieldCodec<std::vector<M>> {
  static constexpr const char* name() { return "array"; }
  static void read(std::vector<M>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.error("expected an array");
      return;
    }
    v.clear();
    v.resize(j.size());  // sized before any element registers a reference fixup
    for (size_t i = 0; i < j.size(); ++i) {
      PathScope scope(ctx, i);
      FieldCodec<M>::read(v[i], j[i], ctx);
    }
  }
  static void write(const std::vector<M>& v, Json& j) {
    j = Json::array();
    for (const M& e : v) {
      Json x;
      FieldCodec<M>::write(e, x);
      j.push_back(std::move(x));
    }
  }
  static void copy(std::vector<M>& d, const std::vector<M>& s, CloneContext& ctx) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<M>::copy(d[i], s[i], ctx);
  }
};

template <class M, size_t N>
struct FieldCodec<std::array<M, N>> {
  static constexpr const char* name() { return "fixed array"; }
  static void read(std::array<M, N>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() > N) {
      ctx.error("expected an array of at most " + std::to_string(N) + " elements");
      return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      PathScope scope(ctx, i);
      FieldCodec<M>::read(v[i], j[i], ctx);
    }
  }
  static void write(const std::array<M, N>& v, Json& j) {
    j = Json::array();
    for (const M& e : v) {
      Json x;
      FieldCodec<M>::write(e, x);
      j.push_back(std::move(x));
    }
  }
  static void copy(std::array<M, N>& d, const std::array<M, N>& s, CloneContext& ctx) {
    for (size_t i = 0; i < N; ++i) FieldCodec<M>::copy(d[i], s[i], ctx);
  }
};

// References: {"ref": "Body/Wing"} (an object of the same file; "" is its root), or
// {"template": "weapons/bullet"} (the root of a template), with an optional "index" when the
// object carries several components of the type; null for none.
template <class T>
bool assign_ref(void* location, GameObject* target, int index);

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* name() { return "reference"; }
  static void read(Ref<T>& v, const Json& j, LoadContext& ctx) {
    v.reset();
    if (j.is_null()) return;
    RefFixup f;
    f.where = ctx.where();
    f.location = &v;
    f.assign = &assign_ref<T>;
    f.type_name = typeid(T).name();
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
      f.path = j["ref"].get<std::string>();
    } else if (j.is_object() && j.contains("template") && j["template"].is_string()) {
      f.template_name = j["template"].get<std::string>();
    } else {
      ctx.error(R"(expected {"ref": "path"}, {"template": "name"} or null)");
      return;
    }
    if (j.contains("index")) {
      if (j["index"].is_number_integer() && j["index"].get<int>() >= 0) f.index = j["index"].get<int>();
      else ctx.error("\"index\" must be a non-negative integer");
    }
    ctx.fixups.push_back(std::move(f));
  }
  static void write(const Ref<T>& v, Json& j);
  static void copy(Ref<T>& d, const Ref<T>& s, CloneContext& ctx) { d = ctx.remap(s.get()); }
};

// ---- field lists ----

class FieldBase {
 public:
  explicit FieldBase(std::string name) : name_(std::move(name)) {}
  virtual ~FieldBase() = default;
  const std::string& name() const { return name_; }
  virtual const char* type_name() const = 0;
  virtual void read(void* obj, const Json& j, LoadContext& ctx) const = 0;
  virtual void write(const void* obj, Json& j) const = 0;
  virtual void copy(void* dst, const void* src, CloneContext& ctx) const = 0;

  // Numbers read from content must lie in [lo, hi]; for a vector, each of its components.
  FieldBase& range(double lo, double hi) { min_ = lo; max_ = hi; return *this; }
  // ... and be more than lo (a mass, a moment of inertia: zero is no value).
  FieldBase& above(double lo) { above_ = lo; return *this; }
  FieldBase& units(std::string u) { units_ = std::move(u); return *this; }
  FieldBase& doc(std::string d) { doc_ = std::move(d); return *this; }
  const std::string& units() const { return units_; }
  const std::string& documentation() const { return doc_; }
  std::optional<double> min() const { return min_; }
  std::optional<double> max() const { return max_; }

 protected:
  // Range check for numbers read from content; finite values only.
  void check_range(double v, LoadContext& ctx) const;
  // The same for each component of a vector value; other types have none.
  template <class M>
  void check_value(const M& v, LoadContext& ctx) const {
    if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
      check_range(static_cast<double>(v), ctx);
    } else if constexpr (std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3> || std::is_same_v<M, Vec4>) {
      constexpr int n = std::is_same_v<M, Vec2> ? 2 : std::is_same_v<M, Vec3> ? 3 : 4;
      for (int i = 0; i < n; ++i) {
        const size_t before = ctx.errors.size();
        check_range(static_cast<double>(v[i]), ctx);
        if (ctx.errors.size() != before) {
          ctx.errors.back().message = "component " + std::to_string(i) + ": " + ctx.errors.back().message;
          return;
        }
      }
    }
  }

 private:
  std::string name_, units_, doc_;
  std::optional<double> min_, max_, above_;
};

class FieldList {
 public:
  const std::vector<std::unique_ptr<FieldBase>>& fields() const { return fields_; }
  const FieldBase* find(std::string_view name) const;
  void add(std::unique_ptr<FieldBase> f) { fields_.push_back(std::move(f)); }

  // Reads a JSON object; keys in `skip` belong to the caller; any other unknown key is an error.
  void read_object(void* obj, const Json& j, LoadContext& ctx,
                   std::initializer_list<std::string_view> skip = {}) const;
  void write_object(const void* obj, Json& j) const;
  void copy_all(void* dst, const void* src, CloneContext& ctx) const;

 private:
  std::vector<std::unique_ptr<FieldBase>> fields_;
};

// How a field reaches its value inside the object: a member of Self (or of a base), or a member
// of a plain record that Self holds (the aircraft's command record).
template <class Self, class M>
struct DirectMember {
  M Self::*member;
  M& operator()(Self& s) const { return s.*member; }
  const M& operator()(const Self& s) const { return s.*member; }
};

template <class Self, class Record, class M>
struct RecordMember {
  Record Self::*record;
  M Record::*member;
  M& operator()(Self& s) const { return (s.*record).*member; }
  const M& operator()(const Self& s) const { return (s.*record).*member; }
};

template <class Self, class M, class Access>
class MemberField final : public FieldBase {
 public:
  MemberField(std::string name, Access access) : FieldBase(std::move(name)), access_(access) {}
  const char* type_name() const override { return FieldCodec<M>::name(); }
  void read(void* obj, const Json& j, LoadContext& ctx) const override {
    M& m = access_(*static_cast<Self*>(obj));
    const size_t before = ctx.errors.size();
    FieldCodec<M>::read(m, j, ctx);
    if (ctx.errors.size() == before) check_value(m, ctx);
  }
  void write(const void* obj, Json& j) const override {
    FieldCodec<M>::write(access_(*static_cast<const Self*>(obj)), j);
  }
  void copy(void* dst, const void* src, CloneContext& ctx) const override {
    FieldCodec<M>::copy(access_(*static_cast<Self*>(dst)), access_(*static_cast<const Self*>(src)), ctx);
  }

 private:
  Access access_;
};

template <class Self, class M, class Getter, class Setter>
class PropertyField final : public FieldBase {
 public:
  PropertyField(std::string name, Getter get, Setter set) : FieldBase(std::move(name)), get_(get), set_(set) {}
  const char* type_name() const override { return FieldCodec<M>::name(); }
  void read(void* obj, const Json& j, LoadContext& ctx) const override {
    Self* s = static_cast<Self*>(obj);
    M tmp = (s->*get_)();
    size_t before = ctx.errors.size();
    size_t fixups_before = ctx.fixups.size();
    FieldCodec<M>::read(tmp, j, ctx);
    if (ctx.fixups.size() != fixups_before) {
      // References are assigned once the whole file exists, into the field's own storage; a
      // value handed to a setter has none (the fixup would write into a dead temporary).
      ctx.fixups.erase(ctx.fixups.begin() + static_cast<std::ptrdiff_t>(fixups_before), ctx.fixups.end());
      ctx.error("this field cannot hold references");
    }
    if (ctx.errors.size() == before) check_value(tmp, ctx);
    if (ctx.errors.size() == before) (s->*set_)(tmp);
  }
  void write(const void* obj, Json& j) const override {
    FieldCodec<M>::write((static_cast<const Self*>(obj)->*get_)(), j);
  }
  void copy(void* dst, const void* src, CloneContext& ctx) const override {
    M tmp{};
    FieldCodec<M>::copy(tmp, (static_cast<const Self*>(src)->*get_)(), ctx);
    (static_cast<Self*>(dst)->*set_)(tmp);
  }

 private:
  Getter get_;
  Setter set_;
};

template <class Self>
class Fields {
 public:
  explicit Fields(FieldList& list) : list_(list) {}

  // A plain member of Self or of one of its bases.
  template <class B, class M>
    requires std::is_base_of_v<B, Self>
  FieldBase& add(const char* name, M B::*member) {
    M Self::*m = member;
    auto f = std::make_unique<MemberField<Self, M, DirectMember<Self, M>>>(name, DirectMember<Self, M>{m});
    FieldBase& ref = *f;
    list_.add(std::move(f));
    return ref;
  }

  // A member of a plain record that Self holds, under its own name in Self's content:
  // f.add("throttle", &Airplane::control, &PlaneControl::throttle).
  template <class B, class R, class M>
    requires std::is_base_of_v<B, Self>
  FieldBase& add(const char* name, R B::*record, M R::*member) {
    using Access = RecordMember<Self, R, M>;
    auto f = std::make_unique<MemberField<Self, M, Access>>(name, Access{record, member});
    FieldBase& ref = *f;
    list_.add(std::move(f));
    return ref;
  }

  // A value read and written through a getter and a setter (engine components keep their state
  // behind setters that forward to a service).
  template <class B, class G, class S>
    requires std::is_base_of_v<B, Self>
  FieldBase& property(const char* name, G (B::*get)() const, void (B::*set)(S)) {
    using M = std::remove_cvref_t<G>;
    using Getter = G (Self::*)() const;
    using Setter = void (Self::*)(S);
    auto f = std::make_unique<PropertyField<Self, M, Getter, Setter>>(name, Getter(get), Setter(set));
    FieldBase& ref = *f;
    list_.add(std::move(f));
    return ref;
  }

 private:
  FieldList& list_;
};

template <class S>
concept DeclaresFields = requires(Fields<S>& f) { S::declare_fields(f); };

// The field list of a plain record type (built once).
template <class S>
  requires DeclaresFields<S>
const FieldList& fields_of() {
  static const FieldList list = [] {
    FieldList l;
    Fields<S> f(l);
    S::declare_fields(f);
    return l;
  }();
  return list;
}

// Plain records nested in components (an objective, a wave) read as JSON objects.
template <class S>
struct FieldCodec<S, std::enable_if_t<DeclaresFields<S> && !std::is_base_of_v<Object, S>>> {
  static constexpr const char* name() { return "object"; }
  static void read(S& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
      ctx.error("expected an object");
      return;
    }
    fields_of<S>().read_object(&v, j, ctx);
  }
  static void write(const S& v, Json& j) { fields_of<S>().write_object(&v, j); }
  static void copy(S& d, const S& s, CloneContext& ctx) { fields_of<S>().copy_all(&d, &s, ctx); }
};

}  // namespace eng
