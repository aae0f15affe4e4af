/*
 * Moves values between JSON and C++ objects through a list of declared fields, collecting content
 * errors in the LoadContext. FieldList looks up each JSON key and hands its value to that field,
 * whose codec may call the number, colour and rotation readers here. The context holds a stack of
 * keys, so an error raised deep in a read carries the path to its value. Reading carries on with
 * the next key after a bad field, so one pass can report several errors.
 */
#include "engine/core/fields.h"

#include <cmath>
#include <cstdio>

namespace eng {

std::string ContentError::to_string() const {
  std::string s = file;
  if (!where.empty()) s += ": " + where;
  return s + ": " + message;
}

// The path is captured at the moment of the call, so report while the PathScope of the faulty
// value is still alive.
void LoadContext::error(const std::string& message) { errors.push_back({file, where(), message}); }

std::string LoadContext::where() const {
  std::string s;
  for (const auto& p : path_) s += "/" + p;
  return s;
}

namespace detail {

bool read_number(const Json& j, double& out, LoadContext& ctx) {
  if (!j.is_number()) {
    ctx.error("expected a number");
    return false;
  }
  out = j.get<double>();
  if (!std::isfinite(out)) {
    ctx.error("number is not finite");
    return false;
  }
  return true;
}

// Stops at the first bad element, leaving earlier ones already written to out and got unset.
// Callers therefore read into a local array and use it only on true.
bool read_float_array(const Json& j, float* out, size_t min_n, size_t max_n, size_t& got, LoadContext& ctx) {
  if (!j.is_array() || j.size() < min_n || j.size() > max_n) {
    ctx.error(min_n == max_n ? "expected an array of " + std::to_string(min_n) + " numbers"
                             : "expected an array of " + std::to_string(min_n) + " to " + std::to_string(max_n) + " numbers");
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    double d;
    PathScope scope(ctx, i);
    if (!read_number(j[i], d, ctx)) return false;
    out[i] = static_cast<float>(d);
  }
  got = j.size();
  return true;
}

Json float_array(const float* v, size_t n) {
  Json a = Json::array();
  for (size_t i = 0; i < n; ++i) a.push_back(v[i]);
  return a;
}

}  // namespace detail

namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldCodec<Color>::read(Color& v, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
      // Each pass turns two digits into one channel: "#FF8000" runs with i = 0, 2, 4 and gives 1,
      // 128/255 and 0, while alpha keeps its preset 1.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = hex_digit(s[i + 1]), lo = i + 2 < s.size() ? hex_digit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) ok = false;
        else c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        v = {c[0], c[1], c[2], c[3]};
        return;
      }
    }
    ctx.error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return;
  }
  float c[4] = {1, 1, 1, 1};
  size_t got = 0;
  if (detail::read_float_array(j, c, 3, 4, got, ctx)) v = {c[0], c[1], c[2], got == 4 ? c[3] : 1.0f};
}

void FieldCodec<Color>::write(const Color& v, Json& j) {
  float c[4] = {v.r, v.g, v.b, v.a};
  j = detail::float_array(c, 4);
}

void FieldCodec<Quat>::read(Quat& v, const Json& j, LoadContext& ctx) {
  float c[4];
  size_t got = 0;
  if (!detail::read_float_array(j, c, 3, 4, got, ctx)) return;
  if (got == 3) {
    v = Quat::euler(c[0], c[1], c[2]);
  } else {
    Quat q{c[0], c[1], c[2], c[3]};
    // The dot product is the squared length, so this refuses lengths below about 1e-6, which
    // cannot be normalised reliably.
    if (Quat::dot(q, q) < 1e-12f) {
      ctx.error("a rotation quaternion must not be zero");
      return;
    }
    v = q.normalized();
  }
}

// Writes three angles even if the content gave a quaternion; read tells the forms apart by element
// count.
void FieldCodec<Quat>::write(const Quat& v, Json& j) {
  Vec3 e = v.euler_angles();
  float c[3] = {e.x, e.y, e.z};
  j = detail::float_array(c, 3);
}

// Adds at most one error per call, because check_value prefixes only the last one with the
// component number. The lower limit of above() is exclusive, those of range() are inclusive.
void FieldBase::check_range(double v, LoadContext& ctx) const {
  if (above_ && !(v > *above_)) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "value %g must be more than %g", v, *above_);
    ctx.error(buf);
    return;
  }
  if ((min_ && v < *min_) || (max_ && v > *max_)) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "value %g is outside the range %g to %g", v, min_.value_or(-INFINITY),
                  max_.value_or(INFINITY));
    ctx.error(buf);
  }
}

const FieldBase* FieldList::find(std::string_view name) const {
  for (const auto& f : fields_)
    if (f->name() == name) return f.get();
  return nullptr;
}

void FieldList::read_object(void* obj, const Json& j, LoadContext& ctx,
                            std::initializer_list<std::string_view> skip) const {
  if (!j.is_object()) {
    ctx.error("expected an object");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool skipped = false;
    for (std::string_view s : skip) skipped |= it.key() == s;
    // Must come before the lookup, or the caller's own keys would be reported as unknown.
    if (skipped) continue;
    PathScope scope(ctx, it.key());
    const FieldBase* f = find(it.key());
    if (!f) {
      ctx.error("unknown field \"" + it.key() + "\"");
      continue;
    }
    f->read(obj, it.value(), ctx);
  }
}

// Keys already in an object j survive unless a field has the same name; any other kind of value is
// replaced.
void FieldList::write_object(const void* obj, Json& j) const {
  if (!j.is_object()) j = Json::object();
  for (const auto& f : fields_) {
    Json v;
    f->write(obj, v);
    j[f->name()] = std::move(v);
  }
}

// References are remapped through ctx, so the copies must be mapped beforehand; an unmapped target
// stays shared with the source.
void FieldList::copy_all(void* dst, const void* src, CloneContext& ctx) const {
  for (const auto& f : fields_) f->copy(dst, src, ctx);
}

}  // namespace eng
