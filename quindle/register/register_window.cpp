/*
 * Runs the register's criteria window. It loads the saved order, bank, mail address and CSV
 * location, keeps only the chosen order's range open, and checks the entries when a run button is
 * pressed. A run selects the checks and builds an output plan for print, preview or PDF, with the
 * optional CSV copy and mail. It then hands the window's values to the module variables, runs the
 * report and saves the settings. The module variables are filled again when the window closes.
 */
#include "quindle/register/register_window.h"

#include <filesystem>

#include "common/company_key.h"
#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/report/output_plan.h"
#include "common/report/report_work_outcome.h"
#include "common/settings_save.h"
#include "common/window/date_picker.h"
#include "common/window/name_refusal.h"
#include "common/window/refused_date.h"
#include "common/window/window_procedure.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "quindle/bank_window_support.h"
#include "quindle/payroll_restriction.h"
#include "quindle/quindle_frame.h"
#include "quindle/register/register_module.h"
#include "quindle/register/register_report.h"
#include "quindle/register/register_selection.h"
#include "quindle/register/register_window_def.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/outside_name.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/report/printer_service.h"
#include "runtime/ui/file_dialog.h"

namespace quindle {

using rt::ui::Level;
using namespace regwin;
using bankui::enableEntry;

namespace {

// Section names in the report settings file and in the CSV folder settings.
constexpr const char* kSection = "CKCCR";
constexpr const char* kCsvSection = "CRCSV";

cmn::ProcedureSettings registerSettings() {
  cmn::ProcedureSettings s;
  s.name = "CriteriaForCombinedCheckRegister";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kOrder;
  s.tabExclusions = {kPrint, kPreview, kPdf, kCancel, kHelp};
  s.helpButton = kHelp;
  s.files = {&glo::AP02VENDOR,           &glo::PA02EMPLOYEE,     &glo::CHECKRECBANK,
             &glo::AP06NONAPCHECKHEADER, &glo::AP06CHECKHISTORY, &glo::PA05CHECKHIST,
             &glo::AP01COMPANY};
  return s;
}

bool blank(const std::string& s) {
  return rt::clip(s).empty();
}

class RegisterWindow : public cmn::WindowProcedure {
 public:
  RegisterWindow()
      : cmn::WindowProcedure(quindleFrame(), registerSettings()), def_(registerWindowDef()) {}

  Level TakeFieldEvent() override {
    // A date typed that is no date opens the date picker on the entry's date.
    if (cmn::takeRefusedDate(win(), WQ::CalendarQuindle)) return Level::Notify;
    return WindowProcedure::TakeFieldEvent();
  }

  Level TakeAccepted() override {
    // The base steps run first, and the cases below then act on the control just accepted. The
    // bank entry returns its own level instead.
    Level level = WindowProcedure::TakeAccepted();
    const int control = win().accepted();
    switch (control) {
      case kOrder:
        orderChanged();
        break;
      case kVendFrom:
        // Filling only From copies it to To, so typing V00001 alone selects that one payee; check
        // numbers and dates below do the same.
        if (!blank(m_.VENDCODEFROM) && blank(m_.VENDCODETO)) m_.VENDCODETO = m_.VENDCODEFROM;
        win().display();
        break;
      case kCheckFrom:
        if (m_.CHECKFROM != 0 && m_.CHECKTO == 0) m_.CHECKTO = m_.CHECKFROM;
        win().display();
        break;
      case kDateFrom:
        if (m_.DATEFROM != 0 && m_.DATETO == 0) m_.DATETO = m_.DATEFROM;
        win().display();
        break;
      case kBank:
        return takeBank();
      case kBankLookup:
        lookupBank();
        break;
      case kDateFromCalendar:
      case kDateToCalendar:
        takeCalendar(control == kDateFromCalendar ? kDateFrom : kDateTo);
        break;
      case kCsvFile:
        csvBoxChanged();
        break;
      case kCsvFolderButton:
        Update();
        if (rt::ui::chooseFolder("", m_.CSVFOLDER)) win().display(kCsvFolder);
        break;
      case kEmailPdf:
        emailBoxChanged();
        break;
      case kPrint:
      case kPreview:
      case kPdf:
        takeRun(control);
        break;
      default:
        break;
    }
    return level;
  }

 protected:
  const rt::ui::WindowDef& windowDef() const override { return def_; }

