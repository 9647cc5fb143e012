// The collection-letter window and the letter form driven by scripts.
#include "zorpel/letters/collection_letter_window.h"

#include <gtest/gtest.h>

#include "runtime/core/ini_file.h"
#include "runtime/data/database.h"
#include "testing/damaged_table.h"
#include "zorpel/letters/collection_letter_form.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

const std::string kWindow = "window \"Print A/R Collection Letter\"\n";

class LetterWindowTest : public testing::LetterFixture {
 protected:
  void SetUp() override {
    LetterFixture::SetUp();
    addCompany();
    addCustomer("C100", "Pat Buyer", "2500.00", "100.00", "200.00", "900.50");
    addCustomer("C200", "", "900.00", "0.00", "0.00", "700.00", "70001");
  }
  std::string ini(const char* key) {
    return rt::IniFile(root / "data" / "REPORTS" / "RPTINI" / "ARRPTS.INI")
        .read()
        .get("ARLTR", key, "<missing>");
  }
};

TEST_F(LetterWindowTest, FirstOpeningShowsTheDefaultsAndNeedsALetter) {
  const std::string script =
      kWindow +
      "expect ?MOD:LetterDate \"03/05/2024\"\n"
      "expect ?SOQ:ORDERDESCRIPTION \"Customer Code\"\n"
      "expect ?OQ:OVERDUEDESCRIPTION \"30 Day Overdue Balance\"\n"
      "type ?MOD:StartBillingCycle \"04\"\n"
      "expect ?MOD:EndBillingCycle \"04\"\n"
      "press \" &Print\"\n"
      "answer \"Collection Letter Must Be Created Before Printing. Use 'Modify Collection "
      "Letter'.\" \"OK\"\n"
      "press \"&Cancel\"\n";
  EXPECT_EQ(run(CriteriaForCollectionLetter, script), "");
  EXPECT_TRUE(printer->pages.empty());
  EXPECT_EQ(ini("CODE"), "<missing>");  // settings are written only after a run
}

TEST_F(LetterWindowTest, OneWindowAtATime) {
  ASSERT_TRUE(collectModule().tryClaimRunning());
  EXPECT_EQ(run(CriteriaForCollectionLetter,
                "answer \"Cannot Run More Than One Collection Letter At A Time.\" \"OK\"\n"),
            "");
  collectModule().releaseRunning();
}

TEST_F(LetterWindowTest, PrintByZipWithAClassAndSaveTheChoices) {
  addLetter("Please pay %2%.");
  const std::string script = kWindow +
                             "choose ?SOQ:ORDERDESCRIPTION \"Zip Code\"\n"
                             "type ?MOD:StartZipCode \"70001\"\n"
                             "choose ?OQ:OVERDUEDESCRIPTION \"90 Day Overdue Balance\"\n"
                             "check ?MOD:PrintNameAddressFlag on\n"
                             "press \" &Print\"\n"
                             "press \"&Cancel\"\n";
  EXPECT_EQ(run(CriteriaForCollectionLetter, script), "");
  ASSERT_EQ(printer->pages.size(), 1u);
  EXPECT_TRUE(shows(printer->pages[0], "Please pay 700.00."));
  EXPECT_TRUE(shows(printer->pages[0], "Acme Supply Co"));
  EXPECT_EQ(ini("CODE"), "90");
  EXPECT_EQ(ini("ORDER"), "Z");
  EXPECT_EQ(ini("NMADDR"), "Y");
}

// "Skip Overdue Balances Less Than" is a DECIMAL(13, 2): an amount it cannot hold is refused and
// told; the largest it holds is taken, and no balance comes up to it.
TEST_F(LetterWindowTest, TheMinimumBalanceIsHeldToItsSize) {
  addLetter("Please pay %2%.");
  const std::string script =
      kWindow +
      "check ?MOD:MinBalanceFlag on\ntype ?MOD:MinBalanceAmount \"123456789012345.67\"\n"
      "answer \"\\\"123456789012345.67\\\" is too large for this entry.\" \"OK\"\n"
      "expect ?MOD:MinBalanceAmount \"123456789012345.67\"\n"
      "type ?MOD:MinBalanceAmount \"99999999999.99\"\npress \" &Print\"\n"
      "answer \"Nothing to Print.\" \"OK\"\npress \"&Cancel\"\n";
  EXPECT_EQ(run(CriteriaForCollectionLetter, script), "");
  EXPECT_TRUE(printer->pages.empty());  // no balance comes up to it
}

