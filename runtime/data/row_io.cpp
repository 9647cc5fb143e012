/*
 * Holds, per file, every SQL text the data layer runs on that file's table, built once from the
 * columns and keys. It also moves values between statements and the thread's record buffer:
 * binding buffer slots as parameters and loading result rows back into slots. Orders are indexed
 * with an offset of one: entry 0 is the file's position order, and entry k + 1 is key k's parts
 * followed by the position as a tie-breaker. Scan plans exist for each order, each direction and
 * each starting mode. Reads of tables that are not STRICT check every value's storage class and
 * fail on a mismatch.
 */
#include "runtime/data/row_io.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "runtime/core/quoted_value.h"
#include "runtime/core/utf8_text.h"
#include "runtime/data/database_connection.h"
#include "runtime/data/text_slot.h"

namespace rt {
namespace {

std::string_view clipped(const std::string& s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string_view(s.data(), n);
}

void bindSlot(Statement& st, int index, const Slot& slot, const Column& c) {
  // Text is bound without its trailing padding. Real fields bind the slot's real value, and every
  // other kind binds its integer.
  if (c.isText())
    st.bind(index, clipped(slot.s));
  else if (c.isReal())
    st.bind(index, slot.r);
  else
    st.bind(index, slot.i);
}

// Text SQLite reads where it is, without a copy: it must stay unchanged until the statement is
// reset.
void bindInPlace(Statement& st, int index, std::string_view text) {
  const char* p = text.data() ? text.data() : "";  // an empty view may have no data pointer
  // SQLITE_STATIC tells SQLite not to copy the text, which is why the caller must keep the slot
  // unchanged until the reset.
  int rc = sqlite3_bind_text(st.get(), index, p, static_cast<int>(text.size()), SQLITE_STATIC);
  if (rc != SQLITE_OK) st.bind(index, text);  // the copying bind reports the failure
}

// Bytes the field takes in a fixed-length record: the size progress bars count in.
int storedBytes(const Column& c) {
  // These widths are summed into recordWidth_. For example, a String of 20 plus a Decimal and a
  // Date gives 20 + 8 + 4 = 32.
  switch (c.type) {
    case FieldType::String:
    case FieldType::Memo:
      return std::max(c.size, 1);
    case FieldType::CString:
      return c.size + 1;
    case FieldType::Byte:
      return 1;
    case FieldType::Short:
    case FieldType::UShort:
      return 2;
    case FieldType::Decimal:
      return 8;  // stored scaled in 64 bits
    case FieldType::Real:
      return 8;
    default:
      return 4;  // LONG, ULONG, DATE, TIME
  }
}

// A stored value as a read error shows it: its storage class and, shortened, its content.
std::string describeValue(sqlite3_stmt* st, int k) {
  switch (sqlite3_column_type(st, k)) {
    case SQLITE_NULL:
      return "no value (NULL)";
    case SQLITE_INTEGER:
      return "integer " + std::to_string(sqlite3_column_int64(st, k));
    case SQLITE_FLOAT: {
      char text[40];
      // %.15g prints up to 15 significant digits, so a stored 3285.92 appears as "real 3285.92".
      std::snprintf(text, sizeof text, "%.15g", sqlite3_column_double(st, k));
      return std::string("real ") + text;
    }
    case SQLITE_BLOB:
      return "a blob of " + std::to_string(sqlite3_column_bytes(st, k)) + " bytes";
    default: {
      const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, k));
      // The text goes through quotedValue, which shortens long text and replaces characters that
      // could break the message.
      return "text " + quotedValue(std::string_view(
                           p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, k))));
    }
  }
}

}  // namespace

// ---- RowIo ----

