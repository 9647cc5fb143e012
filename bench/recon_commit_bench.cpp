// Reconciliation commit benchmark: one bank account with N candidate items (60% ledger deposits
// in GL01, 30% payables checks, 10% payroll checks), loaded into the work file, committed three
// ways, each against the floor: plain SQL making the same writes set-based on the same work rows
// (the check histories and the ledger rows updated, the history rows of CHECKREC2 and
// ZKCHECKRECHIST each one INSERT ... SELECT, the beginning balance recorded, the account rolled
// forward, the account's work rows removed), in one transaction, measured in the same run. The
// three ways:
// - the commit function on the window's request, every item but each tenth tagged;
// - the work window resumed on those tags saved in the work rows: the opening timed (to the
//   window's first wait, the tags restored), the ending balance typed, then OK;
// - the work window as a user runs it: a new reconciliation (the period dialog answered OK), the
//   account typed and loaded, every item tagged in the window ("Tag All" in both lists, each
//   timed), the ending balance typed, then OK.
// OK in the window is timed as the user waits for it, as a whole process: the process that presses
// OK and ends when the window has closed (the preview question answered Cancel), less the same
// run ended where OK would be pressed.
//
// Each runs in a child process on a copy of the same folder, three times each, and the best time
// of each counts; a child that fails ends the bench with a non-zero status and no ratio.
// Run by hand on a Release build:
//   recon_commit_bench [items ...]     (default: 20000 100000; each in a new folder under /tmp)
// Target: every way within 2x of its floor, and linear in the items.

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
#include "common/work_outcome.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "quindle/reconcile/recon_commit.h"
#include "quindle/reconcile/recon_loader.h"
#include "quindle/reconcile/recon_module.h"
#include "quindle/reconcile/recon_window_def.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/action_input_test_support.h"
#include "runtime/ui/window.h"

namespace quindle {
cmn::WorkOutcome CriteriaForCheckReconciliation();
}

namespace fs = std::filesystem;

