#pragma once
// Typed field handles: C++ members of a dictionary's file object that read and write the
// current thread's record buffer with natural types:
//   AR02CUSTOMER.CustCode = "ABC";  rt::Decimal due = AR02CUSTOMER.TotalDue;

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/data/data_export.h"
#include "runtime/data/data_file.h"

namespace rt {

// Base of all handles: the file and the column. Thread-safety: the handle itself is immutable;
// each thread reads and writes its own buffer through it.
class FieldHandle {
 public:
  FieldHandle(DataFile& file, std::string_view field)
      : file_(&file), column_(file.columnOrThrow(field)) {}
  DataFile& file() const { return *file_; }
  int column() const { return column_; }
  Value value() const { return file_->get(column_); }
  void setValue(const Value& v) const { file_->set(column_, v); }

 protected:
  DataFile* file_;
  int column_;
};

class RT_DATA_API StringField : public FieldHandle {
 public:
  using FieldHandle::FieldHandle;
  std::string str() const { return std::string(file_->text(column_)); }  // blank padded
  std::string clipped() const;                                           // trailing blanks off
  operator std::string() const { return str(); }  // NOLINT: reads like the field
  StringField& operator=(std::string_view v) {
    file_->setText(column_, v);
    return *this;
  }
  StringField& operator=(const std::string& v) {
    file_->setText(column_, v);
    return *this;
  }
  StringField& operator=(const char* v) {
    file_->setText(column_, v ? v : "");
    return *this;
  }
  StringField& operator=(const StringField& o) {
    file_->setText(column_, o.str());
    return *this;
  }
  StringField(const StringField&) = default;
};

class DecimalField : public FieldHandle {
 public:
  using FieldHandle::FieldHandle;
  Decimal get() const { return file_->decimal(column_); }
  operator Decimal() const { return get(); }  // NOLINT
  DecimalField& operator=(const Decimal& v) {
    file_->setDecimal(column_, v);
    return *this;
  }
  DecimalField& operator=(const DecimalField& o) { return *this = o.get(); }
  DecimalField(const DecimalField&) = default;
};

// Whole-number fields; the stored value is kept within T's range.
template <typename T>
class IntegerField : public FieldHandle {
 public:
  using FieldHandle::FieldHandle;
  T get() const { return static_cast<T>(file_->integer(column_)); }
  operator T() const { return get(); }  // NOLINT
  IntegerField& operator=(int64_t v) {
    file_->setInteger(column_, v);
    return *this;
  }
  IntegerField& operator=(const IntegerField& o) { return *this = int64_t{o.get()}; }
  IntegerField(const IntegerField&) = default;
};

using LongField = IntegerField<int32_t>;
using ULongField = IntegerField<uint32_t>;
using ShortField = IntegerField<int16_t>;
using UShortField = IntegerField<uint16_t>;
using ByteField = IntegerField<uint8_t>;
using DateField = IntegerField<int32_t>;  // day number, 0 = no date
using TimeField = IntegerField<int32_t>;  // hundredths since midnight + 1, 0 = no time

class RealField : public FieldHandle {
 public:
  using FieldHandle::FieldHandle;
  double get() const { return file_->real(column_); }
  operator double() const { return get(); }  // NOLINT
  RealField& operator=(double v) {
    file_->setReal(column_, v);
    return *this;
  }
  RealField& operator=(const RealField& o) { return *this = o.get(); }
  RealField(const RealField&) = default;
};

}  // namespace rt