  rt::ui::Bindings bindings() override {
    using rt::ui::bindInt;
    using rt::ui::bindString;
    return {
        {"MOD:REPORTORDER", bindString(m_.REPORTORDER)},
        {"MOD:BANK", bindString(m_.BANK)},
        {"MOD:VENDCODEFROM", bindString(m_.VENDCODEFROM)},
        {"MOD:VENDCODETO", bindString(m_.VENDCODETO)},
        {"MOD:CHECKFROM", rt::ui::bindULong(m_.CHECKFROM)},
        {"MOD:CHECKTO", rt::ui::bindULong(m_.CHECKTO)},
        {"MOD:DATEFROM", bankui::bindDate(m_.DATEFROM)},
        {"MOD:DATETO", bankui::bindDate(m_.DATETO)},
        {"MOD:VOIDCHECK", bindString(m_.VOIDCHECK)},
        {"MOD:CLEARCHECK", bindString(m_.CLEARCHECK)},
        {"MOD:OUTSTCHECK", bindString(m_.OUTSTCHECK)},
        {"MOD:COMPUTERCHECK", bindString(m_.COMPUTERCHECK)},
        {"MOD:MANUALCHECK", bindString(m_.MANUALCHECK)},
        {"MOD:CSVFILE", bindInt(m_.CSVFILE)},
        {"MOD:CSVFOLDER", bindString(m_.CSVFOLDER)},
        {"MOD:FILEFORCSV", bindString(m_.FILEFORCSV)},
        {"MOD:EMAILPDF", bindString(m_.EMAILPDF)},
        {"MOD:EMAILADDRESS", bindString(m_.EMAILADDRESS)},
        {"LOC:PRINTERNAME", bindString(printerName_)},
    };
  }

  void InitResponses() override {
    printerName_ = rt::report::DefaultPrinterService::selectedPrinterLabel();
    AddItem(kCancel, rt::ui::response::RequestCancelled);
  }

  // Settings are read before orderChanged, so the saved order decides which ranges open. The mail
  // address entry starts disabled and opens only through emailBoxChanged.
  void InitAfterPosition() override {
    m_ = CombinedRegisterModule{};
    readSettings();
    rt::ui::Window& w = win();
    enableEntry(w, kEmailAddress, false);
    cmn::pickDateOnRefusal(w, {kDateFrom, kDateTo});
    csvBoxChanged();
    // Only the ranges of the chosen order bound the selection: the others open closed, as
    // choosing the order closes them.
    orderChanged();
    w.select(kOrder);
    csvWhere_.tell();
  }

  // Closing a built window publishes its entries whether or not a run took place.
  Level Kill() override {
    if (hasWindow()) publish();
    return WindowProcedure::Kill();
  }

 private:
  void readSettings() {
    const rt::IniContents ini = rt::IniFile(bankui::quindleReportSettings()).read();
    // With no saved order the window opens in payee code order.
    m_.REPORTORDER = ini.get(kSection, "ORDER", "Payee Code");
    m_.BANK = ini.get(kSection, "BANK", "");
    m_.EMAILADDRESS = ini.get(kSection, "EMAIL", "");
    csvWhere_ = rt::WriteFolderSetting(bankui::csvSettings(), kCsvSection);
    // The CSV location is offered from the company's saved folder and file keys, with the data
    // drive and "CRCC" + current code + ".CSV" to fall back on.
    const rt::WriteLocation csv =
        csvWhere_.offered({cmn::companyKey("COMBOCHKFOLDER"), cmn::companyKey("LOCATION")},
                          glo::GLO_DATADRV.clipped(), cmn::companyKey("COMBOCHKFILE"),
                          "CRCC" + glo::GLO_CURRENTCODE.clipped() + ".CSV");
    m_.CSVFOLDER = csv.folder;
    m_.FILEFORCSV = csv.name;
  }

  void saveSettings() {
    // Only the order, bank and mail address are saved, so the ranges and boxes start empty on
    // every open.
    cmn::SaveSettings(bankui::quindleReportSettings(),
                      rt::IniChanges()
                          .set(kSection, "ORDER", rt::clip(m_.REPORTORDER))
                          .set(kSection, "BANK", rt::clip(m_.BANK))
                          .set(kSection, "EMAIL", rt::clip(m_.EMAILADDRESS)));
    cmn::SaveWriteLocation(csvWhere_, cmn::companyKey("COMBOCHKFOLDER"),
                           cmn::companyKey("COMBOCHKFILE"), {m_.CSVFOLDER, m_.FILEFORCSV});
  }

  void orderChanged() {
    rt::ui::Window& w = win();
    const RegisterOrder order = registerOrderFrom(m_.REPORTORDER);
    const bool payee = order == RegisterOrder::PayeeCode;
    const bool number = order == RegisterOrder::CheckNumber;
    const bool date = order == RegisterOrder::CheckDate;
    enableEntry(w, kVendFrom, payee);
    enableEntry(w, kVendTo, payee);
    if (number) {
      m_.VENDCODEFROM.clear();
      m_.VENDCODETO.clear();
    }
    enableEntry(w, kCheckFrom, number);
    enableEntry(w, kCheckTo, number);
    // Leaving an order zeroes its number or date range, and the readers treat a zero From as no
    // range.
    if (!number) m_.CHECKFROM = m_.CHECKTO = 0;
    for (int f : {kDateFrom, kDateTo}) enableEntry(w, f, date);
    for (int f : {kDateFromCalendar, kDateToCalendar}) date ? w.enable(f) : w.disable(f);
    if (!date) m_.DATEFROM = m_.DATETO = 0;
    w.display();
  }

