#pragma once
// A view: a primary file with joined secondary files, an order, a filter, positioned and read
// forward or backward; each row is loaded into the thread's record buffers of its files.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/value.h"
#include "runtime/data/data_export.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/filter_expression.h"

namespace rt {

enum class JoinKind { Inner, Outer };

// Owned by the procedure that declares it and used on that procedure's thread only.
// Filter and order are applied at the next Set/Open; bound names are read then, and again for
// each row a filter part is checked in C++.
class RT_DATA_API View {
 public:
  explicit View(DataFile& primary);
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Joins `file` on pairs (field of a file already in the view, field of `file`), both
  // "PREFIX:Field". An outer join keeps the rows without a match, with `file`'s buffer cleared.
  View& join(DataFile& file, std::vector<std::pair<std::string, std::string>> on,
             JoinKind kind = JoinKind::Inner);

  // BIND: a name the filter can use, read through a getter, a variable, or a whole record.
  // Binding a name again replaces it; a filter already set is resolved again.
  void bind(std::string name, std::function<Value()> getter);
  void bind(std::string name, const Value* variable);
  void bindFile(DataFile& file);
  void unbindAll();

  // "+ARCUS:CustCode,-AROI:TransDate" (no sign = ascending; UPPER(PREFIX:Field) allowed), or
  // "" for the primary file's record order. Returns 0 or 801 for an unknown name.
  int setOrder(std::string_view order);
  int setOrderKey(std::string_view keyName);  // a key of the primary file
  // Returns 0 or 801 (the text is in Error()). "" clears the filter.
  int setFilter(std::string_view filter);
  void clearFilter() { setFilter(""); }
  const std::string& filter() const { return filterText_; }
  const std::string& order() const { return orderText_; }

  int Open();  // the files' tables must exist: opens them when needed
  void Close();
  // SET: the next Next() reads the first row whose order fields are at or after the values in
  // the buffers (the first `parts` order fields; 0 = all, only these are compared).
  void Set(int parts = 0);
  void SetFirst();  // start of the order (Previous() then reads from the end)
  // A record, none at the end of the data (33), or a failure. A view does not report its failures
  // itself: the caller tells them (a report's run with its standard warning).
  ReadResult Next();
  ReadResult Previous();
  // The last failure; it is also the thread's error status (rt::ErrorStatusClass::current()),
  // a SQLite failure as the file-system error 90 with SQLite's message and code.
  int ErrorCode() const { return errorCode_; }
  const std::string& Error() const { return errorText_; }
  int64_t RecordsRead() const { return rowsRead_; }  // rows delivered since Set

  // Counts through the order's index, with the filter applied: the rows the view holds, and the
  // rows before the row last read by Next or Previous. -1 when SQL cannot count them: the
  // filter has a part checked row by row, or (CountBefore) no row was read.
  int64_t Count();
  int64_t CountBefore();

 private:
  int step(bool forward);
  ReadResult result(int code) const;
  int64_t count(bool beforeLastRow);
  void rebindFilter();
  int fail(int code, std::string text);  // keeps the error and sets the thread's error status

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string filterText_;
  std::string orderText_;
  int errorCode_ = 0;
  std::string errorText_;
  int64_t rowsRead_ = 0;
};

}  // namespace rt
