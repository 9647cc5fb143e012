#pragma once
// A declared data file: its schema, its SQL columns and each thread's record buffer.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/decimal.h"
#include "runtime/core/value.h"
#include "runtime/data/data_export.h"
#include "runtime/data/schema.h"

namespace rt {

// One stored column: a field, or one element of an array field ("Amount_3").
struct Column {
  std::string name;  // SQL column name, without the prefix
  FieldType type = FieldType::String;
  int size = 0;    // characters a string holds (CSTRING: size - 1)
  int places = 0;  // decimal places
  int field = 0;   // index into FileSchema::fields
  bool isText() const {
    return type == FieldType::String || type == FieldType::CString || type == FieldType::Memo;
  }
  bool isReal() const { return type == FieldType::Real; }
};

// One column's value in a record buffer: text for strings (blank padded to size), the integer
// for whole numbers, dates, times and decimals (scaled by 10^places), or the real.
struct Slot {
  int64_t i = 0;
  double r = 0;
  std::string s;
};

// A thread's record buffer of one file.
struct RecordBuffer {
  std::vector<Slot> slots;
  int64_t position = 0;  // record position of the record last read or written, 0 = none
};

// A saved copy of a record buffer (the platform's BUFFER/REGET patterns).
struct RecordSnapshot {
  std::vector<Slot> slots;
  int64_t position = 0;
};

// One declared file. The object is process-wide and immutable after construction; the record
// buffer it reads and writes is the CURRENT THREAD's own (each thread has its own buffer).
class RT_DATA_API DataFile {
 public:
  // Registers the file with Dictionary::global().
  explicit DataFile(FileSchema schema, bool registerInDictionary = true);
  ~DataFile();  // leaves the dictionary
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  const FileSchema& schema() const { return schema_; }
  const std::string& name() const { return schema_.name; }
  const std::string& prefix() const { return schema_.prefix; }
  const std::vector<Column>& columns() const { return columns_; }
  const KeyDef* key(std::string_view name) const;  // by key name, case-insensitive

  // "CustCode", "ARCUS:CustCode" or an array element "Amount_3"/"Amount[3]"; -1 when unknown.
  int column(std::string_view field) const;
  int columnOrThrow(std::string_view field) const;  // std::invalid_argument when unknown

  Value get(std::string_view field) const { return get(columnOrThrow(field)); }
  void set(std::string_view field, const Value& v) { set(columnOrThrow(field), v); }
  Value get(int column) const;
  // Strings are fitted to their size, decimals rounded half away from zero to their places,
  // whole numbers truncated to their type's range as the record layout stores them.
  void set(int column, const Value& v);
  void clear();  // blank strings, zero numbers, no current record

  RecordSnapshot snapshot() const;
  void restore(const RecordSnapshot& saved);
  bool sameAs(const RecordSnapshot& saved) const;  // record unchanged since the snapshot?

  RecordBuffer& buffer() const;  // this thread's buffer
  int id() const { return id_; }

  // Typed access used by the field handles.
  std::string_view text(int column) const;
  int64_t integer(int column) const;
  Decimal decimal(int column) const;
  double real(int column) const;
  void setText(int column, std::string_view v);
  void setInteger(int column, int64_t v);
  void setDecimal(int column, const Decimal& v);
  void setReal(int column, double v);

 private:
  FileSchema schema_;
  std::vector<Column> columns_;
  int id_;
  bool registered_;
};

}  // namespace rt
