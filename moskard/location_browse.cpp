// BrowseIN03LocationFile: the list of inventory locations, by name or by id, with insert,
// change and delete through UpdateIN03LocationFile.
#include "common/window/list_procedure.h"
#include "globaldata/globals.h"
#include "globaldata/in_records.h"
#include "moskard/moskard_library.h"
#include "moskard/moskard_procedures.h"
#include "moskard/window_controls.h"

namespace moskard {

namespace {

using rt::ui::ControlType;

// The only list here that also sets x and y, both 0. The definition is built once and shared with
// listSettings through controls[5].
const rt::ui::WindowDef& locationBrowseWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Enter/Modify Locations";
    d.help = "EntModLocations.htm";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.x = 0;
    d.y = 0;
    d.w = 420;
    d.h = 218;
    const std::string listTip = "Double Click To Edit The Highlighted Record";
    d.controls = {
        control({1, ControlType::Sheet, "", "", 0, "", "", 4, 4, 412, 190}),
        control({2, ControlType::Tab, "&Location ID", "", 1}),
        control({3, ControlType::String, "", "INLO:LOCATION", 2, "@s4", "", 8, 20, 60, 10}),
        control({4, ControlType::Tab, "Location &Name", "", 1}),
        control({5, ControlType::String, "", "INLO:NAME", 4, "@s30", "", 8, 20, 150, 10}),
        control({6, ControlType::List, "", "", 0, "", listTip, 8, 34, 404, 150}),
        control({7, ControlType::Button, "&Insert", "", 0, "", "", 240, 198, 42, 14}),
        control({8, ControlType::Button, "Ch&ange", "", 0, "", "", 284, 198, 42, 14}),
        control({9, ControlType::Button, "&Delete", "", 0, "", "", 328, 198, 42, 14}),
        control({10, ControlType::Button, "&Select", "", 0, "", "", 8, 198, 42, 14}),
        control({11, ControlType::Button, "Cl&ose", "", 0, "", "", 372, 198, 42, 14}),
        control({12, ControlType::Button, "&Help", "", 0, "", "", 52, 198, 42, 14}),
    };
    // Five columns: Loc, Location Name, Address, City and State. They line up, in order, with the
    // five field names in listSettings.columns.
    d.controls[5].format =
        "27L(1)|_FM*~Loc~@s4@E(,,,09F5000H)137L(1)|_FM*~ Location Name~C@s30@E(,,,09F5000H)"
        "125L(1)|_FM*~Address~C@s30@E(,,,09F5000H)93L(1)|_FM*~City~C@s20@E(,,,09F5000H)"
        "8C(1)|_FM*~State~@s2@E(,,,09F5000H)";
    return d;
  }();
  return def;
}

cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "BrowseIN03LocationFile";
  s.kind = cmn::kListKind;
  s.firstField = 3;
  // Names all six buttons, 7 through 12.
  s.tabExclusions = {8, 11, 9, 12, 7, 10};
  s.helpButton = 12;
  s.files = {&glo::IN03LOCATION};
  return s;
}

cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = 6;
  l.format = locationBrowseWindow().controls[5].format;
  // The order here must match the column order of the format string at controls[5].
  l.columns = {"INLO:LOCATION", "INLO:NAME", "INLO:ADDRESS1", "INLO:CITY", "INLO:STATE"};
  // The name order comes first with locator 5 on the second tab; the location-id order uses
  // locator 3 on the first tab. The lengths 30 and 4 match the @s30 and @s4 pictures.
  l.orders = {{"INLO:AKNAME", true, 5, "INLO:NAME", 30, "s30"},
              {"INLO:PKLOCATION", true, 3, "INLO:LOCATION", 4, "s4"}};
  l.selectButton = 10;
  l.closeButton = 11;
  l.insertButton = 7;
  l.changeButton = 8;
  l.deleteButton = 9;
  // Insert 7, Change 8 and Delete 9 match the window labels. The procedure number set here reaches
  // CallProcedure, which ignores it.
  l.askProcedure = 1;
  l.lineHeight10 = true;
  return l;
}

class LocationBrowse : public cmn::ListProcedure {
 public:
  LocationBrowse()
      : ListProcedure(moskard::frame(), procedureSettings(), listSettings(), glo::IN03LOCATION) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return locationBrowseWindow(); }
  // Every Run number opens the location form.
  void CallProcedure(int) override { UpdateIN03LocationFile(); }
};

}  // namespace

// The result of Run goes into glo::GLOBALRESPONSE before outcome() is returned.
cmn::WorkOutcome BrowseIN03LocationFile() {
  LocationBrowse procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace moskard
