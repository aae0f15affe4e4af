#pragma once
// The key-value store: the game's settings, launch keys and save text live here.
//
// Values are typed (int, float, string). Reading a key with the wrong type, or a missing key,
// gives the caller's default. Every set is durable once it returns true (the SQLite backend
// runs in WAL mode with full sync and commits each change on its own); false means the change
// was not stored (disk full, I/O error, another process writing for longer than the store
// waits) and has been logged. set_all stores several values in one transaction: all or none.
// save() exists for callers that want an explicit checkpoint.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class KeyValueStore {
 public:
  enum class Kind { Int = 0, Float = 1, String = 2 };
  // A value of any kind; the alternatives are in the order of Kind.
  using Value = std::variant<int, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  virtual ~KeyValueStore() = default;

  virtual int get_int(const std::string& key, int fallback = 0) const = 0;
  virtual float get_float(const std::string& key, float fallback = 0.0f) const = 0;
  virtual std::string get_string(const std::string& key, const std::string& fallback = "") const = 0;
  virtual bool set_int(const std::string& key, int value) = 0;
  virtual bool set_float(const std::string& key, float value) = 0;
  virtual bool set_string(const std::string& key, const std::string& value) = 0;
  virtual bool has(const std::string& key) const = 0;
  virtual std::optional<Kind> kind_of(const std::string& key) const = 0;
  virtual bool remove(const std::string& key) = 0;
  // Stores every entry or none of them; true once all are durable.
  virtual bool set_all(const std::vector<Entry>& entries) = 0;
  // Moves a value to a key that is not in use, with its kind and its bytes exactly as stored
  // (also a value whose kind its reader did not expect). False, and nothing changes, when
  // `from` is missing, `to` is taken or the store fails.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  virtual bool clear() = 0;
  // Every key, in byte order.
  virtual std::vector<std::string> keys() const = 0;
  virtual bool save() = 0;
  // Why the last write that failed did not happen ("database is locked"); "" when none failed.
  virtual std::string last_error() const { return {}; }

  // A store that lives in memory only (tests, tools).
  static std::unique_ptr<KeyValueStore> in_memory();
};

// The store the game reads and writes. The app installs the player's store at start-up; until
// then (and in tests that install nothing) a process-wide in-memory store answers.
KeyValueStore& key_value_store();
void set_key_value_store(KeyValueStore* store);  // nullptr restores the in-memory store

}  // namespace eng
