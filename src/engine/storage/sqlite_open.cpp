// Opening the SQLite store: create what is missing, check what is there, move a damaged file
// aside instead of overwriting it, and set the journal up for durable commits.
#include <chrono>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "engine/storage/sqlite_store.h"
#include "engine/storage/sqlite_store_impl.h"

namespace eng {
namespace fs = std::filesystem;
using sqlite::Db;
using sqlite::SqliteStore;

namespace {

// Damaged: the file is there but its content cannot be trusted; it is moved aside.
// Failed: the store cannot be used right now (permissions, I/O, locks); nothing is touched.
enum class Outcome { Ok, Damaged, Failed };

struct Attempt {
  Outcome outcome = Outcome::Failed;
  std::unique_ptr<SqliteStore> store;
  std::string reason;
};

Attempt failed(Outcome outcome, std::string reason) { return {outcome, nullptr, std::move(reason)}; }

// Only these codes say that the bytes in the file are wrong; every other error may pass.
Attempt sqlite_failure(sqlite3* db, int rc, const char* doing) {
  int primary = rc & 0xff;
  Outcome outcome = (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Outcome::Damaged : Outcome::Failed;
  return failed(outcome, fmt::format("{}: {}", doing, sqlite3_errmsg(db)));
}

// Runs sql and collects the first column of every row as text.
int query_rows(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  sqlite::Stmt stmt(raw);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(raw, 0);
    rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int query_int(sqlite3* db, const char* sql, long long* value) {
  std::vector<std::string> rows;
  int rc = query_rows(db, sql, &rows);
  if (rc == SQLITE_OK) *value = rows.empty() ? 0 : std::stoll(rows[0]);
  return rc;
}

// Checks that the file holds this game's table. Sets *fresh when the database is empty.
Attempt check_schema(sqlite3* db, bool* fresh) {
  long long objects = 0, app_id = 0, version = 0;
  int rc = query_int(db, "SELECT count(*) FROM sqlite_schema", &objects);
  if (rc == SQLITE_OK) rc = query_int(db, "PRAGMA application_id", &app_id);
  if (rc == SQLITE_OK) rc = query_int(db, "PRAGMA user_version", &version);
  if (rc != SQLITE_OK) return sqlite_failure(db, rc, "reading the layout");
  *fresh = objects == 0;
  if (*fresh) return {Outcome::Ok, nullptr, {}};
  if (app_id != sqlite::kApplicationId) return failed(Outcome::Damaged, "it is not a key-value store of this game");
  // A newer game may have changed the layout; leave its data alone rather than discard it.
  if (version > sqlite::kSchemaVersion)
    return failed(Outcome::Failed, fmt::format("it was written by a newer version of the game (layout {})", version));
  if (version != sqlite::kSchemaVersion) return failed(Outcome::Damaged, fmt::format("unknown layout {}", version));
  std::vector<std::string> columns;
  rc = query_rows(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid", &columns);
  if (rc != SQLITE_OK) return sqlite_failure(db, rc, "reading the layout");
  if (columns != std::vector<std::string>{"key", "kind", "value"})
    return failed(Outcome::Damaged, "its table does not have the expected columns");
  long long unique_keys = 0;
  rc = query_int(db, "SELECT count(*) FROM pragma_index_list('kv') WHERE \"unique\" AND origin = 'pk'", &unique_keys);
  if (rc != SQLITE_OK) return sqlite_failure(db, rc, "reading the layout");
  if (unique_keys != 1) return failed(Outcome::Damaged, "its keys are not unique");
  return {Outcome::Ok, nullptr, {}};
}

Attempt attempt_open(const fs::path& file) {
  // An empty file beside a non-empty -wal has lost its content, and SQLite deletes such a log
  // on the first read. Keep both for whoever wants to look.
  std::error_code size_ec, wal_ec;
  if (fs::file_size(file, size_ec) == 0 && !size_ec && fs::file_size(file.string() + "-wal", wal_ec) > 0 && !wal_ec)
    return failed(Outcome::Damaged, "the file is empty but its write-ahead log is not");

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return failed(Outcome::Failed, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(raw, 1);
  // Closing would otherwise fold the -wal into the main file and delete it, even when the main
  // file turns out to be damaged: the evidence (and the latest commits) would be gone before the
  // file is moved aside. Turned back on once the file has passed its checks.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite quietly falls back to read-only when the file is not writable; sets would then fail.
  if (sqlite3_db_readonly(raw, "main") == 1) return failed(Outcome::Failed, "the file is read-only");
  sqlite3_busy_timeout(raw, kStoreBusyWaitMs);
  // cell_size_check catches more corrupt pages on reads; trusted_schema stops a planted schema
  // from running functions.
  rc = sqlite3_exec(raw, "PRAGMA cell_size_check = ON; PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return sqlite_failure(raw, rc, "setting up");

  // Checks that only read come first, so that a damaged file is moved aside as it was found.
  std::vector<std::string> check;
  rc = query_rows(raw, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return sqlite_failure(raw, rc, "checking the file");
  if (check != std::vector<std::string>{"ok"})
    return failed(Outcome::Damaged, fmt::format("integrity check: {}", check.empty() ? "no answer" : check[0]));
  bool fresh = false;
  Attempt schema = check_schema(raw, &fresh);
  if (schema.outcome != Outcome::Ok) return schema;

  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  // WAL with synchronous=FULL syncs the log on every commit: a set that returned survives a
  // killed process and a power cut.
  std::vector<std::string> mode;
  rc = query_rows(raw, "PRAGMA journal_mode = WAL", &mode);
  if (rc != SQLITE_OK) return sqlite_failure(raw, rc, "switching to the write-ahead log");
  if (mode != std::vector<std::string>{"wal"})
    return failed(Outcome::Failed, fmt::format("cannot use the write-ahead log (journal mode {})", mode.empty() ? "?" : mode[0]));
  long long synchronous = 0;
  rc = sqlite3_exec(raw, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = query_int(raw, "PRAGMA synchronous", &synchronous);
  if (rc != SQLITE_OK) return sqlite_failure(raw, rc, "setting full sync");
  if (synchronous != 2) return failed(Outcome::Failed, "full sync is not available");

  if (fresh) {
    std::string create = fmt::format("BEGIN IMMEDIATE; {}; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT",
                                     sqlite::kCreateSchema, sqlite::kApplicationId, sqlite::kSchemaVersion);
    rc = sqlite3_exec(raw, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      Attempt a = sqlite_failure(raw, rc, "creating the table");
      sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
      return a;
    }
    log_info("created the key-value store {}", file.string());
  }

  auto store = std::make_unique<SqliteStore>(std::move(db), file.string());
  rc = store->prepare();
  // The layout was checked above; a statement that still does not compile is not the file's fault.
  if (rc != SQLITE_OK) return failed(Outcome::Failed, fmt::format("preparing statements: {}", sqlite3_errstr(rc)));
  return {Outcome::Ok, std::move(store), {}};
}

// ISO 8601 basic form, UTC: 20261223T052731Z.
std::string utc_stamp(int64_t ticks) {
  using namespace std::chrono;
  sys_seconds t{seconds{(ticks - kUnixEpochTicks) / kTicksPerSecond}};
  sys_days day = floor<days>(t);
  year_month_day ymd{day};
  hh_mm_ss hms{t - day};
  return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()),
                     hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

fs::path with_suffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Renames the store and its -wal and -shm files to one timestamped name beside them, keeping
// them together so that the moved copy still opens as it was.
bool move_aside(const fs::path& file, fs::path* aside, std::string* error) {
  static constexpr const char* kCompanions[] = {"-wal", "-shm"};
  std::string base = file.filename().string() + ".damaged-" + utc_stamp(utc_clock().now_ticks());
  fs::path target = file.parent_path() / base;
  for (int n = 2; present(target) || present(with_suffix(target, "-wal")) || present(with_suffix(target, "-shm")); ++n)
    target = file.parent_path() / fmt::format("{}-{}", base, n);
  std::error_code ec;
  fs::rename(file, target, ec);
  // The -wal must not stay behind: the fresh store would replay it.
  for (const char* suffix : kCompanions) {
    if (ec) break;
    if (present(with_suffix(file, suffix))) fs::rename(with_suffix(file, suffix), with_suffix(target, suffix), ec);
  }
  if (ec) {
    *error = ec.message();
    return false;
  }
  *aside = target;
  return true;
}

}  // namespace

StoreOpenResult open_sqlite_store(const fs::path& file) {
  StoreOpenResult result;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    log_error("{}", result.error);
    return std::move(result);
  };
  if (file.empty() || file.filename().empty()) return fail("the key-value store needs a file name");
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail(fmt::format("cannot create the folder {} for the key-value store: {}", folder.string(), ec.message()));
  if (fs::is_directory(file, ec)) return fail(fmt::format("cannot open the key-value store {}: it is a folder", file.string()));

  for (int round = 0;; ++round) {
    Attempt attempt = attempt_open(file);
    if (attempt.outcome == Outcome::Ok) {
      result.store = std::move(attempt.store);
      return result;
    }
    if (attempt.outcome == Outcome::Failed || round > 0)
      return fail(fmt::format("cannot open the key-value store {}: {}", file.string(), attempt.reason));
    fs::path aside;
    std::string move_error;
    if (!move_aside(file, &aside, &move_error))
      return fail(fmt::format("the key-value store {} is damaged ({}) and could not be moved aside: {}", file.string(),
                              attempt.reason, move_error));
    std::string notice = fmt::format("The key-value store {} was damaged ({}). It was moved to {} and a new, empty store was started.",
                                     file.string(), attempt.reason, aside.string());
    log_warn("{}", notice);
    result.notices.push_back(std::move(notice));
  }
}

}  // namespace eng
