// CriteriaForBankCSVFile: the bank's CSV check file. OK checks the criteria, selects the checks
// of the account issued within the dates (and check numbers), replaces <data folder>/<name> with
// one row per check carrying the routing and account numbers of the chosen direct-pay or
// direct-deposit record, e-mails it when asked and saves the settings; Preview shows the checks.
#include <charconv>

#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "globaldata/ap_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "quindle/bank_window_support.h"
#include "quindle/bankfiles/bank_csv_row.h"
#include "quindle/bankfiles/bank_file_module.h"
#include "quindle/bankfiles/bank_file_output.h"
#include "quindle/bankfiles/bank_file_window.h"
#include "quindle/bankfiles/bank_file_window_def.h"
#include "quindle/bankfiles/bank_preview_report.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"

namespace quindle {

using namespace bankwin;

namespace {

// This is the same section BankFileWindow reads and writes, so the shared keys and this window's
// RECTOUSE and TOTAL keys sit together in one settings file.
constexpr const char* kSection = "CKBNK";

// A check number kept as text: its digits as a number; blank counts as 0.
uint32_t typedNumber(const std::string& text) {
  // Blanks on either side are dropped before parsing, so " 123 " reads as 123.
  const std::string t = rt::clip(rt::leftJustify(text));
  uint32_t n = 0;
  // from_chars must use up the whole trimmed text. Text such as "12A", an empty string or a value
  // beyond uint32_t all fall through to 0.
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  return ec == std::errc() && end == t.data() + t.size() ? n : 0;
}

// The text of a check number as its entry reads it: a number of at most nine digits, never a
// negative one.
rt::ui::Binding bindCheckNumber(std::string& text) {
  rt::ui::Binding b = rt::ui::bindString(text);
  // The entry takes only whole numbers from 0 to 999999999, so a typed number always fits the
  // uint32_t that typedNumber produces.
  b.accepts = rt::ui::holdsWhole(0, 999999999);
  return b;
}

// The CSV kind of bank file window. It works on a copy of BankCsvFileModule and adds the routing
// choice, the check number range and the transaction type.
class BankCsvFileWindow : public BankFileWindowOn<BankCsvFileModule> {
 public:
  using BankFileWindowOn::BankFileWindowOn;

 protected:
  // TOTAL is only read back so that the shared save writes it unchanged through totalSetting.
  // TRANSTYPE and includeVoids_ are reset on every opening rather than taken from settings.
  void readOwnSettings(const rt::IniContents& ini) override {
    total_ = ini.get(kSection, "TOTAL", "Y");
    m_.BANKRECTOUSE = ini.get(kSection, "RECTOUSE", "Accts Payable");
    m_.TRANSTYPE = "320";
    includeVoids_ = "N";
  }
  void saveOwnSettings(rt::IniChanges& settings) override {
    // Only RECTOUSE is written here. The shared keys, TOTAL among them, are set by
    // BankFileWindow::saveSettings before it calls this.
    settings.set(kSection, "RECTOUSE", rt::clip(m_.BANKRECTOUSE));
  }

  rt::ui::Bindings ownBindings() override {
    return {
        {"MOD:BANKRECTOUSE", rt::ui::bindString(m_.BANKRECTOUSE)},
        {"MOD:CHKNOFROM", bindCheckNumber(m_.CHKNOFROM)},
        {"MOD:CHKNOTO", bindCheckNumber(m_.CHKNOTO)},
        {"MOD:TRANSTYPE", rt::ui::bindString(m_.TRANSTYPE)},
        {"LOC:INCLVOIDS", rt::ui::bindString(includeVoids_)},
    };
  }
  std::string totalSetting() const override { return total_; }

  // The order matters: bankRecordFound fills ROUTINGFORRPT and BANKFORRPT, which the rows built
  // below need, so it must run before any row is made.
  void takeOk() override {
    if (!commonChecks(true)) return;
    const RecordsToWrite what = recordsToWriteFrom(m_.WHATTOWRITE);
    const std::string routing = rt::clip(m_.BANKRECTOUSE);
    // The routing source and the records chosen do not match here, so the user must confirm.
    // Answering No returns with nothing selected or written.
    if (routing == "Accts Payable" && what == RecordsToWrite::PayOnly &&
        !confirm("Accts Payable", "Payroll"))
      return;
    if (routing == "Payroll" && what == RecordsToWrite::ApOnly &&
        !confirm("Payroll", "Accts Payable"))
      return;
    if (!bankRecordFound()) return;
    // commonChecks(true) has already checked the name with fileNameGiven, so the name is a plain
    // one inside the data folder.
    const std::filesystem::path path = rt::Paths::dataFolder() / rt::clip(fileName_);
    glo::GLO_CRCSVFILE = path.string();
    m_.queue = selectBehindProgress(criteria());
    sortByDateAndNumber(m_.queue);
    // Replace mode means each run rewrites the whole file rather than adding to it.
    BankFileOutput out(path, BankFileOutput::Mode::Replace);
    const BankCsvRecord bank{m_.ROUTINGFORRPT, m_.BANKFORRPT, m_.TRANSTYPE};
    for (const IssuedCheck& check : m_.queue) {
      step();
      // A void check has no marker in a row: it would reach the bank as a live check.
      if (check.isVoid) continue;
      out.addLine(bankCsvRow(bank, check));
    }
    // The count is of rows written, not of checks selected. For example, 10 selected checks with 2
    // voids show 8.
    finishFile(out, static_cast<int64_t>(out.lineCount()));
  }

