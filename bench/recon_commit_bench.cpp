// Reconciliation commit benchmark: one bank account with N candidate items (60% ledger deposits
// in GL01, 30% payables checks, 10% payroll checks), loaded into the work file and tagged (every
// item but each tenth), committed two ways, against the floor: plain SQL statements making the
// same writes on the same tagged work file (the checks marked cleared, the deposits reconciled, a
// history row of each item in CHECKREC2 and ZKCHECKRECHIST, the beginning balance recorded, the
// account rolled forward, the account's work rows removed), in one transaction, measured in the
// same run. The two ways:
// - the commit function on the window's request;
// - the work window as the user runs it, driven headlessly: the saved reconciliation resumed with
//   its tags, the ending balance typed, then timed from the OK press to the window's next state
//   (the preview question answered Cancel, the window closed and its procedure returned).
//
// Each runs in a child process on a copy of the same tagged folder, three times each, and the best
// time of each counts; a child that fails ends the bench with a non-zero status and no ratio.
// Run by hand on a Release build:
//   recon_commit_bench [items ...]     (default: 20000 100000; each in a new folder under /tmp)
// Target: both within 2x of the floor, and linear in the items.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/recon_bench_seed.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "quindle/reconcile/recon_commit.h"
#include "quindle/reconcile/recon_loader.h"
#include "quindle/reconcile/recon_module.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/action_input_test_support.h"
#include "runtime/ui/window.h"

namespace quindle {
void CriteriaForCheckReconciliation();
}

namespace fs = std::filesystem;

