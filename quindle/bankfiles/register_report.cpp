/*
 * Prints the combined check register of a bank account from the register module's queued entries.
 * The `RegisterFilesOpen` guard keeps the payables company and multi-company files open for the
 * whole run. `runCombinedCheckRegister` reads the headings and company name first, then hands a
 * `ReportRun` two callbacks. `openReport` fills the page headings. `printRecord` sorts a copy of
 * the queue, prints each line with its CSV copy and then the total lines. The module's flags
 * choose the outputs: preview, print or PDF, and an optional CSV file.
 */
#include "quindle/bankfiles/register_report.h"

#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/report_record_source.h"
#include "globaldata/ap_records.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "quindle/bankfiles/register_headings.h"
#include "quindle/bankfiles/register_lines.h"
#include "quindle/bankfiles/register_module.h"
#include "quindle/bankfiles/register_report_layout.h"
#include "quindle/bankfiles/register_selection.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/strings.h"
#include "runtime/data/view.h"
#include "runtime/report/report.h"
#include "runtime/report/text_wrap.h"

namespace quindle {

namespace {

// The files of the run, open while it lasts and closed on every way out.
class RegisterFilesOpen {
 public:
  // Opens the payables company file before the multi-company file; the destructor closes them in
  // the reverse order, so the run's files are closed however the run ends.
  RegisterFilesOpen() {
    glo::AP01COMPANY.Relate.Open();
    glo::MULCO.Access.Open();
  }
  ~RegisterFilesOpen() {
    glo::MULCO.Access.Close();
    glo::AP01COMPANY.Relate.Close();
  }
  // Copying is deleted because a copy's destructor would close the files a second time.
  RegisterFilesOpen(const RegisterFilesOpen&) = delete;
  RegisterFilesOpen& operator=(const RegisterFilesOpen&) = delete;
};

// Clears the multi-company buffer so that only the current company code keys the fetch. Any
// nonzero fetch result gives an empty name, and the heading then prints blank.
std::string companyName() {
  glo::MULCO.clear();
  glo::MULCO.COCODE = glo::GLO_CURRENTCODE.value();
  if (glo::MULCO.Access.TryFetch("KEYCOCODE") != 0) return "";
  return glo::MULCO.DESCRIP.str();
}

// The text stays on the named control until it is set again, so every control a line prints must
// be set before that line's print.
void setText(cmn::ReportRun& run, const char* control, const std::string& text) {
  run.report().control(control).text = text;
}

// The payee name as its cell shows it: 40 characters at most, cut where the cell ends (a blank and
// a half inside it) so that a long name never runs into the amount.
std::string nameInCell(cmn::ReportRun& run, const std::string& name) {
  // The name is fitted to 40 characters and clipped before it is measured.
  const std::string shown = rt::clip(rt::fit(name, 40));
  const rt::report::Control& cell = run.report().control("LOC:NAME");
  // A cell without its own font is measured in the layout's font, the one it prints in.
  const rt::FontSpec& font = cell.font ? *cell.font : run.report().layout().font;
  const auto measurer = rt::textMeasurer();
  // When the name is too wide, it is cut to the cell width less 45 in the same units; for a cell
  // 600 wide, that is 555.
  if (measurer->width(shown, font) <= cell.at.w) return shown;
  return rt::clip(rt::report::clipToWidth(shown, cell.at.w - 45, font, *measurer));
}

// Prints the whole register: once per payables company record, which is once in practice.
void printRegister(cmn::ReportRun& run, const CombinedRegisterModule& m) {
  // The entries are copied by value, so sorting them leaves the module's queue in the order it was
  // built.
  const RegisterCriteria criteria = m.criteria();
  RegisterEntries entries = m.queue;
  sortRegister(entries, criteria.order);
  const RegisterPrintout printout = registerPrintout(entries, criteria);
  // The CSV header is written just before the first line's CSV row, so an empty printout writes no
  // CSV rows at all.
  bool header = false;
  for (const RegisterLine& line : printout.lines) {
    const RegisterEntry& e = line.entry;
    setText(run, "LOC:MISSING", line.missing ? "*" : "");
    // The check number is widened to a 64-bit integer for the value and shown with the `@n09`
    // picture.
    rt::report::setValue(run.report().control("LOC:CHECKNUMBER"), rt::Value(static_cast<int64_t>(e.checkNo)), "@n09");
    setText(run, "LOC:BANKACCT", rt::clip(e.bankAccount));
    rt::report::setValue(run.report().control("LOC:CHECKDATE"), rt::Value(e.checkDate), "@d1");
    setText(run, "LOC:CHECKTYPE", line.typeText);
    setText(run, "LOC:PAYEECODE", rt::clip(e.payeeCode));
    setText(run, "LOC:NAME", nameInCell(run, e.name));  // the CSV copy keeps the whole name
    rt::report::setValue(run.report().control("LOC:NETAMOUNT"), rt::Value(e.netAmount), "@n-14.2");
    setText(run, "LOC:CHECKSTATUS", line.statusText);
    run.report().print(kRegisterLine);
    if (!header) {
      run.addCsvLine(registerCsvHeader());
      header = true;
    }
    run.addCsvLine(registerCsvLine(line));
  }
  // Total lines follow all entry lines and go to the printed report only; they add nothing to the
  // CSV copy.
  for (const RegisterTotalLine& total : printout.totals) {
    setText(run, "LOC:ASTMESSAGE", total.legend);
    setText(run, "LOC:TOTALTITLE", total.title);
    rt::report::setValue(run.report().control("LOC:PRINTREPORTTOTAL"), rt::Value(total.amount), "@n-14.2");
    run.report().print(kRegisterTotal);
  }
}

}  // namespace

// The file guard is built before the view and record source, so the files are already open when
// the records are read.
cmn::ReportRunOutcome runCombinedCheckRegister() {
  CombinedRegisterModule& m = combinedRegisterModule();
  RegisterFilesOpen files;
  // `printRecord` runs once for each record of this view, and each time it prints the whole
  // register.
  rt::View companies(glo::AP01COMPANY);
  cmn::ViewRecordSource records(companies, glo::AP01COMPANY.Access, "AP01Company", {});

  // The headings and company name are locals that the callbacks capture by reference; they stay
  // alive because the run finishes inside this function.
  const RegisterHeadings headings = registerHeadings(m.criteria());
  const std::string company = companyName();

  cmn::ReportRunConfig config;
  config.procedureName = "PrintCombinedCheckRegisterReport";
  config.layout = combinedRegisterLayout();
  config.source = &records;
  config.openReport = [&](cmn::ReportRun& run) {
    setText(run, "MUL:DESCRIP", rt::clip(company));
    setText(run, "LOC:TITLE1", headings.title1);
    setText(run, "LOC:TITLE2", headings.title2);
    setText(run, "LOC:TITLE3", headings.title3);
    setText(run, "LOC:TITLE4", headings.title4);
  };
  config.printRecord = [&](cmn::ReportRun& run) { printRegister(run, m); };
  config.errors = quindleErrors();
  // A PDF flag of "Y" asks for a PDF, and any nonzero preview flag asks for a preview.
  const cmn::OutputChoice choice = cmn::PdfPreviewOrPrint(m.PDFFLAG == "Y", m.PREVIEWFLAG != 0);
  cmn::OutputSetup output;
  output.preview.textSaveName = "~APCHKREG.TXT";
  // A PDF target is built only when the choice is not plain printing.
  if (choice != cmn::OutputChoice::Print) output.pdf = cmn::CompanyPdfTarget("REPORTS\\CR\\CRCOMBCKREG", m.PDFNAME);
  // When the PDF is to be emailed ("Y"), the done notice after it is created is not shown.
  if (output.pdf) output.pdf->showDone = m.EMAILPDF != "Y";
  config.outputs.push_back(cmn::MakeReportOutput(choice, std::move(output)));
  // The CSV copy is an output only when `CSVFILE` is exactly 1; it collects the rows passed to
  // `addCsvLine`.
  if (m.CSVFILE == 1) config.outputs.push_back(std::make_unique<cmn::CsvCopy>(m.CSVPATH));

  cmn::ReportRunOutcome outcome = cmn::ReportRun(std::move(config)).run();
  // Records that the run created its PDF on exit by setting `pdfOnExit()` to 1.
  if (outcome.pdfCreatedOnExit) pdfOnExit() = 1;
  return outcome;
}

// The exported entry point runs the report and drops its outcome.
void PrintCombinedCheckRegisterReport() { runCombinedCheckRegister(); }

}  // namespace quindle

// Registers the report procedure in the bank area under its exported name and description.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, PRINTCOMBINEDCHECKREGISTERREPORT,
                     "PrintCombinedCheckRegisterReport", quindle::PrintCombinedCheckRegisterReport,
                     quindle::kBankArea, QEV_REPORT,
                     "Accounts payable and payroll checks of a bank account");
