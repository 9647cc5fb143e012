// What the four built libraries export, as the main window lists it: every procedure is shown by
// the title of its window or by what its report prints, never by its bare procedure name.
#include "host/library_loader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace host {
namespace {

TEST(LibraryLoader, EveryExportedProcedureCarriesADescriptionOfItsOwn) {
  LibraryLoader loader(programFolder());
  ASSERT_EQ(loader.loadAll().size(), LibraryLoader::knownLibraries().size());
  int listed = 0;
  for (const LoadedLibrary& lib : loader.libraries()) {
    for (const QevProcedureInfo* p = lib.procedures; p && p->name; ++p) {
      ++listed;
      const std::string described = p->description ? p->description : "";
      EXPECT_FALSE(described.empty()) << lib.name << " " << p->name << " is listed by its name";
      EXPECT_NE(described, p->name) << lib.name;
    }
  }
  EXPECT_GT(listed, 60);
}

}  // namespace
}  // namespace host
