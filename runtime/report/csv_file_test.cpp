/*
 * Tests CsvFile and CsvSpool through a recording message box service that hands out queued answers
 * and keeps each request, so a test can check the bytes of the file as well as the exact wording
 * of every question. SetUp installs the recorder and TearDown removes it, and each test works in a
 * fresh RunFolder. The cases cover CR LF endings and replacing a longer file, spooling and
 * redelivery, the retry loop when creating fails, short writes, the order of the temporary-file
 * steps seen through the file step observer, and file modes.
 */
#include "runtime/report/csv_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/file_commit.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/report/csv_spool.h"
#include "runtime/report/run_folder.h"
#include "testing/csv_lines.h"
#include "testing/recording_message_boxes.h"

namespace rt::report {
namespace {

namespace fs = std::filesystem;

// Read in binary so the CR LF endings reach the comparison unchanged.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CsvFileTest : public ::testing::Test {
 protected:
  void SetUp() override { setMessageBoxService(boxes); }
  void TearDown() override { setMessageBoxService(nullptr); }
  // Shared, so the installed service and the test read the same record.
  std::shared_ptr<RecordingMessageBoxes> boxes = std::make_shared<RecordingMessageBoxes>();
  RunFolder dir;
};

TEST_F(CsvFileTest, LinesEndInCrLfAndReplaceAnOldFile) {
  fs::path path = dir.path() / "out.csv";
  std::ofstream(path) << "an older and much longer file that must not leave a tail behind";
  // writeLine only adds CR LF, so the doubled quotes in the expected bytes come from the lines
  // themselves.
  ASSERT_TRUE(qev_testing::writeCsvFile(path.string(), {"\"a\",\"b\"", "", "\"c \"\"q\"\"\""}));
  EXPECT_EQ(slurp(path), "\"a\",\"b\"\r\n\r\n\"c \"\"q\"\"\"\r\n");
  EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(CsvFileTest, SpooledLinesComeOutAsTheyWentIn) {
  // Empty lines, quotes, a line longer than any buffer and one holding a NUL survive the spool;
  // a second delivery gives the same file; a cleared spool writes an empty one.
  const std::vector<std::string> lines = {"\"a\",\"b\"", "", std::string(100000, 'x'),
                                          std::string("nul\0inside", 10), "\"last\""};
  const fs::path expected = dir.path() / "expected.csv", spooled = dir.path() / "spooled.csv";
  ASSERT_TRUE(qev_testing::writeCsvFile(expected.string(), lines));
  CsvSpool spool;
  for (const std::string& l : lines) spool.add(l);
  EXPECT_EQ(spool.lines(), 5);
  ASSERT_TRUE(spool.deliver(spooled.string()));
  EXPECT_EQ(slurp(spooled), slurp(expected));
  spool.add("one more");
  ASSERT_TRUE(spool.deliver(spooled.string()));
  // The spool keeps its lines after a delivery, so a second delivery writes the old lines and the
  // new one, replacing the file.
  EXPECT_EQ(slurp(spooled), slurp(expected) + "one more\r\n");
  spool.clear();
  ASSERT_TRUE(spool.deliver(spooled.string()));
  EXPECT_EQ(slurp(spooled), "");
  EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(CsvFileTest, CreateFailureAsksToRetryUntilNo) {
  // A folder that does not exist: Yes tries again, No gives up without a file or more messages.
  std::string path = (dir.path() / "missing" / "out.csv").string();
  // Two Yes answers retry and the No ends the loop, which makes three identical questions in all.
  boxes->answer(Button::Yes);
  boxes->answer(Button::Yes);
  boxes->answer(Button::No);
  EXPECT_FALSE(qev_testing::writeCsvFile(path, {"x"}));
  auto requests = boxes->requests();
  ASSERT_EQ(requests.size(), 3u);
  for (const MessageRequest& r : requests) {
    // The first path is as given and the second is the resolved one; they match here because the
    // path is already absolute.
    EXPECT_EQ(r.text, "Unable to create: " + path + "||" + path +
                          " cannot be created: No such file or directory||Do you want to retry?");
    EXPECT_EQ(r.title, "File Creation Error!");
    EXPECT_EQ(r.icon, Icon::Exclamation);
    EXPECT_EQ(r.buttons, Button::Yes | Button::No);
  }
  EXPECT_FALSE(fs::exists(path));

  // A folder named without its place: the question says where it was looked for.
  Paths::setCurrentFolder(dir.path() / "PROGRAM");
  boxes->answer(Button::No);
  EXPECT_FALSE(qev_testing::writeCsvFile("REPORTS\\CR01.CSV", {"x"}));
  Paths::reset();
  EXPECT_EQ(boxes->requests().back().text,
            "Unable to create: REPORTS\\CR01.CSV||" +
                (dir.path() / "PROGRAM" / "REPORTS" / "CR01.CSV").string() +
                " cannot be created: No such file or directory||Do you want to retry?");

  // The folder appears between two answers: the retry then succeeds.
  CsvFile csv;
  // A service that creates the missing folder when asked and answers Yes, so create's second
  // attempt succeeds.
  struct MakeFolderOnRetry : MessageBoxService {
    fs::path folder;
    int show(const MessageRequest&) override {
      fs::create_directories(folder);
      return Button::Yes;
    }
  };
  auto maker = std::make_shared<MakeFolderOnRetry>();
  maker->folder = dir.path() / "missing";
  setMessageBoxService(maker);
  EXPECT_TRUE(csv.create(path));
  EXPECT_TRUE(csv.writeLine("ok"));
  EXPECT_TRUE(csv.close());
  EXPECT_EQ(slurp(path), "ok\r\n");
}

TEST_F(CsvFileTest, ShortWriteIsReportedPerLineAndWritingGoesOn) {
  // /dev/full accepts the open and refuses every byte.
  EXPECT_FALSE(qev_testing::writeCsvFile("/dev/full", {"one", "two"}));
  auto requests = boxes->requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].text, "Unable to write to file: /dev/full !");
  EXPECT_EQ(requests[0].title, "Output Error!");
  EXPECT_EQ(requests[1].text, requests[0].text);
}

std::vector<std::string> steps;
void recordStep(FileStep step, const fs::path& path) {
  // The names are indexed by the FileStep value, so their order must follow the enum's.
  const char* names[] = {"reserved", "temp created", "temp complete", "renamed", "folder synced"};
  steps.push_back(
      std::string(names[static_cast<int>(step)]) + " " +
      (step == FileStep::TempCreated || step == FileStep::TempComplete ? path.parent_path() : path)
          .string());
}

TEST_F(CsvFileTest, WrittenBesideTheTargetRenamedWholeAndTheFolderFlushed) {
  fs::path path = dir.path() / "out.csv";
  steps.clear();
  setFileStepObserver(recordStep);
  CsvFile csv;
  ASSERT_TRUE(csv.create(path.string()));
  ASSERT_TRUE(csv.writeLine("a"));
  EXPECT_FALSE(fs::exists(path));  // nothing under the name until the file is whole
  ASSERT_TRUE(csv.close());
  setFileStepObserver(nullptr);
  const std::string folder = dir.path().string();
  EXPECT_EQ(steps,
            (std::vector<std::string>{"temp created " + folder, "temp complete " + folder,
                                      "renamed " + path.string(), "folder synced " + folder}));
  EXPECT_EQ(slurp(path), "a\r\n");
  // Only out.csv remains, so no temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);

  // A file never closed leaves the earlier one as it was.
  {
    CsvFile abandoned;
    ASSERT_TRUE(abandoned.create(path.string()));
    // The results are ignored here; the destructor abandons the file.
    abandoned.writeLine("half");
  }
  EXPECT_EQ(slurp(path), "a\r\n");
  // Still one entry, so the abandoned writer's temporary file is gone as well.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

TEST_F(CsvFileTest, AReplacedFileGetsANewFilesModeAndAReadOnlyOneIsNotReplaced) {
  fs::path path = dir.path() / "out.csv";
  std::ofstream(path) << "old";
  fs::permissions(path, fs::perms(0666));
  ASSERT_TRUE(qev_testing::writeCsvFile(path.string(), {"new"}));
  // The old 0666 is not carried over; the new file has the mode a new file gets, 0644 in this
  // setup.
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644));

  fs::permissions(path, fs::perms(0444));  // read-only for every user, root included
  // The No answer stops after one question, and the file keeps its earlier content.
  boxes->answer(Button::No);
  EXPECT_FALSE(qev_testing::writeCsvFile(path.string(), {"newer"}));
  ASSERT_EQ(boxes->requests().size(), 1u);
  EXPECT_EQ(boxes->requests()[0].title, "File Creation Error!");
  EXPECT_EQ(slurp(path), "new\r\n");
}

}  // namespace
}  // namespace rt::report
