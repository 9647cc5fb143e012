#include "runtime/data/database.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/core/checked_path.h"
#include "runtime/data/data_file.h"
#include "runtime/data/database_connection.h"
#include "runtime/data/database_files.h"
#include "runtime/data/database_identity.h"
#include "runtime/data/second_name_check.h"

namespace rt {
namespace {

std::mutex folderMutex;
std::string dataFolder = ".";
std::atomic<int> folderGeneration{1};

thread_local std::unique_ptr<ThreadConnection> threadConnection;

// Which way the disk failed, by SQLite's extended code of an I/O error.
const char* ioErrorWay(int extendedCode) {
  switch (extendedCode) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
    case SQLITE_IOERR_MMAP:
      return "reading";
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
      return "writing";
    default:
      return "reading or writing";
  }
}

// The text of a failure with SQLite's message, as the user reads it: what kind of failure it is,
// told by SQLite's result code, with the advice that fits it and the code. The caller says what
// the failure means for its work (what was saved, what was not).
// `systemErrno`: what the disk said, when SQLite kept it.
std::string failureText(int rc, int extendedCode, const std::string& message, int systemErrno) {
  const std::string file = std::string("the data file ") + Database::kFileName;
  std::string text = message;
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      text =
          file + " is held by another job (" + message + "); try again when that job has finished";
      break;
    // A file that is not a database, or one cut short (a copy that stopped), fails at the first
    // page read that is not there: the fault is the data file's, not the table's being read.
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      // A read the disk failed (EIO) comes back from SQLite as its corruption code: the file is
      // not known to be damaged.
      if (systemErrno == EIO) {
        text = "the disk reported an error reading " + file + " (" + std::strerror(EIO) +
               "); have the disk checked if it happens again";
        break;
      }
      text = file + " is damaged or is not a data file (" + message + "); restore it from a backup";
      break;
    // A disk that failed once may read or write the same page the next time: the file is not
    // known to be damaged, and restoring it would lose the work since the backup.
    case SQLITE_IOERR:
      text = std::string("the disk reported an error ") + ioErrorWay(extendedCode) + " " + file +
             " (" + message + "); have the disk checked if it happens again";
      break;
    case SQLITE_FULL:
      text =
          "the disk holding " + file + " is full (" + message + "); make room on it and try again";
      break;
    default:
      break;
  }
  return text + " (SQLite code " + std::to_string(rc) + ")";
}

void setUpConnection(std::unique_ptr<ThreadConnection> c, const std::string& file, bool created);

// What a connection whose setting up failed with `e` tells, naming the data file `file`: a
// journal file SQLite was refused (second_name_check.h) says which and why.
SqlError openFailure(const SqlError& e, const std::string& file) {
  if (const std::string why = takeSecondNameRefusal(); !why.empty())
    return SqlError(SQLITE_CANTOPEN,
                    openRefusalText(file, why + "; nothing was changed", SQLITE_CANTOPEN));
  const std::string text = e.what();
  // A text that names the data file already stands as it is.
  if (text.rfind("cannot open ", 0) == 0 || text.rfind("the data file ", 0) == 0) return e;
  return SqlError(e.code(), "cannot open " + nameInFolder(file) + ": " + text, e.extendedCode());
}

// What the disk last said when SQLite's file layer read or wrote the data file or its log (an
// errno; 0: nothing). SQLite keeps it with each file, where sqlite3_system_errno() misses a read
// that it turned into its corruption code.
int diskErrno(sqlite3* db) {
  int said = 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &said);
  if (said != 0) return said;
  sqlite3_file* log = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log &&
      log->pMethods)
    log->pMethods->xFileControl(log, SQLITE_FCNTL_LAST_ERRNO, &said);
  return said;
}

// Throws the failure `rc` of a call on `db`, told by SQLite's message alone: which call failed
// (prepare, bind, step) means nothing to the user who reads it.
void check(sqlite3* db, int rc) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  const int extended = db ? sqlite3_extended_errcode(db) : rc;
  throw SqlError(rc,
                 failureText(rc, extended, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc),
                             db && (rc & 0xff) == SQLITE_CORRUPT ? diskErrno(db) : 0),
                 extended);
}

// Whether the table holds only values of its columns' types: STRICT, and no column (as another
// program may have added one) that takes NULL.
bool isStrict(sqlite3* db, const std::string& table) {
  Statement st(db, "SELECT strict FROM pragma_table_list WHERE name = ? AND type = 'table'");
  st.bind(1, std::string_view(table));
  if (!st.step() || st.columnInt(0) != 1) return false;
  Statement nullable(db,
                     "SELECT COUNT(*) FROM pragma_table_info(?) WHERE \"notnull\" = 0 AND pk = 0");
  nullable.bind(1, std::string_view(table));
  return nullable.step() && nullable.columnInt(0) == 0;
}

const char* sqlType(const Column& c) {
  if (c.isText()) return "TEXT NOT NULL DEFAULT ''";
  if (c.isReal()) return "REAL NOT NULL DEFAULT 0";
  return "INTEGER NOT NULL DEFAULT 0";
}

}  // namespace

