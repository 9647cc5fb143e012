/*
 * Drives the reading of a report through the progress window's events. The open event opens the
 * source and fetches the first record, each timer event hands records to the per-record work, and
 * Cancel, Esc or the close box ask whether to stop. As ReportRun's friend, it sets the run's
 * report_ and percent_ and collects how reading ended in result_, which run() returns once the
 * window's loop is over. Every ending goes through closeWindow(), which stops the timer and closes
 * the window.
 */
#include "common/report/report_run_loop.h"

#include "common/report/report_progress_window.h"
#include "common/report/report_run.h"
#include "common/warnings.h"
#include "runtime/core/message_box.h"
#include "runtime/ui/events.h"
#include "runtime/ui/keys.h"

namespace cmn {
namespace {

// These are the button numbers rt::message returns; kNo is also passed to make No the default
// button.
constexpr int kYes = 1, kNo = 2;  // caption positions of "&Yes|&No" and "&Yes|&No|&Ignore"

}  // namespace

bool ReportRunLoop::previewing() const {
  return run_.previews();
}

ReportLoopResult ReportRunLoop::run() {
  const ReportDisplayStrings& t = run_.texts();
  ReportProgressWindow window(previewing() ? t.ProgWinTitlePrvw : t.ProgWinTitlePrnt,
                              t.ProgWinUsrText, t.ProgWinPctText);
  // window_ points at a local window and is cleared before returning, so closeWindow() outside
  // this loop does nothing.
  window_ = &window;
  rt::ui::Window& w = window.window();
  while (w.accept()) {
    switch (w.event()) {
      case rt::ui::event::OpenWindow:
        opening();
        break;
      case rt::ui::event::Timer:
        cycle();
        break;
      case rt::ui::event::Accepted:
        if (w.field() == ReportProgressWindow::kCancel) cancel(false);
        break;
      case rt::ui::event::CloseWindow:
        // Esc and the close box ask like Cancel; the window stays open unless the user stops.
        w.cycle();
        // keyCode() tells Esc apart from the close box, so the result can record cancelledByEsc.
        cancel(w.keyCode() == rt::ui::key::Esc);
        break;
      default:
        break;
    }
  }
  window_ = nullptr;
  return result_;
}

void ReportRunLoop::opening() {
  ReportRecordSource& source = *run_.config_.source;
  // The total is asked before open(), so a source must answer it unopened; ViewRecordSource counts
  // the primary file.
  progressTotal_ = source.progressTotal();
  // A source that cannot open shows warning 36 and ends reading with no report and response 2.
  if (!source.open()) {
    ShowWarningMessage(36);
    closeWindow();
    return;
  }
  // The report is made only once a record is in range, so an empty selection opens none and
  // reportOpened stays false.
  if (!fetch()) {
    closeWindow();
    return;
  }
  run_.report_ = std::make_unique<rt::report::Report>(run_.config_.layout);
  result_.reportOpened = true;
  if (run_.config_.openReport) run_.config_.openReport(run_);
}

void ReportRunLoop::cycle() {
  // A timer event that arrives after the opening found nothing just closes the window.
  if (!result_.reportOpened) {
    closeWindow();
    return;
  }
  // The record fetched earlier is worked first, then the next one is fetched. With 30 records, the
  // first cycle works 1 to 25, and the second works 26 to 30 and ends at the data's end.
  for (int i = 0; i < recordsPerCycle_; ++i) {
    if (run_.config_.printRecord) run_.config_.printRecord(run_);
    if (!fetch()) {
      if (result_.readFailed)  // a failed read is no end of the data: no totals are printed
        closeWindow();
      else
        endOfData();
      return;
    }
  }
}

bool ReportRunLoop::fetch() {
  ReportRecordSource& source = *run_.config_.source;
  const RecordFetch f = source.next();
  // Both End and Error answer false; only Error sets readFailed and names the file in warning 35.
  if (f == RecordFetch::Error) {
    result_.readFailed = true;
    ShowWarningMessage(35, source.fileText());
  }
  if (f != RecordFetch::Record) return false;
  ++result_.recordsRead;
  // Once 100% is shown it is not redrawn; percent_ copies the window's shown value.
  if (window_ && window_->percent() < 100)
    window_->show(ReportProgressPercent(result_.recordsRead, progressTotal_));
  if (window_) run_.percent_ = window_->percent();
  return true;
}

void ReportRunLoop::endOfData() {
  result_.dataEnded = true;
  // Only reaching the end of the data gives response 1; totals print before the window closes.
  result_.response = 1;
  if (run_.config_.endOfData) run_.config_.endOfData(run_);
  closeWindow();
}

void ReportRunLoop::cancel(bool byEsc) {
  const ReportDisplayStrings& t = run_.texts();
  // Any answer but Yes leaves the run going at its current pace.
  if (rt::message(t.CancelAreYouSureText, t.CancelAreYouSureTitle, rt::Icon::Question,
                  t.ButtonYesNo, kNo) != kYes)
    return;
  // From here on, an Ignore continues the run at one record per cycle.
  recordsPerCycle_ = 1;
  // Only finished pages can be previewed so far; the page under way does not count.
  if (previewing() && run_.report_ && !run_.report_->pageQueue().empty()) {
    const int answer = rt::message(t.CancelPrvwPartialText, t.CancelPrvwPartialTitle,
                                   rt::Icon::Question, t.ButtonYesNoIgnore, kNo);
    // Choosing the partial preview is still a cancel, but it answers response 1.
    if (answer == kYes) {
      result_.cancelled = true;
      result_.partialPreview = true;
      result_.response = 1;
      closeWindow();
    } else if (answer == kNo) {
      result_.cancelled = true;
      result_.cancelledByEsc = byEsc;
      result_.response = 2;
      closeWindow();
    }
    return;  // Ignore: the run goes on, one record per cycle
  }
  result_.cancelled = true;
  result_.cancelledByEsc = byEsc;
  result_.response = 2;
  closeWindow();
}

void ReportRunLoop::closeWindow() {
  if (!window_) return;
  window_->window().setTimer(0);
  window_->window().close();
}

}  // namespace cmn
