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
  EXPECT_EQ(glo::LibraryCallLog::instance().calls(),
            (std::vector<std::string>{"GLOBAL:INIT", "GORSITH:INIT", "FENWARD:INIT", "HALVERN:INIT", "GLOBAL:KILL",
                                      "GORSITH:KILL", "FENWARD:KILL", "HALVERN:KILL"}));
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

TEST(TravuneFrame, EntryPointsAreExported) {
  for (const char* entry : {"QEV_TRAVUNE_INIT", "QEV_TRAVUNE_KILL", "QEV_TRAVUNE_INITHNDINI", "QEV_TRAVUNE_PROCEDURES",
                            "QEV_CALENDARVORLIND", "QEV_JUMPSTARTMAPIINSERTMESSAGEWITHCLIENTINTERFACEVORLIND",
                            "QEV_CRITERIAFORCHECKREGISTERREPORTPAY", "QEV_PRINTCHECKREGISTERDETAILREPORT",
                            "QEV_PRINTPAYCHECKREGDTLWITHRATESREPORT", "QEV_PRINTCHECKREGISTERDETEARNREPORT",
                            "QEV_PRINTCHECKREGISTERDETDEDREPORT", "QEV_PRINTCHECKREGISTERSUMMARYREPORT",
                            "QEV_PRINTCHECKREGISTERONELINEREPORT", "QEV_BROWSEPA05CHECKHISTORY2"})
    EXPECT_NE(dlsym(RTLD_DEFAULT, entry), nullptr) << entry;
}

}  // namespace
}  // namespace travune
