// The mail of a report's PDF as the last output of its plan: sent only when the run wrote the
// PDF, never announced with "PDF Done", and the outcome says whether the mail program took it.
#include "common/report/mail_output.h"

#include <gtest/gtest.h>

#include "common/report/output_plan.h"
#include "common/report/report_run_test_report.h"
#include "runtime/mail/mail_client.h"
#include "testing/recording_mail_client.h"

namespace cmn {
namespace {

using testing::VectorSource;

class MailOutputTest : public testing::ReportRunFixture {
 protected:
  void SetUp() override {
    ReportRunFixture::SetUp();
    mail = std::make_shared<rt::mail::RecordingMailClient>();
    rt::mail::setMailClient(mail);
  }
  void TearDown() override {
    rt::mail::setMailClient(nullptr);
    ReportRunFixture::TearDown();
  }

  // A run of the test report into the plan's outputs.
  ReportResult run(OutputChoice choice) {
    VectorSource source(12);
    OutputPlan plan;
    plan.choice = choice;
    plan.pdfFolderAndStem = "REPORTS\\AR\\TESTREPORT";
    plan.mail = MailTarget{"payroll@example.com", "Check Register Report", "Attached"};
    ReportRunConfig c = config(source, choice);
    c.outputs = MakeReportOutputs(plan);
    EXPECT_FALSE(plan.mail);  // the target moved into the outputs
    return ResultOf(ReportRun(std::move(c)).run());
  }

  std::shared_ptr<rt::mail::RecordingMailClient> mail;
};

TEST_F(MailOutputTest, TheWrittenPdfIsMailedAndTheResultSaysWhetherTheMailProgramTookIt) {
  struct Case {
    const char* name;
    OutputChoice choice;
    bool mailFails;
    size_t calls;
    bool mailed;
  } cases[] = {
      {"taken", OutputChoice::Pdf, false, 1, true},
      {"refused by the mail program", OutputChoice::Pdf, true, 1, false},
      {"printed: no PDF to send", OutputChoice::Print, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.mailFails) mail->failWith(2, "The mail program is not running");
    const ReportResult result = run(c.choice);
    EXPECT_EQ(result.mailed, c.mailed);
    EXPECT_EQ(result.outcome.mailed, c.mailed);
    const auto calls = mail->calls();
    ASSERT_EQ(calls.size(), c.calls);
    if (!calls.empty()) {
      EXPECT_EQ(calls[0].message.to, std::vector<std::string>{"payroll@example.com"});
      EXPECT_EQ(calls[0].kind, rt::mail::RecordingMailClient::Call::Kind::Compose)
          << "the address is hers to review in her mail program before anything is sent";
      ASSERT_EQ(calls[0].message.attachments.size(), 1u);
      EXPECT_EQ(calls[0].message.attachments[0].fileName, result.pdfFile()->filename().string());
    }
    for (const std::string& text : messageTexts())
      EXPECT_EQ(text.find("PDF File Created"), std::string::npos) << text;
    expectCleanedUp();
    TearDown();
  }
}

}  // namespace
}  // namespace cmn
