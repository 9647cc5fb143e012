#pragma once
// The last output of a run whose plan names a mail target: the PDF the run wrote (by a PDF run,
// or by the previewer's "Create PDF on Exit") goes to the mail program once the run has closed
// its records; a run that wrote no PDF sends nothing. The outcome says whether the mail program
// took it (`mailed`).
// Thread-safety: one run's output, used on the run's thread.

#include "common/mail_file.h"
#include "common/report/report_output.h"

namespace cmn {

class MailOutput : public ReportOutput {
 public:
  explicit MailOutput(MailTarget target) : target_(std::move(target)) {}
  void deliver(FinishedReport&, ReportRunOutcome&) override {}
  void finish(ReportRunOutcome& outcome) override;

 private:
  MailTarget target_;
};

}  // namespace cmn
