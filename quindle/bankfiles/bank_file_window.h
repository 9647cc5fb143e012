#pragma once
// What the two bank file windows share: the account field with its lookup, the date fields with
// their calendar buttons, the e-mail box, the progress window the selection and writing run
// behind, the file name check, the settings both keep, the end of a written file and the preview.
// CriteriaForBankASCIIFile and CriteriaForBankCSVFile derive from it; each works on its own copy
// of its module variables and publishes it when it previews and when it closes. OK writes a bank
// file only with the data folder's bank file claim (cmn::DataClaim): one process writes the bank's
// files at a time. Thread-safety: one object per window, used on the thread that opened it.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "common/window/window_procedure.h"
#include "globaldata/globals.h"
#include "quindle/bankfiles/bank_file_module.h"
#include "quindle/bankfiles/bank_preview_report.h"
#include "quindle/bankfiles/issued_check.h"
#include "quindle/bankfiles/issued_check_selection.h"

namespace rt {
class IniChanges;
class IniContents;
}  // namespace rt

namespace cmn {
class ProgressWindow;
}

namespace quindle {

class BankFileOutput;

// The subject of the claim OK holds while it writes a bank file.
inline constexpr const char* kBankFilesClaim = "BANK FILES";

class BankFileWindow : public cmn::WindowProcedure {
 public:
  // fileNameKey: where the settings keep the file name ("FNAMEASCII", "FNAMECSV").
  BankFileWindow(std::string procedureName, rt::ui::WindowDef def, const char* fileNameKey);

  rt::ui::Level TakeAccepted() override;

 protected:
  const rt::ui::WindowDef& windowDef() const override { return def_; }
  // The shared bindings, then ownBindings.
  rt::ui::Bindings bindings() final;
  void InitResponses() override;
  // Reads the settings (the shared ones, then readOwnSettings) and opens on the account.
  void InitAfterPosition() override;
  rt::ui::Level Kill() override;

  virtual void takeOk() = 0;
  virtual void takePreview() = 0;
  // The window's copy of its module variables, and their publishing to the module.
  virtual BankFileVariables& variables() = 0;
  virtual rt::ui::Bindings ownBindings() = 0;
  virtual void publish() = 0;
  virtual void readOwnSettings(const rt::IniContents& ini) = 0;
  virtual void saveOwnSettings(rt::IniChanges& settings) = 0;
  virtual std::string totalSetting() const = 0;  // kept as TOTAL
  // Mails the file written, when the e-mail box is checked.
  virtual void mailWrittenFile(const std::filesystem::path& path);

  // The shared checks, each showing its message and selecting its field: false when one failed.
  bool payrollAllowed(RecordsToWrite what);  // the account may be reconciled by this user
  bool datesAndAccountGiven();               // dates present and in order, account entered
  // Entered, and a plain name of a file of the bank's; `ending` is what the window adds to the name
  // to make the name of the file it writes.
  bool fileNameGiven(std::string_view ending);
  // The criteria both files select checks by: the account, the dates, what to write and whether
  // direct pay is left out.
  IssuedCheckCriteria sharedCriteria();
  // Selects the checks behind the "Writing Checks - Please Be Patient..." window.
  IssuedChecks selectBehindProgress(const IssuedCheckCriteria& criteria);
  // A progress bar step, wrapping at 200.
  void step();
  void emailBoxChanged();
  // Writes the file ("File Error" when it cannot), then says how many checks it holds, mails it
  // when asked, saves the settings and closes the window.
  void finishFile(BankFileOutput& out, int64_t count);
  // Previews the selected checks with a PDF name reserved for "Create PDF on Exit"; false when no
  // name could be had.
  bool preview(const BankFilePreviewChoices& choices);
  void saveSettings();

  std::string fileName_;
  std::string exclude_ = "Y";
  std::string emailFile_ = "N";
  std::string emailAddress_;

 private:
  rt::ui::Level takeAccount();
  rt::ui::Level takeDate(int control);
  void takeCalendar(int entry);
  void showWritten(int64_t count);  // "  1,234 Checks Selected and Written to the File."

  rt::ui::WindowDef def_;
  const char* fileNameKey_;
  cmn::ProgressWindow* progress_ = nullptr;
};

// A bank file window on its own copy of its module's variables, taken when it opens and published
// to the module.
template <typename Module>
class BankFileWindowOn : public BankFileWindow {
 public:
  BankFileWindowOn(std::string procedureName, rt::ui::WindowDef def, const char* fileNameKey,
                   cmn::ModuleVariables<Module>& module)
      : BankFileWindow(std::move(procedureName), std::move(def), fileNameKey),
        m_(module.snapshot()),
        module_(module) {}

 protected:
  BankFileVariables& variables() override { return m_; }
  void publish() override { module_.assign(m_); }

  Module m_;

 private:
  cmn::ModuleVariables<Module>& module_;
};

// Opens a bank file window made from args and answers GLOBALRESPONSE with how it closed; returns
// the window's outcome.
template <typename Window, typename... Args>
cmn::WorkOutcome runBankFileWindow(Args&&... args) {
  Window window(std::forward<Args>(args)...);
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace quindle