  Level takeBank() {
    // A typed account not on file opens the account chooser. Cancelling it refuses the entry with
    // Notify and keeps focus on the bank. A blank bank passes here and is refused at run time.
    if (!blank(m_.BANK) && !bankui::bankAccountExists(m_.BANK)) {
      if (!bankui::chooseBankAccount(m_.BANK)) {
        win().select(kBank);
        return Level::Notify;
      }
    }
    win().display();
    return Level::Benign;
  }

  void lookupBank() {
    Update();
    // A chosen account is accepted in the entry as if typed: the entry's steps run on it next.
    if (bankui::chooseBankAccount(m_.BANK)) win().acceptChosen(kBank, rt::Value(m_.BANK));
    win().display();
    win().select(kBank);
  }

  void takeCalendar(int entry) {
    Update();
    rt::Date& date = entry == kDateFrom ? m_.DATEFROM : m_.DATETO;
    const rt::Date chosen = WQ::CalendarQuindle(date);
    // A zero from the calendar leaves the date as it was.
    if (chosen != 0) date = chosen;
    win().display(entry);
    win().select(entry);
  }

  void csvBoxChanged() {
    rt::ui::Window& w = win();
    for (int f : {kCsvFolder, kCsvName, kCsvFolderButton})
      m_.CSVFILE == 1 ? w.enable(f) : w.disable(f);
  }

  void emailBoxChanged() {
    const bool on = m_.EMAILPDF == "Y";
    enableEntry(win(), kEmailAddress, on);
    // With mailing on, printing is disabled, leaving the preview and PDF runs, whose PDF is the
    // one mailed.
    on ? win().disable(kPrint) : win().enable(kPrint);
  }

  bool refused(const char* text, int focus) {
    bankui::refuse(text, "Invalid Entry");
    win().select(focus);
    // Always true, so checksFail can return its call directly.
    return true;
  }

  bool checksFail() {
    // Each range is refused only when To is below From, e.g. payee From V00002 with To V00001, and
    // focus goes back to From. The CSV name is checked only when the CSV box is on.
    if (rt::clip(m_.VENDCODETO) < rt::clip(m_.VENDCODEFROM))
      return refused("Invalid Payee Code Range", kVendFrom);
    if (m_.CHECKTO < m_.CHECKFROM) return refused("Invalid Check Number Range", kCheckFrom);
    if (blank(m_.BANK)) return refused("Bank Account Must be Entered", kBank);
    if (m_.DATETO < m_.DATEFROM) return refused("Invalid Date Range", kDateFrom);
    return m_.CSVFILE == 1 &&
           cmn::refusedName(win(), rt::outputNameProblem(m_.CSVFOLDER, m_.FILEFORCSV), kCsvName);
  }

  void takeRun(int button) {
    // Copies the entries into m_ before anything below reads them.
    Update();
    m_.CSVPATH = rt::Paths::inFolder(rt::clip(m_.CSVFOLDER), rt::clip(m_.FILEFORCSV));
    // The payroll restriction on the bank is checked before the other entries; a refusal stops the
    // run.
    if (!blank(m_.BANK) && refusedForPayroll(win(), kBank, m_.BANK)) return;
    m_.PREVIEWFLAG = button == kPreview ? 1 : 0;
    m_.PDFFLAG = button == kPdf ? "Y" : "N";
    if (checksFail()) return;
    m_.queue = selectRegisterEntries(m_.criteria());
    m_.PDFNAME.clear();
    const cmn::OutputChoice choice = cmn::OutputChoiceOf(button == kPdf, button == kPreview);
    std::optional<cmn::OutputPlan> plan = cmn::OutputPlan::forChoice(choice, kRegisterPdfStem);
    // With no plan the run stops after selecting, with nothing published, run or saved.
    if (!plan) return;
    if (m_.CSVFILE == 1) plan->csvPath = m_.CSVPATH;
    // The PDF of a PDF run, or the one a preview created on exit, is mailed when asked for.
    if (m_.EMAILPDF == "Y") plan->mail = registerMail(m_.EMAILADDRESS);
    // The module variables get the window's values before the report runs, and settings are saved
    // only after it.
    publish();
    setOutcome(cmn::workOutcomeOf(
        runCombinedCheckRegister({m_.criteria(), m_.queue}, std::move(*plan)).outcome));
    saveSettings();
  }

  void publish() { combinedRegisterModule().assign(m_); }

  rt::ui::WindowDef def_;
  CombinedRegisterModule m_;
  // Replaced in readSettings by one built from the same settings file and section.
  rt::WriteFolderSetting csvWhere_{bankui::csvSettings(), kCsvSection};
  std::string printerName_;
};

}  // namespace

// The window's response goes to the global response, and the outcome is the one a run set through
// setOutcome.
cmn::WorkOutcome CriteriaForCombinedCheckRegister() {
  RegisterWindow window;
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace quindle

// Registers the window procedure in the quindle procedure table under its name, in the bank area,
// as a window with the text "Check Register Report".
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFORCOMBINEDCHECKREGISTER,
                     "CriteriaForCombinedCheckRegister", quindle::CriteriaForCombinedCheckRegister,
                     quindle::kBankArea, QEV_WINDOW, "Check Register Report");
