/*
 * Records the company's last statement date around a statement run's output, wrapping the run's
 * first output. deliver decides the owed date once. When the run prints or writes a PDF, deliver
 * opens a transaction and writes the date before passing the report on, and commits only after
 * that output succeeded; if the write fails, it stops the run with a message and delivers nothing.
 * Previews and runs that make no output leave the date to recordAfterRun, which writes and commits
 * it in a fresh transaction once the run finished. Failures after the output are told through
 * tellNotRecorded or tellCommitFailed, which fill notRecorded_.
 */
#include "zorpel/statements/forms/statement_date_claim.h"

#include <sqlite3.h>

#include <utility>

#include "globaldata/ar_records.h"
#include "runtime/core/message_box.h"
#include "runtime/core/picture.h"
#include "runtime/data/database.h"

namespace zorpel {

namespace {

std::string shown(rt::Date date) {
  return rt::format(rt::Value(date), "@d2");
}

// Why the date could not be written, in the user's words. Another job holding the data file past
// the wait is said as such: the data layer's own text for it speaks of that one write alone.
std::string reasonOf(const rt::SqlError& e) {
  // SQLite keeps the primary result code in the low 8 bits of an extended code, so an extended
  // busy or locked code is caught here too.
  const int code = e.code() & 0xff;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
    return std::string("another job held the data file ") + rt::Database::kFileName +
           " past the wait (SQLite code " + std::to_string(e.code()) + ")";
  return e.what();
}

std::string companyNotWritten() {
  return "the company record could not be written (" + glo::AR01COMPANY.Access.Error() + ")";
}

// What the run made of the statements, as a sentence begins.
std::string madeText(const cmn::ReportRunOutcome& out) {
  if (out.pdfFile) return "The statements were written to " + out.pdfFile->string();
  if (out.printed) return "The statements were printed";
  if (out.previewed) return "The statements were previewed";
  return "No statements were made";
}

}  // namespace

StatementDateClaim::StatementDateClaim(std::unique_ptr<cmn::ReportOutput> output, DateOwed owed,
                                       WriteDate write)
    : output_(std::move(output)), owed_(std::move(owed)), write_(std::move(write)) {}

void StatementDateClaim::deliver(cmn::FinishedReport& report, cmn::ReportRunOutcome& out) {
  decided_ = true;
  date_ = owed_(out);
  // A preview, a report that never opened, or a cancelled run makes no output here. It is passed
  // straight through, and any owed date waits for recordAfterRun.
  const bool makesOutput =
      !output_->previews() && report.loop().reportOpened && !report.loop().cancelled;
  if (!date_ || !makesOutput) {
    output_->deliver(report, out);
    return;
  }
  std::optional<rt::Transaction> claim;  // rolled back on every way out but the commit
  std::string why;
  try {
    // Opening the transaction inside the try means a failure to begin it is told like a failed
    // write.
    claim.emplace();
    if (!write_(*date_)) why = companyNotWritten();
  } catch (const rt::SqlError& e) {
    why = reasonOf(e);
  }
  if (!why.empty()) {
    // Rolls the claim back before telling the user. On this path the output is never delivered,
    // and the run is marked as failed.
    claim.reset();
    rt::message("Nothing was printed or written: the company's last statement date " +
                    shown(*date_) + " cannot be recorded: " + why + ".",
                "Statements Not Made", rt::Icon::Hand, rt::Button::Ok);
    out.noteFailure("AR01COMPANY: the last statement date cannot be recorded: " + why);
    out.outputFailed = true;
    out.response = 2;
    return;
  }
  claimed_ = true;
  output_->deliver(report, out);
  if (out.outputFailed) return;  // the output said why; the date is not recorded
  try {
    claim->commit();
    recorded_ = true;
  } catch (const rt::CommitFailed& e) {
    // A commit the disk reported as failed may still have saved the date; tellCommitFailed tells
    // which and returns whether it was recorded.
    recorded_ = tellCommitFailed(out, e);
  } catch (const rt::SqlError& e) {
    tellNotRecorded(out, reasonOf(e));
  }
}

bool StatementDateClaim::recordAfterRun(const cmn::ReportRunOutcome& out, bool finished) {
  // A claimed run already settled the date in deliver, so that result stands whether or not the
  // run finished.
  if (claimed_) return recorded_;
  if (!finished) return false;
  // When deliver never ran, the owed date is decided here from the final outcome.
  if (!decided_) date_ = owed_(out);
  if (!date_) return false;
  try {
    // Left uncommitted on a failed write or an exception, this transaction is rolled back when it
    // leaves scope.
    rt::Transaction record;
    if (!write_(*date_)) {
      tellNotRecorded(out, companyNotWritten());
      return false;
    }
    record.commit();
    return true;
  } catch (const rt::CommitFailed& e) {
    return tellCommitFailed(out, e);
  } catch (const rt::SqlError& e) {
    tellNotRecorded(out, reasonOf(e));
    return false;
  }
}

void StatementDateClaim::tellNotRecorded(const cmn::ReportRunOutcome& out, const std::string& why) {
  rt::message(madeText(out) + ", but the company's last statement date " + shown(*date_) +
                  " was not recorded: " + why + ".",
              "Last Statement Date Not Recorded", rt::Icon::Hand, rt::Button::Ok);
  notRecorded_ = "AR01COMPANY: the last statement date was not recorded: " + why;
}

bool StatementDateClaim::tellCommitFailed(const cmn::ReportRunOutcome& out,
                                          const rt::CommitFailed& e) {
  switch (e.saved()) {
    case rt::CommitFailed::Saved::Yes:
      rt::message(madeText(out) + ", and the company's last statement date " + shown(*date_) +
                      " was recorded, but the disk reported an error while making it durable: " +
                      e.reason() + ".",
                  "Last Statement Date", rt::Icon::Exclamation, rt::Button::Ok);
      return true;
    case rt::CommitFailed::Saved::No:
      tellNotRecorded(out, e.what());
      return false;
    // An unknown outcome falls out of the switch to the message below, which asks the user to
    // check the date before the next run.
    case rt::CommitFailed::Saved::Unknown:
      break;
  }
  rt::message(madeText(out) + ", but whether the company's last statement date " + shown(*date_) +
                  " was recorded cannot be told: " + e.reason() +
                  ". Look at the company's last statement date before making statements again.",
              "Last Statement Date Not Known", rt::Icon::Hand, rt::Button::Ok);
  notRecorded_ =
      "AR01COMPANY: whether the last statement date was recorded cannot be told: " + e.reason();
  return false;
}

}  // namespace zorpel
