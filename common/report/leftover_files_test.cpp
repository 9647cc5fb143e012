// A run killed at any step of writing a report file leaves nothing the next run keeps: the next
// run frees a killed run's reserved name (also while the killed process is still a zombie),
// removes its temporary files and puts back a document it had set aside, so that only complete
// files remain. A run on another machine sharing the folder takes nothing of a live run's, and a
// failed write removes nothing another run wrote.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/report/reserved_pdf.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/report/page.h"
#include "testing/csv_lines.h"
#include "testing/other_machine.h"
#include "testing/recording_message_boxes.h"

namespace cmn {
namespace {

namespace fs = std::filesystem;

rt::FileStep killAt;
void killHere(rt::FileStep step, const fs::path&) {
  if (step == killAt) ::raise(SIGKILL);
}

// Runs `work` in a child process killed when it reaches `step`; true when it was killed there.
// With `zombie` the child's end is waited for but not collected: it stays a zombie, its pid in
// *zombie for the caller to reap.
bool killedAt(rt::FileStep step, const std::function<void()>& work, pid_t* zombie = nullptr) {
  const pid_t child = ::fork();
  if (child == 0) {
    killAt = step;
    rt::setFileStepObserver(killHere);
    work();
    ::_exit(0);
  }
  if (zombie) {
    *zombie = child;
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) == 0 &&
           info.si_code == CLD_KILLED && info.si_status == SIGKILL;
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
         WTERMSIG(status) == SIGKILL;
}

// This machine's writes watched: `atStep` runs once when a write reaches `watchedStep`.
rt::FileStep watchedStep;
std::function<void(const fs::path&)> atStep;
void runAtStep(rt::FileStep step, const fs::path& path) {
  if (step != watchedStep || !atStep) return;
  const std::function<void(const fs::path&)> once = std::move(atStep);
  atStep = nullptr;
  once(path);
}

const char* stepName(rt::FileStep step) {
  const char* names[] = {"reserved", "temp created", "temp complete", "renamed", "folder synced"};
  return names[static_cast<int>(step)];
}

class LeftoverFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("leftover_files_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    rt::Paths::setDataFolder(root / "data");
    rt::setMessageBoxService(boxes);
    page = (root / "page1.qpg").string();
    rt::report::writePageFile(rt::report::Page{}, page);
  }
  void TearDown() override {
    rt::setMessageBoxService(nullptr);
    rt::Paths::reset();
    fs::remove_all(root);
  }
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  static bool completePdf(const fs::path& p) {
    const std::string pdf = contents(p);
    return pdf.rfind("%PDF", 0) == 0 && pdf.find("%%EOF") != std::string::npos;
  }

