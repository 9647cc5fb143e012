#pragma once
// One data file of the suite as procedures reach it: the file (record buffer and fields), its
// file manager `Access` and its relation manager `Relate`, so that code reads
// `glo::AR02CUSTOMER.Access.TryFetch("UKCustCode")` and `glo::AR02CUSTOMER.CustCode`.
// Thread-safety: the object is process-wide and immutable after construction; record buffers
// and file-manager state are per thread (see rt::DataFile and rt::FileManager).

#include <string_view>

#include "globaldata/global_export.h"
#include "runtime/data/data_file.h"
#include "runtime/data/fields.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/relation_manager.h"

namespace glo {

class GLO_API FileObject : public rt::DataFile {
 public:
  // Takes the file's schema from the dictionary (std::invalid_argument for an unknown name)
  // and registers the file with the data layer's dictionary.
  explicit FileObject(std::string_view fileName);

  rt::FileManager Access{*this};
  rt::RelationManager Relate{Access};
};

// The object of a declared file by name (case-insensitive), typed or names-only; nullptr when
// the dictionary has no such file.
GLO_API FileObject* fileObject(std::string_view fileName);

// Registers every declared file and relation with rt::Dictionary::global(): the typed objects
// register themselves while the library loads; this adds an object for every other declared
// file and the relations. GLOBAL_INIT and fileObject() call it; the first call does the work.
GLO_API void registerDictionary();

}  // namespace glo