RowIo& RowIo::of(const DataFile& file) {
  // Instances are created once per file id under the mutex and stay in the map for the life of the
  // process, so the pointers held in each thread's cache stay valid.
  static std::mutex mutex;
  static std::unordered_map<int, std::unique_ptr<RowIo>> all;
  thread_local std::vector<RowIo*> fast;
  // Later lookups from the same thread read the thread-local vector without taking the lock.
  if (static_cast<size_t>(file.id()) < fast.size() && fast[file.id()]) return *fast[file.id()];
  std::lock_guard lock(mutex);
  auto& p = all[file.id()];
  if (!p) p = std::make_unique<RowIo>(file);
  // The cache grows to the id plus one entry, leaving null entries for ids not yet looked up.
  if (fast.size() <= static_cast<size_t>(file.id())) fast.resize(file.id() + 1);
  fast[file.id()] = p.get();
  return *p;
}

RowIo::RowIo(const DataFile& file) : file_(file) {
  const auto& cols = file.columns();
  std::string table = Database::quote(file.name());
  // The position column comes first in every select list, so a loaded row's columns start one
  // place after it.
  selectList_ = "\"qev_pos\"";
  std::string names, marks, sets;
  for (size_t i = 0; i < cols.size(); ++i) {
    std::string q = Database::quote(cols[i].name);
    selectList_ += ", " + q;
    names += (i ? ", " : "") + q;
    marks += i ? ", ?" : "?";
    sets += (i ? ", " : "") + q + " = ?";
    // The width is accumulated in the same pass that builds the column lists.
    recordWidth_ += storedBytes(cols[i]);
  }
  std::string select = "SELECT " + selectList_ + " FROM " + table;
  positionSql_ = select + " WHERE \"qev_pos\" = ?";
  insertSql_ = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
  updateSql_ = "UPDATE " + table + " SET " + sets + " WHERE \"qev_pos\" = ?";
  deleteSql_ = "DELETE FROM " + table + " WHERE \"qev_pos\" = ?";

  // Entry 0 of terms_ is the bare position order, which has no key columns.
  const OrderTerm posTerm{"\"qev_pos\"", false, false, false, false};
  terms_.push_back({posTerm});
  termColumns_.push_back({});
  for (const KeyDef& key : file.schema().keys) {
    std::vector<OrderTerm> t;
    std::vector<int> tc;
    for (const KeyPart& part : key.parts) {
      int c = file.columnOrThrow(part.field);
      const Column& col = cols[c];
      t.push_back({Database::quote(col.name), part.descending, key.noCase && col.isText(),
                   col.isText(), col.isReal()});
      tc.push_back(c);
    }
    // The position is appended last so that rows with equal key values still have one fixed order.
    t.push_back(posTerm);
    terms_.push_back(std::move(t));
    termColumns_.push_back(std::move(tc));
  }
  for (size_t o = 0; o < terms_.size(); ++o) {
    const auto& t = terms_[o];
    size_t parts = t.size() - 1;
    // The plans are indexed by direction (forward first) and then by ScanFrom in enum order: no
    // WHERE for Start, the key parts for AtValues, and the key parts plus the position for After.
    std::array<std::array<Plan, 3>, 2> p;
    for (int dir = 0; dir < 2; ++dir) {
      bool forward = dir == 0;
      std::string order = orderByClause(t, forward);
      p[dir][0].sql = select + order;
      p[dir][1].sql =
          select + " WHERE " + seekCondition(t, parts, forward, true, p[dir][1].binds) + order;
      p[dir][2].sql =
          select + " WHERE " + seekCondition(t, parts + 1, forward, false, p[dir][2].binds) + order;
    }
    plans_.push_back(std::move(p));
    // Fetches exist only for keys, so fetchSql_[k] belongs to key k. Its entry n - 1 matches the
    // first n parts by equality and takes the first row in forward order.
    if (o == 0) continue;
    std::vector<std::string> fetches;
    for (size_t n = 1; n <= parts; ++n) {
      std::string where;
      for (size_t i = 0; i < n; ++i) {
        if (i) where += " AND ";
        where += t[i].expr + (t[i].noCase ? " COLLATE NOCASE" : "") + " = ?";
      }
      fetches.push_back(select + " WHERE " + where + orderByClause(t, true) + " LIMIT 1");
    }
    fetchSql_.push_back(std::move(fetches));
  }
}

