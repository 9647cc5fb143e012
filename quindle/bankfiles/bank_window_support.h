#pragma once
// What the bank report and bank file windows share: bindings for their typed variables, the
// colours of enabled and disabled entries, the validation message box, the bank account lookup,
// the settings files and the e-mail hand-off behind its "Preparing Email" window.
// Thread-safety: used on the calling window's thread.

#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/core/date_time.h"
#include "runtime/core/message_box.h"
#include "runtime/ui/binding.h"
#include "runtime/ui/window_def.h"

namespace rt::ui {
class Window;
}

namespace quindle::bankui {

using rt::ui::bindDate;
// A check number: a negative entry stores 0, one too large for it the largest.
rt::ui::Binding bindNumber(uint32_t& n);

// The start of a bank criteria window's structure: its title, size, the library's icon and help
// page, and a sheet (control `sheet`, at 4,4, sheetW by sheetH) with its one "Criteria" tab
// (control `tab`); the controls on the tab follow through cmn::TabControls.
struct CriteriaSheet {
  int sheet, tab, sheetW, sheetH;
};
rt::ui::WindowDef criteriaWindowDef(std::string title, int w, int h, std::string help,
                                    CriteriaSheet sheet);

// Enables an entry on white, or disables it with its colour reset.
void enableEntry(rt::ui::Window& w, int feq, bool on);

// A validation message: information icon, OK button.
void refuse(const std::string& text, const std::string& title);

// "REPORTS\RPTINI\QUINDLE.INI" under the data folder.
std::filesystem::path quindleReportSettings();
// "CSVCR.INI" in the program folder.
std::filesystem::path csvSettings();
// A key of the CSV settings: the key followed by the current company code when one is set.
std::string companyKey(const std::string& key);

// Is `account` a bank account of CHECKRECBANK? Leaves its row in the record buffer.
bool bankAccountExists(const std::string& account);
// Runs the bank account select list starting from `account`; true with the chosen account.
bool chooseBankAccount(std::string& account);
// True when the account includes payroll and the signed-in user may not reconcile payroll.
bool payrollRestricted(const std::string& account);
inline constexpr const char* kPayrollRestricted =
    "This account includes Payroll, and security prevents you from reconciling Payroll.";
// The payroll restriction on an account entry: when `account` is refused it says so ("Invalid
// Account"), blanks the account and puts the typing back on entry `feq`. True when refused.
bool refusedForPayroll(rt::ui::Window& w, int feq, std::string& account,
                       rt::Icon icon = rt::Icon::Information);

// Hands `file` to the mail launcher while "Preparing Email...Please be patient" is open.
void emailFile(const std::string& address, const std::string& subject, const std::string& body,
               const std::filesystem::path& file);

}  // namespace quindle::bankui
