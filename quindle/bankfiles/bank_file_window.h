#pragma once
// What the two bank file windows share: the account field with its lookup, the date fields with
// their calendar buttons, the e-mail box, the progress window the selection and writing run
// behind, the file name check and the common opening steps. CriteriaForBankASCIIFile and
// CriteriaForBankCSVFile derive from it. OK writes a bank file only with the data folder's bank
// file claim (cmn::DataClaim): one process writes the bank's files at a time.
// Thread-safety: one object per window, used on the thread that opened it.

#include <functional>
#include <string>

#include "common/window_procedure.h"
#include "quindle/bankfiles/issued_check.h"
#include "quindle/bankfiles/issued_check_selection.h"

namespace cmn {
class ProgressWindow;
}

namespace quindle {

// The subject of the claim OK holds while it writes a bank file.
inline constexpr const char* kBankFilesClaim = "BANK FILES";

class BankFileWindow : public cmn::WindowProcedure {
 public:
  BankFileWindow(std::string procedureName, rt::ui::WindowDef def, std::string& account, rt::Date& dateFrom,
                 rt::Date& dateTo);

  rt::ui::Level TakeAccepted() override;

 protected:
  const rt::ui::WindowDef& windowDef() const override { return def_; }
  rt::ui::Bindings bindings() override;
  void InitResponses() override;

  virtual void takeOk() = 0;
  virtual void takePreview() = 0;

  // The shared checks, each showing its message and selecting its field: false when one failed.
  bool payrollAllowed(RecordsToWrite what);  // the account may be reconciled by this user
  bool datesAndAccountGiven();               // dates present and in order, account entered
  bool fileNameGiven();                      // entered, and a plain name of a file of the bank's
  // Selects the checks behind the "Writing Checks - Please Be Patient..." window.
  IssuedChecks selectBehindProgress(const IssuedCheckCriteria& criteria);
  // A progress bar step, wrapping at 200.
  void step();
  void emailBoxChanged();
  void showWritten(int64_t count);  // "  1,234 Checks Selected and Written to the File."
  // Reserves the preview's PDF name; empty when none could be had.
  std::string reservePreviewPdf(const char* folderAndStem);

  std::string& account_;
  rt::Date& dateFrom_;
  rt::Date& dateTo_;
  std::string fileName_;
  std::string exclude_ = "Y";
  std::string emailFile_ = "N";
  std::string emailAddress_;

 private:
  rt::ui::Level takeAccount();
  rt::ui::Level takeDate(int control);
  void takeCalendar(int entry);

  rt::ui::WindowDef def_;
  cmn::ProgressWindow* progress_ = nullptr;
};

}  // namespace quindle
