#include "game/data/save_json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/data/save_fields.h"

using Json = nlohmann::ordered_json;

namespace {

// The JSON number type is double. A float widened to double prints as its long binary expansion
// (0.1f as 0.10000000149011612); the shortest decimal of the float itself, parsed back as a
// double, prints short and still narrows to the same float. Rare decimals could narrow differently
// through the double; those keep the exact widening, which always reads back.
double FloatForText(float f) {
  if (!std::isfinite(f)) return f;  // written as null: JSON has no NaN or infinity
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  if (ec == std::errc() && std::from_chars(buf, end, d).ec == std::errc() && static_cast<float>(d) == f &&
      std::signbit(d) == std::signbit(f))
    return d;
  return static_cast<double>(f);
}

// ---- writing ----

Json ToJson(int64_t v) { return v; }
Json ToJson(int v) { return v; }
Json ToJson(bool v) { return v; }
Json ToJson(double v) { return v; }
Json ToJson(float v) { return FloatForText(v); }

template <class T>
Json ToJson(const std::vector<T>& v);

template <class R>
  requires requires(const R& r) { VisitFields(r, [](const char*, const auto&) {}); }
Json ToJson(const R& record) {
  Json j = Json::object();
  VisitFields(record, [&](const char* name, const auto& field) { j[name] = ToJson(field); });
  return j;
}

template <class T>
Json ToJson(const std::vector<T>& v) {
  Json j = Json::array();
  j.get_ref<Json::array_t&>().reserve(v.size());
  for (const T& e : v) j.push_back(ToJson(e));
  return j;
}

// ---- reading ----

class Reader {
 public:
  explicit Reader(JsonReadReport& report) : report_(report) {}

  bool ok() const { return report_.error.empty(); }

  void Read(const Json& j, int64_t& out, const std::string& path) {
    if (j.is_number_unsigned()) {
      if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Fail(path, "integer out of range");
      out = static_cast<int64_t>(j.get<uint64_t>());
    } else if (j.is_number_integer()) {
      out = j.get<int64_t>();
    } else {
      Fail(path, "expected an integer");
    }
  }
  void Read(const Json& j, int& out, const std::string& path) {
    int64_t v = 0;
    Read(j, v, path);
    if (!ok()) return;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      return Fail(path, "integer out of range");
    out = static_cast<int>(v);
  }
  void Read(const Json& j, bool& out, const std::string& path) {
    if (!j.is_boolean()) return Fail(path, "expected true or false");
    out = j.get<bool>();
  }
  void Read(const Json& j, double& out, const std::string& path) {
    if (!j.is_number()) return Fail(path, "expected a number");
    out = j.get<double>();
  }
  void Read(const Json& j, float& out, const std::string& path) {
    double d = 0;
    Read(j, d, path);
    if (!ok()) return;
    // Numbers up to half a step above the largest float still round to it (the shortest decimal
    // of that float, 3.4028235e38, is itself above it); beyond that they would become infinite.
    const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::isfinite(d) && std::fabs(d) >= limit) return Fail(path, "number out of range");
    out = static_cast<float>(d);
  }
  template <class T>
  void Read(const Json& j, std::vector<T>& out, const std::string& path) {
    if (!j.is_array()) return Fail(path, "expected an array");
    out.assign(j.size(), T{});
    for (size_t i = 0; i < j.size() && ok(); ++i) {
      if (j[i].is_null()) continue;  // an absent entry: zero
      Read(j[i], out[i], path + "[" + std::to_string(i) + "]");
    }
  }
  template <class R>
    requires requires(R& r) { VisitFields(r, [](const char*, auto&) {}); }
  void Read(const Json& j, R& record, const std::string& path) {
    if (!j.is_object()) return Fail(path, "expected an object");
    VisitFields(record, [&](const char* name, auto& field) {
      if (!ok()) return;
      auto it = j.find(name);
      if (it == j.end() || it->is_null()) return;  // missing: the field keeps its zero value
      Read(*it, field, path.empty() ? std::string(name) : path + "." + name);
    });
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      VisitFields(record, [&](const char* name, auto&) { known = known || it.key() == name; });
      if (!known) report_.ignored.push_back(path.empty() ? it.key() : path + "." + it.key());
    }
  }

 private:
  void Fail(const std::string& path, const char* why) {
    if (ok()) report_.error = (path.empty() ? std::string("text") : path) + ": " + why;
  }
  JsonReadReport& report_;
};

}  // namespace

std::string GameSaveToJson(const GAMESAVE& save) { return ToJson(save).dump(); }

std::optional<GAMESAVE> GameSaveFromJson(std::string_view text, JsonReadReport* report) {
  JsonReadReport local;
  JsonReadReport& r = report ? *report : local;
  r = JsonReadReport{};
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    r.error = "not valid JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    r.error = "not a JSON object";
    return std::nullopt;
  }
  GAMESAVE save;
  Reader reader(r);
  reader.Read(j, save, "");
  if (!reader.ok()) return std::nullopt;
  return save;
}
