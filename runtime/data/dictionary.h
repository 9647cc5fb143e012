#pragma once
// Registry of the declared data files and their relations, found by name or record prefix.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/schema.h"

namespace rt {

class DataFile;

// Process-wide registry. Files register while the program starts (static construction of the
// dictionary); lookups are safe from any thread once registration is over.
class Dictionary {
 public:
  static Dictionary& global();

  void add(DataFile& file);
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
  std::vector<DataFile*> files_;
  std::vector<RelationDef> relations_;
};

}  // namespace rt
