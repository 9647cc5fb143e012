#pragma once
// Registry of the declared data files and their relations, found by name or record prefix.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/data_export.h"
#include "runtime/data/schema.h"

namespace rt {

class DataFile;

// Process-wide registry. Files register when constructed (the data library's static objects)
// and leave when destroyed. Thread-safety: all members may be called from any thread.
class RT_DATA_API Dictionary {
 public:
  static Dictionary& global();

  void add(DataFile& file);
  void remove(DataFile& file);
  void addRelation(RelationDef relation);
  void clearRelations();

  // Case-insensitive: "ar02customer" finds AR02CUSTOMER. nullptr when unknown.
  DataFile* file(std::string_view name) const;
  DataFile* fileByPrefix(std::string_view prefix) const;

  // Splits "PREFIX:Field" and finds the file and the column index; false when unknown.
  struct FieldRef {
    DataFile* file = nullptr;
    int column = -1;
  };
  bool findField(std::string_view qualified, FieldRef& out) const;

  // Relations where the file is the parent (children) or the child (parents).
  std::vector<RelationDef> childrenOf(std::string_view file) const;
  std::vector<RelationDef> parentsOf(std::string_view file) const;

 private:
  mutable std::mutex mutex_;
  std::vector<DataFile*> files_;
  std::vector<RelationDef> relations_;
};

}  // namespace rt