// ---- Statement ----

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  check(db, sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr));
}
Statement::Statement(Statement&& o) noexcept : db_(o.db_), stmt_(o.stmt_) {
  o.stmt_ = nullptr;
  if (o.live_) {
    o.unmarkLive();
    markLive();
  }
}
Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    unmarkLive();
    sqlite3_finalize(stmt_);
    db_ = o.db_;
    stmt_ = o.stmt_;
    o.stmt_ = nullptr;
    if (o.live_) {
      o.unmarkLive();
      markLive();
    }
  }
  return *this;
}
Statement::~Statement() {
  unmarkLive();
  sqlite3_finalize(stmt_);
}

void Statement::reset() {
  unmarkLive();
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

void Statement::markLive() {
  ThreadConnection* c = ThreadConnection::existing();
  if (live_ || !c || c->db != db_) return;
  c->liveReads.insert(this);
  live_ = true;
}

void Statement::unmarkLive() {
  if (!live_) return;
  live_ = false;
  if (ThreadConnection* c = ThreadConnection::existing()) c->liveReads.erase(this);
}
void Statement::bind(int i, int64_t v) {
  check(db_, sqlite3_bind_int64(stmt_, i, v));
}
void Statement::bind(int i, double v) {
  check(db_, sqlite3_bind_double(stmt_, i, v));
}
void Statement::bind(int i, std::string_view t) {
  // An empty view may have no data pointer, which SQLite would take for NULL.
  const char* p = t.data() ? t.data() : "";
  check(db_, sqlite3_bind_text(stmt_, i, p, static_cast<int>(t.size()), SQLITE_TRANSIENT));
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  check(db_, rc);
  return false;
}

void Statement::run() {
  while (step()) {
  }
  sqlite3_reset(stmt_);
}

std::string_view Statement::columnText(int i) const {
  const unsigned char* p = sqlite3_column_text(stmt_, i);
  if (!p) return {};
  return {reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, i))};
}

// ---- ThreadConnection ----

ThreadConnection::~ThreadConnection() {
  for (Statement* st : liveReads) st->live_ = false;
  liveReads.clear();
  cache.clear();
  sqlite3_close_v2(db);
}

