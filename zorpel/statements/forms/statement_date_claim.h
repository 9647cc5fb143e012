#pragma once
// The company's last statement date, as a statement run records it at its end: no statement goes
// out that its record does not follow.
//
// A run that writes a PDF or prints claims the date before its first page goes out: the data
// file's write lock is taken and the date written in a transaction, which is committed once the
// output is made (rolled back when the output failed). A run that cannot claim it makes no output
// and says why. A preview, or a run that makes no output, records the date after it, as before:
// a preview holds no lock while the previewer is open. A date that still cannot be recorded after
// the output is told with what was made and what was not recorded. Either failure is the run's:
// it did not do its work.
// Thread-safety: one claim per run, on the run's thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/report/report_output.h"
#include "common/report/report_run.h"
#include "common/report/report_run_loop.h"
#include "runtime/core/date_time.h"
#include "runtime/data/transaction.h"

namespace zorpel {

class StatementDateClaim : public cmn::ReportOutput {
 public:
  // The date the run owes, decided on the outcome of its reading; none when it owes none.
  using DateOwed = std::function<std::optional<rt::Date>(const cmn::ReportRunOutcome&)>;
  // Writes the date onto the company record (inside the claim's transaction when claimed).
  using WriteDate = std::function<bool(rt::Date)>;

  // `output`: the run's first output, delivered once the date is claimed.
  StatementDateClaim(std::unique_ptr<cmn::ReportOutput> output, DateOwed owed, WriteDate write);

  bool previews() const override { return output_->previews(); }
  bool start(cmn::ReportRunOutcome& out) override { return output_->start(out); }
  void deliver(cmn::FinishedReport& report, cmn::ReportRunOutcome& out) override;
  void finish(cmn::ReportRunOutcome& out) override { output_->finish(out); }

  // After the run: records the date a run that claimed nothing still owes (`finished`: the run
  // gave its statements). Returns whether the date was recorded by the claim or now.
  bool recordAfterRun(const cmn::ReportRunOutcome& out, bool finished);
  // The date that was told as not recorded after the output; empty when none was.
  const std::string& notRecorded() const { return notRecorded_; }

 private:
  void tellNotRecorded(const cmn::ReportRunOutcome& out, const std::string& why);
  // A commit of the date the disk reported as failed, told as the file holds it: true when the
  // date is recorded all the same.
  bool tellCommitFailed(const cmn::ReportRunOutcome& out, const rt::CommitFailed& e);

  std::unique_ptr<cmn::ReportOutput> output_;
  DateOwed owed_;
  WriteDate write_;
  std::optional<rt::Date> date_;  // owed, as decided when the output began
  bool decided_ = false;
  bool claimed_ = false;   // the date was claimed before the output
  bool recorded_ = false;  // and committed after it
  std::string notRecorded_;
};

}  // namespace zorpel
