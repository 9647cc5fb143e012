// A run from the command line ends only when every window a procedure started on a thread of its
// own has ended: the thread is joined before the libraries are unloaded, and a window left
// waiting fails the run instead of outliving it. What works only for the window calling it (an
// update form, a process window, a report of its caller's run) is not run alone.
#include "host/procedure_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "host/commands.h"
#include "host/procedure_reach.h"
#include "host/session.h"
#include "runtime/core/date_time.h"
#include "runtime/core/paths.h"
#include "runtime/core/threads.h"
#include "runtime/data/database.h"
#include "testing/damaged_table.h"

namespace host {
namespace {

namespace fs = std::filesystem;

TEST(ProcedureRun, AWindowStartedOnItsOwnThreadIsJoinedBeforeTheRunEnds) {
  const fs::path folder =
      fs::temp_directory_path() / ("qev-procedure-run-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  HostOptions seed;
  seed.command = "seed";
  seed.arguments = {folder.string()};
  seed.customers = 5;
  std::ostringstream seeded;
  ASSERT_EQ(runCommand(seed, seeded), 0) << seeded.str();

  const std::string window = "window \"A/R Email Statements\"\n";
  const std::string browse = "window \"Browse A/R Statement Email History\"\n";
  struct Case {
    const char* name;
    std::string script;
    bool fails;
  };
  const Case cases[] = {
      {"browse closed", window + "press \"&Email Log\"\n" + browse + "close\n" + window + "close\n",
       false},
      // The browse still waits when the e-mail window has closed: the run fails, nothing outlives
      // it.
      {"browse left open", window + "press \"&Email Log\"\n" + window + "close\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path script = folder / "email.txt";
    std::ofstream(script, std::ios::binary | std::ios::trunc) << c.script;
    HostOptions o;
    o.command = "run";
    o.dataFolder = folder.string();
    o.today = rt::makeDate(6, 28, 2024);
    o.arguments = {"ZORPEL", "CriteriaForEmailStatement"};
    o.script = script.string();
    std::ostringstream out;
    std::string error;
    try {
      runCommand(o, out);
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_EQ(!error.empty(), c.fails) << error;
    EXPECT_EQ(rt::unjoinedThreads(), 0u);
  }
  rt::Database::closeThreadConnection();
  rt::Paths::reset();
  fs::remove_all(folder);
}

TEST(ProcedureRun, WhatWorksForItsCallerIsRefusedWithTheWayItIsReached) {
  // An update form has its record and mode only from the window that calls it, a process window
  // changes data the moment it opens, and the others work on the account, customer or run their
  // caller gives them: run alone, each would work on nothing it was given (an adjustment saved
  // with no account, every customer's invoices moved without the criteria window's warnings).
  LibraryLoader loader(programFolder());
  struct Case {
    const char* library;
    const char* procedure;
    const char* opener;  // the window the refusal names, as the user knows it
  };
  const Case cases[] = {
      {"MOSKARD", "UpdateIN03LocationFile", "Enter/Modify Locations"},
      {"ZORPEL", "UpdateAR19CollectLetter", "Modify Collection Letter"},
      {"QUINDLE", "UpdateBankAccountsinQuindle", "Update Bank Accounts"},
      {"QUINDLE", "UpdateBankAccountsinQuindleForZK", "Enter/Modify Bank Account Balances"},
      {"ZORPEL", "TransferClosedInvoicesToHistory", "Transfer A/R Closed Invoices to History"},
      {"ZORPEL", "PrintTransferStatusReport", "A/R Transfer Closed Invoices to History"},
      {"ZORPEL", "EmailZorpelConfirmationsWindow", "A/R Email Statements"},
      {"ZORPEL", "PrintStatementDForEmail", "A/R Email Statements"},
      {"ZORPEL", "SendSMTPEmailZorpel", "A/R Email Statements"},
      {"QUINDLE", "UpdateChkAdjFile", "Account Reconciliation"},
      {"QUINDLE", "GetReconciliationDate", "Account Reconciliation"},
      {"QUINDLE", "PrintReconciliationReport", "Account Reconciliation"},
      {"QUINDLE", "PrintBankASCIIFilePreviewReport", "Criteria For Bank ASCII File"},
      {"QUINDLE", "PrintCSVFilePreviewReport", "Criteria For Bank CSV File"},
      {"QUINDLE", "PrintLastReconciliationReport", "Criteria For Previous Reconciliation Report"},
      {"QUINDLE", "PrintOutstandingReport", "Items in Transit Report"},
      {"QUINDLE", "PrintClearedTransactionsReportZK", "Cleared Transactions Report"},
      {"QUINDLE", "PrintCombinedCheckRegisterReport", "Check Register Report"},
      {"ZORPEL", "PrintStatementA", "A/R Print Statements"},
      {"ZORPEL", "PrintStatementD", "A/R Print Statements"},
      {"ZORPEL", "PrintStatementCMask",
       "Print Mask in Make Adjustments to Form Printing, which Align in A/R Print Statements "
       "opens"},
      {"ZORPEL", "PrintPreliminaryStatement", "A/R Print Preliminary Statements"},
      {"ZORPEL", "PrintCollectionLetter", "Print A/R Collection Letter"},
      {"TRAVUNE", "PrintCheckRegisterSummaryReport", "Check Register Report"},
      {"TRAVUNE", "PrintPAYCheckRegDtlWithRatesReport", "Check Register Report"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    loader.load(c.library);
    std::string error;
    try {
      runProcedure(loader, c.library, c.procedure, nullptr);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    const size_t reached = error.find("it is opened from ");
    EXPECT_NE(reached, std::string::npos) << error;
    EXPECT_NE(error.find(c.opener, reached), std::string::npos) << error;
    EXPECT_NE(error.find("run the window that opens it"), std::string::npos) << error;
  }
}

// Every procedure of the four libraries that the host does not start alone says where the user
// reaches it; the ones it starts are the windows a user opens from a menu and the reports and
// processes that work on what they are given alone.
TEST(ProcedureRun, EveryProcedureNotStartedAloneSaysWhereItIsReached) {
  LibraryLoader loader(programFolder());
  loader.loadAll();
  int refused = 0;
  for (const LoadedLibrary& lib : loader.libraries())
    for (const QevProcedureInfo* p = lib.procedures; p && p->name; ++p) {
      SCOPED_TRACE(p->name);
      if (p->kind == QEV_FORM || p->kind == QEV_PROCESS_WINDOW) {
        EXPECT_FALSE(startsAlone(*p));
      }
      if (startsAlone(*p)) continue;
      ++refused;
      const std::string reached = howReached(*p);
      EXPECT_TRUE(reached.rfind("Opened from ", 0) == 0 ||
                  reached.rfind("Started by other procedures", 0) == 0)
          << reached;
      EXPECT_EQ(reached.find(p->name), std::string::npos) << "in the user's words: " << reached;
    }
  EXPECT_GE(refused, 18);
}

// `qev run` of the transfer's process window moves nothing: it is refused before it opens.
TEST(ProcedureRun, TheTransferRunAloneMovesNothing) {
  const fs::path folder =
      fs::temp_directory_path() / ("qev-transfer-alone-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  HostOptions seed;
  seed.command = "seed";
  seed.arguments = {folder.string()};
  seed.customers = 5;
  std::ostringstream seeded;
  ASSERT_EQ(runCommand(seed, seeded), 0) << seeded.str();
  auto openItems = [] {
    rt::Statement count(rt::Database::connection(), "SELECT COUNT(*) FROM AR07OPENITEM");
    return count.step() ? count.columnInt(0) : -1;
  };
  HostOptions o;
  o.command = "run";
  o.dataFolder = folder.string();
  o.today = rt::makeDate(6, 28, 2024);
  o.arguments = {"ZORPEL", "TransferClosedInvoicesToHistory"};
  applySession(o);
  const long long before = openItems();
  std::ostringstream out;
  std::string error;
  try {
    runCommand(o, out);
  } catch (const std::exception& e) {
    error = e.what();
  }
  EXPECT_NE(error.find("changes data, the moment it opens"), std::string::npos) << error;
  EXPECT_NE(error.find("it is opened from Transfer in Transfer A/R Closed Invoices to History"),
            std::string::npos)
      << error;
  EXPECT_EQ(out.str(), "");
  EXPECT_GT(before, 0);
  EXPECT_EQ(openItems(), before);
  rt::Database::closeThreadConnection();
  rt::Paths::reset();
  fs::remove_all(folder);
}

// A procedure whose table cannot be read tells it once and answers that it did not do its work:
// the command ends with the failure naming the file, never "finished", never a crash (an object
// thrown in a library and caught here after the library was unloaded used to end the host).
TEST(ProcedureRun, ATableThatCannotBeReadEndsTheCommandNamingTheFile) {
  const fs::path folder =
      fs::temp_directory_path() / ("qev-procedure-damaged-" + std::to_string(::getpid()));
  struct Case {
    const char* library;
    const char* procedure;
    const char* table;   // read as the procedure opens
    std::string script;  // the box that tells it, once
  };
  const Case cases[] = {
      {"ZORPEL", "LinkAR19CollectLetter", "AR19COLLECTLETTER",
       "answer \"AR19COLLECTLETTER\" \"OK\"\n"},
      {"MOSKARD", "BrowseIN03LocationFile", "IN03LOCATION", "answer \"IN03LOCATION\" \"OK\"\n"},
      {"ZORPEL", "BrowseAR45StatementEmailHistory", "AR45STATEEMAILHST",
       "answer \"AR45STATEEMAILHST\" \"OK\"\n"},
      {"ZORPEL", "CriteriaForStatement", "AR01COMPANY", "answer \"AR01COMPANY\" \"OK\"\n"},
      {"QUINDLE", "BrowseBankAccountsinQuindle", "CHECKRECBANK",
       "answer \"CHECKRECBANK\" \"OK\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    fs::remove_all(folder);
    HostOptions seed;
    seed.command = "seed";
    seed.arguments = {folder.string()};
    seed.customers = 5;
    std::ostringstream seeded;
    ASSERT_EQ(runCommand(seed, seeded), 0) << seeded.str();
    rt::Database::closeThreadConnection();
    ASSERT_EQ(qev_testing::damageTable((folder / "qevdata.sqlite").string(), c.table), "");
    const fs::path script = folder / "told.txt";
    std::ofstream(script, std::ios::binary | std::ios::trunc) << c.script;
    HostOptions o;
    o.command = "run";
    o.dataFolder = folder.string();
    o.today = rt::makeDate(6, 28, 2024);
    o.arguments = {c.library, c.procedure};
    o.script = script.string();
    std::ostringstream out;
    std::string error;
    try {
      runCommand(o, out);
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_EQ(out.str().find("finished."), std::string::npos) << out.str();
    EXPECT_EQ(error.rfind(std::string(c.procedure) + " did not finish its work: " + c.table +
                              " could not be read: the data file qevdata.sqlite is damaged",
                          0),
              0u)
        << error;
    rt::Database::closeThreadConnection();
    rt::Paths::reset();
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace host
