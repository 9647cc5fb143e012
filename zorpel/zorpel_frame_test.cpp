// The ZORPEL frame: INIT and KILL chains, the kit settings hand-over and the export table.
#include "zorpel/zorpel_frame.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "globaldata/library_calls.h"

namespace zorpel {
namespace {

TEST(ZorpelFrame, InitAndKillChainTheSiblingsOnceInOrder) {
  cmn::LibraryFrame frame(zorpelFrameConfig());  // a library as it stands after load
  glo::LibraryCallLog::instance().clear();
  rt::ErrorClass hostErrors;
  frame.Init(&hostErrors, nullptr);
  frame.Init(nullptr, nullptr);  // only the first call has an effect
  EXPECT_EQ(frame.LibraryErrors(), &hostErrors);
  EXPECT_EQ(frame.LibraryIniManager(), &frame.DllIniManager());
  frame.Kill();
  frame.Kill();
  EXPECT_EQ(
      glo::LibraryCallLog::instance().calls(),
      (std::vector<std::string>{"GLOBAL:INIT", "BELMORT:INIT", "CASPIRE:INIT", "DRULLEN:INIT",
                                "GLOBAL:KILL", "BELMORT:KILL", "CASPIRE:KILL", "DRULLEN:KILL"}));
  EXPECT_EQ(frame.config().files.size(), 104u);
  EXPECT_EQ(frame.config().iniFile, ".\\zorpel.INI");
}

TEST(ZorpelFrame, KitSettingsAreTheLibrarysOwnUntilTheHostHandsOneOver) {
  cmn::LibraryFrame frame(zorpelFrameConfig());
  cmn::KitSettings* own = frame.DllKitSettings();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->applicationName, "zorpel");
  EXPECT_EQ(own->ini, &frame.DllIniManager());
  cmn::KitSettings host;
  frame.InitHndIni(&host);
  frame.InitHndIni(nullptr);
  EXPECT_EQ(frame.DllKitSettings(), &host);
}

// The built module, loaded as the host loads it (a copy of its own beside the code this test
// program links): its C entry points and table are there, and nothing of its C++ code is.
TEST(ZorpelFrame, TheModuleExportsItsEntryPointsAndTheProcedureTableOnly) {
  void* module = dlopen(QEV_BIN_DIR "/libzorpel.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  for (const char* entry :
       {"QEV_ZORPEL_INIT", "QEV_ZORPEL_KILL", "QEV_ZORPEL_INITHNDINI", "QEV_ZORPEL_PROCEDURES",
        "QEV_PRINTSTATEMENTD", "QEV_PRINTPRELIMINARYSTATEMENT", "QEV_PRINTSTATEMENTDFOREMAIL"})
    EXPECT_NE(dlsym(module, entry), nullptr) << entry;
  EXPECT_EQ(dlsym(module, "_ZN6zorpel16zorpelProceduresEv"),
            nullptr);  // zorpel::zorpelProcedures()

  auto table = reinterpret_cast<QevProceduresFn>(dlsym(module, "QEV_ZORPEL_PROCEDURES"));
  ASSERT_NE(table, nullptr);
  std::set<std::string> reports;
  for (const QevProcedureInfo* p = table(); p->name; ++p) {
    if (std::string(p->area) == "Statements" && p->kind == QEV_REPORT && p->entry)
      reports.insert(p->name);
  }
  for (const char* name :
       {"PrintStatementD", "PrintPreliminaryStatement", "PrintStatementDForEmail"})
    EXPECT_EQ(reports.count(name), 1u) << name;
  dlclose(module);
}

}  // namespace
}  // namespace zorpel