  fs::path root;
  std::string page;
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
};

TEST_F(LeftoverFilesTest, AKilledReportRunLeavesOnlyCompletePdfsAfterTheNextRun) {
  const rt::Date date = rt::makeDate(3, 5, 2024);
  auto run = [&] {
    auto pdf = ReservedPdf::reserve("REPORTS\\AR\\STEM", "01", date);
    if (pdf) pdf->write({page});
  };
  struct Case {
    rt::FileStep step;
    std::vector<std::string> after;  // the folder after the next complete run
  };
  const std::vector<std::string> one = {"STEM24030500101.PDF"};
  const std::vector<std::string> two = {"STEM24030500101.PDF", "STEM24030500201.PDF"};
  const Case cases[] = {{rt::FileStep::Reserved, one},
                        {rt::FileStep::TempCreated, one},
                        {rt::FileStep::TempComplete, one},
                        {rt::FileStep::Renamed, two},
                        {rt::FileStep::FolderSynced, two}};
  const fs::path ar = root / "data" / "REPORTS" / "AR";
  for (const Case& c : cases) {
    for (const bool zombie : {false, true}) {  // a killed process not yet reaped has ended too
      fs::remove_all(ar);
      pid_t unreaped = -1;
      ASSERT_TRUE(killedAt(c.step, run, zombie ? &unreaped : nullptr)) << stepName(c.step);
      run();
      if (zombie) ::waitpid(unreaped, nullptr, 0);
      EXPECT_EQ(names(ar), c.after) << stepName(c.step) << (zombie ? " zombie" : "");
      for (const std::string& name : names(ar))
        EXPECT_TRUE(completePdf(ar / name)) << stepName(c.step) << " " << name;
    }
  }
  EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(LeftoverFilesTest, RunsOfTwoMachinesInOneFolderKeepBothReports) {
  const rt::Date date = rt::makeDate(3, 5, 2024);
  const fs::path ar = root / "data" / "REPORTS" / "AR";
  auto run = [&] {
    auto pdf = ReservedPdf::reserve("REPORTS\\AR\\STEM", "01", date);
    return pdf && pdf->write({page});
  };
  // The other machine's run tidies the folder and writes its report while this one's name is
  // reserved, and while its document is complete under the temporary name.
  for (rt::FileStep step : {rt::FileStep::Reserved, rt::FileStep::TempComplete}) {
    fs::remove_all(ar);
    qev_testing::OtherMachineRun other = qev_testing::OtherMachineRun::Failed;
    watchedStep = step;
    atStep = [&](const fs::path&) { other = qev_testing::runOnOtherMachine(run); };
    rt::setFileStepObserver(runAtStep);
    const bool written = run();
    rt::setFileStepObserver(nullptr);
    if (other == qev_testing::OtherMachineRun::Unavailable)
      GTEST_SKIP() << "no pid namespace for a second machine (needs root)";
    EXPECT_TRUE(written) << stepName(step);
    EXPECT_EQ(other, qev_testing::OtherMachineRun::Done) << stepName(step);
    EXPECT_EQ(names(ar), (std::vector<std::string>{"STEM24030500101.PDF", "STEM24030500201.PDF"}))
        << stepName(step);
    for (const std::string& name : names(ar))
      EXPECT_TRUE(completePdf(ar / name)) << stepName(step) << " " << name;
  }
  EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(LeftoverFilesTest, AFailedWriteLeavesTheReportAnotherRunWroteUnderTheName) {
  const fs::path ar = root / "data" / "REPORTS" / "AR";
  const fs::path name = ar / "STEM24030500101.PDF";
  // Before the rename: another run's complete report takes the name, and this run's document
  // is gone, so its write fails.
  watchedStep = rt::FileStep::TempComplete;
  atStep = [&](const fs::path& temp) {
    std::ofstream(ar / "other.tmp", std::ios::binary) << "another run's report";
    fs::rename(ar / "other.tmp", name);
    fs::remove(temp);
  };
  rt::setFileStepObserver(runAtStep);
  auto pdf = ReservedPdf::reserve("REPORTS\\AR\\STEM", "01", rt::makeDate(3, 5, 2024));
  ASSERT_TRUE(pdf);
  EXPECT_FALSE(pdf->write({page}));
  pdf.reset();
  rt::setFileStepObserver(nullptr);
  EXPECT_EQ(names(ar), std::vector<std::string>{"STEM24030500101.PDF"});
  EXPECT_EQ(contents(name), "another run's report");
  ASSERT_EQ(boxes->requests().size(), 1u);
  EXPECT_EQ(boxes->requests()[0].title, "PDF Error");
}

TEST_F(LeftoverFilesTest, ADocumentSetAsideByAKilledRunIsPutBack) {
  const fs::path state = root / "data" / "REPORTS" / "AR" / "STATE";
  fs::create_directories(state);
  const fs::path abc = state / "ABC030524.PDF";
  std::ofstream(abc, std::ios::binary) << "the statement sent last month";
  for (rt::FileStep step : {rt::FileStep::TempCreated, rt::FileStep::TempComplete}) {
    ASSERT_TRUE(killedAt(step, [&] { ReservedPdf::adopt(abc).write({page}); })) << stepName(step);
    EXPECT_FALSE(fs::exists(abc)) << stepName(
        step);  // set aside while the killed run held the name
    // The next run in the folder, for another customer, puts it back and writes its own.
    ReservedPdf::adopt(state / "XYZ030524.PDF").write({page});
    EXPECT_EQ(names(state), (std::vector<std::string>{"ABC030524.PDF", "XYZ030524.PDF"}))
        << stepName(step);
    EXPECT_EQ(contents(abc), "the statement sent last month");
    fs::remove(state / "XYZ030524.PDF");
  }
}

TEST_F(LeftoverFilesTest, AKilledCsvRunKeepsTheEarlierFileAndTheNextRunReplacesIt) {
  const fs::path folder = root / "csv";
  fs::create_directories(folder);
  const fs::path csv = folder / "REGISTER.CSV";
  for (rt::FileStep step : {rt::FileStep::TempCreated, rt::FileStep::TempComplete}) {
    std::ofstream(csv, std::ios::binary | std::ios::trunc) << "\"old\"\r\n";
    ASSERT_TRUE(killedAt(step, [&] {
      qev_testing::writeCsvFile(csv.string(), {"\"a\"", "\"b\""});
    })) << stepName(step);
    EXPECT_EQ(contents(csv), "\"old\"\r\n") << stepName(step);
    ASSERT_TRUE(qev_testing::writeCsvFile(csv.string(), {"\"new\""}));
    EXPECT_EQ(names(folder), std::vector<std::string>{"REGISTER.CSV"}) << stepName(step);
    EXPECT_EQ(contents(csv), "\"new\"\r\n");
  }
}

}  // namespace
}  // namespace cmn
