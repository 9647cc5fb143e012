#pragma once
// What the bank report and bank file windows share: bindings for their typed variables, the
// colours of enabled and disabled entries, the validation message box, the bank account lookup
// and the settings files.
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

// Is `account` a bank account of CHECKRECBANK? Leaves its row in the record buffer.
bool bankAccountExists(const std::string& account);
// Runs the bank account select list starting from `account`; true with the chosen account.
bool chooseBankAccount(std::string& account);
}  // namespace quindle::bankui
