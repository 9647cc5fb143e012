// A register run on its choices and output plan: what it hands back for each output (checks,
// files written in order, mailed), and the exported procedures' runs on the module's flags.
#include "travune/layouts/register_report.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/data/database.h"
#include "runtime/mail/mail_client.h"
#include "testing/recording_mail_client.h"
#include "travune/layouts/one_line_register.h"
#include "travune/travune_test_support.h"

namespace travune {
namespace {

class RegisterRunTest : public testing::RegisterReportFixture {
 protected:
  void SetUp() override {
    RegisterReportFixture::SetUp();
    mail = std::make_shared<rt::mail::RecordingMailClient>();
    rt::mail::setMailClient(mail);
    addEmployee(1, "E001", "Nguyen", "Alice", "B");
    addCheck({.id = 1, .no = 50001});
    addCheck({.id = 2, .no = 50002, .payroll = "BW2"});
  }
  void TearDown() override {
    rt::mail::setMailClient(nullptr);
    RegisterReportFixture::TearDown();
  }

  bool pdfDoneShown() const {
    for (const std::string& text : messageTexts())
      if (text.find("PDF File Created") != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<rt::mail::RecordingMailClient> mail;
};

TEST_F(RegisterRunTest, TheResultHoldsTheChecksTheFilesWrittenAndTheMail) {
  struct Case {
    const char* name;
    cmn::OutputChoice choice;
    rt::report::PreviewAnswer answer;
    bool mailed, csv;
    bool pdfWritten;
  } cases[] = {
      {"PDF with CSV, e-mailed", cmn::OutputChoice::Pdf, {}, true, true, true},
      {"PDF announced", cmn::OutputChoice::Pdf, {}, false, false, true},
      {"preview creates the PDF on exit, e-mailed",
       cmn::OutputChoice::Preview,
       {.createPdf = true},
       true,
       false,
       true},
      {"preview closed: nothing to send", cmn::OutputChoice::Preview, {}, true, false, false},
      {"print with CSV", cmn::OutputChoice::Print, {}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    previewAnswer = c.answer;
    RegisterChoices m = choices();
    m.EmailPdf = c.mailed ? 'Y' : 'N';
    auto plan =
        cmn::OutputPlan::forChoice(c.choice, registerPdfFolderAndStem(kOneLineRegisterPdfStem));
    ASSERT_TRUE(plan);
    if (c.csv) plan->csvPath = csvWindowsPath();
    if (c.mailed) plan->mail = registerMailTarget("payroll@example.com");

    const RegisterResult result = runOneLineRegister(m, std::move(*plan));

    EXPECT_EQ(result.items, 2);
    EXPECT_FALSE(result.readFailed);
    std::vector<std::filesystem::path> expected = pdfFiles();
    ASSERT_EQ(expected.size(), c.pdfWritten ? 1u : 0u);
    if (c.csv) expected.push_back(csvWindowsPath());
    EXPECT_EQ(result.filesWritten, expected);
    EXPECT_EQ(result.outcome.csvWritten, c.csv);
    const bool sent = c.mailed && c.pdfWritten;
    EXPECT_EQ(result.mailed, sent);
    const auto calls = mail->calls();
    ASSERT_EQ(calls.size(), sent ? 1u : 0u);
    if (sent) {
      const auto& message = calls[0].message;
      EXPECT_EQ(message.subject, "Check Register Report");
      ASSERT_EQ(message.attachments.size(), 1u);
      EXPECT_EQ(message.attachments[0].fileName, result.pdfFile()->filename().string());
    }
    // A PDF going by e-mail is not announced.
    EXPECT_EQ(pdfDoneShown(), c.pdfWritten && !c.mailed);
    TearDown();
  }
}

TEST_F(RegisterRunTest, ExportedProceduresRunOnTheModulesFlags) {
  RegisterChoices m = choices();
  m.PdfFlag = 'Y';
  registerModule().assign(m);
  // Each PDF run writes a file of its own: the second never replaces the first.
  PrintCheckRegisterOneLineReport();
  PrintCheckRegisterOneLineReport();
  EXPECT_EQ(pdfFiles().size(), 2u);

  // A preview whose previewer created the PDF tells the module, for the e-mail still to be sent;
  // the procedure itself sends nothing.
  m.PdfFlag = 'N';
  m.PreviewFlag = 1;
  m.EmailPdf = 'Y';
  registerModule().assign(m);
  previewAnswer = {.createPdf = true};
  PrintCheckRegisterOneLineReport();
  EXPECT_EQ(pdfFiles().size(), 3u);
  EXPECT_EQ(registerModule().snapshot().PdfOnExit, 1);
  EXPECT_TRUE(mail->calls().empty());
}

// The PDF name the module holds is for a PDF run and a preview's "Create PDF on Exit": a print
// leaves a name its caller reserved as it is, and writes nothing into it.
TEST_F(RegisterRunTest, APrintLeavesTheCallersReservedPdfName) {
  const std::filesystem::path reserved = root / "data" / "REPORTS" / "PAY" / "CHKREGONELN.PDF";
  std::filesystem::create_directories(reserved.parent_path());
  std::ofstream{reserved};
  RegisterChoices m = choices();
  m.PdfName = reserved.string();
  registerModule().assign(m);
  PrintCheckRegisterOneLineReport();
  EXPECT_EQ(printer->jobs.size(), 1u);
  ASSERT_TRUE(std::filesystem::exists(reserved));
  EXPECT_EQ(std::filesystem::file_size(reserved), 0u);
}

// A check that cannot be read (its gross amount stored as text by another program, in a table
// made before tables refused that) is no end of the data: after warning 35 the run stops, without
// totals, PDF, CSV file or "PDF Done", and the reserved PDF name is given up.
TEST_F(RegisterRunTest, AReadFailureStopsTheRunWithoutItsFiles) {
  addCheck({.id = 3, .no = 50003, .payroll = "BW1"});
  rt::Database::closeThreadConnection();  // the next connection finds the table as it is now
  rt::Database::exec(
      "CREATE TABLE loose AS SELECT * FROM PA05CHECKHIST; DROP TABLE PA05CHECKHIST;"
      "ALTER TABLE loose RENAME TO PA05CHECKHIST;"
      "UPDATE PA05CHECKHIST SET GrossAmount = '12,345.67' WHERE CheckNo = 50002");
  auto plan = cmn::OutputPlan::forChoice(cmn::OutputChoice::Pdf,
                                         registerPdfFolderAndStem(kOneLineRegisterPdfStem));
  ASSERT_TRUE(plan);
  plan->csvPath = csvWindowsPath();

  const RegisterResult result = runOneLineRegister(choices(), std::move(*plan));

  EXPECT_TRUE(result.readFailed);
  EXPECT_FALSE(result.completed());
  const auto shown = messageTexts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("attempting to access a record from the PA02Employee"), std::string::npos)
      << shown[0];
  EXPECT_TRUE(pdfFiles().empty());
  EXPECT_TRUE(result.filesWritten.empty());
  EXPECT_FALSE(pdfDoneShown());
}

}  // namespace
}  // namespace travune
