// The adjustments window under scripts: a row changed in place is written once its edit completes,
// by Return or by leaving the list (the Close button, the close box), and what the adjustment's
// fields cannot hold is refused as an entry bound to them refuses it.
#include "quindle/reconcile/adjustments_window.h"

#include <gtest/gtest.h>

#include "globaldata/globals.h"
#include "quindle/quindle_test_support.h"
#include "quindle/reconcile/recon_module.h"
#include "runtime/core/clock.h"
#include "runtime/core/paths.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"

namespace quindle {
namespace {

class AdjustmentsWindowTest : public testing::ReconFixture {
 protected:
  void SetUp() override {
    ReconFixture::SetUp();
    openWindowsOnThisFolder();
    for (glo::FileObject* f : {(glo::FileObject*)&glo::CHECKRECBANK,
                               (glo::FileObject*)&glo::CHECKRECADJ, (glo::FileObject*)&glo::GL02})
      f->Access.UseFile();
    addBank(kBank, "1", "1", "0");
    addAdjustment("25.00", "0", kOffset, 6);
    reconModule().assign(ReconModule{});
    reconModule().update([](ReconModule& m) { m.AccountToRec = kBank; });
  }
  void TearDown() override {
    reconModule().assign(ReconModule{});
    rt::clearFixedNow();
    glo::GLO_CURRENTCODE.clear();
    glo::GLO_DATADRV.clear();
    glo::GLO_LIMITCRPAYACCT.clear();
    rt::Paths::reset();
    ReconFixture::TearDown();
  }
  // The script of the row changed in place: Change on the row, `typed` key by key into the list
  // (a tab as the Tab key).
  static std::string change(const std::string& typed) {
    std::string out = "window \"Other Transactions To Be Added\"\nrow #3 1\npress \"Ch&ange\"\n";
    for (char c : typed)
      out += "key #3 " + (c == '\t' ? std::string("Tab") : std::string(1, c)) + "\n";
    return out;
  }
  static std::string shown(rt::Date d) { return rt::clip(rt::format(rt::Value(d), "@D1")); }
};

TEST_F(AdjustmentsWindowTest, AChangedRowIsWrittenByReturnOrWhenTheListIsLeft) {
  const struct {
    const char* what;
    std::string leave;
  } ways[] = {{"Return, then Close", "key #3 Enter\npress \"Cl&ose\"\n"},
              {"Close", "press \"Cl&ose\"\n"},
              {"the close box", "close\n"}};
  rt::Date date = kPeriodEnd;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    date -= 3;
    EXPECT_EQ(testing::playScript(change(shown(date)) + way.leave, UpdateChkAdjFile), "");
    EXPECT_EQ(count("CHECKRECADJ", "DATE = " + std::to_string(date) + " AND POSTMONTH = 6"), 1);
  }
}

TEST_F(AdjustmentsWindowTest, AnAmountBeyondTheAdjustmentsFieldIsRefusedAndNothingWritten) {
  EXPECT_EQ(testing::playScript(change("\t\t\t123456789012345.00") +
                                    "key #3 Tab\n"
                                    "answer \"\\\"123456789012345.00\\\" is too large for this "
                                    "entry.\" \"OK\"\n"
                                    "key #3 Esc\npress \"Cl&ose\"\n",
                                UpdateChkAdjFile),
            "");
  EXPECT_EQ(count("CHECKRECADJ", "DEBITAMT = 2500"), 1);
}

// The list shows the account's adjustments in whatever letter case they spell the account, the
// ones its totals count (and the commit posts), and no other account's.
TEST_F(AdjustmentsWindowTest, TheListShowsTheAdjustmentsItsTotalsCount) {
  rt::Database::exec("UPDATE CHECKRECADJ SET ACCOUNT = '1010-ab'");
  addAdjustment("5.00", "0");  // another account's
  reconModule().update([](ReconModule& m) { m.AccountToRec = "1010-AB"; });
  EXPECT_EQ(testing::playScript("window \"Other Transactions To Be Added\"\n"
                                "expect ?MOD:IncreaseAdj \"25.00\"\nrow #3 1\n"
                                "press \"Cl&ose\"\n",
                                UpdateChkAdjFile),
            "");
}

// The offset account is read as every editor reads: one longer than its field is refused and
// told, never cut to the field or looked up, and nothing is written.
TEST_F(AdjustmentsWindowTest, AnOffsetAccountLongerThanItsFieldIsRefused) {
  EXPECT_EQ(testing::playScript(change("\t\t\t\t\tXXXXXXXXXX") +
                                    "key #3 Tab\n"
                                    "answer \"is longer than 15 characters.\" \"OK\"\n"
                                    "key #3 Esc\npress \"Cl&ose\"\n",
                                UpdateChkAdjFile),
            "");
  EXPECT_EQ(count("CHECKRECADJ", "OFFSETACCT = '6500-00'"), 1);
}

// A new row nothing was typed into is not a row: Return is refused for its empty date (with no
// message box), and Close then takes the row away; nothing is written.
TEST_F(AdjustmentsWindowTest, AnUntouchedNewRowIsRefusedForItsDateAndNeverWritten) {
  EXPECT_EQ(testing::playScript("window \"Other Transactions To Be Added\"\n"
                                "row #3 1\npress \"&Insert\"\nkey #3 Enter\n"
                                "press \"Cl&ose\"\n",
                                UpdateChkAdjFile),
            "");
  EXPECT_EQ(count("CHECKRECADJ", "1 = 1"), 1);
}

// An empty date is refused without a word: Return and Tab leave the focus in the date's editor
// (what is typed next is the date, not the description), and the row is written only once it
// has a date.
TEST_F(AdjustmentsWindowTest, AnEmptyDateKeepsTheEditorSilentlyUntilTheRowIsDated) {
  glo::GL02.clear();
  glo::GL02.ACCOUNTNUMBER = kOffset;
  ASSERT_EQ(glo::GL02.Access.TryInsert(), 0);
  std::string erase;  // the changed row's date, 8 characters, typed away
  for (int i = 0; i < 8; ++i) erase += "key #3 Backspace\n";
  const struct {
    const char* what;
    std::string open;  // how the row's date editor is reached and emptied
    std::string rest;  // typed after the date
  } cases[] = {
      {"a new row", "row #3 1\npress \"&Insert\"\n",
       "\tDATED LATE\t\t5.00\t\t" + std::string(kOffset) + "\t3"},
      {"a row changed", "row #3 1\npress \"Ch&ange\"\n" + erase, "\tDATED LATE"},
  };
  const rt::Date date = kPeriodEnd - 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt::Database::exec("UPDATE CHECKRECADJ SET DESCRIPTION = ''");
    std::string script =
        "window \"Other Transactions To Be Added\"\n" + c.open + "key #3 Enter\nkey #3 Tab\n";
    for (char ch : shown(date) + c.rest)
      script += "key #3 " +
                (ch == '\t'  ? std::string("Tab")
                 : ch == ' ' ? std::string("Space")
                             : std::string(1, ch)) +
                "\n";
    script += "key #3 Enter\npress \"Cl&ose\"\n";
    EXPECT_EQ(testing::playScript(script, UpdateChkAdjFile), "");
    EXPECT_EQ(count("CHECKRECADJ", "1 = 1"), 2);  // the first row and the new one
    EXPECT_EQ(count("CHECKRECADJ",
                    "DATE = " + std::to_string(date) + " AND UPPER(DESCRIPTION) = 'DATED LATE'"),
              1);
    EXPECT_EQ(count("CHECKRECADJ", "DATE = 0"), 0);
  }
}

