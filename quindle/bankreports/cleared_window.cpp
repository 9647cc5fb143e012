// CriteriaForClearedTransactionsReport: the reporting period, year and bank account of the
// cleared-transactions report, and its CSV file; Print, Preview and PDF check them, run the
// report once, save the CSV settings and close the window.
#include "common/company_key.h"
#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/report/report_work_outcome.h"
#include "common/settings_save.h"
#include "common/window/name_refusal.h"
#include "common/window/window_controls.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/addon_lookups.h"
#include "quindle/bank_window_support.h"
#include "quindle/bankreports/bank_report_window.h"
#include "quindle/bankreports/cleared_report.h"
#include "quindle/payroll_restriction.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/clock.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/outside_name.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/report/printer_service.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/file_dialog.h"
#include "runtime/ui/window_manager.h"

// Registers the criteria window as a QEV_WINDOW under the name the tests and the report pass to
// play.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFORCLEAREDTRANSACTIONSREPORT,
                     "CriteriaForClearedTransactionsReport",
                     quindle::CriteriaForClearedTransactionsReport, quindle::kBankArea, QEV_WINDOW,
                     "Cleared Transactions Report");

namespace quindle {

namespace {

using rt::ui::ControlType;
using rt::ui::Level;

// The control ids run upward from kSheet = 1 in this order. TakeAccepted and csvBoxChanged compare
// against these ids.
enum : int {
  kSheet = 1,
  kTab,
  kPeriodPrompt,
  kPeriod,
  kPeriodLookup,
  kYearPrompt,
  kYear,
  kAccountPrompt,
  kAccount,
  kAccountLookup,
  kCsvFile,
  kCsvFolder,
  kCsvFolderButton,
  kCsvFolderNote,
  kCsvName,
  kCsvNameNote,
  kPrinterBox,
  kPrinterName,
  kPrint,
  kPreview,
  kPdf,
  kCancel
};

// The CSV folder and file name settings are read and saved in this section, under keys built by
// cmn::companyKey.
constexpr const char* kCsvSection = "CRCSV";

// The "?MOD:..." uses of the entries must match the names in bindings(), or the entries are not
// tied to the module fields.
rt::ui::WindowDef clearedWindowDef() {
  rt::ui::WindowDef d = bankui::criteriaWindowDef("Cleared Transactions Report", 290, 190, "",
                                                  {kSheet, kTab, 282, 138});
  cmn::TabControls add(d, kTab);
  add(kPeriodPrompt, ControlType::Prompt, "", "Reporting Period:", 12, 22, 80, 10);
  add(kPeriod, ControlType::Entry, "?MOD:RPTPERIOD", "", 95, 22, 20, 10, "@s2");
  add(kPeriodLookup, ControlType::Button, "?LookupPeriod", "...", 117, 22, 12, 10);
  add(kYearPrompt, ControlType::Prompt, "", "Reporting Year:", 12, 36, 80, 10);
  add(kYear, ControlType::Entry, "?MOD:RPTYEAR", "", 95, 36, 30, 10, "@s4");
  add(kAccountPrompt, ControlType::Prompt, "", "Bank Account:", 12, 50, 80, 10);
  add(kAccount, ControlType::Entry, "?MOD:BANKACCOUNT", "", 95, 50, 70, 10, "@s15");
  add(kAccountLookup, ControlType::Button, "?LookupAccount", "...", 167, 50, 12, 10);
  rt::ui::ControlDef& csv =
      add(kCsvFile, ControlType::Check, "?MOD:CSVFILE", "Create CSV File:", 12, 70, 80, 10);
  // The check stores 1 when on and 0 when off, which is what the tests for CSVFILE == 1 rely on.
  csv.value = "1";
  csv.offValue = "0";
  add(kCsvFolder, ControlType::Entry, "?MOD:CSVFOLDER", "", 95, 70, 170, 10, "@s80").tip =
      "Folder for this CSV file.  Up to 80 characters.";
  add(kCsvFolderButton, ControlType::Button, "?CSVFolder", "...", 267, 70, 12, 10);
  add(kCsvFolderNote, ControlType::String, "", "(E.G. C:\\DOCS\\QEVCSV)", 95, 81, 150, 9);
  add(kCsvName, ControlType::Entry, "?MOD:FILEFORCSV", "", 95, 94, 100, 10, "@s20").tip =
      "File name for this CSV file. Up to 20 characters.";
  add(kCsvNameNote, ControlType::String, "", "(E.G. FILENAME.CSV)", 95, 105, 150, 9);
  add(kPrinterBox, ControlType::Box, "", "", 8, 122, 274, 14);
  add(kPrinterName, ControlType::String, "?LOC:PRINTERNAME", "", 12, 124, 260, 10, "@s60");
  add(kPrint, ControlType::Button, "", "  &Print", 10, 150, 50, 16, "", 0);
  add(kPreview, ControlType::Button, "", "P&review", 66, 150, 50, 16, "", 0);
  add(kPdf, ControlType::Button, "", " P&DF", 122, 150, 50, 16, "", 0);
  add(kCancel, ControlType::Button, "", "&Cancel", 230, 150, 50, 16, "", 0);
  return d;
}

class ClearedWindow : public BankReportWindow<ClearedModule> {
 public:
  // The settings give kPeriod as the first field, the four buttons, and the three tables the
  // window reads.
  ClearedWindow()
      : BankReportWindow(
            bankReportSettings("CriteriaForClearedTransactionsReport", kPeriod,
                               {kPrint, kPreview, kPdf, kCancel}, 0,
                               {&glo::ZKQUINDLEBANK, &glo::ZKQUINDLEPERIODS, &glo::CHECKRECBANK}),
            clearedWindowDef(), kCancel) {}

