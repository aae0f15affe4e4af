/*
 * Keeps typed values in a sorted map for as long as the store object lives, and hands out the
 * store that the process uses. Each value is a variant that remembers its kind, which the typed
 * getters check before reading. Callers reach a store through key_value_store(), which picks the
 * installed pointer or a built-in instance.
 */
#include <map>
#include <variant>

#include "engine/storage/kv_store.h"

namespace eng {
namespace {

class MemoryStore final : public KeyValueStore {
 public:
  int get_int(const std::string& key, int fallback) const override {
    auto it = values_.find(key);
    // Kinds are not converted: a key stored as the float 1.0 gives an int reader its fallback, not
    // 1.
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
  }
  float get_float(const std::string& key, float fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return fallback;
    return std::get<float>(it->second);
  }
  std::string get_string(const std::string& key, const std::string& fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
  }
  bool set_int(const std::string& key, int value) override {
    values_[key] = value;
    return true;
  }
  bool set_float(const std::string& key, float value) override {
    values_[key] = value;
    return true;
  }
  bool set_string(const std::string& key, const std::string& value) override {
    values_[key] = value;
    return true;
  }
  bool has(const std::string& key) const override { return values_.count(key) != 0; }
  std::optional<Kind> kind_of(const std::string& key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The variant's alternatives are declared in the order of Kind.
    return static_cast<Kind>(it->second.index());
  }
  bool remove(const std::string& key) override {
    // Removing a missing key also counts as success.
    values_.erase(key);
    return true;
  }
  bool set_all(const std::vector<Entry>& entries) override {
    // Entries apply in order, so a key listed twice ends with its later value.
    for (const Entry& e : entries) values_[e.key] = e.value;
    return true;
  }
  bool rename(const std::string& from, const std::string& to) override {
    auto it = values_.find(from);
    // Renaming a key to itself is refused too, because the target is then in use.
    if (it == values_.end() || values_.count(to)) return false;
    // Keys inside a map are const; taking the node out lets the key change while the value stays
    // untouched.
    auto node = values_.extract(it);
    node.key() = to;
    values_.insert(std::move(node));
    return true;
  }
  bool clear() override {
    values_.clear();
    return true;
  }
  std::vector<std::string> keys() const override {
    std::vector<std::string> out;
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
  }
  bool save() override { return true; }

 private:
  std::map<std::string, Value> values_;
};

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::in_memory() { return std::make_unique<MemoryStore>(); }

namespace {
// Not owned: whoever installs a store must keep it alive until another one or nullptr replaces it.
KeyValueStore* g_store = nullptr;
}

KeyValueStore& key_value_store() {
  // Built on the first call and kept, so its values are still there when nullptr brings it back.
  static MemoryStore fallback;
  return g_store ? *g_store : fallback;
}

void set_key_value_store(KeyValueStore* store) { g_store = store; }

}  // namespace eng
