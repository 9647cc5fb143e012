// Another OS user of a shared data folder cannot turn this user's runs on files outside it: a link
// of theirs at any name a writer writes, or in place of a reserved PDF, is refused with the reason
// and nothing is written, neither there nor in the folder the link leads to; nor can a forged mark
// of theirs make the clean-up remove a file of this user's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>

#include "common/report/reserved_pdf.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/message_box.h"
#include "runtime/core/owned_files.h"
#include "runtime/core/paths.h"
#include "runtime/mail/desktop_mail_client.h"
#include "runtime/report/leftovers.h"
#include "runtime/report/page.h"
#include "runtime/report/printer_service.h"
#include "testing/colleague_files.h"
#include "testing/csv_lines.h"
#include "testing/recording_message_boxes.h"
#include "testing/temp_folder.h"

namespace cmn {
namespace {

namespace fs = std::filesystem;
using qev_testing::asColleague;
using qev_testing::colleaguesLink;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ForeignLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
    ::chmod(folder.path().c_str(), 0755);
    for (const fs::path& f : {data, data / "REPORTS", data / "REPORTS" / "CR", data / "RPTINI"}) {
      fs::create_directories(f);
      qev_testing::shareWithOffice(f);
    }
    std::ofstream(profile) << "mine\n";
    rt::Paths::setDataFolder(data);
    rt::setMessageBoxService(boxes);
    rt::report::writePageFile(rt::report::Page{}, page);
  }
  void TearDown() override {
    rt::setFileStepObserver(nullptr);
    rt::setMessageBoxService(nullptr);
    rt::Paths::reset();
  }
  void expectHomeUntouched() const {
    EXPECT_EQ(slurp(profile), "mine\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), {}), 1);
  }
  std::string lastMessage() const {
    const auto shown = boxes->requests();
    return shown.empty() ? std::string() : shown.back().text;
  }

  qev_testing::TempFolder home{"qevhome"}, folder{"qevlinks"};
  const fs::path data = folder.path() / "data";
  const fs::path profile = home.path() / ".profile";
  const std::string page = (folder.path() / "page1.qpg").string();
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
};

TEST_F(ForeignLinksTest, EveryWriterRefusesAnotherUsersLinkAtItsNameAndSaysWhy) {
  struct Case {
    const char* what;
    fs::path planted;                    // the name (or folder) the other user links
    fs::path to;                         // where the link leads
    std::function<std::string()> write;  // what the user is told
  };
  const Case cases[] = {
      {"settings file", data / "RPTINI" / "QUINDLE.INI", profile,
       [&] {
         rt::IniFile ini(data / "RPTINI" / "QUINDLE.INI");
         return ini.put("BANK", "FILE", "BANK053124") ? std::string() : ini.putError();
       }},
      {"CSV copy", data / "CHECKS.CSV", profile,
       [&] {
         boxes->answer(rt::Button::No);
         qev_testing::writeCsvFile((data / "CHECKS.CSV").string(), {"\"1\""});
         return lastMessage();
       }},
      {"report PDF", data / "REPORTS" / "CR" / "RECON.PDF", profile,
       [&] {
         ReservedPdf::adopt(data / "REPORTS" / "CR" / "RECON.PDF").write({page});
         return lastMessage();
       }},
      {"print spool folder", data / "PRINTSPOOL", home.path(),
       [&] {
         return rt::report::spoolJob({"Register", {page}, 1, true}, data / "PRINTSPOOL").error;
       }},
      {"mail outbox", data / "OUTBOX", home.path(),
       [&] {
         rt::mail::DesktopMailSettings settings;
         settings.outbox = data / "OUTBOX";
         rt::mail::MailMessage message;
         message.to = {"bank@example.com"};
         return rt::mail::DesktopMailClient(settings).saveToOutbox(message, false).errorText;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(colleaguesLink(c.to, c.planted));
    const std::string told = c.write();
    EXPECT_NE(told.find(c.planted.string() + " is a symbolic link made by another user"),
              std::string::npos)
        << told;
    expectHomeUntouched();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(c.planted)));
    fs::remove(c.planted);
  }
}

// The moment another user may swap the reserved name, in the tests below.
std::function<void()> swapNow;
void swapAtTempComplete(rt::FileStep step, const fs::path&) {
  if (step == rt::FileStep::TempComplete && swapNow) std::exchange(swapNow, nullptr)();
}

// The empty file that holds a reserved PDF name is replaced by another user's link to a file of
// this user's: before the write, or while the document is being written. The PDF never lands there,
// and the user is told so.
TEST_F(ForeignLinksTest, AReservedPdfSwappedForAnotherUsersLinkIsNeverWrittenThrough) {
  for (const bool duringTheWrite : {false, true}) {
    SCOPED_TRACE(duringTheWrite ? "during the write" : "before the write");
    std::optional<ReservedPdf> pdf =
        ReservedPdf::reserve("REPORTS\\CR\\RECONCILIAT", "", rt::makeDate(5, 31, 2024));
    ASSERT_TRUE(pdf);
    const fs::path name = pdf->path();
    const auto swap = [&] {
      ASSERT_TRUE(asColleague([&] {
        const fs::path link = name.parent_path() / "swap";
        return ::symlink(profile.c_str(), link.c_str()) == 0 &&
               ::rename(link.c_str(), name.c_str()) == 0;
      }));
    };
    if (duringTheWrite) {
      swapNow = swap;
      rt::setFileStepObserver(swapAtTempComplete);
    } else {
      swap();
    }
    EXPECT_FALSE(pdf->write({page}));
    rt::setFileStepObserver(nullptr);
    const std::string why = duringTheWrite ? " was replaced by another file"
                                           : " is a symbolic link made by another user";
    EXPECT_EQ(lastMessage(),
              "Unable to write the PDF file " + name.string() + ": " + name.string() + why);
    expectHomeUntouched();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(name)));
    pdf.reset();
    fs::remove(name);
  }
}