void RowIo::bindKeyValues(Statement& st, int key, int parts) const {
  const RecordBuffer& b = file_.buffer();
  // termColumns_ is offset by one for the position order, hence key + 1.
  const auto& tc = termColumns_[key + 1];
  for (int i = 0; i < parts; ++i) bindSlot(st, i + 1, b.slots[tc[i]], file_.columns()[tc[i]]);
}

void RowIo::bindScan(Statement& st, int order, bool forward, ScanFrom from,
                     const std::vector<TermValue>& values) const {
  const Plan& p = plan(order, forward, from);
  const auto& t = terms_[order + 1];
  // binds lists, for each ? in turn, the index of the term whose value it takes, so the values
  // must be indexed by term.
  for (size_t j = 0; j < p.binds.size(); ++j)
    bindTerm(st, static_cast<int>(j + 1), t[p.binds[j]], values[p.binds[j]]);
}

int RowIo::bindRow(Statement& st) const {
  return bindSlots(st, file_.buffer().slots.data(), 1);
}

std::string RowIo::insertRowsSql(int rows) const {
  std::string marks = "(";
  for (size_t i = 0; i < file_.columns().size(); ++i) marks += i ? ", ?" : "?";
  marks += ")";
  // The column list is reused and the mark group is repeated per row; for example, 2 columns and 3
  // rows give "VALUES (?, ?), (?, ?), (?, ?)".
  std::string sql = insertSql_.substr(0, insertSql_.rfind(" VALUES ")) + " VALUES ";
  for (int r = 0; r < rows; ++r) sql += (r ? ", " : "") + marks;
  return sql;
}

int RowIo::bindSlots(Statement& st, const Slot* slots, int first) const {
  const auto& cols = file_.columns();
  for (size_t i = 0; i < cols.size(); ++i) {
    const int index = first + static_cast<int>(i);
    // Text is bound in place, so these slots must outlive the statement's use. Numbers are bound
    // through bindSlot.
    if (cols[i].isText())
      bindInPlace(st, index, clipped(slots[i].s));
    else
      bindSlot(st, index, slots[i], cols[i]);
  }
  // The count is returned so the caller can bind the next record from first + count.
  return static_cast<int>(cols.size());
}

std::string RowIo::updateColumnsSql(const std::vector<int>& columns) const {
  std::string sql = "UPDATE " + Database::quote(file_.name()) + " SET ";
  for (size_t i = 0; i < columns.size(); ++i)
    sql += (i ? ", " : "") + Database::quote(file_.columns()[columns[i]].name) + " = ?";
  // The position takes the parameter after the n column values.
  return sql + " WHERE \"qev_pos\" = ?";
}

int RowIo::bindColumns(Statement& st, const std::vector<int>& columns) const {
  const RecordBuffer& b = file_.buffer();
  for (size_t i = 0; i < columns.size(); ++i)
    bindSlot(st, static_cast<int>(i + 1), b.slots[columns[i]], file_.columns()[columns[i]]);
  return static_cast<int>(columns.size());
}

std::string RowIo::deleteMatchingSql(int key, int parts) const {
  const auto& t = terms_[key + 1];
  std::string sql = "DELETE FROM " + Database::quote(file_.name()) + " WHERE ";
  // Each part is compared as the key orders it, with NOCASE where the key ignores case.
  for (int i = 0; i < parts; ++i)
    sql +=
        std::string(i ? " AND " : "") + t[i].expr + (t[i].noCase ? " COLLATE NOCASE" : "") + " = ?";
  return sql;
}

