#pragma once
// The report run every report procedure is built on: records read in timer-driven cycles of 25
// behind the progress window (Esc or Cancel asks whether to stop), bands printed into page files
// by the per-record work, and at the end the finished report handed to the run's output objects
// (report_output.h: preview, print, PDF file, CSV copy). A report procedure fills a
// ReportRunConfig, gives it its outputs and calls ReportRun::run(); the run answers GLOBALRESPONSE
// and returns what happened.
//
// Arithmetic the per-record work cannot do (an amount too large for a decimal, a division by zero)
// stops the run: a message names the file and record being worked, nothing is delivered (no
// preview, print, PDF or CSV copy) and the outcome says `stopped`, so the caller writes nothing
// after it either.
//
// Every path (nothing selected, cancelled, previewed, printed, PDF, stopped, another exception
// from the per-record work) ends the same way: the record source closed, the progress window
// closed, the page files removed, the error block removed, the procedure name and the current
// folder restored, and a reserved PDF name nothing was written into given up.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/common_export.h"
#include "common/report/display_strings.h"
#include "common/report/report_output.h"
#include "common/report/report_record_source.h"
#include "runtime/core/date_time.h"
#include "runtime/report/csv_spool.h"
#include "runtime/report/report.h"
#include "runtime/report/report_layout.h"

namespace rt {
class ErrorClass;
struct ErrorBlock;
}  // namespace rt

namespace cmn {

class ReportRun;
class RunSurroundings;

// What a report procedure puts into the run. Thread-safety: a move-only value, used by one run.
struct ReportRunConfig {
  // Named to the error manager during the run; the report's job name when the layout has none.
  std::string procedureName;
  rt::report::ReportLayout layout;
  ReportRecordSource* source = nullptr;  // required

  // The per-report work, each given the run (its report and CSV queue):
  std::function<void(ReportRun&)> openReport;   // once, on the first record: headings
  std::function<void(ReportRun&)> printRecord;  // each record in range: bands
  std::function<void(ReportRun&)> endOfData;    // when the data ended (not on a cancel): totals

  // Display texts: loaded at the start from section "DISPLAY STRINGS 2.0" of settingsFile into
  // *displayStrings (the library's own texts; a private copy when null).
  std::string settingsFile = "RIROVEDU.INI";  // "ZORIZIZ.INI" for the statement and letter reports
  std::string userText;
  ReportDisplayStrings* displayStrings = nullptr;

  // The error manager of the calling thread's library, and the error block the report keeps
  // registered while it runs (none when null).
  rt::ErrorClass* errors = nullptr;
  const rt::ErrorBlock* errorBlock = nullptr;

  // Where the finished report goes, in this order (report_output.h); at least one.
  std::vector<std::unique_ptr<ReportOutput>> outputs;
};

// What the run did. Thread-safety: a plain value.
struct ReportRunOutcome {
  int response =
      2;  // what GLOBALRESPONSE holds: 1 completed (or printed from the previewer), 2 otherwise
  bool maxReached = false;      // no PDF name could be reserved ("Max Reached" shown): nothing ran
  bool dataCompleted = false;   // the records were read to their end
  bool cancelled = false;       // the user confirmed a cancel (also with a partial preview)
  bool partialPreview = false;  // the pages made before the cancel were previewed
  bool reportOpened = false;    // at least one record was in range
  int pages = 0;                // pages made
  bool previewed = false;
  bool printed = false;
  bool pdfCreatedOnExit = false;   // the previewer's "Create PDF on Exit" was pressed
  bool previewUnreadable = false;  // the previewer could not show a page (and said so)
  std::optional<std::filesystem::path> pdfFile;  // the PDF written, if any
  bool outputFailed = false;  // the print job or the PDF could not be written (and was reported)
  bool csvWritten = false;
  bool mailed = false;  // the PDF written was handed to the mail program
  // A read failed (and was told): the run stopped there, nothing printed, previewed or saved.
  bool readFailed = false;
  // The run stopped before its outputs: arithmetic failed in the per-record work or a read failed
  // (and was told).
  bool stopped = false;
  // What kept the run from its work (a read, the output, the PDF name, the run's end work), in
  // the user's words; told already. Empty when nothing failed.
  std::string failure;
  int64_t recordsRead = 0;

  // The first failure is what kept the run from its work.
  void noteFailure(const std::string& what) {
    if (failure.empty()) failure = what;
  }
};

// Thread-safety: one run on the calling thread; the run's windows and records are that thread's.
class CMN_API ReportRun {
 public:
  explicit ReportRun(ReportRunConfig config);
  ~ReportRun();
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

  // Runs the report once and sets GLOBALRESPONSE (and GLOBALREQUEST to 0).
  ReportRunOutcome run();

  // For the per-report work while the run goes on.
  rt::report::Report& report();
  // Keeps a line for the CSV copy (spooled to a temporary file, not held in memory).
  void addCsvLine(std::string_view line) { csvLines_.add(line); }
  const ReportDisplayStrings& texts() const { return *texts_; }
  const ReportRunConfig& config() const { return config_; }
  // The progress percentage shown (0 to 100).
  int percent() const;
  // Whether an output previews the pages (the progress window's title, the partial preview).
  bool previews() const;

 private:
  friend class ReportRunLoop;
  ReportRunOutcome stop(ReportRunOutcome& out, RunSurroundings& surroundings,
                        const std::string& what);
  // Ends a run that stopped before its outputs: nothing is delivered, response 2.
  ReportRunOutcome end(ReportRunOutcome& out, RunSurroundings& surroundings);
  ReportRunConfig config_;
  ReportDisplayStrings ownTexts_;
  ReportDisplayStrings* texts_;
  std::unique_ptr<rt::report::Report> report_;
  rt::report::CsvSpool csvLines_;
  int percent_ = 0;
};

}  // namespace cmn