TEST_F(LetterWindowTest, PdfAndPreview) {
  addLetter("Please pay %1%.");
  const std::string script =
      kWindow +
      "press \" P&DF\"\n"
      "answer \"PDF File Created in QEVR8DAT\\\\REPORTS\\\\AR Folder.\" \"OK\"\n"
      "press \"P&review\"\n"
      "preview print\n"
      "press \"&Cancel\"\n";
  EXPECT_EQ(run(CriteriaForCollectionLetter, script), "");
  const auto pdf = root / "data" / "REPORTS" / "AR" / "COLLECTLTTR24030500101.PDF";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  // The preview's reserved name was not used: no empty file is left.
  EXPECT_FALSE(
      std::filesystem::exists(root / "data" / "REPORTS" / "AR" / "COLLECTLTTR24030500201.PDF"));
  ASSERT_EQ(printer->pages.size(), 2u);  // printed from the previewer: both letters
  EXPECT_TRUE(shows(printer->pages[0], "Please pay 2,500.00."));
}

// Customer names "B" through "D", neither on file, both lists closed: the names typed are the
// user's, and the letters print for the customers between them.
TEST_F(LetterWindowTest, ARangeKeptByClosedListsPrints) {
  addLetter("Please pay %1%.");
  const std::string closed = "window \"Select a Customer by Name\"\nclose\n" + kWindow;
  const std::string script = kWindow + "choose ?SOQ:ORDERDESCRIPTION \"Customer Name\"\n" +
                             "type ?MOD:StartCustomerName \"B\"\n" + closed +
                             "type ?MOD:EndCustomerName \"D\"\n" + closed +
                             "press \" &Print\"\npress \"&Cancel\"\n";
  EXPECT_EQ(run(CriteriaForCollectionLetter, script), "");
  EXPECT_EQ(printer->pages.size(), 2u);
  EXPECT_EQ(ini("ORDER"), "N");
}

TEST_F(LetterWindowTest, LetterFormInsertsEditsAndPreviewsTheSample) {
  const std::string first =
      "answer \"Press HELP to view a sample collection letter\" \"OK\"\n"
      "window \"A/R Enter Collection Letter\"\n"
      "type ?ARLTR:Text \"Owing %1%, late %2% over %3% days.\"\n"
      "press \"&OK\"\n";
  EXPECT_EQ(run(LinkAR19CollectLetter, first), "");
  EXPECT_EQ(storedLetter(), "1|Owing %1%, late %2% over %3% days.");

  const std::string second =
      "window \"A/R Update Collection Letter\"\n"
      "type ?ARLTR:Text \"Sample %1% %2% %3%\"\n"
      "press \"P&review\"\n"
      "preview print\n"
      "press \"&Cancel\"\n";
  EXPECT_EQ(run(LinkAR19CollectLetter, second), "");
  EXPECT_EQ(storedLetter(), "1|Owing %1%, late %2% over %3% days.");  // cancelled: unchanged
  ASSERT_EQ(printer->pages.size(), 1u);
  EXPECT_TRUE(shows(printer->pages[0], "Sample 2,000.00 1,000.00 30"));
  EXPECT_TRUE(shows(printer->pages[0], "Dear Bob Sample:"));
}

// A table the letters read is damaged: the failed read is told, whole with its code, and the run
// stops: no letter printed and no PDF, never "Nothing to Print." or a short run. The company,
// read as the window opens, keeps the window from opening.
TEST_F(LetterWindowTest, ADamagedTableIsToldAndNothingIsPrinted) {
  const std::string damaged =
      "answer \"the data file qevdata.sqlite is damaged or is not a data file (database disk image "
      "is malformed)\" \"OK\"\n";
  const std::pair<const char*, std::string> cases[] = {
      {"AR02CUSTOMER", kWindow + "press \" P&DF\"\n" + damaged + "press \"&Cancel\"\n"},
      {"AR19COLLECTLETTER", kWindow + "press \" P&DF\"\n" + damaged + "press \"&Cancel\"\n"},
      {"AR01COMPANY", damaged},
  };
  for (const auto& [table, script] : cases) {
    SCOPED_TRACE(table);
    addLetter("Please pay %1%.");
    ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), table), "");
    EXPECT_EQ(run(CriteriaForCollectionLetter, script), "");
    EXPECT_TRUE(printer->pages.empty());
    EXPECT_FALSE(
        std::filesystem::exists(root / "data" / "REPORTS" / "AR" / "COLLECTLTTR24030500101.PDF"));
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace zorpel
