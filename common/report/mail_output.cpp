/*
 * Sends the run's written PDF to the mail target; a run without a PDF sends nothing.
 */
#include "common/report/mail_output.h"

#include "common/report/report_run.h"

namespace cmn {

void MailOutput::finish(ReportRunOutcome& outcome) {
  if (outcome.pdfFile) outcome.mailed = MailFile(target_, *outcome.pdfFile);
}

}  // namespace cmn
