#pragma once
// An update of some fields of a file's current record whose fields are resolved, and whose SQL is
// built, once, when it is made: code that writes the same fields of many records (a commit marking
// each check cleared) names them once, never for each record. Only the indexes over those fields
// are maintained. FileManager::UpdateFields is one made for its call.
// Thread-safety: immutable once made; each thread writes its own current record with it.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/data_export.h"
#include "runtime/data/file_manager.h"

namespace rt {

class RT_DATA_API FieldUpdate {
 public:
  // `fields` as declared in the file; a name the file does not have throws std::invalid_argument.
  FieldUpdate(FileManager& file, std::initializer_list<std::string_view> fields);

  // The current record's fields from the record buffer, the other columns left as they are: 0,
  // or 30 (no current record), 40 or 90, as FileManager::TryUpdate. Quiet: Apply() also reports a
  // failure through the file's error class.
  DataResult Try() const;
  DataResult Apply() const;

 private:
  FileManager& file_;
  std::vector<int> columns_;
  std::string sql_;
};

}  // namespace rt
