/*
 * Turns a report run's outcome into a work outcome: the run's own failure text wins, then any
 * read, output, stop or maximum flag gives a general failure, else done.
 */
#include "common/report/report_work_outcome.h"

namespace cmn {

WorkOutcome workOutcomeOf(const ReportRunOutcome& out) {
  if (!out.failure.empty()) return WorkOutcome::failed(out.failure, true);
  // Any one of these four flags is enough, and all of them share the same message.
  if (out.readFailed || out.outputFailed || out.stopped || out.maxReached)
    return WorkOutcome::failed("the report could not be made", true);
  return WorkOutcome::done();
}

}  // namespace cmn
