/*
 * Runs one report from start to delivery. The constructor checks and completes the config. run()
 * then resets the global request and response, loads the display texts, starts every output, lets
 * ReportRunLoop read records and build pages, and hands a FinishedReport to each output.
 * RunSurroundings holds what the run changed in the error manager, the current folder and the
 * record source, and puts it back on any exit, including an exception. Runs that cannot deliver go
 * through stop() or end(), which tidy up and answer response 2 without delivering anything.
 */
#include "common/report/report_run.h"

#include <stdexcept>

#include "common/report/report_run_loop.h"
#include "common/warnings.h"
#include "globaldata/globals.h"
#include "runtime/core/error_manager.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/data/read_result.h"

namespace cmn {

// What the run changes in its surroundings, put back when it leaves by any path: the procedure
// name, the report's error block, the current folder, and the record source.
class RunSurroundings {
 public:
  // The current folder is captured here, before the run can change it; the old procedure name is
  // saved only when there is an error manager.
  RunSurroundings(const ReportRunConfig& config)
      : config_(config), folder_(rt::Paths::currentFolder()) {
    if (config_.errors) {
      previousName_ = config_.errors->GetProcedureName();
      config_.errors->SetProcedureName(config_.procedureName);
      if (config_.errorBlock) config_.errors->AddErrors(*config_.errorBlock);
    }
  }
  // Each close-down step runs at most once, so after the explicit calls in run(), stop() and end()
  // only the name and folder are left for here.
  ~RunSurroundings() {
    closeSource();
    removeErrorBlock();
    if (config_.errors) config_.errors->SetProcedureName(previousName_);
    if (rt::Paths::currentFolder() != folder_) rt::Paths::setCurrentFolder(folder_);
  }
  RunSurroundings(const RunSurroundings&) = delete;
  RunSurroundings& operator=(const RunSurroundings&) = delete;

  void closeSource() {
    if (sourceClosed_) return;
    // The flag is set before the call, so a close() that throws is not tried again by the
    // destructor.
    sourceClosed_ = true;
    config_.source->close();
  }
  void removeErrorBlock() {
    if (blockRemoved_) return;
    blockRemoved_ = true;
    if (config_.errors && config_.errorBlock) config_.errors->RemoveErrors(*config_.errorBlock);
  }

