// Two programs on one data folder reconciling two accounts at once, each in its own process with
// its own window under a script, taking turns at fixed points: the second program opens its
// window and stops at its account step; the first loads and tags 1010-00 and stops just before
// its commit; the second then loads 1030-00 and commits it (or closes and gives it up); the first
// commits last. Each account ends wholly reconciled or untouched.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/work_outcome.h"
#include "globaldata/globals.h"
#include "quindle/quindle_test_support.h"
#include "quindle/reconcile/recon_module.h"
#include "quindle/reconcile/recon_window_def.h"
#include "runtime/core/clock.h"
#include "runtime/core/message_box_service.h"
#include "runtime/core/paths.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "testing/killed_at_write.h"

namespace quindle {

cmn::WorkOutcome CriteriaForCheckReconciliation();

namespace {

using testing::money;

// Message boxes go to the script; before the first box whose text holds `fragment` the program
// hands the turn to the other one and waits until it has it back.
class TurnAtBox : public rt::MessageBoxService {
 public:
  TurnAtBox(std::shared_ptr<rt::MessageBoxService> script, std::string fragment,
            std::function<void()> passTurn)
      : script_(std::move(script)), fragment_(std::move(fragment)), pass_(std::move(passTurn)) {}
  int show(const rt::MessageRequest& request) override {
    if (!passed_ && request.text.find(fragment_) != std::string::npos) {
      passed_ = true;
      pass_();
    }
    return script_->show(request);
  }

 private:
  std::shared_ptr<rt::MessageBoxService> script_;
  std::string fragment_;
  std::function<void()> pass_;
  bool passed_ = false;
};

// The turn between the two programs: one byte down a pipe hands it over; a program that ends
// hands it back for good.
class Turns {
 public:
  Turns() {
    if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0) ADD_FAILURE() << "no pipe";
  }
  void inChild() {
    ::close(toChild_[1]);
    ::close(toParent_[0]);
    child_ = true;
  }
  void inParent() {
    ::close(toChild_[0]);
    ::close(toParent_[1]);
  }
  ~Turns() {
    for (int fd : child_ ? std::vector<int>{toChild_[0], toParent_[1]}
                         : std::vector<int>{toChild_[1], toParent_[0]})
      ::close(fd);
  }
  // Hands the turn over and waits for it back (or for the other program's end).
  void pass() {
    const char turn = 't';
    (void)!::write(child_ ? toParent_[1] : toChild_[1], &turn, 1);
    waitForTurn();
  }
  void waitForTurn() {
    char turn = 0;
    (void)!::read(child_ ? toChild_[0] : toParent_[0], &turn, 1);
  }

 private:
  int toChild_[2] = {-1, -1}, toParent_[2] = {-1, -1};
  bool child_ = false;
};

class ReconTwoProgramsTest : public testing::ReconFixture {
 protected:
  static constexpr const char* kSecond = "1030-00";

