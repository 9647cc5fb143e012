/*
 * Implements the output objects that receive a finished report run. FinishedReport wraps the run's
 * report, loop result and texts so every output ends the last page, counts and reads the pages the
 * same way. PdfOutput reserves its file in start, writes it in deliver (or on a preview's exit)
 * and gives up an unused name in finish; PreviewOutput owns an optional PdfOutput and forwards
 * start and finish to it. Each output records what happened in the shared ReportRunOutcome.
 */
#include "common/report/report_output.h"

#include "common/report/display_strings.h"
#include "common/report/report_run.h"
#include "common/report/report_run_loop.h"
#include "globaldata/globals.h"
#include "runtime/core/clock.h"
#include "runtime/core/message_box.h"
#include "runtime/report/csv_spool.h"
#include "runtime/report/preview_service.h"
#include "runtime/report/printer_service.h"
#include "runtime/report/report.h"

namespace cmn {

namespace {

// "REPORTS\\AR\\PRTSTATEMNT" -> "REPORTS\\AR".
std::string folderOf(const std::string& folderAndStem) {
  // Both separators count, so "REPORTS/AR/X" works too; a stem with none gives an empty folder.
  const auto cut = folderAndStem.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : folderAndStem.substr(0, cut);
}

void printPages(const FinishedReport& report, int copies, bool collate, ReportRunOutcome& out) {
  rt::report::PrintJob job;
  job.name = report.jobName();
  job.pages = report.pages();
  // A copy count of zero or below prints one copy.
  job.copies = copies > 0 ? copies : 1;
  job.collate = collate;
  out.printed = rt::report::printerService()->print(job).ok;
  if (!out.printed) {
    out.outputFailed = true;
    out.noteFailure("the report could not be printed");
  }
}

}  // namespace

rt::report::PageList FinishedReport::pages() const {
  return report_ ? report_->pageQueue() : rt::report::PageList();
}

void FinishedReport::endLastPage(ReportRunOutcome& outcome) {
  if (!report_) return;
  if (loop_.dataEnded)
    report_->finish();
  else
    report_->endPage();
  // Counted after the page is ended, so the last page is included.
  outcome.pages = static_cast<int>(report_->pageQueue().size());
}

void FinishedReport::nothingToPreview() const {
  rt::message(texts_.NothingToPrvwText, texts_.NothingToPrvwTitle, rt::Icon::Exclamation,
              texts_.ButtonOk, 1);
}

void FinishedReport::nothingToPrint() const {
  rt::message(texts_.NothingToPrntText, texts_.NothingToPrntTitle, rt::Icon::Exclamation,
              texts_.ButtonOk, 1);
}

void PrintOutput::deliver(FinishedReport& report, ReportRunOutcome& out) {
  const ReportLoopResult& loop = report.loop();
  if (!loop.reportOpened) {
    report.nothingToPrint();
    return;
  }
  // A cancel prints nothing, with no message, unless cancelledKeepsPages is set and the cancel was
  // not Esc: Cancel with the setting on goes on to print, Esc never does.
  if (loop.cancelled && (!settings_.cancelledKeepsPages || loop.cancelledByEsc)) return;
  report.endLastPage(out);
  // Checked only after endLastPage, which can add the last page to the queue.
  if (report.pages().empty()) {
    report.nothingToPrint();
    return;
  }
  printPages(report, settings_.copies, settings_.collate, out);
}

PdfTarget CompanyPdfTarget(std::string folderAndStem) {
  PdfTarget target;
  target.folderAndStem = std::move(folderAndStem);
  // The company code is read when the target is made, not when the run starts.
  target.companyCode = glo::GLO_CURRENTCODE.clipped();
  return target;
}

PdfOutput::PdfOutput(PdfTarget target) : target_(std::move(target)) {}

bool PdfOutput::start(ReportRunOutcome& out) {
  // A held file, or no stem, needs no reservation; with no stem and no file, write later does
  // nothing.
  if (target_.file || target_.folderAndStem.empty()) return true;
  // An unset run date means today as of the start, not as of construction.
  target_.file = ReservedPdf::reserve(target_.folderAndStem, target_.companyCode,
                                      target_.runDate.value_or(rt::today()));
  if (target_.file) return true;
  // Set both when all names are taken and when the file could not be created.
  out.maxReached =
      true;  // "Max Reached" (or the name could not be created): the report does not start
  out.noteFailure("no PDF file name could be made in " + folderOf(target_.folderAndStem));
  return false;
}

void PdfOutput::write(const FinishedReport& report, ReportRunOutcome& out) {
  if (!target_.file) return;
  // A false write without failed() leaves the outcome as it was.
  if (target_.file->write(report.pages()))
    out.pdfFile = target_.file->path();
  else if (target_.file->failed()) {
    out.outputFailed = true;
    out.noteFailure("the PDF file " + target_.file->path().string() + " could not be written");
  }
}

void PdfOutput::deliver(FinishedReport& report, ReportRunOutcome& out) {
  const ReportLoopResult& loop = report.loop();
  // Any cancel ends here, unlike PrintOutput, which may still print.
  if (loop.cancelled) return;
  // A report that never opened gets no endLastPage; its empty page list leads to "Nothing to
  // Print."
  if (loop.reportOpened) report.endLastPage(out);
  if (report.pages().empty()) {
    report.nothingToPrint();
    return;
  }
  write(report, out);
}

void PdfOutput::finish(ReportRunOutcome& out) {
  if (target_.file) target_.file->discard();  // a name nothing was written into is given up now
  // Only shown when write set pdfFile and showDone is on.
  if (out.pdfFile && target_.showDone)
    rt::message("PDF File Created in QEVR8DAT\\" + folderOf(target_.folderAndStem) + " Folder.",
                "PDF Done", rt::Icon::Exclamation, rt::Button::Ok);
}

PreviewOutput::PreviewOutput(PreviewSettings settings, std::optional<PdfTarget> pdfOnExit)
    : settings_(std::move(settings)) {
  // Only with a target does start reserve a name, before any record is read.
  if (pdfOnExit) pdf_.emplace(std::move(*pdfOnExit));
}

bool PreviewOutput::start(ReportRunOutcome& out) {
  return !pdf_ || pdf_->start(out);
}

void PreviewOutput::deliver(FinishedReport& report, ReportRunOutcome& out) {
  const ReportLoopResult& loop = report.loop();
  if (!loop.reportOpened) {
    report.nothingToPreview();
    return;
  }
  // Returns before endLastPage, so outcome.response keeps the reading's answer.
  if (!loop.dataEnded && !loop.partialPreview) return;  // cancelled: nothing is shown
  report.endLastPage(out);
  out.response = 0;  // the previewer's answer from here on; nothing shown answers 0
  if (report.pages().empty()) {
    report.nothingToPreview();
    return;
  }
  rt::report::PreviewRequest request;
  request.pages = report.pages();
  request.jobName = report.jobName();
  request.settingsFile = report.settingsFile();
  request.textSaveName = settings_.textSaveName;
  // Offered only when a file is actually held, so a target whose reservation failed offers no
  // button.
  request.offersPdf = pdf_ && pdf_->file();
  if (request.offersPdf) {
    request.pdfButtonText = settings_.pdfOption;
    request.icon = "pdfprvw.ico";
  }
  request.copies = settings_.copies;
  const rt::report::PreviewResult answer = rt::report::preview(std::move(request));
  out.previewed = true;
  out.previewUnreadable = answer.pageUnreadable;
  out.response = answer.result;
  // pdfCreatedOnExit is set before the write, whether or not the write succeeds.
  if (answer.pdfOnExit) {
    out.pdfCreatedOnExit = true;
    if (pdf_) pdf_->write(report, out);
  }
  // Answer 1 prints with the copies chosen in the previewer; printPages turns zero into one.
  if (answer.result == 1) printPages(report, answer.copies, settings_.collate, out);
}

void PreviewOutput::finish(ReportRunOutcome& out) {
  if (pdf_) pdf_->finish(out);
}

void CsvCopy::deliver(FinishedReport& report, ReportRunOutcome& out) {
  // Only a completed run writes its CSV; otherwise csvWritten is left as it was.
  if (report.loop().dataEnded) out.csvWritten = report.csvLines().deliver(path_);
}

OutputChoice OutputChoiceOf(bool pdf, bool preview, FlagOrder order) {
  // Both flags with PreviewFirst give Preview; pdf alone gives Pdf; neither gives Print.
  if (pdf && (!preview || order == FlagOrder::PdfFirst)) return OutputChoice::Pdf;
  return preview ? OutputChoice::Preview : OutputChoice::Print;
}

std::unique_ptr<ReportOutput> MakeReportOutput(OutputChoice choice, OutputSetup setup) {
  switch (choice) {
    case OutputChoice::Preview:
      return std::make_unique<PreviewOutput>(std::move(setup.preview), std::move(setup.pdf));
    case OutputChoice::Pdf:
      // Without a target the PdfOutput's start succeeds and nothing is ever written.
      return std::make_unique<PdfOutput>(setup.pdf ? std::move(*setup.pdf) : PdfTarget{});
    case OutputChoice::Print:
      break;
  }
  // Print ends here too, and any PDF target in setup is dropped.
  return std::make_unique<PrintOutput>(setup.print);
}

}  // namespace cmn