void RowIo::loadRow(const Statement& st, int first) const {
  RecordBuffer& b = file_.buffer();
  const auto& cols = file_.columns();
  sqlite3_stmt* row = st.get();
  // A NULL position means no row was joined, so the buffer is cleared instead of loaded.
  if (sqlite3_column_type(row, first) == SQLITE_NULL) {  // outer join without a match
    const_cast<DataFile&>(file_).clear();
    return;
  }
  b.position = st.columnInt(first);
  // Each value is read only as the type its field stores: text for strings, an integer for
  // decimals (scaled), dates, times and counts. Anything else another program put there would be
  // misread (a money amount as text, or as a real with its cents cut off), so it fails the read.
  // A STRICT table holds nothing else, so its values go unchecked.
  const bool check = !ThreadConnection::strictTable(file_.id());
  for (size_t i = 0; i < cols.size(); ++i) {
    int k = first + 1 + static_cast<int>(i);
    Slot& s = b.slots[i];
    const Column& c = cols[i];
    // When the table needs no check, type stays 0 and none of the checks below fire.
    const int type = check ? sqlite3_column_type(row, k) : 0;
    if (c.isText()) {
      if (check && type != SQLITE_TEXT) wrongType(st, k, c);
      loadText(s.s, st.columnText(k), c);
    } else if (c.isReal()) {
      // A real field also accepts a stored integer; only text, blobs and NULL fail it.
      if (check && type != SQLITE_FLOAT && type != SQLITE_INTEGER) wrongType(st, k, c);
      s.r = st.columnReal(k);
    } else {
      if (check && type != SQLITE_INTEGER) wrongType(st, k, c);
      s.i = st.columnInt(k);
    }
  }
}

void RowIo::wrongType(const Statement& st, int k, const Column& c) const {
  // The record number is taken before the buffer is cleared so the message can still name it.
  const int64_t record = file_.buffer().position;
  const_cast<DataFile&>(file_).clear();  // no half-read record is left to be used
  throw SqlError(SQLITE_MISMATCH,
                 file_.name() + " record " + std::to_string(record) + ": " + c.name + " holds " +
                     describeValue(st.get(), k) + " (SQLite code " +
                     std::to_string(SQLITE_MISMATCH) + ")",
                 SQLITE_MISMATCH, file_.name());
}

void RowIo::rowTerms(const Statement& st, int order, std::vector<TermValue>& out, int first) const {
  const auto& t = terms_[order + 1];
  const auto& tc = termColumns_[order + 1];
  out.resize(t.size());
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    // The key part's column sits after the position at first, so its result index is first + 1 +
    // column.
    int k = first + 1 + tc[i];
    if (t[i].text)
      out[i].s.assign(st.columnText(k));
    else if (t[i].real)
      out[i].r = st.columnReal(k);
    else
      out[i].i = st.columnInt(k);
  }
  // The final term is the row's position, read from the first result column.
  out.back().i = st.columnInt(first);
}

void RowIo::keyTerms(int order, std::vector<TermValue>& out) const {
  const RecordBuffer& b = file_.buffer();
  const auto& tc = termColumns_[order + 1];
  // Only the key parts are filled here; unlike rowTerms, no position term is added.
  out.resize(tc.size());
  for (size_t i = 0; i < tc.size(); ++i)
    termFromSlot(out[i], b.slots[tc[i]], file_.columns()[tc[i]], false);
}

void RowIo::fillAutoNumbers() const {
  const auto& keys = file_.schema().keys;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (!keys[k].autoNumber || keys[k].parts.empty()) continue;
    const auto& tc = termColumns_[k + 1];
    int last = tc.back();
    Slot& slot = file_.buffer().slots[last];
    // Only a zero numeric last part is filled. A non-zero value the caller set is kept, and text
    // or real parts are skipped.
    if (slot.i != 0 || file_.columns()[last].isText() || file_.columns()[last].isReal()) continue;
    std::string sql = "SELECT MAX(" + Database::quote(file_.columns()[last].name) + ") FROM " +
                      Database::quote(file_.name());
    for (size_t i = 0; i + 1 < tc.size(); ++i)
      sql += std::string(i ? " AND " : " WHERE ") + terms_[k + 1][i].expr +
             (terms_[k + 1][i].noCase ? " COLLATE NOCASE" : "") + " = ?";
    Statement& st = Database::cached(sql);
    // The guard resets the cached statement on every exit, including an exception from step.
    StatementReset guard(st);
    bindKeyValues(st, static_cast<int>(k), static_cast<int>(tc.size()) - 1);
    int64_t max = st.step() ? st.columnInt(0) : 0;
    // For example, a leading group whose highest number is 7 gets 8.
    slot.i = max + 1;
  }
}

}  // namespace rt
