/*
 * Turns the bridge's message and call structs into single lines of JSON, and lines from the host
 * back into calls. The encoders write the name and, when the variant holds a value, an "arg", with
 * byte blocks as base64. The parser runs its checks in order: length, JSON, object, name, then the
 * argument against the kind that a table of entry points lists. The first check that fails ends it
 * with a reason, so a call comes out only when its name and argument fit together.
 */
#include "game/platform/host_protocol.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/platform/base64.h"

namespace {

using nlohmann::json;

enum class ArgKind { None, Int, Bytes };

struct EntryPoint {
  const char* name;
  ArgKind arg;
};

// A name without a row here is refused by ParseHostLine, so a new entry point needs a row here as
// well as a branch in JSInterface::Dispatch.
constexpr std::array kEntryPoints{
    EntryPoint{HostCallName::HandleReward, ArgKind::None}, EntryPoint{HostCallName::HandleNoFill, ArgKind::None},
    EntryPoint{HostCallName::HandleFill, ArgKind::None},   EntryPoint{HostCallName::CloudToLocal, ArgKind::Bytes},
    EntryPoint{HostCallName::CloudButtons, ArgKind::Int},  EntryPoint{HostCallName::ProductReceived, ArgKind::Int},
};

const EntryPoint* FindEntryPoint(std::string_view name) {
  for (const EntryPoint& e : kEntryPoints)
    if (name == e.name) return &e;
  return nullptr;
}

// Leaves the call default-constructed, so callers test ok before they take it.
ParsedHostLine Refuse(std::string error) { return {false, {}, std::move(error)}; }

// A short, printable excerpt of a refused line for the log.
std::string Excerpt(std::string_view text) {
  constexpr size_t kShown = 60;
  std::string out;
  // Control characters and line breaks become '?', as does each byte of a non-ASCII letter, so one
  // refused line stays one line in the log.
  for (char c : text.substr(0, kShown)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > kShown) out += "...";
  return out;
}

}  // namespace

std::string EncodeHostMessage(const HostMessage& message) {
  json line = {{"message", message.name}};
  struct Arg {
    json& line;
    // Nothing is written for an empty argument: the "arg" key is absent, not null.
    void operator()(std::monostate) const {}
    void operator()(double v) const { line["arg"] = v; }
    // The JSON library holds a float as a double, so 0.1f goes out as 0.10000000149011612.
    void operator()(float v) const { line["arg"] = v; }
    void operator()(const HostBytes& v) const { line["arg"] = Base64Encode(v); }
  };
  std::visit(Arg{line}, message.argument);
  // dump() without an indent adds no line breaks and escapes those inside strings, which the
  // one-object-per-line framing depends on.
  return line.dump();
}

std::string EncodeHostCall(const HostCall& call) {
  json line = {{"call", call.name}};
  struct Arg {
    json& line;
    void operator()(std::monostate) const {}
    void operator()(int v) const { line["arg"] = v; }
    void operator()(const HostBytes& v) const { line["arg"] = Base64Encode(v); }
  };
  std::visit(Arg{line}, call.argument);
  return line.dump();
}

ParsedHostLine ParseHostLine(std::string_view line) {
  if (line.size() > kMaxHostLine)
    return Refuse(fmt::format("a line of {} bytes is longer than the {} a host may send", line.size(), kMaxHostLine));
  // With exceptions off, bad JSON comes back as a discarded value, which the next line tests.
  const json doc = json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return Refuse(fmt::format("not JSON: '{}'", Excerpt(line)));
  if (!doc.is_object()) return Refuse(fmt::format("not a JSON object: '{}'", Excerpt(line)));
  const auto name_it = doc.find("call");
  if (name_it == doc.end() || !name_it->is_string())
    return Refuse(fmt::format("no \"call\" naming an entry point: '{}'", Excerpt(line)));
  const std::string& name = name_it->get_ref<const std::string&>();
  const EntryPoint* entry = FindEntryPoint(name);
  if (!entry) return Refuse(fmt::format("unknown call \"{}\"", Excerpt(name)));

  ParsedHostLine out{true, {name, {}}, {}};
  const auto arg = doc.find("arg");
  // An explicit null counts as no argument, so a call that takes none accepts it and the other
  // kinds refuse it.
  const bool has_arg = arg != doc.end() && !arg->is_null();
  switch (entry->arg) {
    case ArgKind::None:
      if (has_arg) return Refuse(fmt::format("\"{}\" takes no argument", name));
      break;
    case ArgKind::Int: {
      // 3 passes and 3.0 does not, since the library keeps it as floating point; so does a whole
      // number too large for 64 bits, which is refused here too.
      if (!has_arg || !(arg->is_number_integer()))
        return Refuse(fmt::format("\"{}\" takes a whole number", name));
      constexpr int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
      // Compared in the type the number is stored in: 18446744073709551615 read as int64_t would
      // turn into -1 and pass the range check.
      if (arg->is_number_unsigned() ? arg->get<uint64_t>() > static_cast<uint64_t>(kMax)
                                    : (arg->get<int64_t>() < kMin || arg->get<int64_t>() > kMax))
        return Refuse(fmt::format("\"{}\": {} is out of range", name, arg->dump()));
      out.call.argument = static_cast<int>(arg->get<int64_t>());
      break;
    }
    case ArgKind::Bytes: {
      if (!has_arg || !arg->is_string()) return Refuse(fmt::format("\"{}\" takes a byte block in base64", name));
      const std::string& text = arg->get_ref<const std::string&>();
      // Estimates the size before decoding. The estimate counts padding, hence the + 2: 8800 bytes
      // make 11,736 characters, and 11,736 / 4 * 3 is 8802.
      if (text.size() / 4 * 3 > kMaxHostBlock + 2)
        return Refuse(fmt::format("\"{}\": a byte block of about {} bytes is larger than any save ({})", name,
                                  text.size() / 4 * 3, kMaxHostBlock));
      std::optional<HostBytes> bytes = Base64Decode(text);
      if (!bytes) return Refuse(fmt::format("\"{}\": the byte block is not valid base64", name));
      // The exact check: a block of 8801 or 8802 bytes also passes the estimate above.
      if (bytes->size() > kMaxHostBlock)
        return Refuse(fmt::format("\"{}\": a byte block of {} bytes is larger than any save ({})", name, bytes->size(),
                                  kMaxHostBlock));
      out.call.argument = std::move(*bytes);
      break;
    }
  }
  return out;
}
