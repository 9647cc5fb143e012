/*
 * Prints the combined check register through a generic report run. The run's record source walks
 * the payables company file, and each company record prints the whole register from the given
 * entries. The headings and company name are computed once before the run and set when the report
 * opens. The CSV copy is written line by line beside the print. PrintCombinedCheckRegisterReport
 * is the exported entry: it takes a snapshot of the module variables, turns the window's choices
 * into an output plan, and hands both to runCombinedCheckRegister.
 */
#include "quindle/register/register_report.h"

#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/report/report_record_source.h"
#include "common/report/report_work_outcome.h"
#include "globaldata/ap_records.h"
#include "globaldata/system_records.h"
#include "quindle/bank_report_run.h"
#include "quindle/quindle_frame.h"
#include "quindle/register/register_headings.h"
#include "quindle/register/register_lines.h"
#include "quindle/register/register_module.h"
#include "quindle/register/register_report_layout.h"
#include "quindle/register/register_selection.h"
#include "runtime/core/strings.h"
#include "runtime/data/view.h"
#include "runtime/report/report.h"
#include "runtime/report/text_wrap.h"

namespace quindle {

namespace {

// The files of the run, open while it lasts and closed on every way out.
class RegisterFilesOpen {
 public:
  // Opens the company file through its relations and the multi-company file. The destructor closes
  // them in reverse order.
  RegisterFilesOpen() {
    glo::AP01COMPANY.Relate.Open();
    glo::MULCO.Access.Open();
  }
  ~RegisterFilesOpen() {
    glo::MULCO.Access.Close();
    glo::AP01COMPANY.Relate.Close();
  }
  RegisterFilesOpen(const RegisterFilesOpen&) = delete;
  RegisterFilesOpen& operator=(const RegisterFilesOpen&) = delete;
};

void setText(cmn::ReportRun& run, rt::report::ControlHandle control, const std::string& text) {
  run.report().control(control).text = text;
}

// The payee name as its cell shows it: 40 characters at most, cut where the cell ends (a blank and
// a half inside it) so that a long name never runs into the amount.
std::string nameInCell(cmn::ReportRun& run, rt::report::ControlHandle nameCell,
                       const std::string& name) {
  // The name is first cut to 40 characters and stripped of trailing blanks. When its measured
  // width still exceeds the cell, it is clipped to the cell width less 45 units.
  const std::string shown = rt::clip(rt::fit(name, 40));
  const rt::report::Control& cell = run.report().control(nameCell);
  const rt::Font& font = cell.font ? *cell.font : run.report().layout().font;
  const auto measurer = rt::textMeasurer();
  if (measurer->width(shown, font) <= cell.at.w) return shown;
  return rt::clip(rt::report::clipToWidth(shown, cell.at.w - 45, font, *measurer));
}

// Prints the whole register: once per payables company record, which is once in practice.
// Gives back the number of check lines printed.
int64_t printRegister(cmn::ReportRun& run, const RegisterControls& c,
                      const CombinedRegisterChoices& choices) {
  // The entries are copied because choices is const and sortRegister sorts in place.
  RegisterEntries entries = choices.entries;
  sortRegister(entries, choices.criteria.order);
  const RegisterPrintout printout = registerPrintout(entries, choices.criteria);
  bool header = false;
  for (const RegisterLine& line : printout.lines) {
    const RegisterEntry& e = line.entry;
    // Every control is set on every line, including blanks, because a control keeps its text from
    // the line printed before.
    setText(run, c.missing, line.missing ? "*" : "");
    rt::report::setValue(run.report().control(c.checkNumber),
                         rt::Value(static_cast<int64_t>(e.checkNo)), "@n09");
    setText(run, c.bankAccount, rt::clip(e.bankAccount));
    rt::report::setValue(run.report().control(c.checkDate), rt::Value(e.checkDate), "@d1");
    setText(run, c.checkType, line.typeText);
    setText(run, c.payeeCode, rt::clip(e.payeeCode));
    setText(run, c.name, nameInCell(run, c.name, e.name));  // the CSV copy keeps the whole name
    rt::report::setValue(run.report().control(c.netAmount), rt::Value(e.netAmount), "@n-14.2");
    setText(run, c.checkStatus, line.statusText);
    run.report().print(kRegisterLine);
    // The CSV header goes out just before the first check line, so a register with no checks
    // writes no header.
    if (!header) {
      run.addCsvLine(registerCsvHeader());
      header = true;
    }
    run.addCsvLine(registerCsvLine(line));
  }
  // Total lines print after all check lines, void total first when present.
  for (const RegisterTotalLine& total : printout.totals) {
    setText(run, c.legend, total.legend);
    setText(run, c.totalTitle, total.title);
    rt::report::setValue(run.report().control(c.total), rt::Value(total.amount), "@n-14.2");
    run.report().print(kRegisterTotal);
  }
  return static_cast<int64_t>(printout.lines.size());
}

}  // namespace

cmn::MailTarget registerMail(const std::string& address) {
  return {address, "Check Register Report", "Check Register Report Attached"};
}

cmn::ReportResult runCombinedCheckRegister(const CombinedRegisterChoices& choices,
                                           cmn::OutputPlan plan) {
  // Keeps the files open for the whole run and closes them when this function returns or throws.
  RegisterFilesOpen files;
  // Each record the view finds triggers one printRecord call, which prints the full register.
  rt::View companies(glo::AP01COMPANY);
  cmn::ViewRecordSource records(companies, glo::AP01COMPANY.Access, "AP01Company", {});

  // Headings and company name are computed once and reused by openReport.
  const RegisterHeadings headings = registerHeadings(choices.criteria);
  const std::string company = headingCompanyName(HeadingCompany::CompanyList);
  int64_t lines = 0;

  cmn::ReportRunConfig config;
  config.procedureName = "PrintCombinedCheckRegisterReport";
  config.layout = combinedRegisterLayout();
  const RegisterControls controls(config.layout);
  config.source = &records;
  config.openReport = [&](cmn::ReportRun& run) {
    setText(run, controls.company, company);
    setText(run, controls.title1, headings.title1);
    setText(run, controls.title2, headings.title2);
    setText(run, controls.title3, headings.title3);
    setText(run, controls.title4, headings.title4);
  };
  // The line count accumulates across company records and becomes result.items.
  config.printRecord = [&](cmn::ReportRun& run) { lines += printRegister(run, controls, choices); };
  config.errors = quindleErrors();
  // The CSV path is copied before the plan is handed to MakeReportOutputs, then passed to ResultOf
  // for the result.
  const std::string csvPath = plan.csvPath;
  config.outputs =
      cmn::MakeReportOutputs(plan, cmn::PreviewSettings{.textSaveName = "~APCHKREG.TXT"});

  // items is overwritten with the count of check lines, ignoring whatever ResultOf set.
  cmn::ReportResult result = cmn::ResultOf(cmn::ReportRun(std::move(config)).run(), csvPath);
  result.items = lines;
  return result;
}

cmn::WorkOutcome PrintCombinedCheckRegisterReport() {
  // A snapshot means changes the window publishes during the run do not reach it.
  const CombinedRegisterModule m = combinedRegisterModule().snapshot();
  cmn::OutputPlan plan = cmn::OutputPlan::forModule(
      cmn::OutputChoiceOf(m.PDFFLAG == "Y", m.PREVIEWFLAG != 0), kRegisterPdfStem, m.PDFNAME);
  // A CSV copy is made only when CSVFILE is exactly 1.
  if (m.CSVFILE == 1) plan.csvPath = m.CSVPATH;
  if (m.EMAILPDF == "Y") plan.mail = registerMail(m.EMAILADDRESS);
  return cmn::workOutcomeOf(
      runCombinedCheckRegister({m.criteria(), m.queue}, std::move(plan)).outcome);
}

}  // namespace quindle

// Registers the entry under its procedure name in the program's procedure table, in the bank area,
// as a report.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, PRINTCOMBINEDCHECKREGISTERREPORT,
                     "PrintCombinedCheckRegisterReport", quindle::PrintCombinedCheckRegisterReport,
                     quindle::kBankArea, QEV_REPORT,
                     "Accounts payable and payroll checks of a bank account",
                     "Check Register Report, for the account chosen there");
