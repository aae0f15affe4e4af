// Reading and writing values of the SQLite store. Every change is a statement of its own in
// autocommit mode, so it is committed (and, with synchronous=FULL, synced) before it returns.
#include <climits>
#include <limits>

#include "engine/core/log.h"
#include "engine/storage/sqlite_store_impl.h"

namespace eng::sqlite {
namespace {

// Resets a statement when the call that used it ends, so that no read stays open and the next
// use starts without old bindings.
class StmtUse {
 public:
  explicit StmtUse(const Stmt& s) : s_(s.get()) {}
  ~StmtUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StmtUse(const StmtUse&) = delete;
  StmtUse& operator=(const StmtUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

int bind_key(sqlite3_stmt* s, const std::string& key) {
  return sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

SqliteStore::SqliteStore(Db db, std::string name) : db_(std::move(db)), name_(std::move(name)) {}
SqliteStore::~SqliteStore() = default;

int SqliteStore::prepare() {
  struct Entry {
    Stmt* stmt;
    const char* sql;
  };
  const Entry entries[] = {
      {&get_, "SELECT kind, value FROM kv WHERE key = ?1"},
      {&set_,
       "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&remove_, "DELETE FROM kv WHERE key = ?1"},
      {&clear_, "DELETE FROM kv"},
      {&keys_, "SELECT key FROM kv ORDER BY key"},
      {&rename_, "UPDATE kv SET key = ?2 WHERE key = ?1"},
      // IMMEDIATE takes the write lock at once, so a busy store is waited for (and given up on)
      // before anything is written, never half way through the batch.
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const Entry& e : entries) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), e.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    e.stmt->reset(raw);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

void SqliteStore::report(const char* action, const std::string& key) const {
  last_error_ = sqlite3_errmsg(db_.get());
  log_error("key-value store {}: cannot {} \"{}\": {}", name_, action, key, last_error_);
}

bool SqliteStore::find(const std::string& key, Kind* kind) const {
  sqlite3_stmt* s = get_.get();
  int rc = bind_key(s, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) {
    report("read", key);
    return false;
  }
  int code = sqlite3_column_int(s, 0);
  if (code < 0 || code > 2) return false;  // the table's CHECK keeps this out; never trust a file
  *kind = static_cast<Kind>(code);
  return true;
}

int SqliteStore::get_int(const std::string& key, int fallback) const {
  StmtUse use(get_);
  Kind kind;
  if (!find(key, &kind) || kind != Kind::Int) return fallback;
  sqlite3_int64 v = sqlite3_column_int64(get_.get(), 1);
  if (v < INT_MIN || v > INT_MAX) return fallback;
  return static_cast<int>(v);
}

float SqliteStore::get_float(const std::string& key, float fallback) const {
  StmtUse use(get_);
  Kind kind;
  if (!find(key, &kind) || kind != Kind::Float) return fallback;
  // SQLite stores a bound NaN as NULL; every other float survives float -> double -> float.
  if (sqlite3_column_type(get_.get(), 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(sqlite3_column_double(get_.get(), 1));
}

std::string SqliteStore::get_string(const std::string& key, const std::string& fallback) const {
  StmtUse use(get_);
  Kind kind;
  if (!find(key, &kind) || kind != Kind::String) return fallback;
  const void* data = sqlite3_column_blob(get_.get(), 1);
  int size = sqlite3_column_bytes(get_.get(), 1);
  if (!data || size <= 0) return {};
  return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool SqliteStore::run_set(const std::string& key, Kind kind, int bind_rc) {
  sqlite3_stmt* s = set_.get();
  int rc = bind_rc;
  if (rc == SQLITE_OK) rc = bind_key(s, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(kind));
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return true;
  report("store", key);
  return false;
}

bool SqliteStore::run_set(const std::string& key, const Value& value) {
  StmtUse use(set_);
  sqlite3_stmt* s = set_.get();
  switch (static_cast<Kind>(value.index())) {
    case Kind::Int: return run_set(key, Kind::Int, sqlite3_bind_int64(s, 3, std::get<int>(value)));
    case Kind::Float:
      return run_set(key, Kind::Float, sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(value))));
    case Kind::String: {
      const std::string& text = std::get<std::string>(value);
      return run_set(key, Kind::String, sqlite3_bind_blob64(s, 3, text.data(), text.size(), SQLITE_STATIC));
    }
  }
  return false;
}

bool SqliteStore::run_plain(const Stmt& stmt, const char* action, const std::string& key) {
  StmtUse use(stmt);
  if (sqlite3_step(stmt.get()) == SQLITE_DONE) return true;
  report(action, key);
  return false;
}

bool SqliteStore::set_all(const std::vector<Entry>& entries) {
  const std::string what = entries.empty() ? std::string("*") : entries.front().key;
  if (!run_plain(begin_, "store", what)) return false;
  bool ok = true;
  for (const Entry& e : entries) {
    ok = run_set(e.key, e.value);
    if (!ok) break;
  }
  if (ok && run_plain(commit_, "commit", what)) return true;
  // A failed statement may have ended the transaction already; then there is nothing to undo.
  if (!sqlite3_get_autocommit(db_.get())) run_plain(rollback_, "roll back", what);
  return false;
}

bool SqliteStore::rename(const std::string& from, const std::string& to) {
  StmtUse use(rename_);
  sqlite3_stmt* s = rename_.get();
  int rc = bind_key(s, from);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text64(s, 2, to.data(), to.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return sqlite3_changes(db_.get()) == 1;
  // The new key is taken: the table's primary key refuses it and nothing changes.
  if ((rc & 0xff) == SQLITE_CONSTRAINT) return false;
  report("rename", from);
  return false;
}

bool SqliteStore::set_int(const std::string& key, int value) {
  StmtUse use(set_);
  return run_set(key, Kind::Int, sqlite3_bind_int64(set_.get(), 3, value));
}

bool SqliteStore::set_float(const std::string& key, float value) {
  StmtUse use(set_);
  return run_set(key, Kind::Float, sqlite3_bind_double(set_.get(), 3, static_cast<double>(value)));
}

bool SqliteStore::set_string(const std::string& key, const std::string& value) {
  StmtUse use(set_);
  // A blob keeps every byte as given; text would have to be valid UTF-8.
  return run_set(key, Kind::String, sqlite3_bind_blob64(set_.get(), 3, value.data(), value.size(), SQLITE_STATIC));
}

bool SqliteStore::has(const std::string& key) const {
  StmtUse use(get_);
  Kind kind;
  return find(key, &kind);
}

std::optional<KeyValueStore::Kind> SqliteStore::kind_of(const std::string& key) const {
  StmtUse use(get_);
  Kind kind;
  if (!find(key, &kind)) return std::nullopt;
  return kind;
}

bool SqliteStore::remove(const std::string& key) {
  StmtUse use(remove_);
  int rc = bind_key(remove_.get(), key);
  if (rc == SQLITE_OK) rc = sqlite3_step(remove_.get());
  if (rc == SQLITE_DONE) return true;
  report("remove", key);
  return false;
}

bool SqliteStore::clear() {
  StmtUse use(clear_);
  if (sqlite3_step(clear_.get()) == SQLITE_DONE) return true;
  report("clear", "*");
  return false;
}

std::vector<std::string> SqliteStore::keys() const {
  StmtUse use(keys_);
  std::vector<std::string> out;
  int rc;
  while ((rc = sqlite3_step(keys_.get())) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(keys_.get(), 0);
    int size = sqlite3_column_bytes(keys_.get(), 0);
    out.emplace_back(text ? reinterpret_cast<const char*>(text) : "", text ? static_cast<size_t>(size) : 0);
  }
  if (rc != SQLITE_DONE) report("list", "*");
  return out;
}

bool SqliteStore::save() {
  // Every set is already durable; this only folds the write-ahead log back into the file.
  int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  log_warn("key-value store {}: checkpoint failed: {}", name_, sqlite3_errmsg(db_.get()));
  return false;
}

}  // namespace eng::sqlite