// A mark of a run of this machine that has ended, for `name` in `folder`, put there by the other
// user: a mark names a process, not a user, so anybody may write one. (This process's owner part
// with another start time: its pid then counts as a later process's.)
bool colleaguesForgedMark(const fs::path& folder, const std::string& name) {
  std::string mark = rt::ownedTempPrefix(".qev-reserved-");
  const size_t pid = mark.find('.', std::string(".qev-reserved-").size()) + 1;
  const size_t start = mark.find('.', pid) + 1;
  mark.replace(start, mark.find('.', start) - start, "1");
  const fs::path at = folder / (mark + name);
  return asColleague([&] { return static_cast<bool>(std::ofstream(at)); });
}

// The clean-up of reserved names removes an empty file only through a folder the rule resolves,
// and only one of the user who made its mark: a forged mark of an ended run, in a sticky folder
// this user shares or reached through another user's link as REPORTS/CR, removes nothing.
TEST_F(ForeignLinksTest, AForgedMarkOfAnEndedRunRemovesNoFileOfThisUser) {
  qev_testing::TempFolder sticky{"qevsticky"};
  ::chmod(sticky.path().c_str(), 01777);
  const fs::path cr = data / "REPORTS" / "CR";
  struct Case {
    const char* what;
    std::function<bool()> plant;
    fs::path kept;  // an empty file of this user's the other user may not remove
  };
  const Case cases[] = {
      {"in a sticky shared folder", [&] { return ::chmod(cr.c_str(), 03775) == 0; },
       cr / "KEEP.PDF"},
      {"through another user's link as REPORTS/CR",
       [&] { return fs::remove(cr) && colleaguesLink(sticky.path(), cr); },
       sticky.path() / "KEEP.PDF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.plant());
    std::ofstream(c.kept).close();
    ASSERT_TRUE(colleaguesForgedMark(c.kept.parent_path(), c.kept.filename().string()));
    EXPECT_EQ(rt::report::removeReservationsOfEndedProcesses(cr), 0);
    (void)ReservedPdf::reserve("REPORTS\\CR\\RECONCILIAT", "", rt::makeDate(5, 31, 2024));
    EXPECT_TRUE(fs::exists(c.kept));
    fs::remove_all(cr);
    fs::create_directories(cr);
    qev_testing::shareWithOffice(cr);
  }
  expectHomeUntouched();
}

}  // namespace
}  // namespace cmn
