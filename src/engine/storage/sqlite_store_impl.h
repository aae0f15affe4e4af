#pragma once
// Internal to engine_storage: the SQLite store class, shared by the code that opens and
// checks the file (sqlite_open.cpp) and the code that reads and writes values (sqlite_store.cpp).
#include <sqlite3.h>

#include <memory>
#include <string>

#include "engine/storage/kv_store.h"

namespace eng::sqlite {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// The table every store holds. `kind` is KeyValueStore::Kind as an integer; `value` has no
// declared type so SQLite never converts what is bound (a REAL column would turn -0.0 into 0).
inline constexpr const char* kCreateSchema =
    "CREATE TABLE kv ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), "
    "value)";
// Marks the file as ours ("PWKV") and versions its layout.
inline constexpr int kApplicationId = 0x50574B56;
inline constexpr int kSchemaVersion = 1;


class SqliteStore final : public KeyValueStore {
 public:
  SqliteStore(Db db, std::string name);
  ~SqliteStore() override;

  // Prepares every statement; an SQLite result code, SQLITE_OK on success.
  int prepare();

  int get_int(const std::string& key, int fallback) const override;
  float get_float(const std::string& key, float fallback) const override;
  std::string get_string(const std::string& key, const std::string& fallback) const override;
  bool set_int(const std::string& key, int value) override;
  bool set_float(const std::string& key, float value) override;
  bool set_string(const std::string& key, const std::string& value) override;
  bool has(const std::string& key) const override;
  std::optional<Kind> kind_of(const std::string& key) const override;
  bool remove(const std::string& key) override;
  bool set_all(const std::vector<Entry>& entries) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool clear() override;
  std::vector<std::string> keys() const override;
  bool save() override;
  std::string last_error() const override { return last_error_; }

 private:
  // Runs the lookup statement for key; true with the statement on its row when the key exists.
  bool find(const std::string& key, Kind* kind) const;
  // Binds key and kind to the upsert and runs it; bind_rc is the result of binding the value.
  bool run_set(const std::string& key, Kind kind, int bind_rc);
  // Binds one value of any kind to the upsert and runs it.
  bool run_set(const std::string& key, const Value& value);
  // Runs a statement that takes no bindings; false (reported) when it fails.
  bool run_plain(const Stmt& stmt, const char* action, const std::string& key);
  void report(const char* action, const std::string& key) const;

  Db db_;
  std::string name_;  // the file, for messages
  mutable std::string last_error_;
  Stmt get_, set_, remove_, clear_, keys_, rename_, begin_, commit_, rollback_;
};

}  // namespace eng::sqlite
