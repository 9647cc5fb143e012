#include "host/demo_job.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/commands.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"

namespace host {
namespace {

namespace fs = std::filesystem;

std::string pdfText(const fs::path& pdf) {
  std::string out;
  FILE* p = popen(("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

class HostRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("qev-host-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override {
    rt::Database::closeThreadConnection();
    rt::Paths::reset();
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

// The README's main job end to end: a fresh demo company, the statement criteria window played by
// its script, and a form D PDF whose text a reader can extract.
TEST_F(HostRunTest, DemoJobWritesTheFormDStatementsPdf) {
  HostOptions o;
  o.dataFolder = folder_.string();
  o.customers = 12;
  std::ostringstream out;
  ASSERT_EQ(runDemo(o, out), 0) << out.str();
  fs::path pdf;
  for (const auto& e : fs::directory_iterator(folder_ / "REPORTS" / "AR"))
    if (e.path().extension() == ".PDF") pdf = e.path();
  ASSERT_FALSE(pdf.empty()) << out.str();
  EXPECT_EQ(pdf.filename().string().rfind("PRTSTATEMNT240628", 0), 0u) << pdf;
  std::string text = pdfText(pdf);
  EXPECT_NE(text.find("STATEMENT"), std::string::npos);
  EXPECT_NE(text.find("AMOUNT DUE"), std::string::npos);

  // A second demo run replaces the demo's own folder instead of failing on yesterday's run.
  std::ostringstream again;
  EXPECT_EQ(runDemo(o, again), 0) << again.str();
}

TEST_F(HostRunTest, DemoRefusesAFolderItDidNotMake) {
  fs::create_directories(folder_);
  std::ofstream(folder_ / "ledger.txt") << "someone's data\n";
  HostOptions o;
  o.dataFolder = folder_.string();
  std::ostringstream out;
  EXPECT_THROW(runDemo(o, out), std::runtime_error);
  EXPECT_TRUE(fs::exists(folder_ / "ledger.txt"));
}

// A script that does not match the screen fails the run (the host then exits non-zero).
TEST_F(HostRunTest, ScriptThatDoesNotMatchTheScreenFailsTheRun) {
  HostOptions seed;
  seed.command = "seed";
  seed.arguments = {folder_.string()};
  seed.customers = 5;
  std::ostringstream out;
  ASSERT_EQ(runCommand(seed, out), 0);
  fs::path script = folder_ / "wrong.script";
  std::ofstream(script) << "window \"A Window That Is Not There\"\n";
  HostOptions run;
  run.command = "run";
  run.dataFolder = folder_.string();
  run.arguments = {"MOSKARD", "BrowseIN03LocationFile"};
  run.script = script.string();
  try {
    runCommand(run, out);
    FAIL() << "the run should have failed";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("A Window That Is Not There"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace host