 private:
  // This refers into the ReportRun's config, which outlives this object inside run().
  const ReportRunConfig& config_;
  std::filesystem::path folder_;
  std::string previousName_;
  bool sourceClosed_ = false;
  bool blockRemoved_ = false;
};

// texts_ starts at the run's private copy and is moved to the caller's strings when they are
// given.
ReportRun::ReportRun(ReportRunConfig config) : config_(std::move(config)), texts_(&ownTexts_) {
  if (!config_.source) throw std::invalid_argument("a report run needs a record source");
  if (config_.outputs.empty()) throw std::invalid_argument("a report run needs an output");
  if (config_.displayStrings) texts_ = config_.displayStrings;
  if (config_.layout.jobName.empty()) config_.layout.jobName = config_.procedureName;
  // A page without a size could not be measured for the PDF: such a layout prints on letter paper.
  if (config_.layout.page.w <= 0 || config_.layout.page.h <= 0)
    config_.layout.page = {0, 0, 8500, 11000};
}

ReportRun::~ReportRun() = default;

rt::report::Report& ReportRun::report() {
  // report_ exists only from the first record in range until the run drops it, so a call outside
  // that span throws.
  if (!report_) throw std::logic_error("the report of " + config_.procedureName + " is not open");
  return *report_;
}

int ReportRun::percent() const {
  return percent_;
}

bool ReportRun::previews() const {
  for (const auto& o : config_.outputs)
    if (o->previews()) return true;
  return false;
}

ReportRunOutcome ReportRun::run() {
  ReportRunOutcome out;
  // Both globals are cleared before anything can fail; each return path below sets GLOBALRESPONSE
  // itself.
  glo::GLOBALREQUEST = 0;
  glo::GLOBALRESPONSE = 0;
  // Constructed after the globals are reset; its destructor runs on every return below and when an
  // exception leaves run().
  RunSurroundings surroundings(config_);
  LoadReportDisplayStrings(*texts_, config_.settingsFile, config_.userText, "Preview",
                           "Do you wish to PREVIEW this Report?");
  // Clears what an earlier run() of this object left behind.
  csvLines_.clear();
  percent_ = 0;

  for (const auto& o : config_.outputs)
    if (!o->start(out)) {  // no PDF name was free: the report does not start
      // An output that cannot start ends the run before the record source is opened or read.
      glo::GLOBALRESPONSE = out.response;
      return out;
    }

  // Page files live in the report's own folder: dropping the report removes them on every path.
  struct DropReport {
    std::unique_ptr<rt::report::Report>& report;
    ~DropReport() { report.reset(); }
  } dropReport{report_};

  ReportLoopResult loop;
  try {
    loop = ReportRunLoop(*this).run();
  } catch (const std::overflow_error& e) {
    return stop(out, surroundings, e.what());
  } catch (const std::domain_error& e) {
    return stop(out, surroundings, e.what());
  } catch (const rt::ReadFailed& e) {  // a read of the per-record work failed
    // Warning 35 is shown only when the file manager has not already told the user; the
    // exception's own text is preferred over the source's.
    if (!e.reported()) ShowWarningMessage(35, config_.source->fileText());
    out.readFailed = true;
    out.noteFailure(e.what().empty() ? config_.source->failureText() : e.what());
    return end(out, surroundings);
  }
  // No totals were printed in this case, because the loop closed the window without calling
  // endOfData.
  if (loop.readFailed) {  // the source's read failed and was told: nothing is printed or saved
    out.readFailed = true;
    out.noteFailure(config_.source->failureText());
    out.recordsRead = loop.recordsRead;
    return end(out, surroundings);
  }
  out.dataCompleted = loop.dataEnded;
  out.cancelled = loop.cancelled;
  out.partialPreview = loop.partialPreview;
  out.reportOpened = loop.reportOpened;
  out.recordsRead = loop.recordsRead;

  out.response = loop.response;
  {
    // FinishedReport lives only in this block, so it is gone before the close-down below. report_
    // is null when no record was in range.
    FinishedReport finished(report_.get(), loop, *texts_, config_.layout.jobName,
                            config_.settingsFile, csvLines_);
    for (const auto& o : config_.outputs) o->deliver(finished, out);
  }
  // The error block and source go first, then the CSV spool and pages are cleared, and only then
  // is each output finished.
  surroundings.removeErrorBlock();
  surroundings.closeSource();
  csvLines_.clear();
  if (report_) report_->clearPages();
  for (const auto& o : config_.outputs) o->finish(out);
  // A response the outputs left at 0 becomes 2, and the outcome returns the global's final value.
  glo::GLOBALRESPONSE = out.response == 0 ? 2 : out.response;
  out.response = glo::GLOBALRESPONSE;
  return out;
}

ReportRunOutcome ReportRun::stop(ReportRunOutcome& out, RunSurroundings& surroundings,
                                 const std::string& what) {
  // For file TESTFILE at position 12 this gives "TESTFILE record 12"; with no current record, only
  // the file text is used.
  std::string record = config_.source->fileText();
  const std::string row = config_.source->recordText();
  if (!row.empty()) record += " " + row;
  out.noteFailure("the report was stopped at " + record + ": its amounts cannot be worked out (" +
                  what + ")");
  // The message repeats the failure note's wording and adds that nothing was printed or saved.
  rt::message("The report was stopped at " + record + ": its amounts cannot be worked out (" +
                  what + "). Nothing was printed or saved.",
              "Report Stopped", rt::Icon::Hand, rt::Button::Ok);
  return end(out, surroundings);
}

// Each output's finish() sees stopped set and response 2; nothing was handed to deliver().
ReportRunOutcome ReportRun::end(ReportRunOutcome& out, RunSurroundings& surroundings) {
  surroundings.removeErrorBlock();
  surroundings.closeSource();
  csvLines_.clear();
  if (report_) report_->clearPages();
  out.stopped = true;
  out.response = 2;
  for (const auto& o : config_.outputs) o->finish(out);
  glo::GLOBALRESPONSE = 2;
  return out;
}

}  // namespace cmn
