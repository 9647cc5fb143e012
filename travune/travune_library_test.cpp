// The TRAVUNE frame: its file list, INIT and KILL chains, kit settings and exported entry points.
#include "travune/travune_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "globaldata/library_calls.h"

namespace travune {
namespace {

TEST(TravuneFrame, InitAndKillChainTheSiblingsOnceInOrder) {
  cmn::LibraryFrame library(travuneFrameConfig());  // a library as it stands after load
  glo::LibraryCallLog::instance().clear();
  rt::ui::IniClass hostIni;
  library.Init(nullptr, &hostIni);
  library.Init(nullptr, nullptr);  // only the first call has an effect
  EXPECT_EQ(library.LibraryErrors(), &library.DllErrors());
  EXPECT_EQ(library.LibraryIniManager(), &hostIni);
  library.Kill();
  library.Kill();
  EXPECT_EQ(
      glo::LibraryCallLog::instance().calls(),
      (std::vector<std::string>{"GLOBAL:INIT", "GORSITH:INIT", "FENWARD:INIT", "HALVERN:INIT",
                                "GLOBAL:KILL", "GORSITH:KILL", "FENWARD:KILL", "HALVERN:KILL"}));
  const auto& files = library.config().files;
  ASSERT_EQ(files.size(), 54u);
  EXPECT_EQ(files.front(), "MULCO");
  EXPECT_EQ(files.back(), "PA02EMPPAYHST");
  EXPECT_EQ(library.config().iniFile, ".\\travune.INI");
}

TEST(TravuneFrame, KitSettingsAreTheLibrarysOwnUntilTheHostHandsOneOver) {
  cmn::LibraryFrame library(travuneFrameConfig());
  cmn::KitSettings* own = library.DllKitSettings();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->applicationName, "travune");
  cmn::KitSettings host;
  library.InitHndIni(&host);
  library.InitHndIni(nullptr);
  EXPECT_EQ(library.DllKitSettings(), &host);
}

// The built module, loaded as the host loads it (a copy of its own beside the code this test
// program links): its C entry points and table are there, and nothing of its C++ code is.
TEST(TravuneFrame, TheModuleExportsItsEntryPointsAndTheProcedureTableOnly) {
  void* module = dlopen(QEV_BIN_DIR "/libtravune.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  for (const char* entry :
       {"QEV_TRAVUNE_INIT", "QEV_TRAVUNE_KILL", "QEV_TRAVUNE_INITHNDINI", "QEV_TRAVUNE_PROCEDURES",
        "QEV_CALENDARVORLIND", "QEV_JUMPSTARTMAPIINSERTMESSAGEWITHCLIENTINTERFACEVORLIND",
        "QEV_CRITERIAFORCHECKREGISTERREPORTPAY", "QEV_PRINTCHECKREGISTERDETAILREPORT",
        "QEV_PRINTPAYCHECKREGDTLWITHRATESREPORT", "QEV_PRINTCHECKREGISTERDETEARNREPORT",
        "QEV_PRINTCHECKREGISTERDETDEDREPORT", "QEV_PRINTCHECKREGISTERSUMMARYREPORT",
        "QEV_PRINTCHECKREGISTERONELINEREPORT", "QEV_BROWSEPA05CHECKHISTORY2"})
    EXPECT_NE(dlsym(module, entry), nullptr) << entry;
  EXPECT_EQ(dlsym(module, "_ZN7travune17travuneProceduresEv"),
            nullptr);  // travune::travuneProcedures()

  auto table = reinterpret_cast<QevProceduresFn>(dlsym(module, "QEV_TRAVUNE_PROCEDURES"));
  ASSERT_NE(table, nullptr);
  std::set<std::string> names;
  for (const QevProcedureInfo* p = table(); p->name; ++p) names.insert(p->name);
  for (const char* name :
       {"WQ::CalendarVorlind", "JumpStartMAPIInsertMessageWithClientInterfaceVorlind",
        "CriteriaForCheckRegisterReportPAY", "BrowsePA05CheckHistory2"})
    EXPECT_EQ(names.count(name), 1u) << name;
  dlclose(module);
}

}  // namespace
}  // namespace travune
