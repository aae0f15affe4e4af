/*
 * Moves the bindings between disk and memory. Loading puts the defaults into the result first and
 * replaces them only once the file has been read, parsed and accepted, so each failure still
 * returns usable bindings together with the reason. Saving serves the caller as well as the first
 * creation of the file.
 */
#include "engine/input/bindings_file.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"

namespace eng {

namespace {

// A bindings file is a few kilobytes; anything this large is not one.
constexpr size_t kMaxFileBytes = 1 << 20;

}  // namespace

std::string save_bindings(const std::filesystem::path& file, const Bindings& bindings) {
  // A bare file name has no parent, and so no folder to make.
  if (file.has_parent_path()) {
    std::string err = ensure_folder(file.parent_path());
    if (!err.empty()) return err;
  }
  return write_file_atomic(file, bindings_to_json(bindings).dump(2) + "\n");
}

BindingsLoad load_bindings(const std::filesystem::path& file, const Bindings& defaults, bool create_if_missing) {
  BindingsLoad out;
  out.bindings = defaults;
  std::error_code ec;
  bool exists = std::filesystem::exists(file, ec);
  // A failed check is not taken for a missing file: it goes on to fail() below, so the defaults
  // are not written over a file that could not be examined.
  if (!ec && !exists) {
    if (!create_if_missing) return out;
    std::string err = save_bindings(file, out.bindings);
    if (err.empty()) {
      out.created = true;
      log_info("input bindings written with the defaults to {}", file.string());
    } else {
      out.error = fmt::format("could not create the input bindings file: {}", err);
      log_warn("{}", out.error);
    }
    return out;
  }
  auto fail = [&](const std::string& why) {
    out.error = fmt::format("input bindings file '{}' is not used: {}; the default bindings apply and the file is left as it is",
                            file.string(), why);
    log_warn("{}", out.error);
    return out;
  };
  if (ec) return fail(ec.message());
  FileReadResult read = read_file(file);
  if (!read.ok()) return fail(read.error);
  if (read.bytes.size() > kMaxFileBytes) return fail("it is far too large to be a bindings file");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(read.bytes.begin(), read.bytes.end());
  } catch (const nlohmann::json::parse_error& e) {
    // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
    std::string what = e.what();
    size_t at = what.find("] ");
    return fail(at == std::string::npos ? what : what.substr(at + 2));
  }
  Bindings parsed = out.bindings;
  std::string error;
  if (!bindings_from_json(j, parsed, error, out.warnings)) return fail(error);
  out.bindings = std::move(parsed);
  for (const std::string& w : out.warnings) log_warn("input bindings file '{}': {}", file.string(), w);
  return out;
}

}  // namespace eng
