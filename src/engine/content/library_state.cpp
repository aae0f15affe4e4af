/*
 * Builds each content file once into objects of the template store and keeps the result by file,
 * failed or not. A request creates an entry, pushes it on the stack and reads the file; the copies
 * and references found there come back through dependency, which may load further templates
 * recursively before the outer file goes on. The stack tells which files are half built, and so
 * which requests would form a cycle. New entries also collect in a batch, and when the outermost
 * BatchScope ends, finish_batch passes failures on to dependents and destroys the objects of
 * failed files.
 */
#include "engine/content/content_text.h"
#include "engine/content/library_state.h"

#include "engine/content/json_document.h"
#include "engine/content/object_reader.h"
#include "engine/content/ref_resolver.h"
#include "engine/core/log.h"

namespace eng {
namespace {

constexpr size_t kMaxNesting = 64;

std::string last_segment(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A lone "file not found" error reads as a missing template, since there is no faulty file to
// point at; anything else gives the error count and the file that has them.
std::string why_failed(const LibraryEntry& t) {
  if (t.errors.size() == 1 && t.errors[0].message == "file not found")
    return "no template " + in_quotes(t.name) + " (" + t.file + " not found)";
  // The failed file's own errors are reported with it; naming it is enough here.
  size_t n = t.errors.size();
  return "template " + in_quotes(t.name) + " did not load (" + std::to_string(n) + (n == 1 ? " error in " : " errors in ") +
         t.file + ")";
}

// Runs a build step; anything thrown becomes an error of the file instead of a crash.
template <class F>
void guarded(LoadContext& ctx, F&& f) {
  // Stopping a std::exception here also lets the callers reach their stack_.pop_back(); an entry
  // left on the stack would spoil later cycle checks.
  try {
    f();
  } catch (const std::exception& e) {
    ctx.errors.push_back({ctx.file, ctx.where(), std::string("could not be read: ") + e.what()});
  }
}

}  // namespace

LibraryEntry& LibraryState::new_entry(const std::string& name, const std::string& file, bool is_scene) {
  auto e = std::make_unique<LibraryEntry>();
  e->name = name;
  e->file = file;
  e->is_scene = is_scene;
  LibraryEntry& ref = *e;
  // The entry is registered before its file is read, so a nested request for the same file finds
  // it in state Building instead of starting a second build. The map owns it through a pointer,
  // which keeps ref and the pointers in stack_, batch_ and deps valid as the map grows.
  entries_[file] = std::move(e);
  batch_.push_back(&ref);
  return ref;
}

LibraryEntry& LibraryState::template_entry(const std::string& name, const std::string& file, bool by_instance) {
  if (auto it = entries_.find(file); it != entries_.end()) return *it->second;
  LibraryEntry& e = new_entry(name, file, false);
  stack_.push_back({&e, by_instance});
  build_template(e);
  stack_.pop_back();
  return e;
}

LibraryEntry& LibraryState::scene_entry(const std::string& name, const std::string& file) {
  if (auto it = entries_.find(file); it != entries_.end()) return *it->second;
  LibraryEntry& e = new_entry(name, file, true);
  stack_.push_back({&e, false});
  build_scene(e);
  stack_.pop_back();
  return e;
}

void LibraryState::build_template(LibraryEntry& e) {
  LoadContext ctx;
  ctx.file = e.file;
  guarded(ctx, [&] {
    std::optional<Json> doc = read_content_file(root_ / e.file, ctx);
    if (!doc) return;
    ObjectReader reader(store_, ctx, *this);
    reader.set_root_slot(&e.root);
    reader.read_node(*doc, nullptr, last_segment(e.name));
    e.state = LibraryEntry::State::Resolving;
    if (!e.root) return;
    std::vector<RefFixup> self_refs;
    resolve_refs(ctx, RefScope{e.root, nullptr}, *this, e.name, self_refs);
    // The twin is built only from a file that has read without errors; a second read of a faulty
    // one would fail on the same problems.
    if (!self_refs.empty() && ctx.errors.empty()) build_twin(e, *doc, self_refs, ctx);
  });
  e.errors = std::move(ctx.errors);
  e.state = e.errors.empty() ? LibraryEntry::State::Done : LibraryEntry::State::Failed;
}

void LibraryState::build_twin(LibraryEntry& e, const Json& doc, std::vector<RefFixup>& self_refs, LoadContext& ctx) {
  // Everything this file copies or names is loaded by now, so the second build is a plain read.
  LoadContext twin_ctx;
  twin_ctx.file = e.file;
  ObjectReader reader(store_, twin_ctx, *this);
  reader.set_root_slot(&e.twin);
  reader.read_node(doc, nullptr, last_segment(e.name));
  std::vector<RefFixup> twin_self;
  if (e.twin) resolve_refs(twin_ctx, RefScope{e.twin, nullptr}, *this, e.name, twin_self);
  // The two lists are paired by index below, so both builds must have collected the same number of
  // self references.
  if (!e.twin || !twin_ctx.errors.empty() || twin_self.size() != self_refs.size()) {
    ctx.errors.push_back({ctx.file, "", "the file read differently the second time"});
    return;
  }
  // The references are crossed: number i of the first build points into the twin, and number i of
  // the twin points into the first root. The second result is not checked because both prototypes
  // come from the same document.
  for (size_t i = 0; i < self_refs.size(); ++i) {
    std::string message;
    if (!assign_fixup(self_refs[i], e.twin, message))
      ctx.errors.push_back({ctx.file, self_refs[i].where, "the root of template " + in_quotes(e.name) + " " + message});
    else assign_fixup(twin_self[i], e.root, message);
  }
}

void LibraryState::build_scene(LibraryEntry& e) {
  LoadContext ctx;
  ctx.file = e.file;
  guarded(ctx, [&] {
    std::optional<Json> doc = read_content_file(root_ / e.file, ctx);
    if (!doc) return;
    if (!doc->is_object()) {
      ctx.error(R"(a scene file holds {"objects": [...], "settings": {...}})");
      return;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it) {
      if (it.key() == "objects" || it.key() == "settings") continue;
      PathScope scope(ctx, it.key());
      ctx.error("unknown key " + in_quotes(it.key()) + R"(; a scene has "objects" and "settings")");
    }
    if (auto s = doc->find("settings"); s != doc->end()) {
      PathScope scope(ctx, "settings");
      if (s->is_object()) e.content.settings = *s;
      else ctx.error("expected an object");
    }
    auto objects = doc->find("objects");
    if (objects == doc->end()) return;
    PathScope scope(ctx, "objects");
    if (!objects->is_array()) {
      ctx.error("expected an array of objects");
      return;
    }
    ObjectReader reader(store_, ctx, *this);
    for (size_t i = 0; i < objects->size(); ++i) {
      PathScope item(ctx, i);
      if (GameObject* go = reader.read_node((*objects)[i], nullptr, "GameObject")) e.objects.push_back(go);
    }
    // References wait until all top-level objects are read, so an object may refer to one that
    // comes later in the array.
    e.state = LibraryEntry::State::Resolving;
    std::vector<RefFixup> unused;
    resolve_refs(ctx, RefScope{nullptr, &e.objects}, *this, std::string(), unused);
  });
  e.errors = std::move(ctx.errors);
  e.state = e.errors.empty() ? LibraryEntry::State::Done : LibraryEntry::State::Failed;
  for (GameObject* go : e.objects) e.content.objects.push_back(go);
}

// ---------------------------------------------------------------- what files ask for

size_t LibraryState::stack_position(const LibraryEntry* e) const {
  for (size_t i = 0; i < stack_.size(); ++i)
    if (stack_[i].entry == e) return i;
  return stack_.size();
}

std::string LibraryState::chain_from(size_t position) const {
  std::string chain = stack_[position].entry->name;
  for (size_t i = position + 1; i < stack_.size(); ++i)
    chain += (stack_[i].by_instance ? " instances " : " refers to ") + stack_[i].entry->name;
  return chain;
}

// With the stack A, B, C, where B was pushed as a copy and C only by reference, C is not inside A:
// the answer is false for position 0 and true for position 2, the top itself.
bool LibraryState::copied_into(size_t position) const {
  // The file on top ends up inside the one at `position` when each file above it is a copy.
  for (size_t i = position + 1; i < stack_.size(); ++i)
    if (!stack_[i].by_instance) return false;
  return true;
}

LibraryEntry* LibraryState::find_or_load(const std::string& name, bool by_instance, std::string& message) {
  std::string file;
  if (!names.template_file(name, file, message)) return nullptr;
  // A file that already has an entry is answered at any depth, because looking it up adds no
  // recursion.
  if (stack_.size() >= kMaxNesting && !entries_.count(file)) {
    // Each file loading the next one is a level of recursion; a long enough chain would exhaust the stack.
    message = "templates load one another more than " + std::to_string(kMaxNesting) + " levels deep";
    return nullptr;
  }
  return &template_entry(name, file, by_instance);
}

bool LibraryState::usable_while_building(const LibraryEntry& t, const std::string& name, Use use,
                                         std::string& message) const {
  size_t pos = stack_position(&t);
  // A copy of an unfinished template is refused either way; only the message differs. If A
  // instances B and B instances A, the stack is A, B and the chain reads "A instances B instances
  // A".
  if (use == Use::Copy) {
    std::string chain = chain_from(pos) + " instances " + t.name;
    message = copied_into(pos) ? "instance cycle: " + chain
                               : "template " + in_quotes(name) + " cannot be copied while it is being built: " + chain;
    return false;
  }
  if (&t != stack_.back().entry && copied_into(pos)) {
    // Inside its own tree the reference would be redirected to each copy of it.
    message = "refers to template " + in_quotes(name) + ", which contains a copy of this one: " + chain_from(pos);
    return false;
  }
  // The root can still be null here when the template's root node is itself an instance: no object
  // exists until the template it copies has loaded, and that one may refer back.
  if (!t.root) {
    message = "template " + in_quotes(name) + " is not built yet: " + chain_from(pos) + " refers to " + t.name;
    return false;
  }
  return true;
}

LibraryEntry* LibraryState::dependency(const std::string& name, const std::string& where, Use use, std::string& message) {
  LibraryEntry* current = stack_.back().entry;
  LibraryEntry* t = find_or_load(name, use == Use::Copy, message);
  if (!t) return nullptr;
  switch (t->state) {
    case LibraryEntry::State::Building:
    case LibraryEntry::State::Resolving:
      if (!usable_while_building(*t, name, use, message)) return nullptr;
      break;
    case LibraryEntry::State::Failed:
      message = why_failed(*t);
      return nullptr;
    case LibraryEntry::State::Done:
      break;
  }
  // Recorded even when t is still being built. t may fail later, and finish_batch then uses this
  // link to fail the current file too, reporting the error at where.
  current->deps.push_back({t, where});
  return t;
}

const GameObject* LibraryState::instance_source(const std::string& name, const std::string& where, std::string& message) {
  LibraryEntry* t = dependency(name, where, Use::Copy, message);
  return t ? t->root : nullptr;
}

GameObject* LibraryState::reference_target(const std::string& name, const std::string& where, std::string& message) {
  LibraryEntry* t = dependency(name, where, Use::Name, message);
  return t ? t->root : nullptr;
}

// ---------------------------------------------------------------- the end of an outside call

void LibraryState::discard_objects(LibraryEntry& e) {
  // The entry itself stays in the map as Failed with its errors, so later requests get the reason
  // without reading the file again. The pointers are cleared below because their objects are gone.
  if (e.root) store_.destroy_immediate(e.root);
  if (e.twin) store_.destroy_immediate(e.twin);
  for (GameObject* go : e.objects) store_.destroy_immediate(go);
  e.root = e.twin = nullptr;
  e.objects.clear();
  e.content = {};
}

// One pass may not be enough, as batch_ is in order of creation. Say C refers to A, A instances B,
// B refers to C, and C fails at the end. The batch is C, A, B: the first pass sees A while B is
// still Done and then fails B, the second fails A, and the third changes nothing and ends the
// loop.
void LibraryState::finish_batch() {
  // A file that copied or named a failed one fails too; repeat until nothing changes.
  for (bool changed = true; changed;) {
    changed = false;
    for (LibraryEntry* e : batch_) {
      if (e->state != LibraryEntry::State::Done) continue;
      for (const LibraryEntry::Dep& d : e->deps) {
        if (d.entry->state != LibraryEntry::State::Failed) continue;
        e->state = LibraryEntry::State::Failed;
        e->errors.push_back({e->file, d.where, "needs template " + in_quotes(d.entry->name) + ", which did not load"});
        changed = true;
        break;
      }
    }
  }
  for (LibraryEntry* e : batch_) {
    e->deps.clear();  // only this batch's files can still fail, and they are settled now
    if (e->state != LibraryEntry::State::Failed) continue;
    discard_objects(*e);
    if (log_errors)
      for (const ContentError& err : e->errors) log_error("{}", err.to_string());
  }
  batch_.clear();
}

}  // namespace eng
