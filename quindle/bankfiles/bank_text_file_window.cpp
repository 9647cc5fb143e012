// CriteriaForBankASCIIFile: the bank's issued-check text file. OK checks the criteria, selects
// the checks of the account issued within the dates, appends one 145-character record per check
// (and a total record) to <data folder>/<name><MMDDYY>.TXT, e-mails it when asked and saves the
// settings; Preview shows the checks without writing anything.
#include <fmt/format.h>
#include <sys/stat.h>

#include <optional>

#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_window_support.h"
#include "quindle/bankfiles/bank_file_module.h"
#include "quindle/bankfiles/bank_file_output.h"
#include "quindle/bankfiles/bank_file_window.h"
#include "quindle/bankfiles/bank_file_window_def.h"
#include "quindle/bankfiles/bank_preview_report.h"
#include "quindle/bankfiles/bank_text_record.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/checked_path.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"

namespace quindle {

using namespace bankwin;

namespace {

constexpr const char* kSection = "CKBNK";

class BankTextFileWindow : public BankFileWindowOn<BankTextFileModule> {
 public:
  using BankFileWindowOn::BankFileWindowOn;

 protected:
  rt::ui::Bindings ownBindings() override {
    return {
        {"MOD:WRITETOTAL", rt::ui::bindString(m_.WRITETOTAL)},
        {"MOD:INCLUDEVOIDS", rt::ui::bindString(m_.INCLUDEVOIDS)},
    };
  }

  void readOwnSettings(const rt::IniContents& ini) override {
    m_.WRITETOTAL = ini.get(kSection, "TOTAL", "Y");
    m_.INCLUDEVOIDS = ini.get(kSection, "VOIDS", "Y");
    if (rt::clip(m_.INCLUDEVOIDS).empty()) m_.INCLUDEVOIDS = "Y";
  }
  void saveOwnSettings(rt::IniChanges& settings) override {
    settings.set(kSection, "VOIDS", rt::clip(m_.INCLUDEVOIDS));
  }
  std::string totalSetting() const override { return m_.WRITETOTAL; }

  void takeOk() override {
    if (!accountChecks(true)) return;
    const std::filesystem::path path = rt::Paths::dataFolder() / (rt::clip(fileName_) + ending());
    glo::GLO_QUINDLEASCII = path.string();
    const std::string bankAccount = glo::CHECKRECBANK.BANKACCOUNT.str();
    m_.queue = selectBehindProgress(sharedCriteria());
    BankFileOutput out(path, BankFileOutput::Mode::Append);
    out.recordUntilDone();  // the count, the mail and the settings follow the file
    sortByDateAndNumber(m_.queue);
    int64_t count = 0;
    rt::Decimal total;
    for (const IssuedCheck& check : m_.queue) {
      step();
      if (check.isVoid && m_.INCLUDEVOIDS != "Y") continue;
      auto line = bankDetailRecord(bankAccount, check);
      if (!line) return refuseAmount(check);
      out.addLine(*line);
      total += check.amount;
      ++count;
    }
    if (m_.WRITETOTAL != "N" && count > 0) {
      auto line = bankTotalRecord(bankAccount, count, total);
      if (!line) return refuseAmount({});
      out.addLine(*line);
    }
    // The file is created even when no check is written, so a month without checks leaves an
    // empty file for the bank; an existing file keeps its lines.
    finishFile(out, count);
  }

  void takePreview() override {
    if (!accountChecks(false)) return;
    m_.queue = selectBehindProgress(sharedCriteria());
    preview(previewChoices(m_));
  }

 private:
  // What follows the typed name in the name of the file written: the end date as MMDDYY, ".TXT".
  std::string ending() const {
    return fmt::format("{:02}{:02}{:02}.TXT", rt::monthOf(m_.DATETO), rt::dayOf(m_.DATETO),
                       rt::yearOf(m_.DATETO) % 100);
  }

  // The checks of OK (with the file name) or of Preview (without it), in their order.
  bool accountChecks(bool withFileName) {
    if (!payrollAllowed(recordsToWriteFrom(m_.WHATTOWRITE))) return false;
    if (!datesAndAccountGiven()) return false;
    if (withFileName && !fileNameGiven(ending())) return false;
    if (!bankui::bankAccountExists(m_.BANKACCOUNT)) {
      bankui::refuse("G/L Bank Account Number not found in Check Rec Bank file.", "Invalid Entry");
      return false;
    }
    const std::string bankAccount = rt::clip(glo::CHECKRECBANK.BANKACCOUNT.str());
    if (bankAccount.empty()) {
      bankui::refuse(
          "Bank Account Number is missing.|Exit and go to Manage Bank Accounts to enter it.",
          "Invalid Entry");
      return false;
    }
    // The file's account field holds 12 characters: a longer number would reach the bank cut.
    if (!bankAccountField(bankAccount)) {
      bankui::refuse("Bank Account Number " + rt::quotedValue(bankAccount) +
                         " is longer than the bank file's 12 characters.",
                     "Invalid Entry");
      return false;
    }
    return true;
  }

  // An empty file is not sent: the user is told there is nothing to e-mail instead.
  void mailWrittenFile(const std::filesystem::path& path) override {
    const std::optional<struct stat> file =
        rt::CheckedPath::resolve(path, rt::CheckedPath::Last::FollowLink).entry();
    if (!file || file->st_size == 0) {
      rt::message("The file " + path.string() + " holds no checks, so there is nothing to e-mail.",
                  "Bank File", rt::Icon::Information, rt::Button::Ok);
      return;
    }
    BankFileWindow::mailWrittenFile(path);
  }

  void refuseAmount(const IssuedCheck& check) {
    bankui::refuse(check.checkNo
                       ? "The amount of check " + std::to_string(check.checkNo) +
                             " does not fit the bank file. Nothing was written."
                       : std::string("The total does not fit the bank file. Nothing was written."),
                   "Invalid Entry");
  }
};

}  // namespace

cmn::WorkOutcome CriteriaForBankASCIIFile() {
  return runBankFileWindow<BankTextFileWindow>("CriteriaForBankASCIIFile", bankTextFileWindowDef(),
                                               "FNAMEASCII", bankTextFileModule());
}

}  // namespace quindle

QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFORBANKASCIIFILE,
                     "CriteriaForBankASCIIFile", quindle::CriteriaForBankASCIIFile,
                     quindle::kBankArea, QEV_WINDOW, "Criteria For Bank ASCII File");
