// The README's example runs, as a user types them: a demo company seeded for 06/28/2024, the
// reconciliation of its operating account and the bank's issued-check file for May, each under
// its script from host/demo/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets its own data folder, named by the process id and seeded through the qev program
// itself with today fixed at 06/28/2024, so report names and dates come out the same on every run.
class ReadmeScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("qev-readme-" + std::to_string(::getpid()));
    // Clears whatever an earlier run under the same process id left, so the seed starts from an
    // empty folder.
    fs::remove_all(folder_);
    ASSERT_EQ(qev("seed '" + folder_.string() + "' --today 2024-06-28"), 0);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Arguments go to the shell as they are, so callers wrap paths in single quotes; standard output
  // is thrown away and the result is std::system's status, which is 0 only on success.
  static int qev(const std::string& arguments) {
    return std::system(
        (std::string("'" QEV_BIN_DIR "/qev' ") + arguments + " > /dev/null").c_str());
  }
  // The run's exit status and what it wrote to its error output.
  static int qevErrors(const std::string& arguments, std::string& errors) {
    // The error file is named by the process id and removed once it has been read.
    const fs::path err =
        fs::temp_directory_path() / ("qev-readme-err-" + std::to_string(::getpid()));
    const int status = std::system((std::string("'" QEV_BIN_DIR "/qev' ") + arguments +
                                    " > /dev/null 2> '" + err.string() + "'")
                                       .c_str());
    std::ifstream in(err);
    errors.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(err);
    return status;
  }
  // Runs one procedure of a library on the seeded folder, played by a script from the source
  // tree's host/demo folder.
  int run(const char* library, const char* procedure, const char* script) {
    return qev("--data '" + folder_.string() + "' --today 2024-06-28 run " + library + " " +
               procedure + " --script '" QEV_SOURCE_DIR "/host/demo/" + script + "'");
  }
  fs::path folder_;
};

TEST_F(ReadmeScripts, ReconciliationCommitsAndWritesItsReport) {
  ASSERT_EQ(run("QUINDLE", "CriteriaForCheckReconciliation", "reconcile.script"), 0);
  // The report's name carries the fixed date as 240628.
  EXPECT_TRUE(fs::exists(folder_ / "REPORTS" / "CR" / "RECONCILIAT240628001.PDF"));
}

TEST_F(ReadmeScripts, BankFileHoldsARecordPerCheckAndATotal) {
  ASSERT_EQ(run("QUINDLE", "CriteriaForBankASCIIFile", "bank_file.script"), 0);
  // Binary mode keeps each record's CR LF, which the size check below counts.
  std::ifstream in(folder_ / "BANK053124.TXT", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string file = text.str();
  ASSERT_FALSE(file.empty());
  // For example, three checks and the total make 4 × 147 = 588 bytes.
  ASSERT_EQ(file.size() % 147, 0u);                    // 145 characters and CR LF a record
  // The last 147 bytes are the last record; its first two characters give its type.
  EXPECT_EQ(file.substr(file.size() - 147, 2), "02");  // the total record last
}

}  // namespace

namespace {

TEST_F(ReadmeScripts, AUserCodeIsTrimmedAndAnUnknownOneEndsTheRun) {
  const std::string data = "--data '" + folder_.string() + "' ";
  std::string errors;
  EXPECT_EQ(qevErrors(data + "--user ' MJONES ' summary", errors), 0) << errors;
  for (const char* user : {"NOBODY", " NOBODY ", "MJ ONES"}) {
    const int status = qevErrors(data + "--user '" + user + "' summary", errors);
    EXPECT_NE(status, 0) << user;
    // Trims the spaces the loop put around the code, as qev must: " NOBODY " becomes "NOBODY",
    // while "MJ ONES" keeps its inner space and must be named whole.
    const std::string code = std::string(user).substr(std::string(user).find_first_not_of(' '));
    const std::string trimmed = code.substr(0, code.find_last_not_of(' ') + 1);
    EXPECT_NE(errors.find("no user " + trimmed + " in QEVUSERS"), std::string::npos) << errors;
  }
}

}  // namespace