  void SetUp() override {
    ReconFixture::SetUp();
    openWindowsOnThisFolder();
    reconModule().assign(ReconModule{});
    for (glo::FileObject* f :
         {(glo::FileObject*)&glo::CHECKRECBANK, (glo::FileObject*)&glo::GL01,
          (glo::FileObject*)&glo::AP06CHECKHISTORY, (glo::FileObject*)&glo::AP02VENDOR,
          (glo::FileObject*)&glo::CHECKRECADJ})
      f->Access.UseFile();
    // 1010-00: deposit 250.00, checks 900 (100.00) and 901 (60.00); 1030-00: deposit 80.00 and
    // check 700 (40.00).
    addBank(kBank, "1", "1", "0", "1000.00");
    addBank(kSecond, "1", "1", "0", "2000.00");
    addDetail(glo::GL01, kBank, "CR", "250.00", kPeriodEnd - 2, "", 1, "Deposit");
    addDetail(glo::GL01, kSecond, "CR", "80.00", kPeriodEnd - 2, "", 1, "Deposit");
    addVendor("V1", "Coastal Paper");
    addApCheck(900, "", kPeriodEnd - 5, "100.00");
    addApCheck(901, "", kPeriodEnd - 4, "60.00");
    addApCheck(700, "", kPeriodEnd - 5, "40.00", "C", "V1", kSecond);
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

  // Adjustments of both accounts saved before: 10.00 up for 1010-00, 5.00 down for 1030-00.
  void addAdjustments() {
    addAdjustment("10.00", "0");
    addAdjustment("0", "5.00", "6600-00");
    rt::Database::exec("UPDATE CHECKRECADJ SET ACCOUNT = '1030-00' WHERE OFFSETACCT = '6600-00'");
  }

  std::string title() {
    return "Account Reconciliation For Period Ending " +
           rt::clip(rt::format(rt::Value(kPeriodEnd), "@D1"));
  }
  std::string newReconciliation() {
    return "window \"Check Reconciliation\"\ntype ?MOD:PeriodEnd \"" +
           rt::clip(rt::format(rt::Value(kPeriodEnd), "@D1")) + "\"\npress \"&OK\"\nwindow \"" +
           title() + "\"\n";
  }
  // Every check and deposit of the loaded account tagged.
  std::string tagEverything() {
    return "press #" + std::to_string(recon::kCheckTagAll) +
           "\ntab \"Depo&sits and Other Transactions\"\npress #" +
           std::to_string(recon::kDepositTagAll) + "\n";
  }
  std::string commitWith(const char* ending) {
    return std::string("type ?MOD:EndingBal \"") + ending +
           "\"\npress \"&OK\"\nanswer \"Preview the Reconciliation Report\" \"Cancel\"\n";
  }

  // The reconciliation window under `script`, handing the turn over at the box holding `fragment`.
  static std::string playTakingTurns(const std::string& script, const std::string& fragment,
                                     Turns& turns) {
    return testing::playScript(script, [&] {
      const std::shared_ptr<rt::MessageBoxService> boxes = rt::messageBoxService();
      rt::setMessageBoxService(std::make_shared<TurnAtBox>(boxes, fragment, [&] { turns.pass(); }));
      struct Restore {
        std::shared_ptr<rt::MessageBoxService> boxes;
        ~Restore() { rt::setMessageBoxService(boxes); }
      } restore{boxes};
      CriteriaForCheckReconciliation();
    });
  }

  // The second program (1030-00, under `second`) and this one (1010-00, under `first`) taking
  // turns; the second program's window must play through.
  void run(const std::string& first, const std::string& second) {
    qev::testing::detail::OpenFiles files;
    files.close();  // the child opens its own connection
    Turns turns;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      turns.inChild();
      glo::GLO_SECUSERPASSWORD.set("JSMITH");
      const std::string error = playTakingTurns(second, "Not in Manage Bank Accounts", turns);
      if (!error.empty()) std::fprintf(stderr, "the second program: %s\n", error.c_str());
      std::fflush(nullptr);
      ::_exit(error.empty() ? 0 : 1);
    }
    turns.inParent();
    turns.waitForTurn();  // the second program's window waits at its account step
    files.reopen();
    EXPECT_EQ(playTakingTurns(first, "Do Not Match", turns), "");
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second program failed";
  }

  // The second program's window: opened, stopped at its account step, then 1030-00 loaded.
  std::string secondLoads() {
    return newReconciliation() +
           "type ?MOD:AccountToRec \"9999-00\"\n"
           "answer \"Not in Manage Bank Accounts\" \"OK\"\n"
           "type ?MOD:AccountToRec \"1030-00\"\n";
  }
  // The first program's window: 1010-00 loaded and tagged, OK pressed with a wrong ending balance
  // (the commit refuses it and writes nothing), then committed with `ending`.
  std::string firstCommits(const char* ending, const std::string& beforeOk = "") {
    return newReconciliation() + "type ?MOD:AccountToRec \"1010-00\"\n" + tagEverything() +
           beforeOk +
           "type ?MOD:EndingBal \"1.00\"\n"
           "press \"&OK\"\n"
           "answer \"Do Not Match\" \"OK\"\n" +
           commitWith(ending);
  }

