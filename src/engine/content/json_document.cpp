/*
 * Turns content text into a JSON document, or into entries in the context's error list and an
 * empty result. A file is read whole as bytes and handed to the parser, whose callback follows the
 * nesting to learn the path of repeated keys. A syntax error is reported alone with its position;
 * repeated keys are reported together once the text has parsed to its end.
 */
#include "engine/content/json_document.h"

#include <fstream>
#include <set>
#include <sstream>

namespace eng {
namespace {

// Line and column (both from 1) of a byte offset.
void line_and_column(std::string_view text, size_t offset, size_t& line, size_t& column) {
  offset = std::min(offset, text.size());
  line = 1;
  size_t line_start = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  column = offset - line_start + 1;
}

// The parser's own explanation, without its exception id and its (less exact) position.
std::string reason_of(const Json::parse_error& e) {
  std::string what = e.what();
  size_t at = what.find("parse error");
  if (at == std::string::npos) return what;
  size_t colon = what.find(": ", at);
  return colon == std::string::npos ? what.substr(at) : what.substr(colon + 2);
}

// Follows the parser's events to know the path of every key, and remembers duplicates.
class DuplicateKeys {
 public:
  bool event(int depth, Json::parse_event_t ev, const Json& parsed) {
    using E = Json::parse_event_t;
    switch (ev) {
      case E::object_start: frames_.emplace_back().object = true; break;
      case E::array_start: frames_.emplace_back().object = false; break;
      case E::key: {
        Frame& f = frames_.back();
        f.key = parsed.get<std::string>();
        // The path is taken while the frame holds the repeated key. A key given three times is
        // listed twice.
        if (!f.keys.insert(f.key).second) found_.push_back(path());
        break;
      }
      case E::object_end:
      case E::array_end:
        frames_.pop_back();
        // The closed container is itself an element of its parent, so its frame must go first: in
        // [[1], 5] the inner end moves the outer index from 0 to 1.
        element_done();
        break;
      case E::value: element_done(); break;
    }
    return true;
  }
  const std::vector<std::string>& found() const { return found_; }

 private:
  struct Frame {
    bool object = false;
    std::set<std::string> keys;
    std::string key;
    size_t index = 0;
  };
  void element_done() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
  }
  std::string path() const {
    std::string p;
    // In {"a": [{"b": 1, "b": 2}]} the second b gives "/a/0/b".
    for (const Frame& f : frames_) p += "/" + (f.object ? f.key : std::to_string(f.index));
    return p;
  }
  std::vector<Frame> frames_;
  std::vector<std::string> found_;
};

}  // namespace

std::optional<Json> parse_content_json(std::string_view text, LoadContext& ctx) {
  DuplicateKeys dups;
  Json::parser_callback_t cb = [&dups](int depth, Json::parse_event_t ev, Json& parsed) {
    return dups.event(depth, ev, parsed);
  };
  Json doc;
  try {
    doc = Json::parse(text.begin(), text.end(), cb, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    // The parser counts the byte it stopped on from 1; point at that byte.
    size_t line, column;
    line_and_column(text, e.byte > 0 ? e.byte - 1 : 0, line, column);
    ctx.errors.push_back({ctx.file, "", "syntax error at line " + std::to_string(line) + ", column " +
                                            std::to_string(column) + ": " + reason_of(e)});
    return std::nullopt;
  } catch (const std::exception& e) {
    ctx.errors.push_back({ctx.file, "", std::string("not readable as JSON: ") + e.what()});
    return std::nullopt;
  }
  if (!dups.found().empty()) {
    for (const std::string& where : dups.found()) ctx.errors.push_back({ctx.file, where, "key given twice"});
    return std::nullopt;
  }
  return doc;
}

std::optional<Json> read_content_file(const std::filesystem::path& path, LoadContext& ctx) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    // why_failed in library_state.cpp compares this exact text, so the two must change together.
    ctx.errors.push_back({ctx.file, "", "file not found"});
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // Streaming an empty buffer would set the output stream's fail bit, hence the peek. An empty
  // file goes on to the parser and is reported there as a syntax error.
  if (in.is_open() && in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    ctx.errors.push_back({ctx.file, "", "cannot read the file"});
    return std::nullopt;
  }
  return parse_content_json(text.str(), ctx);
}

}  // namespace eng