namespace {

using recon_bench::kAccount;
using recon_bench::kPeriodEnd;
constexpr int kRounds = 3;

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The tagged work file: every item but each tenth is tagged. The request the window would make.
quindle::CommitRequest tag() {
  quindle::CommitRequest req;
  req.module.AccountToRec = kAccount;
  req.module.PeriodEnd = kPeriodEnd;
  req.module.StatementYear = "2024";
  req.module.StatementPeriod = "03";
  rt::Decimal ending = rt::Decimal::fromUnits(100000000, 2);
  auto& w = glo::CHECKREC1;
  w.Access.UseFile();
  w.Access.SetFirst("BYTAGGINGKEY");
  while (w.Access.TryNext() == 0) {
    const uint32_t id = w.TAGGINGFIELD;
    if (id % 10 == 0) continue;
    if (w.CHKNUM != 0) {
      req.taggedChecks.push_back(id);
      ending -= w.CHKAMOUNT.get();
    } else {
      req.taggedDeposits.push_back(id);
      ending += w.OTHERAMOUNT.get();
    }
  }
  req.module.EndingBal = ending;
  return req;
}

// The message boxes of the window's run: the resume's "Caution" and the preview question (Cancel);
// any other box is a failure of the run.
class WindowBoxes : public rt::MessageBoxService {
 public:
  int show(const rt::MessageRequest& request) override {
    if (request.title == "Caution") return rt::Button::Ok;
    if (request.title == "Preview Report") return rt::Button::Cancel;
    std::fprintf(stderr, "the window said: %s: %s\n", request.title.c_str(), request.text.c_str());
    failed = true;
    return rt::defaultAnswer(request);
  }
  bool failed = false;
};

// The work window on the tagged folder (its tags saved in the work rows): resumed, the ending
// balance typed, OK pressed; the seconds from the press until the window's procedure returned, or
// a negative number when it did not commit every tagged item.
double windowRun(const fs::path& folder, const quindle::CommitRequest& req, long items) {
  fs::create_directories(folder / "PROGRAM");
  rt::Paths::setDataFolder(folder);
  rt::Paths::setSettingsFolder(folder);
  rt::Paths::setCurrentFolder(folder / "PROGRAM");
  glo::GLO_DATADRV.set(folder.string());
  glo::GLO_CURRENTCODE.set("01");
  quindle::ReconModule period;
  period.PeriodEnd = req.module.PeriodEnd;
  period.StatementYear = req.module.StatementYear;
  period.StatementPeriod = req.module.StatementPeriod;
  period.InclPY = "N";
  quindle::reconModule().assign(period);
  auto boxes = std::make_shared<WindowBoxes>();
  rt::setMessageBoxService(boxes);
  auto input = std::make_shared<rt::ui::testing::ActionInput>();
  std::chrono::steady_clock::time_point pressed;
  input->actions = {
      [&](rt::ui::Window& w) {
        w.userType(w.controlByUse("MOD:EndingBal")->feq(), req.module.EndingBal.toString());
      },
      [&](rt::ui::Window& w) {
        pressed = std::chrono::steady_clock::now();
        w.userPress(w.controlByText("&OK")->feq());
      },
  };
  rt::ui::setThreadInput(input);
  try {
    quindle::CriteriaForCheckReconciliation();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the window stopped: %s\n", e.what());
    return -1;
  }
  const double s = seconds(pressed);
  rt::Statement history(rt::Database::connection(), "SELECT COUNT(*) FROM CHECKREC2");
  history.step();
  if (boxes->failed || !input->actions.empty() || history.columnInt(0) != items) {
    std::fprintf(stderr, "the window did not commit every tagged item\n");
    return -1;
  }
  return s;
}

// The same writes by plain SQL statements: the tagged ids in a temporary table, then one
// statement per kind of write.
void floorWrites(const quindle::CommitRequest& req) {
  sqlite3* db = rt::Database::connection();
  auto exec = [&](const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::fprintf(stderr, "floor: %s\n", error ? error : "?");
      std::exit(1);
    }
  };
  exec("BEGIN IMMEDIATE");
  exec("CREATE TEMP TABLE tagged (id INTEGER PRIMARY KEY)");
  {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tagged VALUES (?)", -1, &st, nullptr);
    for (const auto* ids : {&req.taggedChecks, &req.taggedDeposits})
      for (uint32_t id : *ids) {
        sqlite3_bind_int64(st, 1, id);
        sqlite3_step(st);
        sqlite3_reset(st);
      }
    sqlite3_finalize(st);
  }
  exec(
      "CREATE TEMP TABLE done AS SELECT w.* FROM CHECKREC1 w JOIN tagged t ON t.id = "
      "w.TAGGINGFIELD WHERE w.ACCOUNT = '1010-00'");
  exec(
      "UPDATE AP06CHECKHISTORY SET Status = 'C' WHERE BankAccount = '1010-00' AND CheckNo IN "
      "(SELECT CHKNUM FROM done WHERE APORPAY = 'A')");
  exec(
      "UPDATE PA05CHECKHIST SET CheckStatus = 'C' WHERE CashAccount = '1010-00' AND CheckNo IN "
      "(SELECT CHKNUM FROM done WHERE APORPAY = 'P')");
  exec(
      "UPDATE GL01 SET RECONCILED = 'X' WHERE qev_pos IN (SELECT SYSID FROM done WHERE SYSID <> 0 "
      "AND PYFILE <> 'Y')");
  exec(
      "INSERT INTO CHECKREC2 (SYSID, CLEAR, ACCOUNT, CHKDATE, CHKNUM, CHKPAYEECODE, CHKPAYEENAME, "
      "CHKAMOUNT, CHKTYPE, CLEAREDDATE, OTHERDATE, OTHERCHECKNO, OTHERREFERENCE, OTHERAMOUNT, "
      "BATCHID, ADJUSTMENTFLAG, OFFSETACCT, INCREASE, DECREASE, POSTMONTH, ADJCHECKNO, "
      "ADJDESCRIPTION, RECONDATE, PYFILE) SELECT SYSID, 1, ACCOUNT, CHKDATE, CHKNUM, CHKPAYEECODE, "
      "CHKPAYEENAME, CHKAMOUNT, CHKTYPE, 0, OTHERDATE, OTHERCHECKNO, OTHERREFERENCE, OTHERAMOUNT, "
      "BATCHID, '', '', 0, 0, 0, 0, '', 80000, '' FROM done ORDER BY TAGGINGFIELD");
  exec(
      "INSERT INTO ZKCHECKRECHIST (ACCOUNT, CHKDATE, CHKNUM, CHKPAYEECODE, CHKPAYEENAME, "
      "CHKAMOUNT, "
      "CHKTYPE, OTHERDATE, OTHERCHECKNO, OTHERREFERENCE, OTHERAMOUNT, ADJUSTMENTFLAG, OFFSETACCT, "
      "INCREASE, DECREASE, POSTMONTH, ADJCHECKNO, ADJDESCRIPTION, CLEAREDPERIOD) SELECT ACCOUNT, "
      "CHKDATE, CHKNUM, CHKPAYEECODE, CHKPAYEENAME, CHKAMOUNT, CHKTYPE, OTHERDATE, OTHERCHECKNO, "
      "OTHERREFERENCE, OTHERAMOUNT, '', '', 0, 0, 0, 0, '', '202403' FROM done ORDER BY "
      "TAGGINGFIELD");
  exec(
      "INSERT INTO CHECKRECBEGBAL (BANKACCOUNT, RECONDATE, BALANCE) VALUES ('1010-00', 80000, "
      "100000000)");
  exec(
      "UPDATE CHECKRECBANK SET PREVBALANCE = BEGINNINGBALANCE, BEGINNINGBALANCE = 1, "
      "LASTRECONDATE = 80000 WHERE ACCOUNT = '1010-00'");
  exec("DELETE FROM CHECKREC1 WHERE ACCOUNT = '1010-00'");
  exec("DELETE FROM CHECKRECADJ WHERE ACCOUNT = '1010-00'");
  exec("DROP TABLE temp.tagged");
  exec("DROP TABLE temp.done");
  exec("COMMIT");
}

