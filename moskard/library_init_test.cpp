// MOSKARD:INIT over the library's whole file list.
#include <thread>

#include "globaldata/file_lists.h"
#include "moskard/moskard_test_support.h"

namespace moskard::testing {
namespace {

TEST_F(MoskardWindows, InitGivesTheHostErrorManagerToEveryListedFileOnEveryThread) {
  const auto& files = glo::libraryFileList("MOSKARD");
  ASSERT_EQ(files.size(), 94u);
  auto check = [&] {
    for (std::string_view name : files) {
      glo::FileObject* f = glo::fileObject(name);
      ASSERT_NE(f, nullptr) << name;
      EXPECT_EQ(f->Access.errors(), &Host::instance().errors) << name;
    }
  };
  check();
  std::thread other(check);  // a thread other than INIT's sees the same manager
  other.join();
}

TEST_F(MoskardWindows, ChangeWithoutARecordEndsAtOnceCancelled) {
  glo::IN03LOCATION.clear();
  EXPECT_EQ(play("", QEV_UPDATEIN03LOCATIONFILE, 2), "");
  EXPECT_EQ(glo::GLOBALRESPONSE, 2);
}

}  // namespace
}  // namespace moskard::testing
