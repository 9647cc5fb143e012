#pragma once
// The data files whose file managers each library's INIT hands the error manager, in call
// order. Constant tables: safe from any thread.

#include <string_view>
#include <vector>

#include "globaldata/global_export.h"

namespace glo {

// The file list of "MOSKARD", "ZORPEL", "QUINDLE" or "TRAVUNE" (case as written); an empty list
// for any other name.
GLO_API const std::vector<std::string_view>& libraryFileList(std::string_view library);

}  // namespace glo
