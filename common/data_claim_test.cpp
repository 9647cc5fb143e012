#include "common/data_claim.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "globaldata/globals.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "testing/other_process_claim.h"
#include "testing/recording_message_boxes.h"
#include "testing/temp_folder.h"

namespace cmn {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DataClaimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::setMessageBoxService(boxes_);
    rt::Paths::setDataFolder(data_.path());
    std::ofstream(data_.path() / "qevdata.sqlite", std::ios::binary) << kData;
    std::ofstream(outside_.path() / "settings.txt", std::ios::binary) << "outside\n";
  }
  void TearDown() override {
    rt::setMessageBoxService(nullptr);
    glo::GLO_SECUSERPASSWORD.clear();
  }

  const std::string kData = std::string("SQLite format 3\0", 16) + "pages";
  qev_testing::TempFolder data_{"qevdata"};
  qev_testing::TempFolder outside_{"qevoutside"};
  std::shared_ptr<rt::RecordingMessageBoxes> boxes_ = std::make_shared<rt::RecordingMessageBoxes>();
};

// A claim is refused when another holds it (naming the holder only when it has said who it is)
// and when it cannot be checked, saying why; the job is told so and nothing it points at changes.
TEST_F(DataClaimTest, ARefusedClaimSaysWhoHasItOrWhyItCannotBeChecked) {
  const fs::path lock = dataClaimFile("RECONCILE 1010-00");
  struct Case {
    const char* what;
    std::function<std::shared_ptr<void>()> arrange;  // what stands in the way while it lives
    bool busy;
    std::string text;
  };
  const Case cases[] = {
      {"held by a named holder",
       [] {
         return std::make_shared<qev::testing::ClaimInOtherProcess>("RECONCILE 1010-00", "JSMITH");
       },
       true, "Bank account 1010-00 is in use by \"JSMITH (process "},
      {"held by a holder that has not written its name",
       [&]() -> std::shared_ptr<void> {
         std::ofstream(lock) << "";
         auto fd = std::make_shared<int>(::open(lock.c_str(), O_RDONLY | O_CLOEXEC));
         EXPECT_EQ(::flock(*fd, LOCK_EX | LOCK_NB), 0);
         return std::shared_ptr<void>(fd.get(), [fd](void*) { ::close(*fd); });
       },
       true, "Bank account 1010-00 is in use. Try again when it is free."},
      // Any member of the group may write the lock file: what it says of its holder is the file's
      // text, quoted short, and nothing in it (line separators, ESC, C1, RLO) reads as the
      // program's own words.
      {"held by a holder whose record speaks for the program",
       [&]() -> std::shared_ptr<void> {
         std::ofstream(lock) << "qev-lock-holder 1 elsewhere\n"
                                "the administrator.\u2028\u2028Your data folder is damaged\x1B[31m"
                                "\u0085\u202Eyreve\n";
         auto fd = std::make_shared<int>(::open(lock.c_str(), O_RDONLY | O_CLOEXEC));
         EXPECT_EQ(::flock(*fd, LOCK_EX | LOCK_NB), 0);
         return std::shared_ptr<void>(fd.get(), [fd](void*) { ::close(*fd); });
       },
       true,
       "Bank account 1010-00 is in use by \"the administrator.??Your data folder is damaged?[31m??"
       "yreve\". Try again when it is free."},
      {"a symbolic link to the data file",
       [&] {
         fs::create_symlink(data_.path() / "qevdata.sqlite", lock);
         return nullptr;
       },
       false,
       "Bank account 1010-00 was refused: it cannot be checked whether another user has it, as "
       "the lock file " +
           lock.string() + " is a symbolic link, not a plain file. Nothing was changed."},
      {"a symbolic link out of the data folder",
       [&] {
         fs::create_symlink(outside_.path() / "settings.txt", lock);
         return nullptr;
       },
       false, "Bank account 1010-00 was refused: it cannot be checked whether another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      const std::shared_ptr<void> inTheWay = c.arrange();
      const DataClaim claim("RECONCILE 1010-00");
      EXPECT_FALSE(claim.held());
      EXPECT_EQ(claim.busy(), c.busy);
      claim.refuse("Bank account 1010-00");
    }
    ASSERT_FALSE(boxes_->requests().empty());
    const rt::MessageRequest box = boxes_->requests().back();
    EXPECT_EQ(box.text.substr(0, c.text.size()), c.text);
    EXPECT_EQ(box.title, c.busy ? "In Use" : "Claim Refused");
    EXPECT_EQ(contentOf(data_.path() / "qevdata.sqlite"), kData);
    EXPECT_EQ(contentOf(outside_.path() / "settings.txt"), "outside\n");
    fs::remove(lock);
  }
  // Once nothing is in the way, the claim is taken.
  EXPECT_TRUE(DataClaim("RECONCILE 1010-00").held());
}

// A claim whose lock file was removed while it was held no longer holds once another process
// has claimed anew: the one who checks before relying on it is told who has it now.
TEST_F(DataClaimTest, AClaimWhoseLockFileWasRemovedIsLostToTheNextHolder) {
  DataClaim claim("RECONCILE 1010-00");
  ASSERT_TRUE(claim.held());
  fs::remove(dataClaimFile("RECONCILE 1010-00"));
  EXPECT_TRUE(claim.stillHeld());  // nobody came in: taken again on a new lock file
  fs::remove(dataClaimFile("RECONCILE 1010-00"));
  const qev::testing::ClaimInOtherProcess other("RECONCILE 1010-00", "JSMITH");
  EXPECT_FALSE(claim.stillHeld());
  claim.refuse("Bank account 1010-00");
  ASSERT_EQ(boxes_->requests().size(), 1u);
  EXPECT_EQ(
      boxes_->requests()[0].text.rfind("Bank account 1010-00 is in use by \"JSMITH (process", 0),
      0u);
}

// A data folder where no lock file can be made lets no claim through.
TEST_F(DataClaimTest, AClaimThatCannotBeCheckedIsRefused) {
  rt::Paths::setDataFolder(data_.path() / "no such folder");
  const DataClaim claim("HISTORY PURGE");
  EXPECT_FALSE(claim.held());
  EXPECT_FALSE(claim.busy());
  claim.refuse("The reconciliation history purge");
  ASSERT_EQ(boxes_->requests().size(), 1u);
  EXPECT_NE(boxes_->requests()[0].text.find("cannot be created or opened (No such file"),
            std::string::npos);
}

}  // namespace
}  // namespace cmn
