/*
 * Copies source rows into the target with one INSERT ... SELECT built in the constructor. Columns
 * that the source has by the same name and kind come from the source table, and all other target
 * columns become ? placeholders filled from the target's record buffer. Copy serializes the chosen
 * values as a JSON array for the last parameter and runs the statement through the target's file
 * manager.
 */
#include "runtime/data/row_copy.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/data/row_io.h"

namespace rt {

namespace {

bool sameKind(const Column& a, const Column& b) {
  // Type, size and places must all match; for example a String of 10 and a String of 12 differ, so
  // such a column has to be named as an exception.
  return a.type == b.type && a.size == b.size && a.places == b.places;
}

// The source's column named `name`, or nullptr.
const Column* columnNamed(const DataFile& file, std::string_view name) {
  // A negative column index means the file has no such field.
  const int c = file.column(name);
  return c < 0 ? nullptr : &file.columns()[static_cast<std::size_t>(c)];
}

}  // namespace

RowCopy::RowCopy(FileManager& from, std::string_view byField, FileManager& to,
                 std::initializer_list<std::string_view> except)
    : to_(to) {
  const DataFile& source = from.file();
  const DataFile& target = to.file();
  // Any key of the target that numbers itself refuses the whole copy.
  for (const KeyDef& key : target.schema().keys)
    if (key.autoNumber) throw std::invalid_argument(target.name() + " numbers its own records");
  const std::string by = Database::quote(source.columns()[source.columnOrThrow(byField)].name);
  std::vector<int> excepted;
  // columnOrThrow throws for a name the target lacks, so a misspelt exception is refused rather
  // than ignored.
  for (std::string_view name : except) excepted.push_back(target.columnOrThrow(name));
  std::string names, values;
  for (std::size_t i = 0; i < target.columns().size(); ++i) {
    const Column& c = target.columns()[i];
    const Column* s = columnNamed(source, c.name);
    const bool copied =
        s && std::find(excepted.begin(), excepted.end(), static_cast<int>(i)) == excepted.end();
    if (copied && !sameKind(*s, c))
      throw std::invalid_argument(source.name() + " and " + target.name() + " differ in " + c.name);
    names += (i ? ", " : "") + Database::quote(c.name);
    values += i ? ", " : "";
    if (copied) {
      values += Database::quote(s->name);
    } else {
      // Buffered columns are kept in column order, the same order their ? marks take in the
      // statement, which is the order bindColumns binds them.
      buffered_.push_back(static_cast<int>(i));
      values += "?";
    }
  }
  // The chosen values come as one JSON array, the last parameter.
  sql_ = "INSERT INTO " + Database::quote(target.name()) + " (" + names + ") SELECT " + values +
         " FROM " + Database::quote(source.name()) + " WHERE " + by +
         " IN (SELECT value FROM json_each(?)) ORDER BY " + by + ", \"qev_pos\"";
}

// The values {4, 2, 9} become "[4,2,9]" and an empty vector becomes "[]". Values that no row has
// are simply not matched.
DataResult RowCopy::Copy(const std::vector<uint32_t>& chosen, int64_t* copied) const {
  if (copied) *copied = 0;
  std::string list = "[";
  for (uint32_t v : chosen) {
    if (list.size() > 1) list += ',';
    list += std::to_string(v);
  }
  list += ']';
  const RowIo& io = RowIo::of(to_.file());
  try {
    const int64_t n = to_.writeStep(
        sql_,
        [&](Statement& st) { st.bind(io.bindColumns(st, buffered_) + 1, std::string_view(list)); },
        FileManager::Written::NewRows);
    if (copied) *copied = n;
  } catch (const SqlError& e) {
    // A SQLite failure is handed to the target's file manager to report as a write error.
    return to_.writeFailed(e, false, true);
  }
  return to_.report(0, "", true);
}

}  // namespace rt
