// The SQLite store on disk: durability against a killed process, damaged files moved aside,
// stores that cannot be opened.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/clock.h"
#include "engine/storage/sqlite_store.h"
#include "temp_folder.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// 2026-12-23T05:27:31Z
constexpr int64_t kDamageTime = kUnixEpochTicks + 1798003651LL * kTicksPerSecond;
// The stamp in this name is kDamageTime written out in UTC, so the two constants must be changed
// together.
constexpr const char* kAsideName = "propwash.db.damaged-20261223T052731Z";

// Works through SQLite directly, past the store, to make files that the store itself would not
// write. The error text is allocated by SQLite and has to be released with sqlite3_free, which
// accepts null.
void run_sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// A real store with enough values to fill several pages, closed (so everything is in the file).
void make_full_store(const fs::path& file) {
  StoreOpenResult r = open_sqlite_store(file);
  ASSERT_TRUE(r.store) << r.error;
  // 200 values of 1000 bytes come to about 200 KB. The store is closed when r goes out of scope at
  // the end of the function.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(r.store->set_string("key" + std::to_string(i), std::string(1000, char('a' + i % 26))));
}

// Runs writes in a child process and kills it, leaving the file, its -wal and its -shm as a
// crash would: the first writes folded into the file, the last ones only in the -wal.
void leave_as_killed(const fs::path& file) {
  int pipe_fds[2];
  // The pipe tells the parent when the child has finished writing, so the kill cannot come too
  // early.
  ASSERT_EQ(pipe(pipe_fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    StoreOpenResult r = open_sqlite_store(file);
    bool ok = r.store != nullptr;
    for (int i = 0; ok && i < 200; ++i) ok = r.store->set_string("key" + std::to_string(i), std::string(1000, 'f'));
    // save() marks the border: the 200 rows before it end up in the main file, the 20 "late" rows
    // after it stay in the -wal.
    ok = ok && r.store->save();
    for (int i = 0; ok && i < 20; ++i) ok = r.store->set_string("late" + std::to_string(i), std::string(1000, 'w'));
    char report = ok ? 'k' : 'e';
    // _exit ends the child without running the exit handlers and static destructors it inherited
    // from the test program.
    if (write(pipe_fds[1], &report, 1) != 1) _exit(2);
    // The child must stay here with its store open. Returning would run the store's destructor and
    // close the database in an orderly way, which is just what must not happen.
    for (;;) pause();
  }
  // With the parent's copy of the write end closed, a child that dies early makes the read below
  // return 0 rather than wait for ever.
  close(pipe_fds[1]);
  char report = 0;
  // EXPECT and not ASSERT, so that the child is still killed and waited for when the report does
  // not come.
  EXPECT_EQ(read(pipe_fds[0], &report, 1), 1);
  kill(child, SIGKILL);
  // After this the child is gone and its locks on the database are released, so the files can be
  // opened or altered.
  waitpid(child, nullptr, 0);
  close(pipe_fds[0]);
  ASSERT_EQ(report, 'k');
  // Confirms that the -wal still holds data, since the cases that use this helper depend on it.
  ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
}

// Each test installs a fixed clock so that moved-aside names are known, and quiets the log.
class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is set globally by pointer, so TearDown has to take it away again before clock_ is
    // destroyed with the fixture.
    set_utc_clock(&clock_);
    set_log_to_stderr(false);
  }
  void TearDown() override {
    set_utc_clock(nullptr);
    set_log_to_stderr(true);
  }
  ManualClock clock_{kDamageTime};
  test::TempFolder folder_;
  // The "saves" folder does not exist at first. Tests that go straight to opening the store rely
  // on it being created then. folder_ must be declared above, because this initialiser uses it.
  fs::path file_ = folder_ / "saves" / "propwash.db";
};

// A set that has returned must survive the process being killed at once. The child reports each
// set through a pipe and is killed with SIGKILL (no destructors, no close, no checkpoint).
TEST_F(SqliteStoreTest, SetSurvivesSigkillRightAfterItReturns) {
  // All rounds share one file, so each child opens a database that was left behind by a killed
  // process in the round before.
  constexpr int kRounds = 6;
  for (int round = 0; round < kRounds; ++round) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fds[0]);
      StoreOpenResult r = open_sqlite_store(file_);
      // The child writes one small value and one of 20000 bytes, which is larger than a single
      // page. The report is sent only after both calls have returned true.
      bool ok = r.store && r.store->set_int("round" + std::to_string(round), round * 11) &&
                r.store->set_string("GameSave", std::string(20000, char('a' + round)));
      char report = ok ? 'k' : 'e';
      if (write(pipe_fds[1], &report, 1) != 1) _exit(2);
      for (;;) pause();
    }
    close(pipe_fds[1]);
    char report = 0;
    ASSERT_EQ(read(pipe_fds[0], &report, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipe_fds[0]);
    ASSERT_EQ(report, 'k') << "the child could not set in round " << round;
    // Makes sure that the child really died from the signal and had not ended by itself, which
    // would make the round meaningless.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    StoreOpenResult r = open_sqlite_store(file_);
    ASSERT_TRUE(r.store) << r.error;
    // A leftover -wal from a killed process is a normal state. The store must recover from it
    // silently and not treat the file as damaged.
    EXPECT_TRUE(r.notices.empty());
    // Earlier rounds are checked again: after round 2 the values are 0, 11 and 22. The fallback of
    // -1 would reveal a lost one.
    for (int done = 0; done <= round; ++done) EXPECT_EQ(r.store->get_int("round" + std::to_string(done), -1), done * 11);
    EXPECT_EQ(r.store->get_string("GameSave"), std::string(20000, char('a' + round)));
  }
}