ThreadConnection& ThreadConnection::current() {
  if (!threadConnection || threadConnection->generation != folderGeneration.load()) {
    static std::once_flag configured;
    std::call_once(configured, [] {
      // No allocation statistics: they take a global mutex on every allocation. Fails
      // harmlessly when SQLite was started already.
      sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
      installSecondNameCheck();
    });
    static std::atomic<uint64_t> serials{0};
    threadConnection.reset();
    auto c = std::make_unique<ThreadConnection>();
    c->serial = ++serials;
    c->generation = folderGeneration.load();
    std::string file = Database::path();
    // The data file is reached under the folder's link rule: a link another user of the folder
    // put at its name (or on its way) is refused, never opened as this user's data. SQLite is
    // then told not to follow a link at the name it is given.
    const rt::CheckedPath where = rt::CheckedPath::resolve(file, rt::CheckedPath::Last::FollowLink);
    if (!where.refusal().empty())
      throw SqlError(
          SQLITE_CANTOPEN,
          openRefusalText(file, where.refusal() + "; nothing was changed", SQLITE_CANTOPEN));
    if (where.ok()) file = where.path().string();
    struct stat before {};
    const bool created = ::stat(file.c_str(), &before) != 0 && errno == ENOENT;
    int rc = sqlite3_open_v2(
        file.c_str(), &c->db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    if (rc != SQLITE_OK) throw SqlError(rc, openFailureText(c->db, rc, file));
    (void)takeSecondNameRefusal();
    try {
      setUpConnection(std::move(c), file, created);
    } catch (const SqlError& e) {
      threadConnection.reset();
      throw openFailure(e, file);
    }
  }
  return *threadConnection;
}

namespace {

// Checks and sets up the connection just opened on `file`, which becomes the thread's.
void setUpConnection(std::unique_ptr<ThreadConnection> c, const std::string& file, bool created) {
  // Before the first read, which would make "-wal" and "-shm" beside the data file.
  checkDataFiles(c->db, file, created);
  sqlite3_busy_timeout(c->db, 5000);
  sqlite3_extended_result_codes(c->db, 0);
  // A double-quoted name that is not a column must be an error, never the text of the name.
  sqlite3_db_config(c->db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(c->db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // Before anything is written: another program's file is refused and stays as it was.
  checkDatabaseIdentity(c->db, file);
  threadConnection = std::move(c);
  Database::exec("PRAGMA journal_mode=WAL");
  // A commit is on the disk when it returns: the money it moves and the documents it records as
  // issued survive a power loss, not only a killed program.
  Database::exec("PRAGMA synchronous=FULL");
  Database::exec("PRAGMA foreign_keys=OFF");
  // Reads go through a read call per page, never memory-mapped pages: a page the disk cannot read
  // is then a failed read, told like any other, where a mapped one would end the program (SIGBUS).
  // The page cache is kept at 1 MiB because SQLite sizes a sort's memory by it: an ordered report
  // over any number of rows spills its sort to a temporary file past that, so the run's memory does
  // not grow with it.
  Database::exec("PRAGMA mmap_size=0");
  Database::exec("PRAGMA cache_size=-1024");
  // A read makes "-wal" and "-shm" when missing; then every user of the folder's group may use
  // them.
  Database::exec("PRAGMA schema_version");
  shareJournalFiles(threadConnection->db);
}

}  // namespace

ThreadConnection* ThreadConnection::existing() {
  return threadConnection.get();
}

// ---- Database ----

void Database::setFolder(const std::string& path) {
  std::lock_guard lock(folderMutex);
  dataFolder = path.empty() ? "." : path;
  ++folderGeneration;
}

std::string Database::folder() {
  std::lock_guard lock(folderMutex);
  return dataFolder;
}

std::string Database::path() {
  return folder() + "/" + kFileName;
}

sqlite3* Database::connection() {
  return ThreadConnection::current().db;
}

Statement& Database::cached(const std::string& sql) {
  ThreadConnection& c = ThreadConnection::current();
  auto it = c.cache.find(sql);
  if (it != c.cache.end()) return *it->second;
  auto st = std::make_unique<Statement>(c.db, sql);
  return *c.cache.emplace(sql, std::move(st)).first->second;
}

void Database::exec(const std::string& sql) {
  sqlite3* db = connection();
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    const int extended = sqlite3_extended_errcode(db);
    throw SqlError(
        rc, failureText(rc, extended, msg, (rc & 0xff) == SQLITE_CORRUPT ? diskErrno(db) : 0),
        extended);
  }
}

std::string Database::quote(std::string_view id) {
  std::string out = "\"";
  for (char ch : id) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

void Database::ensureTable(const DataFile& file) {
  ThreadConnection& c = ThreadConnection::current();
  if (c.ensured.count(file.id())) return;
  try {
    createTable(file);
  } catch (const SqlError& e) {
    // The failure belongs to this file: its message and its report name it.
    if (!e.file().empty() || (e.code() & 0xff) == SQLITE_CORRUPT ||
        (e.code() & 0xff) == SQLITE_NOTADB)
      throw;
    throw SqlError(e.code(), "file " + file.name() + ": " + e.what(), e.extendedCode(),
                   file.name());
  }
  if (c.strict.size() <= static_cast<size_t>(file.id())) c.strict.resize(file.id() + 1, 0);
  c.strict[file.id()] = isStrict(c.db, file.name()) ? 1 : 0;
  c.ensured.insert(file.id());
}

void Database::createTable(const DataFile& file) {
  ThreadConnection& c = ThreadConnection::current();
  // New tables are STRICT: SQLite refuses a value of another type than the column's, whoever
  // writes it. Tables made before are read with the type check of each value instead.
  std::string table = "CREATE TABLE IF NOT EXISTS " + quote(file.name()) +
                      " (\"qev_pos\" INTEGER PRIMARY KEY AUTOINCREMENT";
  for (const Column& col : file.columns()) table += ", " + quote(col.name) + " " + sqlType(col);
  exec(table + ") STRICT");
  // A table that exists already may have been changed by another program: it is read only when it
  // holds every field of the dictionary as the dictionary declares it.
  checkTableColumns(c.db, file);
  std::string ddl;
  for (const KeyDef& key : file.schema().keys) {
    ddl += std::string("CREATE ") + (key.unique ? "UNIQUE " : "") + "INDEX IF NOT EXISTS " +
           quote(file.name() + "__" + key.name) + " ON " + quote(file.name()) + " (";
    for (size_t i = 0; i < key.parts.size(); ++i) {
      const Column& col = file.columns()[file.columnOrThrow(key.parts[i].field)];
      if (i) ddl += ", ";
      ddl += quote(col.name);
      if (key.noCase && col.isText()) ddl += " COLLATE NOCASE";
      ddl += key.parts[i].descending ? " DESC" : " ASC";
    }
    ddl += ");\n";
  }
  exec(ddl);
}

void Database::dropTable(const DataFile& file) {
  ThreadConnection& c = ThreadConnection::current();
  endOpenReads();  // a table cannot be dropped under a pending read
  // Cached statements stay: SQLite prepares them again for the new table on their next use.
  exec("DROP TABLE IF EXISTS " + quote(file.name()));
  if (static_cast<size_t>(file.id()) < c.strict.size()) c.strict[file.id()] = 0;
  // Restart the numbering: the sequence row goes with the table, but make sure of it.
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(c.db, "DELETE FROM sqlite_sequence WHERE name = ?", -1, &st, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(st, 1, file.name().c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
  }
  sqlite3_finalize(st);
  c.ensured.erase(file.id());
}

void Database::endOpenReads() {
  ThreadConnection* c = ThreadConnection::existing();
  if (!c || c->liveReads.empty()) return;
  std::vector<Statement*> live(c->liveReads.begin(), c->liveReads.end());
  for (Statement* st : live) st->reset();
  ++c->writeCount;  // their owners position again on their next step
}

void Database::closeThreadConnection() {
  // The connection goes: statements still live elsewhere stop pointing into its registry.
  threadConnection.reset();
}

}  // namespace rt