  // The base procedure runs first. The two entries then return acceptAddOnEntry's level in place
  // of the base one, while every other case returns the base level.
  Level TakeAccepted() override {
    Level level = WindowProcedure::TakeAccepted();
    switch (win().accepted()) {
      case kPeriod:
        return bankui::acceptAddOnEntry(win(), m_.RPTPERIOD, kPeriod, false);
      case kPeriodLookup:
        // Update copies what was typed into m_ before the lookup reads and replaces the value.
        Update();
        // A chosen value is accepted in its entry as if typed: the entry's steps run on it next.
        if (bankui::chooseAddOnValue(m_.RPTPERIOD, false))
          win().acceptChosen(kPeriod, rt::Value(m_.RPTPERIOD));
        win().display();
        break;
      case kAccount:
        return bankui::acceptAddOnEntry(win(), m_.BANKACCOUNT, kAccount, true);
      case kAccountLookup:
        Update();
        if (bankui::chooseAddOnValue(m_.BANKACCOUNT, true))
          win().acceptChosen(kAccount, rt::Value(m_.BANKACCOUNT));
        win().display();
        break;
      // The folder and name controls follow the check each time it changes.
      case kCsvFile:
        csvBoxChanged();
        break;
      case kCsvFolderButton:
        Update();
        // The folder entry is redrawn only when a folder was actually chosen.
        if (rt::ui::chooseFolder("", m_.CSVFOLDER)) win().display(kCsvFolder);
        break;
      case kPrint:
      case kPreview:
      case kPdf:
        takeRun(win().accepted());
        break;
      default:
        break;
    }
    return level;
  }

  Level TakeSelected() override {
    // The year fills itself with this year when it gets the focus blank.
    if (win().field() == kYear && rt::clip(m_.RPTYEAR).empty()) {
      // The year is filled with the year of today, for example "2024".
      m_.RPTYEAR = std::to_string(rt::yearOf(rt::today()));
      win().display(kYear);
    }
    return WindowProcedure::TakeSelected();
  }

