#include "runtime/report/csv_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/core/message_box.h"
#include "runtime/report/run_folder.h"

namespace rt::report {
namespace {

namespace fs = std::filesystem;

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
  std::shared_ptr<RecordingMessageBoxes> boxes = std::make_shared<RecordingMessageBoxes>();
  RunFolder dir;
};

TEST_F(CsvFileTest, LinesEndInCrLfAndReplaceAnOldFile) {
  fs::path path = dir.path() / "out.csv";
  std::ofstream(path) << "an older and much longer file that must not leave a tail behind";
  ASSERT_TRUE(writeCsvFile(path.string(), {"\"a\",\"b\"", "", "\"c \"\"q\"\"\""}));
  EXPECT_EQ(slurp(path), "\"a\",\"b\"\r\n\r\n\"c \"\"q\"\"\"\r\n");
  EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(CsvFileTest, CreateFailureAsksToRetryUntilNo) {
  // A folder that does not exist: Yes tries again, No gives up without a file or more messages.
  std::string path = (dir.path() / "missing" / "out.csv").string();
  boxes->answer(Button::Yes);
  boxes->answer(Button::Yes);
  boxes->answer(Button::No);
  EXPECT_FALSE(writeCsvFile(path, {"x"}));
  auto requests = boxes->requests();
  ASSERT_EQ(requests.size(), 3u);
  for (const MessageRequest& r : requests) {
    EXPECT_EQ(r.text, "Unable to create: " + path + "||Do you want to retry?");
    EXPECT_EQ(r.title, "File Creation Error!");
    EXPECT_EQ(r.icon, Icon::Exclamation);
    EXPECT_EQ(r.buttons, Button::Yes | Button::No);
  }
  EXPECT_FALSE(fs::exists(path));

  // The folder appears between two answers: the retry then succeeds.
  CsvFile csv;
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
  EXPECT_FALSE(writeCsvFile("/dev/full", {"one", "two"}));
  auto requests = boxes->requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].text, "Unable to write to file: /dev/full !");
  EXPECT_EQ(requests[0].title, "Output Error!");
  EXPECT_EQ(requests[1].text, requests[0].text);
}

TEST_F(CsvFileTest, CreateExclusiveNeverTakesAnExistingName) {
  std::string path = (dir.path() / "job.pdf").string();
  EXPECT_FALSE(fileExists(path));
  FileHandle first = createExclusive(path);
  EXPECT_TRUE(first);
  EXPECT_TRUE(fileExists(path));
  EXPECT_FALSE(createExclusive(path));
  EXPECT_FALSE(createExclusive((dir.path() / "nofolder" / "x").string()));
}

}  // namespace
}  // namespace rt::report
