/*
 * Small helpers for the bank windows. They cover a criteria window definition with one sheet and
 * its tab, enabling or disabling an entry with a matching background, an information box, and the
 * report and CSV settings paths. They also hold an account check and a picker that go through the
 * CHECKRECBANK buffer and SelectBankAccountinQuindle.
 */
#include "quindle/bank_window_support.h"

#include "common/window/window_controls.h"
#include "common/work_outcome.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "runtime/core/outside_name.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/ui/control_colours.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_manager.h"

namespace quindle {
cmn::WorkOutcome SelectBankAccountinQuindle();
}

namespace quindle::bankui {

using rt::ui::bindDate;
rt::ui::WindowDef criteriaWindowDef(std::string title, int w, int h, std::string help,
                                    CriteriaSheet sheet) {
  rt::ui::WindowDef d;
  d.title = std::move(title);
  d.icon = cmn::kIcon;
  d.help = std::move(help);
  d.w = w;
  d.h = h;
  // Controls added through add go into d on the sheet's tab. The sheet is added first and the tab
  // is placed inside it.
  cmn::TabControls add(d, sheet.tab);
  add(sheet.sheet, rt::ui::ControlType::Sheet, "", "", 4, 4, sheet.sheetW, sheet.sheetH, "", 0);
  add(sheet.tab, rt::ui::ControlType::Tab, "", "Criteria", 0, 0, 0, 0, "", sheet.sheet);
  return d;
}

void enableEntry(rt::ui::Window& w, int feq, bool on) {
  if (on)
    w.enable(feq);
  else
    w.disable(feq);
  w.setProperty(feq, rt::ui::prop::Background, on ? rt::ui::kWhite : rt::ui::kNoColour);
}

void refuse(const std::string& text, const std::string& title) {
  rt::message(text, title, rt::Icon::Information, rt::Button::Ok);
}

std::filesystem::path quindleReportSettings() {
  return rt::Paths::underData("REPORTS\\RPTINI\\QUINDLE.INI");
}

std::filesystem::path csvSettings() {
  return rt::Paths::underProgram("CSVCR.INI");
}

bool bankAccountExists(const std::string& account) {
  auto& bank = glo::CHECKRECBANK;
  bank.clear();
  bank.ACCOUNT = account;
  return bank.Access.TryFetch("BYACCOUNTNUMBER").found();
}

bool chooseBankAccount(std::string& account) {
  auto& bank = glo::CHECKRECBANK;
  bank.clear();
  bank.ACCOUNT = account;
  // The request is set and the buffer keyed before the select list runs. On any response but
  // RequestCompleted, the account is left as typed.
  glo::GLOBALREQUEST = rt::ui::request::SelectRecord;
  SelectBankAccountinQuindle();
  if (glo::GLOBALRESPONSE != rt::ui::response::RequestCompleted) return false;
  account = rt::clip(bank.ACCOUNT.str());
  return true;
}

}  // namespace quindle::bankui