 protected:
  rt::ui::Bindings bindings() override {
    using rt::ui::bindString;
    return {{"MOD:RPTPERIOD", bindString(m_.RPTPERIOD)},
            {"MOD:RPTYEAR", bindString(m_.RPTYEAR)},
            {"MOD:BANKACCOUNT", bindString(m_.BANKACCOUNT)},
            {"MOD:CSVFILE", rt::ui::bindInt(m_.CSVFILE)},
            {"MOD:CSVFOLDER", bindString(m_.CSVFOLDER)},
            {"MOD:FILEFORCSV", bindString(m_.FILEFORCSV)},
            {"LOC:PRINTERNAME", bindString(printerName_)}};
  }
  // The printer label is read before the base InitResponses runs.
  void InitResponses() override {
    printerName_ = rt::report::DefaultPrinterService::selectedPrinterLabel();
    BankReportWindow::InitResponses();
  }
  // CSVFILE is reset on each open, so the box always starts off. The folder comes from the
  // CLEARTRANFOLDER key or else the LOCATION key, falling back to GLO_DATADRV. The name comes from
  // CLEARTRANFILE or else "CRCT" plus the company code plus ".CSV". tell() runs last, after the
  // values are shown; the tests show it naming a refused setting.
  void InitAfterPosition() override {
    m_.CSVFILE = 0;
    csvWhere_ = rt::WriteFolderSetting(bankui::csvSettings(), kCsvSection);
    const rt::WriteLocation csv =
        csvWhere_.offered({cmn::companyKey("CLEARTRANFOLDER"), cmn::companyKey("LOCATION")},
                          glo::GLO_DATADRV.clipped(), cmn::companyKey("CLEARTRANFILE"),
                          "CRCT" + glo::GLO_CURRENTCODE.clipped() + ".CSV");
    m_.CSVFOLDER = csv.folder;
    m_.FILEFORCSV = csv.name;
    csvBoxChanged();
    win().display();
    csvWhere_.tell();
  }

 private:
  // Only the folder entry, the folder button and the name entry are enabled or disabled; the notes
  // stay as they are.
  void csvBoxChanged() {
    for (int f : {kCsvFolder, kCsvFolderButton, kCsvName})
      m_.CSVFILE == 1 ? win().enable(f) : win().disable(f);
  }

  // Checks run in a fixed order: Update, then the payroll refusal (only when an account is given),
  // then period, year and account, then the CSV name (only when the box is on), then the output
  // plan. Each refusal returns early and leaves the window open.
  void takeRun(int button) {
    Update();
    if (!rt::clip(m_.BANKACCOUNT).empty() && refusedForPayroll(win(), kAccount, m_.BANKACCOUNT))
      return;
    // CSVPATH is built even when the box is off. It is used only when CSVFILE is 1.
    m_.CSVPATH = rt::Paths::inFolder(rt::clip(m_.CSVFOLDER), rt::clip(m_.FILEFORCSV));
    auto missing = [&](const char* text, int focus) {
      bankui::refuse(text, "Missing Data");
      win().select(focus);
    };
    if (rt::clip(m_.RPTPERIOD).empty()) return missing("Reporting Period is Required.", kPeriod);
    if (rt::clip(m_.RPTYEAR).empty()) return missing("Reporting Year is Required.", kYear);
    if (rt::clip(m_.BANKACCOUNT).empty())
      return missing("Enter Bank Account for Report.", kAccount);
    if (m_.CSVFILE == 1 &&
        cmn::refusedName(win(), rt::outputNameProblem(m_.CSVFOLDER, m_.FILEFORCSV), kCsvName))
      return;
    // Both flags are stored in the module, so PrintClearedTransactionsReportZK run on these
    // variables makes the same choice.
    m_.PREVIEWFLAG = button == kPreview ? 1 : 0;
    m_.PDFFLAG = button == kPdf ? "Y" : "N";
    std::optional<cmn::OutputPlan> plan =
        planFor(cmn::OutputChoiceOf(button == kPdf, button == kPreview), kClearedPdfStem);
    // An empty plan stops the run, and the window stays open.
    if (!plan) return;
    if (m_.CSVFILE == 1) plan->csvPath = m_.CSVPATH;
    // A read that failed (and was told) refuses the run: the window stays, as after a refusal.
    const cmn::ReportResult result = runClearedTransactionsReport(m_.choices(), std::move(*plan));
    setOutcome(cmn::workOutcomeOf(result.outcome));
    // After a failed read, the CSV settings are not saved and the window is not closed, so the
    // user can try again or cancel.
    if (result.outcome.readFailed) return;
    // The folder and name are saved only after a run that read its data, and they are saved under
    // the company's keys.
    cmn::SaveWriteLocation(csvWhere_, cmn::companyKey("CLEARTRANFOLDER"),
                           cmn::companyKey("CLEARTRANFILE"), {m_.CSVFOLDER, m_.FILEFORCSV});
    closeCompleted();
  }

  // csvWhere_ is built here and rebuilt in InitAfterPosition each time the window opens.
  rt::WriteFolderSetting csvWhere_{bankui::csvSettings(), kCsvSection};
  std::string printerName_;
};

}  // namespace

cmn::WorkOutcome CriteriaForClearedTransactionsReport() {
  return runBankReportWindow<ClearedWindow>();
}

}  // namespace quindle
