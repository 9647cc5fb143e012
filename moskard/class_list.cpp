// BrowseIN05ClassFile: the inventory item classes, by class or description, edited in place.
#include "common/window/list_procedure.h"
#include "globaldata/globals.h"
#include "globaldata/in_records.h"
#include "moskard/moskard_library.h"
#include "moskard/moskard_procedures.h"
#include "moskard/window_controls.h"

namespace moskard {

namespace {

using rt::ui::ControlType;

// Built once in a function-local static, as the other lists are; listSettings takes its format
// from controls[5].
const rt::ui::WindowDef& classListWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Enter/Modify Classes";
    d.help = "INVClasses.htm";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 200;
    d.h = 200;
    const std::string listTip = "Double Click To Edit The Highlighted Record";
    d.controls = {
        control({1, ControlType::Sheet, "", "", 0, "", "", 4, 4, 192, 172}),
        control({2, ControlType::Tab, "C&lass", "", 1}),
        control({3, ControlType::String, "", "INCL:ITEMCLASS", 2, "@s2", "", 8, 20, 20, 10}),
        control({4, ControlType::Tab, "D&escription", "", 1}),
        control({5, ControlType::String, "", "INCL:DESCRIPTION", 4, "@s25", "", 8, 20, 110, 10}),
        control({6, ControlType::List, "", "", 0, "", listTip, 8, 34, 184, 124}),
        control({7, ControlType::Button, "&Delete", "", 0, "", "", 120, 180, 34, 14}),
        control({8, ControlType::Button, "Ch&ange", "", 0, "", "", 84, 180, 34, 14}),
        control({9, ControlType::Button, "&Insert", "", 0, "", "", 48, 180, 34, 14}),
        control({10, ControlType::Button, "&Select", "", 0, "", "", 8, 162, 34, 14}),
        control({11, ControlType::Button, "Cl&ose", "", 0, "", "", 158, 180, 34, 14}),
        control({12, ControlType::Button, "&Help", "", 0, "", "", 8, 180, 34, 14}),
    };
    // controls[5] is List control 6. It has two columns, Item Class (@s2) and Description (@s25),
    // matching locators 3 and 5 and the column names in listSettings.
    d.controls[5].format =
        "45L(2)|_FM*P~Item Class~C(1)@s2@Q'Item Class'E(,,,09F5000H)"
        "80L(2)|_FM*P~Description~C(1)@s25@Q'Item Class Description'E(,,,09F5000H)";
    return d;
  }();
  return def;
}

cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "BrowseIN05ClassFile";
  s.kind = cmn::kListKind;
  s.firstField = 3;
  // Names all six buttons, 7 through 12.
  s.tabExclusions = {8, 11, 7, 12, 9, 10};
  // Control 12 is the &Help button.
  s.helpButton = 12;
  s.files = {&glo::IN05CLASS};
  return s;
}

// In this window, Delete is feq 7 and Insert is feq 9, the reverse of the account list. The button
// fields below go by feq, so each one matches its label. Rows are inserted, changed and deleted in
// the list itself, as the class script test shows. The description order comes first and uses
// locator 5; the class order uses locator 3.
cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = 6;
  l.format = classListWindow().controls[5].format;
  l.columns = {"INCL:ITEMCLASS", "INCL:DESCRIPTION"};
  l.orders = {{"INCL:AKDESC", true, 5, "INCL:DESCRIPTION", 25, "s25"},
              {"INCL:PKCLASS", true, 3, "INCL:ITEMCLASS", 2, "s2"}};
  l.selectButton = 10;
  l.closeButton = 11;
  l.insertButton = 9;
  l.changeButton = 8;
  l.deleteButton = 7;
  l.lineHeight10 = true;
  l.editors = {{1, {31881, 31752}}, {7, {31752}}};
  l.eipDeleteAction = 4;
  return l;
}

class ClassList : public cmn::ListProcedure {
 public:
  ClassList()
      : ListProcedure(moskard::frame(), procedureSettings(), listSettings(), glo::IN05CLASS) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return classListWindow(); }
  // Both cell tips are empty; then the default shading.
  void SetQueueRecord(rt::ui::ListRow& row) override {
    row.setTip(0, "");
    row.setTip(1, "");
    ListProcedure::SetQueueRecord(row);
  }
};

}  // namespace

// The result of Run goes into glo::GLOBALRESPONSE before outcome() is returned.
cmn::WorkOutcome BrowseIN05ClassFile() {
  ClassList procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace moskard
