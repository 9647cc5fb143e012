#pragma once
// The one road from a criteria window to its report's output. The window turns its button into
// an OutputPlan (preview, print or PDF; the PDF name reserved now and owned by the plan; the CSV
// copy's file; where the PDF is mailed), builds the report's choices, and calls the report's run:
//
//   XResult runX(const XChoices& choices, cmn::OutputPlan plan);
//
// The run makes its outputs from the plan (MakeReportOutputs), runs the report and returns a
// ReportResult (the run's outcome, what it counted, the files it wrote, whether it mailed). The
// window acts on that result only; it never reads module variables or the disk back. A
// reservation nothing was written into is given up when the plan or its output ends.
// Thread-safety: plans and results are values owned by one thread at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/common_export.h"
#include "common/mail_file.h"
#include "common/report/report_output.h"
#include "common/report/report_run.h"
#include "common/report/reserved_pdf.h"

namespace cmn {

struct CMN_API OutputPlan {
  OutputChoice choice = OutputChoice::Print;
  // The PDF file: written by a PDF run, offered by a preview as "Create PDF on Exit".
  std::optional<ReservedPdf> pdf;
  // Without a reservation, a PDF run reserves a name under this stem (such as
  // "REPORTS\\CR\\CLEARDTRANS") for the current company when it starts; empty: no PDF.
  std::string pdfFolderAndStem;
  std::string csvPath;             // the CSV copy's Windows path; empty: no copy
  std::optional<MailTarget> mail;  // the PDF written goes to this address

  // The plan of a window's button. Preview and PDF reserve a name now under folderAndStem for the
  // current company (GLO:CURRENTCODE), dated today; none when no name could be reserved (the
  // 999-name rule's message was shown). Print reserves nothing.
  static std::optional<OutputPlan> forChoice(OutputChoice choice, std::string_view folderAndStem);

  // The plan of an exported report procedure run on its module variables: the choice its flags
  // give and the PDF name the module holds (one its window reserved; a Windows path is mapped to
  // this machine). A preview or PDF run writes into that name, or without one reserves a name
  // under folderAndStem when it starts (an empty stem: no PDF of its own). A print takes neither:
  // the name is for a PDF run and a preview's "Create PDF on Exit" only, so a print leaves a name
  // its caller reserved as it is.
  static OutputPlan forModule(OutputChoice choice, std::string_view folderAndStem,
                              std::string_view pdfName);

  // The plan of a run that writes into (or, previewed, offers) a file of this machine its caller
  // names, such as the statement e-mail run's file per customer: the name is taken as it is. A
  // print takes no file, as in forModule.
  static OutputPlan forFile(OutputChoice choice, const std::filesystem::path& pdfFile);
};

// The outputs of a run for the plan, in order: the choice's output (the plan's reservation moves
// into it), then the CSV copy when the plan names one, then the mail of the PDF written when the
// plan names a mail target (mail_output.h). showPdfDone: whether a PDF run says where it wrote the
// file ("PDF Done"; never for a PDF the plan mails: the mail hand-off says where it goes).
CMN_API std::vector<std::unique_ptr<ReportOutput>> MakeReportOutputs(OutputPlan& plan,
                                                                     PreviewSettings preview = {},
                                                                     PrintSettings print = {},
                                                                     bool showPdfDone = true);

// What a report run did, for the window to act on.
struct ReportResult {
  ReportRunOutcome outcome;
  int64_t items = 0;  // what the report counted: checks, letters, statements
  std::vector<std::filesystem::path> filesWritten;  // PDF, CSV, ... in the order written
  bool mailed = false;                              // the PDF written was handed to the mail target

  // The run completed (GLOBALRESPONSE 1).
  bool completed() const { return outcome.response == 1; }
  // The PDF the run wrote, if any.
  const std::optional<std::filesystem::path>& pdfFile() const { return outcome.pdfFile; }
};

// The result of a run from its outcome: the PDF written, then the CSV copy when it was written
// (csvWindowsPath: the plan's csvPath, mapped to the file it names), and whether it was mailed.
CMN_API ReportResult ResultOf(ReportRunOutcome outcome, std::string_view csvWindowsPath = {});

}  // namespace cmn
