#pragma once
// Where the pages of a finished report run go. A report procedure gives its run output objects;
// the run reads the records, then hands the finished report to each in turn:
//
//   PreviewOutput  the previewer shows the pages; it may print them, or write the PDF on exit
//   PrintOutput    the printer service prints them
//   PdfOutput      they are written into the run's PDF file (a ReservedPdf)
//   CsvCopy        the CSV lines the run collected go to a file, when the run completed
//   MailOutput     the PDF written goes to the mail program (mail_output.h)
//
// "Nothing to Preview." or "Nothing to Print." when there are no pages to hand over. An output
// of another kind (a file handed to mail, say) derives from ReportOutput the same way.
// Thread-safety: one set of outputs per run, used on the run's thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/common_export.h"
#include "common/report/reserved_pdf.h"
#include "runtime/core/date_time.h"
#include "runtime/report/page_list.h"

namespace rt::report {
class CsvSpool;
class Report;
}  // namespace rt::report

namespace cmn {

struct ReportDisplayStrings;
struct ReportLoopResult;
struct ReportRunOutcome;

// The report as reading left it, handed to the outputs.
// Thread-safety: on the run's thread, for the length of the hand-over.
class CMN_API FinishedReport {
 public:
  FinishedReport(rt::report::Report* report, const ReportLoopResult& loop,
                 const ReportDisplayStrings& texts, const std::string& jobName,
                 const std::string& settingsFile, rt::report::CsvSpool& csvLines)
      : report_(report),
        loop_(loop),
        texts_(texts),
        jobName_(jobName),
        settingsFile_(settingsFile),
        csvLines_(csvLines) {}

  const ReportLoopResult& loop() const { return loop_; }
  const std::string& jobName() const { return jobName_; }
  const std::string& settingsFile() const { return settingsFile_; }
  rt::report::CsvSpool& csvLines() const { return csvLines_; }
  // The finished pages (none when the report never opened).
  rt::report::PageList pages() const;
  // A completed run closes its open groups; a cancelled one only ends the page it was on. Sets
  // outcome.pages.
  void endLastPage(ReportRunOutcome& outcome);
  void nothingToPreview() const;
  void nothingToPrint() const;

 private:
  rt::report::Report* report_;
  const ReportLoopResult& loop_;
  const ReportDisplayStrings& texts_;
  const std::string& jobName_;
  const std::string& settingsFile_;
  rt::report::CsvSpool& csvLines_;
};

class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  // Whether the progress window is titled for a preview and a cancel offers the pages so far.
  virtual bool previews() const { return false; }
  // Before any record is read; false stops the run before it starts (no PDF name was free).
  virtual bool start(ReportRunOutcome&) { return true; }
  // The finished report. outcome.response holds the reading's answer and may be changed.
  virtual void deliver(FinishedReport& report, ReportRunOutcome& outcome) = 0;
  // After the run has closed its records and dropped its pages: closing notices, and what is
  // done with the files written (mailed).
  virtual void finish(ReportRunOutcome&) {}
};

// The PDF file a run writes: one the caller holds already, or one reserved by the 999-name rule
// when the run starts (folder and stem such as "REPORTS\\AR\\PRTSTATEMNT", the company code, the
// run date). Without either, no PDF is written.
struct PdfTarget {
  std::optional<ReservedPdf> file;
  std::string folderAndStem;
  std::string companyCode;
  std::optional<rt::Date> runDate;  // today when unset
  // "PDF File Created in QEVR8DAT\<folder of folderAndStem> Folder." after the file was written;
  // a caller that e-mails the file or says so itself switches it off.
  bool showDone = true;
};

// The usual target of a report window: a name reserved when the run starts under folderAndStem
// for the current company (GLO:CURRENTCODE); a caller that holds its file already sets `file`.
PdfTarget CompanyPdfTarget(std::string folderAndStem);

struct PrintSettings {
  int copies = 1;
  bool collate = true;
  // A run cancelled with the Cancel button still prints the pages made before the cancel (the
  // statement reports); otherwise a cancelled run prints nothing. Esc always drops the pages.
  bool cancelledKeepsPages = false;
};

class PrintOutput : public ReportOutput {
 public:
  explicit PrintOutput(PrintSettings settings = {}) : settings_(settings) {}
  void deliver(FinishedReport& report, ReportRunOutcome& outcome) override;

 private:
  PrintSettings settings_;
};

// A cancelled PDF run writes no file: a partial PDF would pass for the whole report.
class PdfOutput : public ReportOutput {
 public:
  explicit PdfOutput(PdfTarget target);
  bool start(ReportRunOutcome& outcome) override;
  void deliver(FinishedReport& report, ReportRunOutcome& outcome) override;
  void finish(ReportRunOutcome& outcome) override;

  // The file held, if any (a previewer offers "Create PDF on Exit" only then).
  ReservedPdf* file() { return target_.file ? &*target_.file : nullptr; }
  // Writes the finished pages into the file; sets outcome.pdfFile, or outputFailed on a failure.
  void write(const FinishedReport& report, ReportRunOutcome& outcome);

 private:
  PdfTarget target_;
};

struct PreviewSettings {
  int copies = 1;  // offered in the previewer, and printed when it prints
  bool collate = true;
  std::string textSaveName;  // "~" + the report's text file name
  std::string pdfOption =
      "Create PDF on Exit";  // the previewer's PDF button, as the report names it
};

// With a PDF target the previewer offers "Create PDF on Exit".
class PreviewOutput : public ReportOutput {
 public:
  explicit PreviewOutput(PreviewSettings settings = {},
                         std::optional<PdfTarget> pdfOnExit = std::nullopt);
  bool previews() const override { return true; }
  bool start(ReportRunOutcome& outcome) override;
  void deliver(FinishedReport& report, ReportRunOutcome& outcome) override;
  void finish(ReportRunOutcome& outcome) override;

 private:
  PreviewSettings settings_;
  std::optional<PdfOutput> pdf_;
};

// The CSV lines of a completed run, written to `windowsPath` (none written after a cancel).
class CMN_API CsvCopy : public ReportOutput {
 public:
  explicit CsvCopy(std::string windowsPath) : path_(std::move(windowsPath)) {}
  void deliver(FinishedReport& report, ReportRunOutcome& outcome) override;

 private:
  std::string path_;
};

// What a report window's buttons ask for: the pages printed, previewed, or written as a PDF file.
enum class OutputChoice { Print, Preview, Pdf };

// Which of a report's PDF and preview flags wins when a caller sets both: the PDF for the reports
// run as the payroll register's run is (the registers, the bank reports, the collection
// letters), the preview for the statements.
enum class FlagOrder { PdfFirst, PreviewFirst };

// The one mapping from a window's button or a report's run flags to its output: the flag that is
// on (by `order` when both are), else the printer.
CMN_API OutputChoice OutputChoiceOf(bool pdf, bool preview, FlagOrder order = FlagOrder::PdfFirst);

struct OutputSetup {
  PreviewSettings preview;
  PrintSettings print;
  // For a PDF run, and for a preview that offers "Create PDF on Exit"; a print run gives it up.
  std::optional<PdfTarget> pdf;
};

// The output for the choice.
CMN_API std::unique_ptr<ReportOutput> MakeReportOutput(OutputChoice choice, OutputSetup setup);

}  // namespace cmn