// Runs `work` (which returns its timed seconds, or a negative number when it failed) in a child
// process on `folder`; a negative result when the child failed in any way.
double inChild(const fs::path& folder, const std::function<double()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    rt::Database::setFolder(folder.string());
    const double s = work();
    rt::Database::closeThreadConnection();
    if (::write(fds[1], &s, sizeof s) != static_cast<ssize_t>(sizeof s)) std::_Exit(2);
    std::_Exit(s < 0 ? 1 : 0);
  }
  ::close(fds[1]);
  double s = -1;
  if (::read(fds[0], &s, sizeof s) != static_cast<ssize_t>(sizeof s)) s = -1;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return s;
}

struct Run {
  long items = 0;
  double commit = 0, window = 0, floor = 0;
};

bool measure(long items, Run& run) {
  char pattern[] = "/tmp/recon_commit_bench_XXXXXX";
  const char* made = ::mkdtemp(pattern);
  if (!made) return false;
  const fs::path folder = made;
  rt::Database::setFolder(folder.string());
  bool ok = recon_bench::seed(items);
  quindle::CommitRequest req;
  if (ok) {
    const quindle::LoadRequest load{kAccount, kPeriodEnd, false, "1", "1", "1"};
    ok = quindle::rebuildWorkFile(load, quindle::countCandidates(load)).complete;
  }
  if (ok) {
    req = tag();
    // The tags saved in the work rows, for the window to restore when it resumes.
    rt::Database::exec("UPDATE CHECKREC1 SET CLEAR = 1 WHERE TAGGINGFIELD % 10 <> 0");
  }
  for (glo::FileObject* f : std::initializer_list<glo::FileObject*>{
           &glo::CHECKRECBANK, &glo::CHECKREC1, &glo::CHECKREC2, &glo::CHECKRECADJ,
           &glo::CHECKRECBEGBAL, &glo::ZKCHECKRECHIST, &glo::GL01, &glo::GL23, &glo::GL13,
           &glo::AP02VENDOR, &glo::AP06CHECKHISTORY, &glo::AP06NONAPCHECKHEADER, &glo::PA02EMPLOYEE,
           &glo::PA05CHECKHIST})
    while (f->Access.UseCount() > 0) f->Access.Close();
  rt::Database::closeThreadConnection();
  const fs::path data = folder / rt::Database::kFileName, copy = folder / "tagged.sqlite";
  if (ok) fs::copy_file(data, copy);
  auto restore = [&] {
    for (const char* extra : {"-wal", "-shm"}) fs::remove(data.string() + extra);
    fs::copy_file(copy, data, fs::copy_options::overwrite_existing);
  };
  if (ok) {
    run.items = static_cast<long>(req.taggedChecks.size() + req.taggedDeposits.size());
    // The best of a few runs of each, every one on the same tagged folder: a busy machine slows
    // single runs, never speeds them.
    for (int round = 0; round < kRounds && ok; ++round) {
      restore();
      const double commit = inChild(folder, [&] {
        const auto start = std::chrono::steady_clock::now();
        const quindle::CommitResult r = quindle::commitReconciliation(req);
        const double s = seconds(start);
        if (r.outcome != quindle::CommitOutcome::Committed || r.checks + r.deposits != run.items) {
          std::fprintf(stderr, "the commit did not commit every tagged item\n");
          return -1.0;
        }
        return s;
      });
      restore();
      const double window = inChild(folder, [&] { return windowRun(folder, req, run.items); });
      restore();
      const double floor = inChild(folder, [&] {
        const auto start = std::chrono::steady_clock::now();
        floorWrites(req);
        return seconds(start);
      });
      ok = commit >= 0 && window >= 0 && floor >= 0;
      if (round == 0 || commit < run.commit) run.commit = commit;
      if (round == 0 || window < run.window) run.window = window;
      if (round == 0 || floor < run.floor) run.floor = floor;
    }
  }
  fs::remove_all(folder);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {20000, 100000};
  std::vector<Run> runs;
  for (long n : sizes) {
    Run run;
    if (!measure(n, run)) {
      std::fprintf(stderr, "recon_commit_bench: the run of %ld items failed\n", n);
      return 1;
    }
    runs.push_back(run);
  }
  for (const Run& r : runs) {
    std::printf("%7ld tagged items: plain SQL %.3f s\n", r.items, r.floor);
    for (auto [what, s] : {std::pair{"commit", r.commit}, std::pair{"OK in the window", r.window}})
      std::printf("  %-16s %.3f s (%.1f us an item), ratio %.2f  target <= 2: %s\n", what, s,
                  s * 1e6 / static_cast<double>(r.items), s / r.floor,
                  s <= 2 * r.floor ? "met" : "MISSED");
  }
  if (runs.size() > 1) {
    const Run &a = runs.front(), &b = runs.back();
    auto perItem = [](double s, long items) { return s / static_cast<double>(items); };
    std::printf("cost an item, largest against smallest: commit %.2f, OK in the window %.2f\n",
                perItem(b.commit, b.items) / perItem(a.commit, a.items),
                perItem(b.window, b.items) / perItem(a.window, a.items));
  }
  return 0;
}
