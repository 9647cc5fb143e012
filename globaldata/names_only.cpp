// Files that sit on the libraries' INIT lists but that no procedure opens: declared by name
// only, so that their file managers exist and receive the error manager.
#include <set>
#include <string>

#include "globaldata/dictionary.h"
#include "globaldata/file_lists.h"

namespace glo::dict {

std::vector<rt::FileSchema> namesOnlyFiles(const std::vector<rt::FileSchema>& defined) {
  std::set<std::string> known;
  for (const auto& s : defined) known.insert(s.name);
  std::vector<rt::FileSchema> out;
  for (auto library : {"MOSKARD", "ZORPEL", "QUINDLE", "TRAVUNE"}) {
    for (auto name : libraryFileList(library)) {
      if (!known.insert(std::string(name)).second) continue;
      rt::FileSchema s;
      s.name = std::string(name);
      s.prefix = s.name;  // no record is ever read: the name keeps the prefix unique
      s.namesOnly = true;
      out.push_back(std::move(s));
    }
  }
  return out;
}

}  // namespace glo::dict
