/*
 * Runs ReservePdfFileName against a throwaway data folder, with the data folder and the
 * message-box service pointed at per-test state in SetUp and put back in TearDown. The cases check
 * the name layout, the skipping of existing files, the single "Max Reached" message once all 999
 * numbers exist, and that reservations made from several threads at once never repeat a name.
 * Messages go to a recording service instead of a real box, so tests assert on their text, title,
 * icon and buttons.
 */
#include "common/report/pdf_naming.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "testing/recording_message_boxes.h"

namespace fs = std::filesystem;

namespace {

class PdfNamingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders;
    // remove_all clears what an earlier run with the same id left behind.
    root = fs::temp_directory_path() / ("pdf_naming_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Longer than the 60 characters the name once had to fit in.
    data =
        root / "a_data_folder_whose_name_alone_is_longer_than_sixty_characters_long" / "QEVR8DAT";
    // Only REPORTS/AR is made here; the CR and PAY cases depend on ReservePdfFileName creating the
    // missing folder itself.
    fs::create_directories(data / "REPORTS" / "AR");
    rt::Paths::setDataFolder(data);
    // Installed before any reservation, so every message the code under test raises is recorded.
    rt::setMessageBoxService(boxes);
  }
  void TearDown() override {
    rt::setMessageBoxService(nullptr);
    rt::Paths::reset();
    fs::remove_all(root);
  }
  fs::path root, data;
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
  // Yields the 240305 part of every expected name.
  const rt::Date march5 = rt::makeDate(3, 5, 2024);
};

TEST_F(PdfNamingTest, TakesTheFirstFreeNumberAndNeverAnExistingFile) {
  struct Case {
    const char *stem, *code;
    std::vector<std::string> existing;
    std::string expected;
  } cases[] = {
      {"REPORTS\\AR\\PRTSTATEMNT", "01  ", {}, "REPORTS/AR/PRTSTATEMNT24030500101.PDF"},
      {"REPORTS\\AR\\PRELIMSTATE",
       "",
       {"PRELIMSTATE240305001.PDF", "PRELIMSTATE240305002.PDF"},
       "REPORTS/AR/PRELIMSTATE240305003.PDF"},
      {"REPORTS\\CR\\RECONCILIAT", "ACME", {}, "REPORTS/CR/RECONCILIAT240305001ACME.PDF"},
  };
  // The cases share one fixture, so files from earlier cases stay. Trace: "01  " is clipped to
  // "01" giving ...24030500101.PDF; the second case finds 001 and 002 taken and gets 003.
  for (const auto& c : cases) {
    for (const auto& e : c.existing) std::ofstream(data / "REPORTS" / "AR" / e) << "keep";
    auto name = cmn::ReservePdfFileName(c.stem, c.code, march5);
    ASSERT_TRUE(name) << c.stem;
    EXPECT_EQ(*name, data / c.expected);
    EXPECT_TRUE(fs::exists(*name));  // reserved
    // Each existing file still holds its 4 bytes "keep", so a taken name was skipped and not
    // overwritten.
    for (const auto& e : c.existing) EXPECT_EQ(fs::file_size(data / "REPORTS" / "AR" / e), 4u);
  }
  EXPECT_TRUE(boxes->requests().empty());
  // "../x" holds a '/', so it throws before any name is tried.
  EXPECT_THROW(cmn::ReservePdfFileName("REPORTS\\AR\\X", "../x", march5), std::invalid_argument);
}

TEST_F(PdfNamingTest, AllNamesTakenShowsMaxReached) {
  char buf[64];
  for (int n = 1; n <= 999; ++n) {
    // Each of the 999 names the function could choose for company "01" on that date.
    std::snprintf(buf, sizeof buf, "PRTSTATEMNT240305%03d01.PDF", n);
    std::ofstream(data / "REPORTS" / "AR" / buf);
  }
  EXPECT_FALSE(cmn::ReservePdfFileName("REPORTS\\AR\\PRTSTATEMNT", "01", march5));
  ASSERT_EQ(boxes->requests().size(), 1u);
  const rt::MessageRequest box = boxes->requests()[0];
  EXPECT_EQ(box.text, "You Have 999 reports with this name. Erase/Move some and try again.");
  EXPECT_EQ(box.title, "Max Reached");
  EXPECT_EQ(box.icon, rt::Icon::Exclamation);
  EXPECT_EQ(box.buttons, rt::Button::Ok);
  // Still exactly 999 entries: the failed attempt added no file to the folder.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(data / "REPORTS" / "AR"), fs::directory_iterator()),
      999);
}

// 8 threads times 10 calls give 80 reservations, and all 80 must be distinct.
TEST_F(PdfNamingTest, ConcurrentRunsNeverShareAName) {
  std::mutex m;
  std::set<fs::path> names;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10; ++i) {
        auto name = cmn::ReservePdfFileName("REPORTS\\PAY\\CHKREGDTAIL", "01", march5);
        std::lock_guard lock(m);
        if (name) names.insert(*name);
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(names.size(), 80u);
  // Numbers are handed out from 001 with none skipped, so 80 distinct names must reach 080.
  EXPECT_TRUE(names.count(data / "REPORTS/PAY/CHKREGDTAIL24030508001.PDF"));
}

}  // namespace
