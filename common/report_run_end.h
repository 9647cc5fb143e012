#pragma once
// The output half of a report run: what happens to the pages once reading has ended. A preview
// shows them (the previewer may ask to print them or to create the PDF on exit), a print run
// sends them to the printer, a PDF run writes them into the reserved PDF file; "Nothing to
// Preview." or "Nothing to Print." when there is nothing to show.

namespace rt::report {
class Report;
}

namespace cmn {

struct ReportRunConfig;
struct ReportDisplayStrings;
struct ReportLoopResult;
struct ReportRunOutcome;
class ReportPdfFile;

// Ends the last page and delivers the pages by config.output. report is null when the report
// was never opened. Fills the outcome's response, pages, previewed, printed, pdfCreatedOnExit
// and pdfFile.
// Thread-safety: on the run's thread.
void DeliverReportPages(const ReportRunConfig& config, const ReportDisplayStrings& texts, rt::report::Report* report,
                        const ReportLoopResult& loop, ReportPdfFile& pdf, ReportRunOutcome& outcome);

}  // namespace cmn
