// The ZORPEL frame: INIT and KILL chains, the kit settings hand-over and the export table.
#include "zorpel/statements/zorpel_frame.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "globaldata/library_calls.h"

namespace zorpel {
namespace {

// Init and Kill are each called twice. The call log must show each sibling library initialized
// once and then killed once, in the same order.
TEST(ZorpelFrame, InitAndKillChainTheSiblingsOnceInOrder) {
  ZorpelLibrary library;  // a library as it stands after load
  glo::LibraryCallLog::instance().clear();
  rt::ErrorClass hostErrors;
  library.Init(&hostErrors, nullptr);
  library.Init(nullptr, nullptr);  // only the first call has an effect
  // The host's error class from the first Init is kept, and the ini manager is the library's own.
  EXPECT_EQ(library.frame().LibraryErrors(), &hostErrors);
  EXPECT_EQ(library.frame().LibraryIniManager(), &library.frame().DllIniManager());
  library.Kill();
  // The second Kill adds nothing to the log.
  library.Kill();
  EXPECT_EQ(glo::LibraryCallLog::instance().calls(),
            (std::vector<std::string>{"GLOBAL:INIT", "BELMORT:INIT", "CASPIRE:INIT", "DRULLEN:INIT", "GLOBAL:KILL",
                                      "BELMORT:KILL", "CASPIRE:KILL", "DRULLEN:KILL"}));
  // The frame's configuration lists 104 files and its ini file.
  EXPECT_EQ(library.frame().config().files.size(), 104u);
  EXPECT_EQ(library.frame().config().iniFile, ".\\zorpel.INI");
}

// The library's own kit settings stand until the host hands some over.
TEST(ZorpelFrame, KitSettingsAreTheLibrarysOwnUntilTheHostHandsOneOver) {
  ZorpelLibrary library;
  KitSettings* own = library.DllKitSettings();
  ASSERT_EQ(own, &library.ownKitSettings());
  EXPECT_EQ(own->appName(), "zorpel");
  EXPECT_EQ(own->ini(), &library.frame().DllIniManager());
  EXPECT_EQ(own->options(), 0x80000000u);
  EXPECT_TRUE(own->settled());

  // A null hand-over keeps the current settings and a non-null one replaces them. After a host's
  // settings are in place, a later null leaves the last ones given.
  library.InitKitSettings(nullptr);
  EXPECT_EQ(library.DllKitSettings(), own);
  KitSettings first, second;
  library.InitKitSettings(&first);
  library.InitKitSettings(&second);
  EXPECT_EQ(library.DllKitSettings(), &second);
  library.InitKitSettings(nullptr);
  EXPECT_EQ(library.DllKitSettings(), &second);
}

TEST(ZorpelFrame, EntryPointsAndTheProcedureTableAreExported) {
  // Entry names are looked up in the running process, so the test binary must link the library's
  // exports.
  for (const char* entry : {"QEV_ZORPEL_INIT", "QEV_ZORPEL_KILL", "QEV_ZORPEL_INITHNDINI", "QEV_ZORPEL_PROCEDURES",
                            "QEV_PRINTSTATEMENTD", "QEV_PRINTPRELIMINARYSTATEMENT", "QEV_PRINTSTATEMENTDFOREMAIL"})
    EXPECT_NE(dlsym(RTLD_DEFAULT, entry), nullptr) << entry;

  auto table = reinterpret_cast<QevProceduresFn>(dlsym(RTLD_DEFAULT, "QEV_ZORPEL_PROCEDURES"));
  ASSERT_NE(table, nullptr);
  std::set<std::string> reports;
  // The table ends at an entry with a null name. Only Statements reports that have an entry
  // function are collected.
  for (const QevProcedureInfo* p = table(); p->name; ++p) {
    if (std::string(p->area) == "Statements" && p->kind == QEV_REPORT && p->entry) reports.insert(p->name);
  }
  // Each listed report must appear exactly once.
  for (const char* name : {"PrintStatementD", "PrintPreliminaryStatement", "PrintStatementDForEmail"})
    EXPECT_EQ(reports.count(name), 1u) << name;
}

}  // namespace
}  // namespace zorpel
