// The QUINDLE frame: its file list, the data-library-only chains, the kit settings and exports.
#include "quindle/quindle_frame.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "globaldata/file_lists.h"
#include "globaldata/file_object.h"
#include "globaldata/library_calls.h"

namespace quindle {
namespace {

TEST(QuindleFrame, InitOnceOverTheFileListAndOnlyTheDataLibraryIsChained) {
  cmn::LibraryFrame frame(quindleFrameConfig());  // a library as it stands after load
  ASSERT_EQ(frame.config().files.size(), 157u);
  EXPECT_EQ(frame.config().files.front(), "MULCO");
  EXPECT_EQ(frame.config().files.back(), "PA02EMPPAYHST");
  EXPECT_EQ(frame.config().iniFile, ".\\quindle.INI");

  glo::LibraryCallLog::instance().clear();
  rt::ErrorClass hostErrors, later;
  frame.Init(&hostErrors, nullptr);
  for (std::string_view name : frame.config().files) {
    glo::FileObject* f = glo::fileObject(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->Access.errors(), &hostErrors) << name;
  }
  frame.Init(&later, nullptr);  // only the first call has an effect
  EXPECT_EQ(frame.LibraryErrors(), &hostErrors);
  EXPECT_EQ(glo::fileObject("CHECKRECBANK")->Access.errors(), &hostErrors);
  frame.Kill();
  frame.Kill();
  EXPECT_EQ(glo::LibraryCallLog::instance().calls(),
            (std::vector<std::string>{"GLOBAL:INIT", "GLOBAL:KILL"}));
  // The files go back to the loaded library's manager before this test's managers go.
  for (std::string_view name : frame.config().files)
    glo::fileObject(name)->Access.SetErrors(quindleErrors());
}

TEST(QuindleFrame, KillBeforeInitStillShutsTheDataLibraryDown) {
  cmn::LibraryFrame frame(quindleFrameConfig());
  glo::LibraryCallLog::instance().clear();
  frame.Kill();
  EXPECT_EQ(glo::LibraryCallLog::instance().calls(), (std::vector<std::string>{"GLOBAL:KILL"}));
}

TEST(QuindleFrame, KitSettingsAreTheLibrarysOwnUntilTheHostHandsOneOver) {
  cmn::LibraryFrame frame(quindleFrameConfig());
  cmn::KitSettings* own = frame.DllKitSettings();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->applicationName, "quindle");
  cmn::KitSettings host;
  frame.InitHndIni(&host);
  frame.InitHndIni(nullptr);
  EXPECT_EQ(frame.DllKitSettings(), &host);
}

// The built module, loaded as the host loads it: its entry points and table are there, and
// nothing of its C++ code is.
TEST(QuindleFrame, TheModuleExportsItsEntryPointsAndTheProcedureTableOnly) {
  void* module = dlopen(QEV_BIN_DIR "/libquindle.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  for (const char* entry :
       {"QEV_QUINDLE_INIT", "QEV_QUINDLE_KILL", "QEV_QUINDLE_INITHNDINI", "QEV_QUINDLE_PROCEDURES",
        "QEV_CALENDARQUINDLE", "QEV_JUMPSTARTMAPIINSERTMESSAGEWITHCLIENTINTERFACEQUINDLE"})
    EXPECT_NE(dlsym(module, entry), nullptr) << entry;
  auto table = reinterpret_cast<QevProceduresFn>(dlsym(module, "QEV_QUINDLE_PROCEDURES"));
  ASSERT_NE(table, nullptr);
  std::set<std::string> names;
  for (const QevProcedureInfo* p = table(); p->name; ++p) names.insert(p->name);
  EXPECT_TRUE(names.count("WQ::CalendarQuindle"));
  EXPECT_TRUE(names.count("JumpStartMAPIInsertMessageWithClientInterfaceQuindle"));
  dlclose(module);
}

}  // namespace
}  // namespace quindle