// One way of spoiling a store file. make receives the path and writes the file there, with its
// folder already in place.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
  bool moved;  // false: the file is usable as it is
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// The fixture it builds on is not parameterised, so the parameter comes from WithParamInterface as
// a second base.
class DamagedStoreTest : public SqliteStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideReportedAndReplaced) {
  // The make functions write the file themselves, so the folder cannot be left for the store to
  // create.
  fs::create_directories(file_.parent_path());
  GetParam().make(file_);
  // The bytes are read before the store is opened, because opening may move the file and put a new
  // one in its place.
  const std::string original = test::slurp(file_);
  const bool had_wal = fs::exists(file_.string() + "-wal");
  const std::string original_wal = had_wal ? test::slurp(file_.string() + "-wal") : "";

  StoreOpenResult r = open_sqlite_store(file_);
  ASSERT_TRUE(r.store) << r.error;
  const fs::path aside = file_.parent_path() / kAsideName;
  if (!GetParam().moved) {
    EXPECT_TRUE(r.notices.empty());
    EXPECT_FALSE(fs::exists(aside));
    return;
  }
  ASSERT_EQ(r.notices.size(), 1u);
  EXPECT_NE(r.notices[0].find(aside.string()), std::string::npos) << r.notices[0];
  // The same text goes to the caller as a notice and to the log as a warning.
  EXPECT_EQ(last_warning(), r.notices[0]);
  // The old bytes are kept, untouched, beside the new store.
  // Compared as a bool: a failure should not print megabytes.
  EXPECT_TRUE(test::slurp(aside) == original) << "the moved file differs from the damaged one";
  // The -wal has to move along with its database under the matching name. It may hold commits that
  // the main file lacks, and it does not belong to the new store.
  if (had_wal) {
    EXPECT_TRUE(test::slurp(aside.string() + "-wal") == original_wal) << "the moved -wal differs";
  }
  // The replacement starts empty and must be fully usable.
  EXPECT_TRUE(r.store->keys().empty());
  ASSERT_TRUE(r.store->set_int("GameMode", 10));
  // Closed first, so the second opening really reads the file. It must find a healthy store and
  // move nothing again.
  r.store.reset();