  void takePreview() override {
    // A preview needs no file name but does need the bank record, because the routing and account
    // fields come from it.
    if (!commonChecks(false) || !bankRecordFound()) return;
    m_.queue = selectBehindProgress(criteria());
    // Settings are saved only when the preview actually ran; preview returns false when no output
    // plan could be made.
    if (!preview(previewChoices(m_))) return;
    saveSettings();
  }

 private:
  IssuedCheckCriteria criteria() {
    IssuedCheckCriteria c = sharedCriteria();
    c.csvRules = true;
    c.includeVoids = includeVoids_ == "Y";
    // A blank check number entry passes 0 in the criteria.
    c.checkFrom = typedNumber(m_.CHKNOFROM);
    c.checkTo = typedNumber(m_.CHKNOTO);
    return c;
  }

  bool commonChecks(bool withFileName) {
    if (!payrollAllowed(recordsToWriteFrom(m_.WHATTOWRITE))) return false;
    if (!datesAndAccountGiven()) return false;
    if (withFileName && !fileNameGiven("")) return false;
    // A blank routing choice is refused here, and focus moves to that choice's control.
    if (rt::clip(m_.BANKRECTOUSE).empty()) {
      bankui::refuse("Choose which Account to use for Routing/Transit", "Missing Data");
      win().select(kRouting);
      return false;
    }
    return true;
  }

  bool confirm(const char* source, const char* records) {
    const std::string text =
        std::string("Are you sure you want to use the ") + source +
        " Routing/Transit number to write only " + records +
        " records?||Select 'Yes' to continue with the file creation. Select 'No' to exit.";
    return rt::message(text, "Discrepancy Found", rt::Icon::Question,
                       rt::Button::Yes | rt::Button::No) == rt::Button::Yes;
  }

  // The company's direct-pay (payables) or direct-deposit (payroll) record of the account.
  bool bankRecordFound() {
    // Any value other than "Payroll", including "Accts Payable", uses the payables records.
    const bool payables = rt::clip(m_.BANKRECTOUSE) != "Payroll";
    int32_t company = 0;
    if (payables) {
      // The first company record in PKCompAID order supplies the company; when there is none,
      // company stays 0.
      glo::AP01COMPANY.Access.SetFirst("PKCompAID");
      if (glo::AP01COMPANY.Access.TryNext().found()) company = glo::AP01COMPANY.CompAID;
    } else {
      glo::PA01COMPANY.Access.SetFirst("PKCompAID");
      if (glo::PA01COMPANY.Access.TryNext().found()) company = glo::PA01COMPANY.CompAID;
    }
    bool found = false;
    // The generic lambda serves both the direct-pay and the direct-deposit record types, which
    // share the field names it uses.
    auto read = [&](auto& file) {
      file.clear();
      file.CompAID = company;
      file.CashGLAccount = m_.BANKACCOUNT;
      // The key is set with a blank bank account, so TryNext lands on the first record at or after
      // this company and cash account. The checks that follow reject a record belonging to another
      // company or account.
      file.BankAccount = "";
      file.Access.Set("PKCOAIDCASHGLBANKACCOUNT");
      if (file.Access.TryNext().found() && file.CompAID == company &&
          rt::sameText(file.CashGLAccount.str(), m_.BANKACCOUNT)) {
        found = true;
        // The two values found here become the first two fields of every CSV row.
        m_.ROUTINGFORRPT = rt::clip(file.RoutingNo.str());
        m_.BANKFORRPT = rt::clip(file.BankAccount.str());
      }
    };
    if (payables)
      read(glo::AP01CODIRECTPAY);
    else
      read(glo::PA01CODIRECTDEPOSIT);
    if (!found)
      bankui::refuse(payables ? "G/L Bank Account Number not found in Accounts Payable Bank file."
                              : "G/L Bank Account Number not found in Payroll Bank file.",
                     "Invalid Entry");
    return found;
  }

  std::string includeVoids_ = "N";
  std::string total_ = "Y";
};

}  // namespace

cmn::WorkOutcome CriteriaForBankCSVFile() {
  // "FNAMECSV" is the settings key under which this window keeps its file name.
  return runBankFileWindow<BankCsvFileWindow>("CriteriaForBankCSVFile", bankCsvFileWindowDef(),
                                              "FNAMECSV", bankCsvFileModule());
}

}  // namespace quindle

QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFORBANKCSVFILE, "CriteriaForBankCSVFile",
                     quindle::CriteriaForBankCSVFile, quindle::kBankArea, QEV_WINDOW,
                     "Criteria For Bank CSV File");
