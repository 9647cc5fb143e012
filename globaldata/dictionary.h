#pragma once
// The suite's data dictionary: every data file the libraries declare, with its fields, keys and
// the parent/child relations between files. Built once on first use; the returned vectors are
// immutable afterwards and safe to read from any thread.

#include <string_view>
#include <vector>

#include "globaldata/global_export.h"
#include "runtime/data/schema.h"

namespace glo {

// Every file of the suite, in a fixed order: the files the libraries open first, then the
// names-only files that sit on the libraries' INIT lists.
GLO_API const std::vector<rt::FileSchema>& allFileSchemas();

// Parent/child links between the files of allFileSchemas().
GLO_API const std::vector<rt::RelationDef>& allRelations();

// The schema of one file, or nullptr; the name compares without regard to case.
GLO_API const rt::FileSchema* findFileSchema(std::string_view name);

namespace dict {
// One function per application area; each returns that area's schemas.
GLO_API std::vector<rt::FileSchema> arFiles();
std::vector<rt::FileSchema> apFiles();
std::vector<rt::FileSchema> paFiles();
std::vector<rt::FileSchema> glFiles();
std::vector<rt::FileSchema> checkRecFiles();
std::vector<rt::FileSchema> inFiles();
std::vector<rt::FileSchema> systemFiles();
// Declared-only files: every file name on the libraries' INIT lists that no other area defines.
std::vector<rt::FileSchema> namesOnlyFiles(const std::vector<rt::FileSchema>& defined);

std::vector<rt::RelationDef> arRelations();
std::vector<rt::RelationDef> apRelations();
std::vector<rt::RelationDef> paRelations();
std::vector<rt::RelationDef> glRelations();
}  // namespace dict

}  // namespace glo