  StoreOpenResult again = open_sqlite_store(file_);
  ASSERT_TRUE(again.store) << again.error;
  EXPECT_TRUE(again.notices.empty());
  EXPECT_EQ(again.store->get_int("GameMode"), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(
        Damage{"garbage_with_its_wal",
               [](const fs::path& f) {
                 // About 11 KB of plain text, long enough to contain a full header, but one that
                 // is not SQLite's. The stray -wal beside it must be kept too.
                 std::string text;
                 for (int i = 0; i < 500; ++i) text += "this is not a database ";
                 test::spit(f, text);
                 test::spit(f.string() + "-wal", "stray log bytes");
               },
               true},
        Damage{"truncated",
               [](const fs::path& f) {
                 make_full_store(f);
                 // The header and the first pages survive the cut, but the header now promises
                 // more pages than the file has.
                 fs::resize_file(f, fs::file_size(f) / 3);
               },
               true},
        Damage{"cut_inside_the_header", [](const fs::path& f) {
                 make_full_store(f);
                 // SQLite's header is 100 bytes long, so at 60 bytes not even that is complete.
                 fs::resize_file(f, 60);
               },
               true},
        Damage{"corrupt_page_with_commits_in_the_wal",
               [](const fs::path& f) {
                 leave_as_killed(f);
                 std::string bytes = test::slurp(f);
                 // A page from the middle holds early rows, which the -wal does not cover.
                 const size_t page = 4096, middle = bytes.size() / page / 2;
                 // The 200 saved rows take at least 48 pages of 4096 bytes, so the middle page is
                 // number 24 or higher. The check keeps the damage away from the first pages,
                 // where the header and the schema are.
                 ASSERT_GT(middle, 4u);
                 // Only this one page is overwritten. The header and the file size stay right, so
                 // the damage is visible only to a check that looks at the pages themselves.
                 for (size_t i = middle * page; i < (middle + 1) * page; ++i) bytes[i] = char(0x5a);
                 test::spit(f, bytes);
               },
               true},
        Damage{"another_programs_database",
               [](const fs::path& f) { run_sql(f, "CREATE TABLE settings (name TEXT, value TEXT); INSERT INTO settings VALUES ('a', 'b')"); },
               true},
        Damage{"our_id_but_other_columns",
               [](const fs::path& f) {
                 // The id and version match, but the columns are not key, kind and value. The id
                 // alone must not be enough to accept a file.
                 run_sql(f, "CREATE TABLE kv (k TEXT, v); PRAGMA application_id = 1347898198; PRAGMA user_version = 1");
               },
               true},
        Damage{"our_columns_without_a_unique_key",
               [](const fs::path& f) {
                 // The column names are right, but nothing keeps keys unique, so one key could
                 // have several rows.
                 run_sql(f, "CREATE TABLE kv (key TEXT, kind INTEGER, value); PRAGMA application_id = 1347898198; "
                            "PRAGMA user_version = 1");
               },
               true},
        Damage{"empty_file_with_a_leftover_wal",
               [](const fs::path& f) {
                 leave_as_killed(f);
                 // An empty file alone counts as a new store, as the last case shows. Here the
                 // -wal beside it still holds commits, so both are set aside and kept.
                 test::spit(f, "");
               },
               true},
        Damage{"empty_file_is_a_new_store", [](const fs::path& f) { test::spit(f, ""); }, false}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// Two damaged files in the same second must not overwrite the first copy.
TEST_F(SqliteStoreTest, SecondDamagedFileGetsItsOwnName) {
  fs::create_directories(file_.parent_path());
  test::spit(file_, std::string(5000, 'A'));
  // The result is a temporary, so the new store is closed at the end of this statement, before the
  // file is overwritten below.
  ASSERT_TRUE(open_sqlite_store(file_).store);
  test::spit(file_, std::string(5000, 'B'));
  StoreOpenResult r = open_sqlite_store(file_);
  ASSERT_TRUE(r.store);
  ASSERT_EQ(r.notices.size(), 1u);
  EXPECT_EQ(test::slurp(file_.parent_path() / kAsideName), std::string(5000, 'A'));
  // The clock stands still, so both copies would get the same name. The second one takes the
  // suffix "-2" and the first stays as it was.
  EXPECT_EQ(test::slurp(file_.parent_path() / (std::string(kAsideName) + "-2")), std::string(5000, 'B'));
}

// A situation in which the store must refuse to open, with a piece of the text that the error has
// to contain.
struct Unopenable {
  const char* name;
  std::function<fs::path(const fs::path& folder)> make;  // returns the store file to open
  const char* error_part;
};

void PrintTo(const Unopenable& u, std::ostream* os) { *os << u.name; }

class UnopenableStoreTest : public SqliteStoreTest, public ::testing::WithParamInterface<Unopenable> {};

TEST_P(UnopenableStoreTest, GivesAClearErrorAndTouchesNothing) {
  fs::path file = GetParam().make(folder_.path());
  // The folder listing is compared again after the attempt, so a new file, a -wal or a moved copy
  // would be noticed.
  const std::vector<std::string> before = folder_.entries();
  // In some cases the path is a folder or does not exist, and then there are no bytes to compare.
  const std::string bytes = fs::is_regular_file(file) ? test::slurp(file) : "";

  StoreOpenResult r = open_sqlite_store(file);
  EXPECT_FALSE(r.store);
  EXPECT_NE(r.error.find(GetParam().error_part), std::string::npos) << r.error;
  EXPECT_TRUE(r.notices.empty());
  EXPECT_EQ(folder_.entries(), before);
  if (fs::is_regular_file(file)) {
    EXPECT_EQ(test::slurp(file), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnopenableStoreTest,
    ::testing::Values(
        Unopenable{"folder_is_a_file",
                   [](const fs::path& dir) {
                     // A regular file stands where the parent folder of the store would have to
                     // be.
                     test::spit(dir / "blocker", "x");
                     return dir / "blocker" / "propwash.db";
                   },
                   "cannot create the folder"},
        Unopenable{"file_is_a_folder",
                   [](const fs::path& dir) {
                     fs::create_directories(dir / "propwash.db");
                     return dir / "propwash.db";
                   },
                   "it is a folder"},
        Unopenable{"written_by_a_newer_game",
                   [](const fs::path& dir) {
                     // Version 2 with an extra column stands for a store from a later release. It
                     // must be refused and left in place, not moved aside as damaged, or the
                     // player would lose sight of good data.
                     run_sql(dir / "propwash.db",
                             "CREATE TABLE kv (key TEXT PRIMARY KEY, kind INTEGER, value, extra); "
                             "PRAGMA application_id = 1347898198; PRAGMA user_version = 2");
                     return dir / "propwash.db";
                   },
                   "newer version"}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// Permission bits do not stop root, so these run only for ordinary users.
TEST_F(SqliteStoreTest, ReadOnlyFolderOrFileGivesAnError) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root: permissions are not enforced";
  fs::path locked = folder_ / "locked";
  fs::create_directories(locked);
  // The folder can be read and entered but not written to, so no database file can be created in
  // it.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  StoreOpenResult r = open_sqlite_store(locked / "propwash.db");
  EXPECT_FALSE(r.store);
  EXPECT_NE(r.error.find("propwash.db"), std::string::npos) << r.error;

  make_full_store(file_);
  // Here the folder is writable and only the file is not. The store must report this on opening
  // and not wait for the first set to fail.
  fs::permissions(file_, fs::perms::owner_read);
  r = open_sqlite_store(file_);
  EXPECT_FALSE(r.store);
  EXPECT_NE(r.error.find("read-only"), std::string::npos) << r.error;
}

// When the write cannot happen (here another connection holds the write lock), set says so.
TEST_F(SqliteStoreTest, SetReportsAWriteThatDidNotHappen) {
  StoreOpenResult r = open_sqlite_store(file_);
  ASSERT_TRUE(r.store) << r.error;
  ASSERT_TRUE(r.store->set_int("fuel", 200));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
  // store's next set is certain to meet it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(r.store->set_int("fuel", 199));
  // The warning names the key, so the log shows which value was not stored.
  EXPECT_NE(last_warning().find("fuel"), std::string::npos) << last_warning();
  // The rollback releases the lock and leaves the data as it was.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The failed 199 must not appear anywhere, not even in values kept in memory: the store still
  // answers with what is on disk. The next set shows that the same store can write again once the
  // lock is gone.
  EXPECT_EQ(r.store->get_int("fuel"), 200);
  EXPECT_TRUE(r.store->set_int("fuel", 199));
}

// Another connection that holds the write lock (BEGIN IMMEDIATE), as another process would.
class WriteLock {
 public:
  explicit WriteLock(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~WriteLock() {
    release();
    sqlite3_close(db_);
  }
  void release() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = true;
};

// A busy store is waited for, but not for ever: a lock let go within the wait delays the write,
// one held longer makes it fail after about the wait, with nothing of the batch stored.
TEST_F(SqliteStoreTest, BusyStoreIsWaitedForABoundedTime) {
  using Clock = std::chrono::steady_clock;
  StoreOpenResult r = open_sqlite_store(file_);
  ASSERT_TRUE(r.store) << r.error;
  ASSERT_TRUE(r.store->set_string("GameSave", "21000"));
  {
    WriteLock lock(file_);
    std::thread letting_go([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      lock.release();
    });
    EXPECT_TRUE(r.store->set_all({{"GameSave", std::string("22000")}, {"MissionPassed", 1}}));
    letting_go.join();
  }
  EXPECT_EQ(r.store->get_string("GameSave"), "22000");

  WriteLock lock(file_);
  const auto start = Clock::now();
  EXPECT_FALSE(r.store->set_all({{"GameSave", std::string("23000")}, {"MissionPassed", 2}}));
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_GE(waited, kStoreBusyWaitMs / 2);
  EXPECT_LT(waited, kStoreBusyWaitMs * 3);
  lock.release();
  EXPECT_EQ(r.store->get_string("GameSave"), "22000");
  EXPECT_EQ(r.store->get_int("MissionPassed"), 1);
}

// The values of one set_all are one commit: a process killed at any moment leaves all of them
// or none. The child writes numbered pairs as fast as it can and is killed at random times.
TEST_F(SqliteStoreTest, SetAllIsOneCommitEvenWhenKilled) {
  constexpr int kKills = 12;
  std::srand(7);
  for (int round = 0; round < kKills; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      StoreOpenResult r = open_sqlite_store(file_);
      for (int n = 1; r.store; ++n)
        r.store->set_all({{"MissionPassed", n}, {"GameSave", std::to_string(n) + std::string(5000, 'x')}});
      _exit(2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + std::rand() % 60));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    StoreOpenResult r = open_sqlite_store(file_);
    ASSERT_TRUE(r.store) << r.error;
    EXPECT_TRUE(r.notices.empty());
    const int passed = r.store->get_int("MissionPassed", 0);
    const std::string save = r.store->get_string("GameSave");
    EXPECT_EQ(save.empty() ? 0 : std::stoi(save), passed) << "round " << round;
  }
}

}  // namespace
}  // namespace eng
