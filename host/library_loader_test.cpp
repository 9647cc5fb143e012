// What the four built libraries export, as the main window lists it: every procedure is shown by
// the title of its window or by what its report prints, never by its bare procedure name.
#include "host/library_loader.h"

#include <gtest/gtest.h>
#include <link.h>

#include <set>
#include <string>

namespace host {
namespace {

std::set<std::string> modulesWithThreadLocals() {
  std::set<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        if (info->dlpi_tls_modid != 0)
          static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

// A library loaded after the program started gets its thread-local block allocated on a thread's
// first use, and the sanitizer build's leak checker can misread such a block and crash at exit:
// what the host loads with dlopen (the libraries and what only they bring) keeps none.
TEST(LibraryLoader, WhatItLoadsKeepsNoThreadLocalsOfItsOwn) {
  const std::set<std::string> atStart = modulesWithThreadLocals();
  LibraryLoader loader(programFolder());
  ASSERT_EQ(loader.loadAll().size(), LibraryLoader::knownLibraries().size());
  for (const std::string& name : modulesWithThreadLocals())
    EXPECT_TRUE(atStart.count(name)) << name << " has thread-local storage";
}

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
