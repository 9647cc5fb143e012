#pragma once
// Records of one file copied into another in one statement, chosen by the values of one of the
// source's whole-number fields (a reconciliation's marked rows by their ids, into its history
// files). Each field of the target that the source has by the same name and kind is copied
// unless it is named as an exception; every other field takes the value in the target's record
// buffer, as an insert of that buffer would write it. The names are resolved and the statement
// built once, when the copy is made: copying many records names no field per record.
// Thread-safety: immutable once made; each thread copies with its own connection and buffers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/data_export.h"
#include "runtime/data/file_manager.h"

namespace rt {

class RT_DATA_API RowCopy {
 public:
  // From `from`'s records chosen by `byField`, into `to`, copying the fields both have except
  // `except` (fields of `to`). A name neither file has, a field both have with another type, size
  // or places, or a target whose key numbers itself throws std::invalid_argument.
  RowCopy(FileManager& from, std::string_view byField, FileManager& to,
          std::initializer_list<std::string_view> except = {});

  // Copies the records of `from` whose `byField` is one of `values`, in `byField`'s order, the
  // fields not copied from `to`'s record buffer as it is now. Returns 0 or the error the target's
  // file manager reported (through its error class); `copied` gets the records written.
  DataResult Copy(const std::vector<uint32_t>& values, int64_t* copied = nullptr) const;

 private:
  FileManager& to_;
  std::vector<int> buffered_;  // the target's columns bound from its record buffer
  std::string sql_;
};

}  // namespace rt
