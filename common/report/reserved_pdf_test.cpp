// The reserved PDF file's one owner: what is left under the name after each way a run can end.
#include "common/report/reserved_pdf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/core/message_box.h"
#include "runtime/core/owned_files.h"
#include "runtime/core/paths.h"
#include "runtime/report/page.h"
#include "testing/recording_message_boxes.h"

namespace cmn {
namespace {

class ReservedPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("reserved_pdf_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    rt::Paths::setDataFolder(root / "data");
    rt::setMessageBoxService(boxes);
  }
  void TearDown() override {
    rt::setMessageBoxService(nullptr);
    rt::Paths::reset();
    std::filesystem::remove_all(root);
  }

  // One blank letter page, as a page file.
  std::vector<std::string> onePage() const {
    const std::string file = (root / "page1.qpg").string();
    rt::report::writePageFile(rt::report::Page{}, file);
    return {file};
  }
  static std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> folder(const std::filesystem::path& dir) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path root;
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
};

TEST_F(ReservedPdfTest, AReservedNameIsHeldByOneOwnerUntilWrittenOrGivenUp) {
  const rt::Date date = rt::makeDate(3, 5, 2024);
  const std::filesystem::path ar = root / "data" / "REPORTS" / "AR";
  {
    auto pdf = ReservedPdf::reserve("REPORTS\\AR\\STEM", "01", date);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->path(), ar / "STEM24030500101.PDF");
    EXPECT_EQ(std::filesystem::file_size(pdf->path()), 0u);
    ReservedPdf moved = std::move(*pdf);  // the moved-from owner gives up nothing
    pdf.reset();
    // The name, and beside it the mark naming its owner (so a killed run's name is freed again).
    const std::vector<rt::OwnedEntry> marks = rt::ownedEntries(ar, ".qev-reserved-");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(marks[0].mine);
    EXPECT_EQ(marks[0].rest, "STEM24030500101.PDF");
    EXPECT_EQ(folder(ar),
              (std::vector<std::string>{marks[0].path.filename().string(), "STEM24030500101.PDF"}));
  }
  EXPECT_TRUE(folder(ar).empty()) << "an owner destroyed unwritten leaves no file";

  auto pdf = ReservedPdf::reserve("REPORTS\\AR\\STEM", "01", date);
  ASSERT_TRUE(pdf);
  ASSERT_TRUE(pdf->write(onePage()));
  const std::filesystem::path written = pdf->path();
  pdf.reset();
  EXPECT_EQ(contents(written).rfind("%PDF-", 0), 0u);
  EXPECT_TRUE(boxes->requests().empty());
}

// A report in a folder its group may write is group-writable, as every new file there, whatever
// the umask of the run that made it.
TEST_F(ReservedPdfTest, AReportInASharedFolderIsTheGroupsToReplace) {
  const std::filesystem::path cr = root / "data" / "REPORTS" / "CR";
  std::filesystem::create_directories(cr);
  ASSERT_EQ(::chmod(cr.c_str(), 02775), 0);
  const mode_t umaskBefore = ::umask(022);
  auto pdf = ReservedPdf::reserve("REPORTS\\CR\\RECONCILIAT", "01", rt::makeDate(3, 5, 2024));
  const bool written = pdf && pdf->write(onePage());
  ::umask(umaskBefore);
  ASSERT_TRUE(written);
  struct stat st {};
  ASSERT_EQ(::stat(pdf->path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// A name handed over that already holds a document (the e-mail run's file per customer): the
// document comes back unless a new PDF replaces it, also when the new one fails.
TEST_F(ReservedPdfTest, AnEarlierDocumentAtAnAdoptedNameIsKeptUnlessReplaced) {
  struct Case {
    const char* name;
    bool write;
    bool brokenPage;  // the write fails: the second page file is missing
    bool replaced;
  } cases[] = {
      {"not written", false, false, false},
      {"written", true, false, true},
      {"write fails", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path dir = root / "state";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path name = dir / "CUST1062824.PDF";
    std::ofstream(name) << "earlier";
    {
      ReservedPdf pdf = ReservedPdf::adopt(name);
      std::vector<std::string> pages = onePage();
      if (c.brokenPage) pages.push_back((root / "missing.qpg").string());
      if (c.write) {
        EXPECT_EQ(pdf.write(pages), c.replaced);
      }
      EXPECT_EQ(pdf.failed(), c.brokenPage);
    }
    EXPECT_EQ(folder(dir), std::vector<std::string>{"CUST1062824.PDF"});
    EXPECT_EQ(contents(name) == "earlier", !c.replaced);
    ASSERT_EQ(boxes->requests().size(), c.brokenPage ? 1u : 0u);
    if (c.brokenPage) {
      EXPECT_EQ(boxes->requests()[0].title, "PDF Error");
      EXPECT_EQ(boxes->requests()[0].text.rfind(
                    "Unable to write the PDF file " + name.string() + ": ", 0),
                0u);
    }
    boxes = std::make_shared<rt::RecordingMessageBoxes>();
    rt::setMessageBoxService(boxes);
  }
}

}  // namespace
}  // namespace cmn
