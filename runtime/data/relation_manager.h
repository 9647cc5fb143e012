#pragma once
// Relation manager of a file: opens it with its related files and applies the delete and update
// rules of the dictionary's relations, each change in one transaction.

#include <functional>
#include <string>
#include <vector>

#include "runtime/data/data_export.h"
#include "runtime/data/file_manager.h"

namespace rt {

// One per file, process-wide; works on the calling thread's buffers and connection.
class RT_DATA_API RelationManager {
 public:
  explicit RelationManager(FileManager& primary);

  FileManager& primary() const { return primary_; }
  // Opens the file and every file related to it (through Dictionary::global() relations).
  DataResult Open();
  DataResult Close();

  // Deletes the current record after applying each child relation's delete rule:
  // Restrict refuses (48) when children exist, Cascade deletes them (and theirs), Clear blanks
  // the children's link fields, None leaves them. All or nothing.
  DataResult Delete(bool quiet = false);
  // Updates the current record; when linked fields changed, the update rules run likewise.
  DataResult Update(bool quiet = false);

 private:
  // Runs `change` (which writes the current record after its rules) in one transaction and
  // reports how it ended: a refusal of a restrict rule as 48, a SQLite failure as a write error.
  DataResult write(bool quiet, const std::function<DataResult(const DataFile&)>& change);

  FileManager& primary_;
};

}  // namespace rt
