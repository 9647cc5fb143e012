// Reconciliation load benchmark: one bank account with 100,000 candidate items (60,000 ledger
// deposits in GL01, 30,000 payables checks, 10,000 payroll checks, with their vendors and
// employees), loaded into the work file CHECKREC1 by the reconciliation's pre-count and rebuild,
// against a plain SQL copy of the same rows into the same table measured in the same run.
// Run by hand on a Release build:
//   recon_load_bench [folder]     (default: a new folder under /tmp, removed afterwards)
// Target: the load under 2 seconds.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/recon_bench_seed.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/pa_records.h"
#include "quindle/reconcile/recon_loader.h"
#include "runtime/data/database.h"
#include "runtime/data/transaction.h"
#include "testing/temp_folder.h"

namespace {

using recon_bench::kAccount;
using recon_bench::kPeriodEnd;
constexpr long kItems = 100000;

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The same rows copied by SQL alone: the ledger rows and the checks with their payee names.
double plainCopy() {
  const auto start = std::chrono::steady_clock::now();
  glo::CHECKREC1.Access.Recreate();
  rt::Transaction t;
  rt::Database::exec(
      "INSERT INTO CHECKREC1 (TAGGINGFIELD, SYSID, CLEAR, ACCOUNT, APORPAY, CHKDATE, CHKNUM, "
      "CHKPAYEECODE, "
      "CHKPAYEENAME, CHKAMOUNT, CHKTYPE, CLEAREDDATE, OTHERDATE, OTHERCHECKNO, OTHERREFERENCE, "
      "OTHERAMOUNT, "
      "BATCHID, PYFILE) SELECT row_number() OVER (ORDER BY DATE, qev_pos), qev_pos, 0, ACCOUNT, "
      "'', 0, 0, '', '', "
      "0, '', 0, DATE, CHECKNO, DESCRIPTION, AMOUNT, BATCH, 'N' FROM GL01 WHERE ACCOUNT = "
      "'1010-00' AND AMOUNT > 0 "
      "AND SOURCE NOT IN ('CD','PY') AND RECONCILED <> 'X' AND DATE <= 80000");
  rt::Database::exec(
      "INSERT INTO CHECKREC1 (TAGGINGFIELD, SYSID, CLEAR, ACCOUNT, APORPAY, CHKDATE, CHKNUM, "
      "CHKPAYEECODE, "
      "CHKPAYEENAME, CHKAMOUNT, CHKTYPE, CLEAREDDATE, OTHERDATE, OTHERCHECKNO, OTHERREFERENCE, "
      "OTHERAMOUNT, "
      "BATCHID, PYFILE) SELECT (SELECT MAX(TAGGINGFIELD) FROM CHECKREC1) + row_number() OVER "
      "(ORDER BY n, d), 0, 0, "
      "acct, kind, d, n, code, name, amount, 'Comp', 0, 0, 0, '', 0, '', '' "
      "FROM (SELECT c.BankAccount AS acct, 'A' AS kind, c.CheckDate AS d, c.CheckNo AS n, "
      "c.VendCode AS code, "
      "coalesce(substr(v.VendName, 1, 30), c.VendCode) AS name, c.NetAmount AS amount FROM "
      "AP06CHECKHISTORY c "
      "LEFT JOIN AP02VENDOR v ON v.VendCode = c.VendCode "
      "WHERE c.BankAccount = '1010-00' AND c.Status NOT IN ('C','V','H','X') AND c.CheckDate <= "
      "80000 "
      "UNION ALL SELECT p.CashAccount, 'P', p.CheckIssueDate, p.CheckNo, p.EmpID, "
      "coalesce(substr(e.LastName || ', ' || e.FirstName, 1, 30), p.EmpID), p.NetAmount FROM "
      "PA05CHECKHIST p "
      "LEFT JOIN PA02EMPLOYEE e ON e.EmpID = p.EmpID WHERE p.CashAccount = '1010-00' "
      "AND p.CheckStatus NOT IN ('C','V') AND p.CheckIssueDate <= 80000)");
  t.commit();
  return seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<qev_testing::TempFolder> own;
  if (argc < 2) own.emplace("recon_load_bench");
  const std::string folder = own ? own->string() : argv[1];
  std::filesystem::create_directories(folder);
  rt::Database::setFolder(folder);
  if (!recon_bench::seed(kItems)) {
    std::fprintf(stderr, "recon_load_bench: the data could not be written\n");
    return 1;
  }
  glo::CHECKREC1.Access.Open();

  const quindle::LoadRequest request{kAccount, kPeriodEnd, false, "1", "1", "1"};
  const auto start = std::chrono::steady_clock::now();
  const quindle::CandidateCounts counts = quindle::countCandidates(request);
  const double counted = seconds(start);
  const quindle::LoadResult loaded = quindle::rebuildWorkFile(request, counts);
  const double load = seconds(start);
  const long rows = loaded.ledgerRows + loaded.checkRows;

  const double copy = plainCopy();
  const long copied = static_cast<long>(glo::CHECKREC1.Access.Records());

  std::printf("candidates: %ld ledger, %ld payables, %ld payroll\n", counts.ledger, counts.payables,
              counts.payroll);
  std::printf("reconciliation load: %ld rows in %.3f s (%.0f rows/s)  target < 2 s: %s\n", rows,
              load, rows / load, load < 2.0 ? "met" : "MISSED");
  std::printf("  of which the pre-count: %.3f s\n", counted);
  std::printf("plain SQL copy:      %ld rows in %.3f s\n", copied, copy);
  std::printf("ratio load / copy:   %.1f\n", load / copy);
  rt::Database::closeThreadConnection();
  return 0;
}