namespace {

using recon_bench::kAccount;
using recon_bench::kPeriodEnd;
constexpr int kRounds = 3;

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The requests the window would make on the loaded work file: `tagged` with every item but each
// tenth tagged, `all` with every item tagged.
struct Requests {
  quindle::CommitRequest tagged, all;
};
Requests tag() {
  Requests r;
  for (quindle::CommitRequest* req : {&r.tagged, &r.all}) {
    req->module.AccountToRec = kAccount;
    req->module.PeriodEnd = kPeriodEnd;
    req->module.StatementYear = "2024";
    req->module.StatementPeriod = "03";
    req->module.EndingBal = rt::Decimal::fromUnits(100000000, 2);
  }
  auto& w = glo::CHECKREC1;
  w.Access.UseFile();
  w.Access.SetFirst("BYTAGGINGKEY");
  while (w.Access.TryNext().found()) {
    const uint32_t id = w.TAGGINGFIELD;
    for (quindle::CommitRequest* req : {&r.tagged, &r.all}) {
      if (req == &r.tagged && id % 10 == 0) continue;
      if (w.CHKNUM != 0) {
        req->taggedChecks.push_back(id);
        req->module.EndingBal -= w.CHKAMOUNT.get();
      } else {
        req->taggedDeposits.push_back(id);
        req->module.EndingBal += w.OTHERAMOUNT.get();
      }
    }
  }
  return r;
}

// The message boxes of the window's run: the resume's "Caution" and the preview question (Cancel);
// any other box is a failure of the run.
class WindowBoxes : public rt::MessageBoxService {
 public:
  int show(const rt::MessageRequest& request) override {
    if (request.title == "Caution") return rt::Button::Ok;  // a saved reconciliation resumed
    if (request.title == "Preview Report") return rt::Button::Cancel;
    std::fprintf(stderr, "the window said: %s: %s\n", request.title.c_str(), request.text.c_str());
    failed = true;
    return rt::defaultAnswer(request);
  }
  bool failed = false;
};

// How the window's run starts: resumed on the tags saved in the work rows, or as a new
// reconciliation whose account is loaded and tagged in the window.
enum class Start { Resumed, TaggedInWindow };
// How it ends: OK pressed and the window closed, or the process ended where OK would be pressed.
enum class End { Ok, BeforeOk };

struct Times {
  double open = -1;    // the window's opening to its first wait
  double tagAll = -1;  // "Tag All" in both lists, from each press to the next action
  double ok = -1;      // the timed work; for a window, OK from its press to the window's end
};

// The write end of the pipe a child hands its times back through.
int childPipe = -1;

// Hands `t` to the parent and ends the child process, with status 1 when `t` says it failed.
[[noreturn]] void endChild(const Times& t) {
  if (::write(childPipe, &t, sizeof t) != static_cast<ssize_t>(sizeof t)) std::_Exit(2);
  std::_Exit(t.ok < 0 ? 1 : 0);
}

double between(std::chrono::steady_clock::time_point from,
               std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// The work window on `folder`, started as `start` says, committing `req`: the times of its
// opening, its Tag All presses and its OK, or a negative OK when it did not run to its end. Ended
// before OK, the child process ends there.
Times windowRun(const fs::path& folder, const quindle::CommitRequest& req, Start start, End end) {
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
  using Clock = std::chrono::steady_clock;
  const auto called = Clock::now();
  Clock::time_point opened, pressed, checksTagged, checksDone, depositsTagged, depositsDone;
  using rt::ui::Window;
  namespace r = quindle::recon;
  if (start == Start::TaggedInWindow) {
    input->actions = {
        [&](Window& w) { w.userPress(w.controlByText("&OK")->feq()); },  // the period dialog
        [&](Window& w) { w.userType(r::kAccount, kAccount); },
        [&](Window& w) {
          checksTagged = Clock::now();
          w.userPress(r::kCheckTagAll);
        },
        [&](Window& w) {
          checksDone = Clock::now();
          w.userChoose(r::kSheet, 2);
        },
        [&](Window& w) {
          depositsTagged = Clock::now();
          w.userPress(r::kDepositTagAll);
        },
    };
  }
  input->actions.push_back([&](Window& w) {
    depositsDone = Clock::now();
    w.userType(w.controlByUse("MOD:EndingBal")->feq(), req.module.EndingBal.toString());
  });
  Times t;
  input->actions.push_back([&](Window& w) {
    pressed = Clock::now();
    if (start == Start::TaggedInWindow)
      t.tagAll = between(checksTagged, checksDone) + between(depositsTagged, depositsDone);
    t.open = between(called, opened);
    if (end == End::BeforeOk) {
      t.ok = 0;
      endChild(t);
    }
    w.userPress(w.controlByText("&OK")->feq());
  });
  // The first wait of the procedure: its first window is open (and a resumed one's tags restored).
  input->actions.front() = [&, first = input->actions.front()](Window& w) {
    opened = Clock::now();
    first(w);
  };
  rt::ui::setThreadInput(input);
  try {
    quindle::CriteriaForCheckReconciliation();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the window stopped: %s\n", e.what());
    return {};
  }
  t.ok = seconds(pressed);
  if (boxes->failed || !input->actions.empty()) {
    std::fprintf(stderr, "the window did not run to its end\n");
    return {};
  }
  return t;
}

// The history rows the run on `folder` left, counted after its process ended.
long historyRows(const fs::path& folder) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  long n = -1;
  if (sqlite3_open((folder / rt::Database::kFileName).c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM CHECKREC2", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

// The same writes by plain set-based SQL on the work rows `reconciled` says (a condition on
// CHECKREC1: the tags saved in the rows, or every row).
void floorWrites(const std::string& reconciled) {
  sqlite3* db = rt::Database::connection();
  const std::string rows = " FROM CHECKREC1 WHERE ACCOUNT = '1010-00' AND (" + reconciled + ")";
  const std::string inOrder = rows + " ORDER BY TAGGINGFIELD";
  auto exec = [&](const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::fprintf(stderr, "floor: %s\n", error ? error : "?");
      std::exit(1);
    }
  };
  exec("BEGIN IMMEDIATE");
  exec(
      "UPDATE AP06CHECKHISTORY SET Status = 'C' WHERE BankAccount = '1010-00' AND CheckNo IN "
      "(SELECT CHKNUM" +
      rows + " AND APORPAY = 'A')");
  exec(
      "UPDATE PA05CHECKHIST SET CheckStatus = 'C' WHERE CashAccount = '1010-00' AND CheckNo IN "
      "(SELECT CHKNUM" +
      rows + " AND APORPAY = 'P')");
  exec("UPDATE GL01 SET RECONCILED = 'X' WHERE qev_pos IN (SELECT SYSID" + rows +
       " AND SYSID <> 0 AND PYFILE <> 'Y')");
  exec(
      "INSERT INTO CHECKREC2 (SYSID, CLEAR, ACCOUNT, CHKDATE, CHKNUM, CHKPAYEECODE, CHKPAYEENAME, "
      "CHKAMOUNT, CHKTYPE, CLEAREDDATE, OTHERDATE, OTHERCHECKNO, OTHERREFERENCE, OTHERAMOUNT, "
      "BATCHID, ADJUSTMENTFLAG, OFFSETACCT, INCREASE, DECREASE, POSTMONTH, ADJCHECKNO, "
      "ADJDESCRIPTION, RECONDATE, PYFILE) SELECT SYSID, 1, ACCOUNT, CHKDATE, CHKNUM, CHKPAYEECODE, "
      "CHKPAYEENAME, CHKAMOUNT, CHKTYPE, 0, OTHERDATE, OTHERCHECKNO, OTHERREFERENCE, OTHERAMOUNT, "
      "BATCHID, '', '', 0, 0, 0, 0, '', 80000, ''" +
      inOrder);
  exec(
      "INSERT INTO ZKCHECKRECHIST (ACCOUNT, CHKDATE, CHKNUM, CHKPAYEECODE, CHKPAYEENAME, "
      "CHKAMOUNT, CHKTYPE, OTHERDATE, OTHERCHECKNO, OTHERREFERENCE, OTHERAMOUNT, ADJUSTMENTFLAG, "
      "OFFSETACCT, INCREASE, DECREASE, POSTMONTH, ADJCHECKNO, ADJDESCRIPTION, CLEAREDPERIOD) "
      "SELECT ACCOUNT, CHKDATE, CHKNUM, CHKPAYEECODE, CHKPAYEENAME, CHKAMOUNT, CHKTYPE, OTHERDATE, "
      "OTHERCHECKNO, OTHERREFERENCE, OTHERAMOUNT, '', '', 0, 0, 0, 0, '', '202403'" +
      inOrder);
  exec(
      "INSERT INTO CHECKRECBEGBAL (BANKACCOUNT, RECONDATE, BALANCE) VALUES ('1010-00', 80000, "
      "100000000)");
  exec(
      "UPDATE CHECKRECBANK SET PREVBALANCE = BEGINNINGBALANCE, BEGINNINGBALANCE = 1, "
      "LASTRECONDATE = 80000 WHERE ACCOUNT = '1010-00'");
  exec("DELETE FROM CHECKREC1 WHERE ACCOUNT = '1010-00'");
  exec("DELETE FROM CHECKRECADJ WHERE ACCOUNT = '1010-00'");
  exec("COMMIT");
}

struct ChildRun {
  Times times;
  double process = -1;  // the child process from its start to its end
};

// Runs `work` in a child process on `folder`: its times (negative when it failed) and the
// seconds of the whole process; negative ones when the child failed in any way.
ChildRun inChild(const fs::path& folder, const std::function<Times()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    childPipe = fds[1];
    rt::Database::setFolder(folder.string());
    endChild(work());
  }
  ::close(fds[1]);
  ChildRun run;
  if (::read(fds[0], &run.times, sizeof run.times) != static_cast<ssize_t>(sizeof run.times))
    run.times = {};
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  run.process = seconds(started);
  return run;
}

// A timed piece of work.
Times timed(const std::function<bool()>& work) {
  const auto start = std::chrono::steady_clock::now();
  const bool done = work();
  Times t;
  t.ok = done ? seconds(start) : -1;
  return t;
}

// The least of `best` and `s`; the first round takes `s`.
void keepBest(double& best, double s, int round) {
  if (round == 0 || s < best) best = s;
}

// OK in the window, run to its end and ended where OK would be pressed: the best of each.
struct WindowOk {
  double withOk = 0, beforeOk = 0;  // the whole processes
  double pressToEnd = 0;            // OK from its press to the window's end
  double open = 0, tagAll = 0;

  double ok() const { return withOk - beforeOk; }
  bool keep(const ChildRun& a, const ChildRun& b, int round) {
    if (a.process < 0 || b.process < 0 || a.times.ok < 0) return false;
    keepBest(withOk, a.process, round);
    keepBest(beforeOk, b.process, round);
    keepBest(pressToEnd, a.times.ok, round);
    keepBest(open, b.times.open, round);
    keepBest(tagAll, b.times.tagAll, round);
    return true;
  }
};

struct Run {
  long items = 0, allItems = 0;
  double commit = 0, floor = 0;  // every item but each tenth tagged
  WindowOk resumed;
  double floorAll = 0;  // every item tagged
  WindowOk taggedInWindow;
};

bool measure(long items, Run& run) {
  char pattern[] = "/tmp/recon_commit_bench_XXXXXX";
  const char* made = ::mkdtemp(pattern);
  if (!made) return false;
  const fs::path folder = made;
  rt::Database::setFolder(folder.string());
  bool ok = recon_bench::seed(items);
  Requests req;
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
  const fs::path data = folder / rt::Database::kFileName, tagged = folder / "tagged.sqlite",
                 fresh = folder / "fresh.sqlite";
  if (ok) {
    fs::copy_file(data, tagged);
    // The same folder before its reconciliation began: no work rows.
    fs::copy_file(data, fresh);
    sqlite3* db = nullptr;
    ok = sqlite3_open(fresh.c_str(), &db) == SQLITE_OK &&
         sqlite3_exec(db, "DELETE FROM CHECKREC1", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
  }
  auto restore = [&](const fs::path& copy) {
    for (const char* extra : {"-wal", "-shm"}) fs::remove(data.string() + extra);
    fs::copy_file(copy, data, fs::copy_options::overwrite_existing);
  };
  auto floor = [&](const char* reconciled) {
    return inChild(folder, [&] {
      return timed([&] {
        floorWrites(reconciled);
        return true;
      });
    });
  };
  auto window = [&](const fs::path& copy, const quindle::CommitRequest& r, long n, Start start,
                    End end) {
    restore(copy);
    ChildRun child = inChild(folder, [&] { return windowRun(folder, r, start, end); });
    if (end == End::Ok && historyRows(folder) != n) {
      std::fprintf(stderr, "the window did not commit every tagged item\n");
      child.process = -1;
    }
    return child;
  };
  if (ok) {
    run.items =
        static_cast<long>(req.tagged.taggedChecks.size() + req.tagged.taggedDeposits.size());
    run.allItems = static_cast<long>(req.all.taggedChecks.size() + req.all.taggedDeposits.size());
    // The best of a few runs of each, every one on a copy of the same folder: a busy machine slows
    // single runs, never speeds them.
    for (int round = 0; round < kRounds && ok; ++round) {
      restore(tagged);
      const ChildRun commit = inChild(folder, [&] {
        return timed([&] {
          const quindle::CommitResult r = quindle::commitReconciliation(req.tagged);
          if (r.outcome == quindle::CommitOutcome::Committed && r.checks + r.deposits == run.items)
            return true;
          std::fprintf(stderr, "the commit did not commit every tagged item\n");
          return false;
        });
      });
      ok = run.resumed.keep(window(tagged, req.tagged, run.items, Start::Resumed, End::Ok),
                            window(tagged, req.tagged, run.items, Start::Resumed, End::BeforeOk),
                            round);
      restore(tagged);
      const ChildRun floorTagged = floor("CLEAR = 1");
      ok = ok &&
           run.taggedInWindow.keep(
               window(fresh, req.all, run.allItems, Start::TaggedInWindow, End::Ok),
               window(fresh, req.all, run.allItems, Start::TaggedInWindow, End::BeforeOk), round);
      restore(tagged);
      const ChildRun floorAll = floor("1");
      ok = ok && commit.times.ok >= 0 && floorTagged.times.ok >= 0 && floorAll.times.ok >= 0;
      keepBest(run.commit, commit.times.ok, round);
      keepBest(run.floor, floorTagged.times.ok, round);
      keepBest(run.floorAll, floorAll.times.ok, round);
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
  auto line = [](const char* what, double s, long items, double floor) {
    std::printf("  %-22s %.3f s (%.1f us an item), ratio %.2f  target <= 2: %s\n", what, s,
                s * 1e6 / static_cast<double>(items), s / floor, s <= 2 * floor ? "met" : "MISSED");
  };
  auto window = [&](const WindowOk& w, long items, double floor) {
    line("OK in the window", w.ok(), items, floor);
    std::printf("  %-22s %.3f s less %.3f s; from its press to the window's end %.3f s\n",
                "  (whole processes", w.withOk, w.beforeOk, w.pressToEnd);
  };
  for (const Run& r : runs) {
    std::printf("%7ld tagged items: plain SQL %.3f s\n", r.items, r.floor);
    line("commit", r.commit, r.items, r.floor);
    window(r.resumed, r.items, r.floor);
    std::printf("  %-22s %.3f s (%.1f us a row)\n", "opening it, resumed", r.resumed.open,
                r.resumed.open * 1e6 / static_cast<double>(r.allItems));
    std::printf("%7ld items tagged in the window: plain SQL %.3f s\n", r.allItems, r.floorAll);
    window(r.taggedInWindow, r.allItems, r.floorAll);
    std::printf("  %-22s %.3f s (%.1f us a row)\n", "Tag All, both lists", r.taggedInWindow.tagAll,
                r.taggedInWindow.tagAll * 1e6 / static_cast<double>(r.allItems));
  }
  if (runs.size() > 1) {
    const Run &a = runs.front(), &b = runs.back();
    auto ratio = [](double sb, long nb, double sa, long na) {
      return (sb / static_cast<double>(nb)) / (sa / static_cast<double>(na));
    };
    std::printf(
        "cost an item, largest against smallest: commit %.2f, OK resumed %.2f, opening resumed "
        "%.2f, OK tagged in the window %.2f\n",
        ratio(b.commit, b.items, a.commit, a.items),
        ratio(b.resumed.ok(), b.items, a.resumed.ok(), a.items),
        ratio(b.resumed.open, b.allItems, a.resumed.open, a.allItems),
        ratio(b.taggedInWindow.ok(), b.allItems, a.taggedInWindow.ok(), a.allItems));
  }
  return 0;
}
