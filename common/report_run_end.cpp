/*
 * Delivers a finished report run's pages by the configured output. Delivery bundles the run's
 * config, texts, report, loop result, PDF file and outcome, and DeliverReportPages picks preview,
 * printRun or pdfRun. Each path checks whether the report opened and whether a cancel keeps the
 * pages. It then ends the last page, counts the pages into the outcome and says "nothing to" when
 * none are queued. Printing and PDF writing record their success or failure in the outcome.
 */
#include "common/report_run_end.h"

#include "common/report_pdf_file.h"
#include "common/report_run.h"
#include "common/report_run_loop.h"
#include "runtime/core/message_box.h"
#include "runtime/report/preview_service.h"
#include "runtime/report/printer_service.h"

namespace cmn {
namespace {

struct Delivery {
  const ReportRunConfig& config;
  const ReportDisplayStrings& texts;
  rt::report::Report* report;
  const ReportLoopResult& loop;
  ReportPdfFile& pdf;
  ReportRunOutcome& out;

  const std::vector<std::string>& pages() const {
    static const std::vector<std::string> none;
    // A null report yields a shared empty list, so every path can test pages().empty() without a
    // null check.
    return report ? report->pageQueue() : none;
  }

  // A completed run closes its open groups; a cancelled one only ends the page it was on.
  void endLastPage() {
    if (!report) return;
    if (loop.dataEnded)
      report->finish();
    else
      report->endPage();
    out.pages = static_cast<int>(report->pageQueue().size());
  }

  void nothingToPreview() {
    rt::message(texts.NothingToPrvwText, texts.NothingToPrvwTitle, rt::Icon::Exclamation, texts.ButtonOk, 1);
  }
  void nothingToPrint() {
    rt::message(texts.NothingToPrntText, texts.NothingToPrntTitle, rt::Icon::Exclamation, texts.ButtonOk, 1);
  }

  void print(int copies) {
    rt::report::PrintJob job;
    job.name = config.layout.jobName;
    job.pages = pages();
    // A copy count of zero or less prints one copy.
    job.copies = copies > 0 ? copies : 1;
    job.collate = config.collate;
    out.printed = rt::report::printerService()->print(job).ok;
    // Only a failed print sets outputFailed; a success leaves an earlier failure in place.
    if (!out.printed) out.outputFailed = true;
  }

  void writePdf() {
    if (pdf.write(pages()))
      out.pdfFile = pdf.path();
    else if (pdf.failed())
      out.outputFailed = true;
  }

  void preview() {
    const bool show = loop.dataEnded || loop.partialPreview;
    if (!loop.reportOpened) {
      nothingToPreview();
      return;
    }
    if (!show) return;  // cancelled: nothing is shown
    endLastPage();
    out.response = 0;  // the previewer's answer from here on; nothing shown answers 0
    if (pages().empty()) {
      nothingToPreview();
      return;
    }
    rt::report::PreviewRequest request;
    request.pages = pages();
    request.jobName = config.layout.jobName;
    request.settingsFile = config.settingsFile;
    request.textSaveName = config.textSaveName;
    request.offersPdf = config.previewOffersPdf && pdf.reserved();
    if (request.offersPdf) {
      request.pdfButtonText = "Create PDF on Exit";
      request.icon = "pdfprvw.ico";
    }
    request.copies = config.copies;
    const rt::report::PreviewResult answer = rt::report::preview(std::move(request));
    out.previewed = true;
    out.response = answer.result;
    if (answer.pdfOnExit) {
      out.pdfCreatedOnExit = true;
      writePdf();
    }
    // Result 1 asks to print, at the copies the previewer chose, after any PDF write on exit.
    if (answer.result == 1) print(answer.copies);
  }

  void printRun() {
    if (!loop.reportOpened) {
      nothingToPrint();
      return;
    }
    // A cancelled print run keeps its pages only when configured to and not cancelled by Esc.
    if (loop.cancelled && (!config.cancelledPrintKeepsPages || loop.cancelledByEsc)) return;
    endLastPage();
    if (pages().empty()) {
      nothingToPrint();
      return;
    }
    print(config.copies);
  }

  void pdfRun() {
    if (loop.cancelled) return;  // a partial PDF would pass for the whole report
    if (loop.reportOpened) endLastPage();
    if (pages().empty()) {
      nothingToPrint();
      return;
    }
    writePdf();
  }
};

}  // namespace

void DeliverReportPages(const ReportRunConfig& config, const ReportDisplayStrings& texts, rt::report::Report* report,
                        const ReportLoopResult& loop, ReportPdfFile& pdf, ReportRunOutcome& outcome) {
  // The loop's response stands unless a preview that is shown replaces it.
  outcome.response = loop.response;
  Delivery d{config, texts, report, loop, pdf, outcome};
  switch (config.output) {
    case ReportOutput::Preview:
      d.preview();
      break;
    case ReportOutput::Print:
      d.printRun();
      break;
    case ReportOutput::Pdf:
      d.pdfRun();
      break;
  }
}

}  // namespace cmn
