// The report run over a real view: the progress measure against the whole primary file, the
// report's own range and skip test, and an empty file.
#include "common/report/report_record_source.h"

#include <gtest/gtest.h>

#include "common/report/report_run.h"
#include "common/report/report_run_test_report.h"
#include "runtime/data/database.h"
#include "runtime/data/fields.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/view.h"

namespace cmn {
namespace {

// Two fields and one key on Number, so the "+TRC:Number" order reads checks in the order 1, 2, 3,
// and so on.
rt::FileSchema checkSchema() {
  rt::FileSchema s;
  s.name = "TSTRUNCHK";
  s.prefix = "TRC";
  s.fields = {{"Number", rt::FieldType::Long}, {"Kind", rt::FieldType::Short}};
  s.keys = {rt::makeKey("KeyNumber", "+Number", true)};
  return s;
}

// These are namespace-scope objects shared by every case; each case points the database at a fresh
// folder in SetUp().
rt::DataFile TSTRUNCHK(checkSchema());
rt::FileManager CheckAccess(TSTRUNCHK);

class ViewRecordSourceTest : public testing::ReportRunFixture {
 protected:
  void SetUp() override {
    ReportRunFixture::SetUp();
    // Each case gets its own db folder under the fixture's root.
    std::filesystem::create_directories(root / "db");
    rt::Database::setFolder((root / "db").string());
  }
  void TearDown() override {
    // The thread's connection is closed before the fixture's own teardown runs.
    rt::Database::closeThreadConnection();
    ReportRunFixture::TearDown();
  }
  // Checks 1..count; every hundredth is of kind 1, the others of kind 2.
  void addChecks(int count) {
    for (int n = 1; n <= count; ++n) {
      // clear() empties the buffer so no field of the previous check carries into the insert.
      TSTRUNCHK.clear();
      TSTRUNCHK.set("Number", n);
      // Of 1000 checks, 100, 200, … 1000 are kind 1, which gives the filter ten records.
      TSTRUNCHK.set("Kind", n % 100 == 0 ? 1 : 2);
      ASSERT_EQ(CheckAccess.TryInsert(), 0);
    }
  }
};

TEST_F(ViewRecordSourceTest, ReadsTheFilteredViewAndMeasuresAgainstTheWholeFile) {
  struct Case {
    const char* name;
    int checks;
    const char* filter;
    int stopAfter;  // the range test stops after this number (0: never)
    bool skipOdd;
    std::vector<int> numbers;  // checks handled by the per-record work
    // This is the percentage shown when the last record is handled: 10 of 1000 gives 1%, the skip
    // case's 3 of 6 gives 50%, and the range case's 3 of 1000 rounds down to 0%.
    int percent;
  } cases[] = {
      {"empty file", 0, "", 0, false, {}, 0},
      {"10 of 1000 selected",
       1000,
       "TRC:Kind = 1",
       0,
       false,
       {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
       1},
      {"range ends", 1000, "TRC:Kind = 1", 300, false, {100, 200, 300}, 0},
      {"skipped records", 6, "", 0, true, {2, 4, 6}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's SetUp() and TearDown() run once per case, so each case starts with an empty
    // database and fresh fakes.
    SetUp();
    addChecks(c.checks);
    rt::View view(TSTRUNCHK);
    ViewRecordSource::Setup setup;
    setup.filter = c.filter;
    setup.order = "+TRC:Number";
    // In the range case, check 400 answers Stop, so 400 to 1000 are never handled; odd numbers are
    // skipped inside next() and are never counted as read.
    setup.test = [&c] {
      const auto n = TSTRUNCHK.get("Number").toInt();
      if (c.stopAfter && n > c.stopAfter) return RecordTest::Stop;
      if (c.skipOdd && n % 2 == 1) return RecordTest::Skip;
      return RecordTest::Take;
    };
    ViewRecordSource source(view, CheckAccess, "TstRunChk", setup);
    auto cfg = config(source, OutputChoice::Print);
    std::vector<int> seen;
    int percent = -1;
    // The percentage was updated when this record was fetched, so it is read here inside the
    // per-record work.
    cfg.printRecord = [&](ReportRun& run) {
      seen.push_back(static_cast<int>(TSTRUNCHK.get("Number").toInt()));
      run.report().print("detail");
      percent = run.percent();
    };
    const ReportRunOutcome out = ReportRun(std::move(cfg)).run();

    EXPECT_EQ(seen, c.numbers);
    // When nothing is handled, percent stays at -1 and is not checked.
    if (!c.numbers.empty()) {
      EXPECT_EQ(percent, c.percent);
    }
    // An empty selection opens no report and makes no print job; the run shows "Nothing to Print."
    // instead.
    EXPECT_EQ(out.reportOpened, !c.numbers.empty());
    EXPECT_EQ(printer->jobs.size(), c.numbers.empty() ? 0u : 1u);
    EXPECT_EQ(messageTexts(), c.numbers.empty() ? std::vector<std::string>{"Nothing to Print."}
                                                : std::vector<std::string>{});
    TearDown();
  }
}

}  // namespace
}  // namespace cmn