  // The account's items all cleared, in its history once each, and its balance rolled forward.
  void whollyReconciled(const std::string& account, long items, const char* ending) {
    SCOPED_TRACE(account);
    const std::string a = "'" + account + "'";
    EXPECT_EQ(count("AP06CHECKHISTORY", "BankAccount = " + a + " AND Status <> 'C'"), 0);
    EXPECT_EQ(count("GL01", "ACCOUNT = " + a + " AND SOURCE = 'CR' AND RECONCILED <> 'X'"), 0);
    EXPECT_EQ(count("CHECKREC2", "ACCOUNT = " + a + " AND ADJUSTMENTFLAG <> 'Y'"), items);
    EXPECT_EQ(count("ZKCHECKRECHIST", "ACCOUNT = " + a + " AND ADJUSTMENTFLAG <> 'Y'"), items);
    EXPECT_EQ(count("CHECKRECBANK", "ACCOUNT = " + a + " AND BEGINNINGBALANCE = " +
                                        std::to_string(money(ending).units()) +
                                        " AND LASTRECONDATE = " + std::to_string(kPeriodEnd)),
              1);
    EXPECT_EQ(count("CHECKREC1", "ACCOUNT = " + a), 0);
    EXPECT_EQ(count("CHECKRECADJ", "ACCOUNT = " + a), 0);
  }
  void untouched(const std::string& account) {
    SCOPED_TRACE(account);
    const std::string a = "'" + account + "'";
    EXPECT_EQ(count("AP06CHECKHISTORY", "BankAccount = " + a + " AND Status = 'C'"), 0);
    EXPECT_EQ(count("GL01", "ACCOUNT = " + a + " AND RECONCILED = 'X'"), 0);
    EXPECT_EQ(count("CHECKREC2", "ACCOUNT = " + a), 0);
    EXPECT_EQ(count("CHECKRECBANK", "ACCOUNT = " + a + " AND LASTRECONDATE = 0"), 1);
  }
};

TEST_F(ReconTwoProgramsTest, BothCommitTheirOwnAccount) {
  run(firstCommits("1090.00"), secondLoads() + tagEverything() + commitWith("2040.00"));
  whollyReconciled(kBank, 3, "1090.00");
  whollyReconciled(kSecond, 2, "2040.00");
}

TEST_F(ReconTwoProgramsTest, TheOtherWindowLoadedAndGivenUpLeavesThisOnesWork) {
  run(firstCommits("1090.00"),
      secondLoads() + "close\nanswer \"To Save This Reconciliation\" \"Cancel\"\n");
  whollyReconciled(kBank, 3, "1090.00");
  untouched(kSecond);
  EXPECT_EQ(count("CHECKREC1"), 0);
}

// Each window sees, totals and posts only its own account's adjustments.
TEST_F(ReconTwoProgramsTest, AdjustmentsStayWithTheirAccount) {
  addAdjustments();
  const std::string adjustments =
      "press \"&Adjustments\"\nwindow \"Other Transactions To Be Added\"\n"
      "expect ?MOD:IncreaseAdj \"10.00\"\nexpect ?MOD:DecreaseAdj \"0.00\"\n"
      "press \"Cl&ose\"\nwindow \"" +
      title() + "\"\n";
  run(firstCommits("1100.00", adjustments), secondLoads() + "expect ?MOD:TotalAdjust \"-5.00\"\n" +
                                                tagEverything() + commitWith("2035.00"));
  whollyReconciled(kBank, 3, "1100.00");
  whollyReconciled(kSecond, 2, "2035.00");
  EXPECT_EQ(count("CHECKREC2", "ACCOUNT = '1010-00' AND ADJUSTMENTFLAG = 'Y' AND INCREASE = 1000"),
            1);
  EXPECT_EQ(count("CHECKREC2", "ACCOUNT = '1030-00' AND ADJUSTMENTFLAG = 'Y' AND DECREASE = 500"),
            1);
  EXPECT_EQ(count("GL01", "SOURCE = 'CD' AND ACCOUNT = '1010-00' AND AMOUNT = 1000"), 1);
  EXPECT_EQ(count("GL01", "SOURCE = 'CD' AND ACCOUNT = '1030-00' AND AMOUNT = -500"), 1);
}

}  // namespace
}  // namespace quindle
