/*
 * Runs each record operation of one DataFile against its SQLite table, with SQL text and binding
 * from RowIo. Per-thread state (open count, scan order and position, cached statements, last
 * error) lives in a thread_local map keyed by manager. Open and write Try methods report quietly,
 * and their loud forms pass the result to loud so the error class also sees failures. Reads go
 * through readResult, which reports loudly any code other than no record or not found. A scan
 * needs Set, SetFirst or SetFileOrder to pick order and start; TryNext and TryPrevious then
 * continue from the last row's key terms, and any write makes the live statement rebuild.
 */
#include "runtime/data/file_manager.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "runtime/core/error_manager.h"
#include "runtime/data/database_connection.h"
#include "runtime/data/field_update.h"
#include "runtime/data/file_manager_state.h"
#include "runtime/data/row_io.h"
#include "runtime/data/transaction.h"

namespace rt {
namespace {

// A manager's destructor erases only the entry of the thread that runs it.
thread_local std::unordered_map<const FileManager*, std::unique_ptr<FileManager::ThreadState>>
    threadStates;

// These are the default texts report uses when the caller gives none; an unlisted code reads "Data
// Error".
const char* textOf(int code) {
  switch (code) {
    case data_error::kNone:
      return "No Error";
    case data_error::kNoRecord:
      return "Record Not Available";
    case data_error::kNotFound:
      return "Record Not Found";
    case data_error::kFileNotOpen:
      return "File Not Open";
    case data_error::kDuplicateKey:
      return "Creates Duplicate Key";
    case data_error::kRestricted:
      return "Related Records Exist";
    default:
      return "Data Error";
  }
}

}  // namespace

FileManager::FileManager(DataFile& file) : file_(file) {}

FileManager::~FileManager() {
  threadStates.erase(this);
}

// Made on first use by each thread; operator[] adds the entry even for read-only callers such as
// ErrorCode.
FileManager::ThreadState& FileManager::state() const {
  auto& p = threadStates[this];
  if (!p) p = std::make_unique<ThreadState>();
  return *p;
}

// A success after a success returns at once with the status untouched; otherwise the code, text
// and file are stored. A zero then clears the thread's status, and a quiet failure only sets it. A
// loud failure goes through reportToErrorClass, which sets the status and, with an error class
// attached, throws a message naming file or this file's name.
DataResult FileManager::report(int code, const std::string& text, bool quiet,
                               std::string_view file) const {
  ThreadState& s = state();
  if (code == 0 && s.error == 0) return 0;
  s.error = code;
  s.errorText = text.empty() ? textOf(code) : text;
  s.errorFile.assign(file);
  if (code == 0)
    ErrorStatusClass::current().Clear();
  else if (quiet)
    setErrorStatus(code, s.errorText);
  if (code != 0 && !quiet)
    reportToErrorClass(errors_.load(), code, s.errorText,
                       file.empty() ? file_.name() : std::string(file));
  return code;
}

DataResult FileManager::driverFailed(const SqlError& e, bool quiet) const {
  return report(data_error::kDriver, e.what(), quiet, e.file());
}

DataResult FileManager::writeFailed(const SqlError& e, bool quiet, bool rowWrite) const {
  // Counted even for a failed write, so a live scan rebuilds its statement before its next step.
  noteWrite();
  // Only a broken unique key is a duplicate key: a trigger's abort, a NOT NULL or type check or a
  // failing disk is SQLite's own error, with its message.
  if (rowWrite && e.isDuplicateKey()) return report(data_error::kDuplicateKey, "", quiet);
  return driverFailed(e, quiet);
}

// Re-reports a stored failure loudly with its text and file; zero passes through without touching
// the status.
DataResult FileManager::loud(DataResult r) const {
  if (r) report(r, Error(), false, state().errorFile);
  return r;
}

// No record and not found are ordinary outcomes, left unreported. Any other code is reported
// loudly and wrapped as a failure that notes whether an error class was attached.
ReadResult FileManager::readResult(DataResult r) const {
  if (r == data_error::kNone) return ReadResult::record();
  if (r == data_error::kNoRecord || r == data_error::kNotFound) return ReadResult::none(r);
  loud(r);
  return ReadResult::failure(r, Error(), errors() != nullptr, file_.name());
}

ReadResult FileManager::reportRead(const ReadResult& read) const {
  // A success, or a failure already reported, comes back unchanged; otherwise it is reported now,
  // keeping its own files or, if it has none, this file's name.
  if (!read.failed() || read.reported()) return read;
  report(read.code(), read.text(), false);
  return ReadResult::failure(read.code(), read.text(), errors() != nullptr,
                             read.files().empty() ? file_.name() : read.files());
}

int FileManager::ErrorCode() const {
  return state().error;
}
std::string FileManager::Error() const {
  return state().errorText;
}

// ---- open and close ----

DataResult FileManager::TryOpen() {
  // The table is made before the open count rises, so a failed create leaves the file closed on
  // this thread.
  try {
    Database::ensureTable(file_);
  } catch (const SqlError& e) {
    return driverFailed(e, true);
  }
  ++state().useCount;
  return report(0, "", true);
}

DataResult FileManager::Open() {
  return loud(TryOpen());
}

DataResult FileManager::Close() {
  ThreadState& s = state();
  // Only the close that brings the count to zero drops cached scan statements and the scan start;
  // a close at zero does nothing and still returns 0.
  if (s.useCount > 0 && --s.useCount == 0) {
    s.live = nullptr;
    s.statements.clear();
    s.start = ThreadState::Start::None;
    s.haveRow = false;
  }
  return 0;
}

void FileManager::UseFile() {
  // An open failure is ignored here. A success raises the count once, which needs a matching
  // Close.
  if (state().useCount == 0) TryOpen();
}
bool FileManager::IsOpen() const {
  return state().useCount > 0;
}
int FileManager::UseCount() const {
  return state().useCount;
}
int64_t FileManager::Position() const {
  return file_.buffer().position;
}

void FileManager::noteWrite() {
  // step compares this count with the one its live statement was built at, to tell whether any
  // write came between.
  if (ThreadConnection* c = ThreadConnection::existing()) ++c->writeCount;
}

// ---- fetch ----

DataResult FileManager::doFetch(std::string_view keyName, int parts) {
  const KeyDef* key = file_.key(keyName);
  if (!key) return report(data_error::kBadExpression, "no key " + std::string(keyName), true);
  RowIo& io = RowIo::of(file_);
  // The key's index is its offset in the schema's key vector, the form RowIo's SQL builders take.
  int keyIndex = static_cast<int>(key - file_.schema().keys.data());
  // A part count of zero, below zero or above the key's size means every part: a three-part key
  // asked for 5 parts uses 3.
  int n = (parts <= 0 || parts > static_cast<int>(key->parts.size()))
              ? static_cast<int>(key->parts.size())
              : parts;
  try {
    Database::ensureTable(file_);
    ThreadState& s = state();
    uint64_t serial = ThreadConnection::current().serial;
    // A new connection serial means the cached statements belong to a closed connection, so they
    // are dropped before any lookup.
    if (s.serial != serial) {
      s.fetches.clear();
      s.serial = serial;
    }
    // Each pair of key index and part count has its own slot: key 1 with 2 parts uses 1*32+2 = 34,
    // and the vector grows with null entries up to it.
    size_t slot = static_cast<size_t>(keyIndex) * 32 + static_cast<size_t>(n);
    if (s.fetches.size() <= slot) s.fetches.resize(slot + 1, nullptr);
    if (!s.fetches[slot]) s.fetches[slot] = &Database::cached(io.fetchSql(keyIndex, n));
    Statement& st = *s.fetches[slot];
    StatementReset guard(st);
    io.bindKeyValues(st, keyIndex, n);
    if (st.step()) {
      io.loadRow(st);
      return report(0, "", true);
    }
  } catch (const SqlError& e) {
    return driverFailed(e, true);
  }
  // A miss clears the buffer through the file before reporting not found; a driver error returns
  // earlier and leaves the buffer as it was.
  file_.clear();
  return report(data_error::kNotFound, "", true);
}

ReadResult FileManager::TryFetch(std::string_view key, int parts) {
  return readResult(doFetch(key, parts));
}

ReadResult FileManager::TryFetchPosition(int64_t position) {
  return readResult(fetchPosition(position));
}

DataResult FileManager::fetchPosition(int64_t position) {
  RowIo& io = RowIo::of(file_);
  try {
    Database::ensureTable(file_);
    Statement& st = Database::cached(io.positionSql());
    StatementReset guard(st);
    st.bind(1, position);
    if (st.step()) {
      io.loadRow(st);
      return report(0, "", true);
    }
  } catch (const SqlError& e) {
    return driverFailed(e, true);
  }
  file_.clear();
  return report(data_error::kNotFound, "", true);
}

// ---- key scans ----

void FileManager::Set(std::string_view keyName) {
  ThreadState& s = state();
  const KeyDef* key = file_.key(keyName);
  // An unknown key name gives order -1, the same order SetFileOrder sets.
  s.order = key ? static_cast<int>(key - file_.schema().keys.data()) : -1;
  s.start = ThreadState::Start::FromValues;
  s.haveRow = false;
  s.live = nullptr;
  // The start terms come from the buffer's key values now, at Set time, not at the first step.
  RowIo::of(file_).keyTerms(s.order, s.from);
}

void FileManager::SetFirst(std::string_view keyName) {
  ThreadState& s = state();
  const KeyDef* key = file_.key(keyName);
  s.order = key ? static_cast<int>(key - file_.schema().keys.data()) : -1;
  s.start = ThreadState::Start::Ends;
  s.haveRow = false;
  s.live = nullptr;
}

void FileManager::SetLast(std::string_view keyName) {
  // Leaves the same state as SetFirst; which of TryNext or TryPrevious follows decides the end
  // scanned from.
  SetFirst(keyName);
}

void FileManager::SetFileOrder() {
  ThreadState& s = state();
  s.order = -1;
  s.start = ThreadState::Start::Ends;
  s.haveRow = false;
  s.live = nullptr;
}

DataResult FileManager::step(bool forward) {
  ThreadState& s = state();
  RowIo& io = RowIo::of(file_);
  try {
    Database::ensureTable(file_);
    // When no start was chosen, the scan runs in file order from the ends.
    if (s.start == ThreadState::Start::None) {
      s.order = -1;
      s.start = ThreadState::Start::Ends;
    }
    ThreadConnection& conn = ThreadConnection::current();
    if (s.scanSerial != conn.serial) {  // statements of a closed connection are of no use
      s.live = nullptr;
      s.statements.clear();
      s.scanSerial = conn.serial;
    }
    int64_t mark = conn.writeCount;
    // A statement is rebuilt when none is live, the direction changed, or a write came since it
    // was built. It resumes after the last row read, at the Set values, or at the start, in that
    // order of choice.
    if (!s.live || s.liveForward != forward || s.liveWriteMark != mark) {
      std::string sql;
      const std::vector<TermValue>* values = nullptr;
      if (s.haveRow) {
        sql = io.scanSql(s.order, forward, ScanFrom::After);
        values = &s.last;
      } else if (s.start == ThreadState::Start::FromValues) {
        sql = io.scanSql(s.order, forward, ScanFrom::AtValues);
        values = &s.from;
      } else {
        sql = io.scanSql(s.order, forward, ScanFrom::Start);
      }
      // Prepared statements are kept by SQL text, so returning to a shape of scan reuses one.
      auto it = s.statements.find(sql);
      if (it == s.statements.end())
        it = s.statements.emplace(sql, Statement(Database::connection(), sql)).first;
      Statement& st = it->second;
      st.reset();
      if (values)
        io.bindScan(st, s.order, forward, s.haveRow ? ScanFrom::After : ScanFrom::AtValues,
                    *values);
      s.live = &st;
      s.liveForward = forward;
      s.liveWriteMark = mark;
    }
    if (s.live->step()) {
      s.live->markLive();
      io.loadRow(*s.live);
      // The row's key terms are kept so a rebuild can resume just after this row.
      io.rowTerms(*s.live, s.order, s.last);
      s.haveRow = true;
      return report(0, "", true);
    }
    // At the end the statement is dropped but haveRow stays true, so a further step rebuilds after
    // the last row rather than from the start.
    s.live->reset();
    s.live = nullptr;
    return report(data_error::kNoRecord, "", true);
  } catch (const SqlError& e) {
    // A scan that failed ends its read: left positioned, it would keep the thread on an old
    // snapshot of the file.
    if (s.live) s.live->reset();
    s.live = nullptr;
    return driverFailed(e, true);
  }
}

ReadResult FileManager::TryNext() {
  return readResult(step(true));
}
ReadResult FileManager::TryPrevious() {
  return readResult(step(false));
}

// ---- writes ----

int64_t FileManager::writeStep(const std::string& sql, const std::function<void(Statement&)>& bind,
                               Written written) const {
  return writeStep(file_, sql, bind, written);
}

int64_t FileManager::writeStep(DataFile& file, const std::string& sql,
                               const std::function<void(Statement&)>& bind, Written written) {
  Database::ensureTable(file);
  Database::endOpenReads();
  Statement& st = Database::cached(sql);
  StatementReset guard(st);
  bind(st);
  st.step();
  // Only inserts set the position, from the new row's id, so an Update or Delete that follows
  // finds the added record.
  if (written == Written::NewRows)
    file.buffer().position = sqlite3_last_insert_rowid(Database::connection());
  noteWrite();
  // The count of rows this statement changed; callers read 0 as the record at the position being
  // gone.
  return sqlite3_changes64(Database::connection());
}

DataResult FileManager::TryInsert() {
  RowIo& io = RowIo::of(file_);
  try {
    Database::ensureTable(file_);
    // Alone, the autonumber lookup and the insert take a transaction of their own, so no other
    // writer takes the number between them. Inside the thread's open transaction the write lock
    // is already held and a refused INSERT undoes only itself, so no savepoint is needed: a
    // reconciliation's 100,000-row load spent a third of its time opening and releasing them.
    std::optional<Transaction> own;
    if (!InTransaction()) own.emplace();
    io.fillAutoNumbers();
    writeStep(
        io.insertSql(), [&](Statement& st) { io.bindRow(st); }, Written::NewRows);
    if (own) own->commit();
  } catch (const CommitFailed& e) {
    // Read back in the file all the same: the record was added, and adding it again would add a
    // second one.
    if (e.saved() != CommitFailed::Saved::Yes) return writeFailed(e, true);
  } catch (const SqlError& e) {
    return writeFailed(e, true, true);
  }
  return report(0, "", true);
}

DataResult FileManager::Insert() {
  return loud(TryInsert());
}

DataResult FileManager::TryUpdate() {
  RowIo& io = RowIo::of(file_);
  const int64_t pos = file_.buffer().position;
  // A record never read, or already deleted, has position 0 and gives no record without touching
  // the table.
  if (pos == 0) return report(data_error::kNoRecord, "", true);
  try {
    const int64_t changed =
        writeStep(io.updateSql(), [&](Statement& st) { st.bind(io.bindRow(st) + 1, pos); });
    if (changed == 0) return report(data_error::kNoRecord, "", true);
  } catch (const SqlError& e) {
    return writeFailed(e, true, true);
  }
  return report(0, "", true);
}

DataResult FileManager::Update() {
  return loud(TryUpdate());
}

DataResult FileManager::TryDelete() {
  RowIo& io = RowIo::of(file_);
  const int64_t pos = file_.buffer().position;
  if (pos == 0) return report(data_error::kNoRecord, "", true);
  try {
    if (writeStep(io.deleteSql(), [&](Statement& st) { st.bind(1, pos); }) == 0)
      return report(data_error::kNoRecord, "", true);
  } catch (const SqlError& e) {
    return writeFailed(e, true);
  }
  // With the position cleared, a second Delete or an Update reports no record.
  file_.buffer().position = 0;
  return report(0, "", true);
}

DataResult FileManager::Delete() {
  return loud(TryDelete());
}

DataResult FileManager::TryUpdateFields(std::initializer_list<std::string_view> fields) {
  if (file_.buffer().position == 0) return report(data_error::kNoRecord, "", true);
  try {
    // Names and SQL are resolved anew on each call; an unknown name throws and becomes
    // kBadExpression with its message.
    return FieldUpdate(*this, fields).Try();
  } catch (const std::invalid_argument& e) {
    return report(data_error::kBadExpression, e.what(), true);
  }
}

DataResult FileManager::UpdateFields(std::initializer_list<std::string_view> fields) {
  return loud(TryUpdateFields(fields));
}

DataResult FileManager::TryDeleteMatching(std::string_view keyName, int parts, int64_t* deleted) {
  // Zeroed first so that a failure leaves 0, not an older count.
  if (deleted) *deleted = 0;
  const KeyDef* key = file_.key(keyName);
  if (!key) return report(data_error::kBadExpression, "no key " + std::string(keyName), true);
  RowIo& io = RowIo::of(file_);
  const int keyIndex = static_cast<int>(key - file_.schema().keys.data());
  const int n = (parts <= 0 || parts > static_cast<int>(key->parts.size()))
                    ? static_cast<int>(key->parts.size())
                    : parts;
  try {
    // Deletes every row whose first n key parts equal the buffer's values, with n chosen as in
    // doFetch.
    const int64_t changed = writeStep(io.deleteMatchingSql(keyIndex, n),
                                      [&](Statement& st) { io.bindKeyValues(st, keyIndex, n); });
    if (deleted) *deleted = changed;
  } catch (const SqlError& e) {
    return writeFailed(e, true);
  }
  return report(0, "", true);
}

int64_t FileManager::Records() const {
  try {
    Database::ensureTable(file_);
    Statement& st = Database::cached("SELECT COUNT(*) FROM " + Database::quote(file_.name()));
    StatementReset guard(st);
    return st.step() ? st.columnInt(0) : 0;
  } catch (const SqlError& e) {
    // A driver error is recorded quietly and counts as zero, so only ErrorCode tells it from an
    // empty file.
    driverFailed(e, true);
    return 0;
  }
}

int64_t FileManager::Bytes() const {
  // The count times the fixed record width: 10 records of width 120 give 1200.
  return Records() * RowIo::of(file_).recordWidth();
}
int FileManager::RecordSize() const {
  return RowIo::of(file_).recordWidth();
}

// ---- work files ----

DataResult FileManager::Create() {
  try {
    Database::ensureTable(file_);
  } catch (const SqlError& e) {
    return writeFailed(e, false);
  }
  return report(0, "", true);
}

DataResult FileManager::Remove() {
  try {
    // Drops this thread's cached scan statements before the table goes.
    state().live = nullptr;
    state().statements.clear();
    Database::dropTable(file_);
    noteWrite();
  } catch (const SqlError& e) {
    return writeFailed(e, false);
  }
  return report(0, "", true);
}

DataResult FileManager::Recreate() {
  // A failed Remove returns its code without a create.
  if (DataResult r = Remove()) return r;
  return Create();
}

}  // namespace rt
