#pragma once
// Reading and writing one file's rows: the SQL of each operation, built once per file, and the
// moves between statements and the thread's record buffer (internal to the data layer).

#include <array>
#include <string>
#include <vector>

#include "runtime/data/data_file.h"
#include "runtime/data/database.h"
#include "runtime/data/key_order.h"

namespace rt {

class ErrorClass;

enum class ScanFrom { Start, AtValues, After };

// Resets a statement when the scope ends, so a cached statement is ready for its next use.
class StatementReset {
 public:
  explicit StatementReset(Statement& st) : st_(st) {}
  ~StatementReset() { st_.reset(); }
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;

 private:
  Statement& st_;
};

// Immutable once built; one per file, shared by every thread.
class RowIo {
 public:
  static RowIo& of(const DataFile& file);
  explicit RowIo(const DataFile& file);

  const std::string& positionSql() const { return positionSql_; }
  const std::string& fetchSql(int key, int parts) const { return fetchSql_[key][parts - 1]; }
  const std::string& scanSql(int order, bool forward, ScanFrom from) const {
    return plan(order, forward, from).sql;
  }
  const std::string& insertSql() const { return insertSql_; }
  const std::string& updateSql() const { return updateSql_; }  // last ? is the position
  const std::string& deleteSql() const { return deleteSql_; }
  const std::string& selectList() const { return selectList_; }
  int recordWidth() const { return recordWidth_; }

  // Binds the buffer's values of the key's first `parts` components to ?1...
  void bindKeyValues(Statement& st, int key, int parts) const;
  void bindScan(Statement& st, int order, bool forward, ScanFrom from,
                const std::vector<TermValue>& values) const;
  // Binds every column from the buffer to ?1..?n; returns n. Texts are bound in place: the
  // buffer (or the slots) must stay unchanged until the statement is reset.
  int bindRow(Statement& st) const;
  // INSERT of `rows` records in one statement, their columns bound in row order.
  std::string insertRowsSql(int rows) const;
  // Binds a record's values (one slot a column) to ?first...; returns the column count.
  int bindSlots(Statement& st, const Slot* slots, int first) const;
  // UPDATE of the given columns only (the last ? is the position), and their values from the
  // buffer bound to ?1..?n; returns n.
  std::string updateColumnsSql(const std::vector<int>& columns) const;
  int bindColumns(Statement& st, const std::vector<int>& columns) const;
  // DELETE of every record whose leading `parts` key components equal ?1..?parts.
  std::string deleteMatchingSql(int key, int parts) const;
  // Loads the statement's row (position, then the columns from `first`) into the buffer. A value
  // whose storage class is not its field's throws SqlError (SQLITE_MISMATCH) naming the file, the
  // record and the field, and leaves the buffer cleared.
  void loadRow(const Statement& st, int first = 0) const;
  // Terms of an order (key parts then position) from the statement's row / the buffer's parts.
  void rowTerms(const Statement& st, int order, std::vector<TermValue>& out, int first = 0) const;
  void keyTerms(int order, std::vector<TermValue>& out) const;
  const std::vector<OrderTerm>& terms(int order) const { return terms_[order + 1]; }
  // Fills each autoNumber key's last component that is 0 with max + 1 of its leading group.
  void fillAutoNumbers() const;

 private:
  struct Plan {
    std::string sql;
    std::vector<int> binds;
  };
  [[noreturn]] void wrongType(const Statement& st, int column, const Column& c) const;
  const Plan& plan(int order, bool forward, ScanFrom from) const {
    return plans_[order + 1][forward ? 0 : 1][static_cast<int>(from)];
  }

  const DataFile& file_;
  std::string selectList_, positionSql_, insertSql_, updateSql_, deleteSql_;
  std::vector<std::vector<std::string>> fetchSql_;
  std::vector<std::vector<OrderTerm>> terms_;  // [order + 1]
  std::vector<std::vector<int>> termColumns_;  // [order + 1]: column of each key part
  std::vector<std::array<std::array<Plan, 3>, 2>> plans_;
  int recordWidth_ = 0;
};

// Sets the calling thread's error status: a SQLite failure (90) as the file-system error with the
// driver's message and code, any other error with its text.
void setErrorStatus(int code, const std::string& text);
// Hands an error to the error class set on a file manager (nothing when none is set).
void reportToErrorClass(ErrorClass* errors, int code, const std::string& text,
                        const std::string& fileName);

}  // namespace rt