// A row is written as its edit completes, whatever the close checks will say of it (its totals,
// read from the file, count it at once); the checks run at Close, which tells the first failing
// one and keeps the window open. A negative amount passes them.
TEST_F(AdjustmentsWindowTest, ARowIsWrittenAsItCompletesAndCheckedOnlyAtClose) {
  glo::GL02.clear();
  glo::GL02.ACCOUNTNUMBER = kOffset;
  ASSERT_EQ(glo::GL02.Access.TryInsert(), 0);
  const struct {
    const char* what;
    std::string typed;  // into a new row, from its date on
    const char* increase;
    const char* refusal;  // at Close, "" when it closes
  } rows[] = {
      {"no post month, no offset account", "\tFee\t\t5.00", "30.00",
       "You Must Enter A Post Month."},
      {"both amounts", "\tFee\t\t5.00\t1.00", "30.00",
       "You Must Enter Either An Increase Or A Decrease To The Cash Account, But Not Both."},
      {"a negative decrease", "\tFee\t\t10.00\t-5.00\t" + std::string(kOffset) + "\t3", "35.00",
       ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    std::string script = "window \"Other Transactions To Be Added\"\nrow #3 1\npress \"&Insert\"\n";
    for (char c : shown(kPeriodEnd) + r.typed)
      script += "key #3 " + (c == '\t' ? std::string("Tab") : std::string(1, c)) + "\n";
    script += "key #3 Enter\nexpect ?MOD:IncreaseAdj \"" + std::string(r.increase) +
              "\"\npress \"Cl&ose\"\n";
    if (*r.refusal)  // the row goes again, and the window closes
      script += "answer \"" + std::string(r.refusal) +
                "\" \"OK\"\nrow #3 2\npress \"&Delete\"\nanswer \"\" \"Yes\"\n"
                "press \"Cl&ose\"\n";
    EXPECT_EQ(testing::playScript(script, UpdateChkAdjFile), "");
    EXPECT_EQ(count("CHECKRECADJ", "1 = 1"), *r.refusal ? 1 : 2);
  }
  EXPECT_EQ(count("CHECKRECADJ", "DEBITAMT = 1000 AND CREDITAMT = -500 AND POSTMONTH = 3"), 1);
}

// The offset account's lookup (Alt+Down, as its "..." button) opens the general-ledger account
// list; the account chosen there replaces the row's and is written with it.
TEST_F(AdjustmentsWindowTest, TheOffsetAccountsLookupChoosesFromTheLedgerAccounts) {
  for (auto [a, d] : {std::pair{"2000-00", "Accounts Payable"}, {"7000-00", "Bank Charges"}}) {
    glo::GL02.clear();
    glo::GL02.ACCOUNTNUMBER = a;
    glo::GL02.GLDESCRIPTION = d;
    ASSERT_EQ(glo::GL02.Access.TryInsert(), 0);
  }
  EXPECT_EQ(
      testing::playScript(change("\t\t\t\t\t") + "key #3 Alt+Down\n"
                                                 "window \"Select General Ledger  Accounts\"\n"
                                                 "row #6 2\npress \"&Select\"\n"
                                                 "window \"Other Transactions To Be Added\"\n"
                                                 "key #3 Enter\npress \"Cl&ose\"\n",
                          UpdateChkAdjFile),
      "");
  EXPECT_EQ(count("CHECKRECADJ", "TRIM(OFFSETACCT) = '7000-00'"), 1);
}

}  // namespace
}  // namespace quindle
