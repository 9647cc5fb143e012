/*
 * Builds two sample window procedures on shared data files: each makes a local window definition,
 * list queue, browse and helpers, hands pointers to them to a local manager struct and runs it,
 * with SampleManager supplying common setup and teardown. A test points library at a Library, sets
 * GlobalRequest, calls a procedure, then reads GlobalResponse and the Library's fields. Each
 * manager's Init wires sort orders, locators and buttons; its Kill closes the files and saves the
 * window position.
 */
#pragma once
// Test support: sample windows built on the list classes the way the suite's window procedures
// are: a location browse with two sort tabs and a state select list that edits in place. The
// samples carry no update form: forms are the libraries' (cmn::FormProcedure, tested with
// MOSKARD's location form), and the runtime may not depend on them, so the browse counts each
// form it asks for and takes it as cancelled. Each procedure takes its request
// from GlobalRequest and leaves its response in GlobalResponse.
// Thread-safety: record buffers and the request globals are per thread; the files, managers,
// INI manager and error manager are shared as the suite's are.

#include <functional>
#include <string>

#include "runtime/core/error_manager.h"
#include "runtime/data/data_file.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/relation_manager.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_view_source.h"
#include "runtime/ui/eip.h"
#include "runtime/ui/ini_class.h"
#include "runtime/ui/standins.h"
#include "runtime/ui/toolbar.h"
#include "runtime/ui/update_form.h"
#include "runtime/ui/window.h"

namespace rt::ui::samples {

// Three string fields and three keys; two of the key names reappear, with the SLO prefix, as the
// browse's sort orders.
inline rt::FileSchema locationSchema() {
  rt::FileSchema s;
  s.name = "SMPLOC";
  s.prefix = "SLO";
  s.fields = {{"Location", rt::FieldType::String, 4},
              {"Name", rt::FieldType::String, 30},
              {"State", rt::FieldType::String, 2}};
  s.keys = {rt::makeKey("PKLOCATION", "+Location", true),
            rt::makeKey("AKNAME", "+Name", false, true), rt::makeKey("BYSTATE", "+State")};
  return s;
}

// Two fields, each with a key the state list sorts by (SST:UKSTATENAME, SST:PKSTATECODE).
inline rt::FileSchema stateSchema() {
  rt::FileSchema s;
  s.name = "SMPSTATE";
  s.prefix = "SST";
  s.fields = {{"StateCode", rt::FieldType::String, 2}, {"StateName", rt::FieldType::String, 16}};
  s.keys = {rt::makeKey("PKSTATECODE", "+StateCode", true),
            rt::makeKey("UKSTATENAME", "+StateName", true)};
  return s;
}

// Process-wide files and managers, one set per schema; each relation manager works through its
// file's manager, so every thread and both procedures share them.
inline rt::DataFile SMPLOC(locationSchema());
inline rt::DataFile SMPSTATE(stateSchema());
inline rt::FileManager LocationAccess(SMPLOC);
inline rt::FileManager StateAccess(SMPSTATE);
inline rt::RelationManager LocationRelate(LocationAccess);
inline rt::RelationManager StateRelate(StateAccess);

// Per-thread hand-over between procedures: a caller sets GlobalRequest, InitFrame reads and clears
// it, and the manager's Run result lands in GlobalResponse.
inline thread_local int GlobalRequest = 0;
inline thread_local int GlobalResponse = 0;
inline thread_local int VcrRequest = 0;

// What a test sets up and reads back.
struct Library {
  rt::ErrorClass errors;
  IniClass ini;
  std::function<void(Window&)> onOpen;  // after the saved position was restored
  std::string closingSelection;         // the list's selected location when it closed
  int formsRun = 0;
};
// Dereferenced without a check by both procedures, so a test must point it at its Library before
// calling one.
inline Library* library = nullptr;

inline Binding fieldBinding(rt::DataFile& f, std::string name) {
  return bindColumn(f, std::move(name));
}

// parent is the feq of the containing control: tab 2 sits in sheet 1 and string 3 in tab 2;
// controls given no parent pass 0.
inline ControlDef control(int feq, ControlType t, std::string use, std::string text, int parent = 0,
                          std::string picture = "") {
  ControlDef c;
  c.feq = feq;
  c.type = t;
  c.use = std::move(use);
  c.text = std::move(text);
  c.parent = parent;
  c.picture = std::move(picture);
  return c;
}

// Rows 1, 3, 5 ... in the list's colours, rows 2, 4, 6 ... on 0F3F2EBh.
class ShadedBrowse : public BrowseClass {
 public:
  // Shades by the parity of the 1-based selected row: row 1 keeps the list colours (-1), row 2
  // gets the shade.
  void SetQueueRecord() override {
    BrowseClass::SetQueueRecord();
    queueBuffer().shade(selectedRow() % 2 ? -1 : 0xF3F2EB);
  }
  void Fetch() override {
    BrowseClass::Fetch();
    // Reshades every row after a fetch by 0-based index, so index 1, the second row, is shaded,
    // agreeing with SetQueueRecord.
    for (std::size_t i = 0; i < queue().size(); ++i) queue().row(i).shade(i % 2 ? 0xF3F2EB : -1);
  }
};

// The window-procedure frame every sample shares: request in, styling, help, position, the
// open-window queue, response out.
class SampleManager : public WindowManager {
 public:
  SampleManager(std::string procedure, int kind) : procedure_(std::move(procedure)), kind_(kind) {}
  // Order matters: the procedure name is set before anything can report an error, REQUEST is read
  // before the globals are cleared for nested calls, and the saved position is restored before
  // onOpen runs.
  Level InitFrame(Window& w, int firstField) {
    library->errors.SetProcedureName(procedure_);
    REQUEST = GlobalRequest;
    // A base Init that is not Benign stops here, before the window opens and with the globals left
    // as they were.
    if (Level l = WindowManager::Init(); l != Level::Benign) return l;
    FIRSTFIELD = firstField;
    ERRORS = &library->errors;
    GlobalRequest = 0;
    GlobalResponse = 0;
    Open(w);
    library->ini.Fetch(procedure_, w);
    if (library->onOpen) library->onOpen(w);
    thisMakeover().WindowOpen(kind_);
    help_.Init("qev.chm", 123);
    help_.SetTopic(w.def().help);
    return Level::Benign;
  }
  Level TakeWindowEvent() override {
    Level l = WindowManager::TakeWindowEvent();
    // Keeps the open-window queue in step: each opened window is added, and each close deletes the
    // first entry.
    if (window().event() == event::OpenWindow) WindowOpenQueue::instance().Add();
    if (window().event() == event::CloseWindow) WindowOpenQueue::instance().DeleteFirst();
    return l;
  }
  Level Kill() override {
    if (Level l = WindowManager::Kill(); l != Level::Benign) return l;
    // The position is saved only when OPENED is set and a window is held, so an Init that failed
    // early writes nothing to the INI manager.
    if (OPENED && hasWindow()) library->ini.Update(procedure_, window());
    library->errors.SetProcedureName();
    help_.Kill();
    return Level::Benign;
  }

 protected:
  std::string procedure_;
  int kind_;
  HtmlHelp help_;
};

// Blocks until the window's manager returns, then leaves its result in GlobalResponse.
inline void BrowseLocations() {
  WindowDef d;
  d.title = "Enter/Modify Locations";
  d.help = "EntModLocations.htm";
  d.w = 300;
  d.h = 200;
  d.controls = {
      control(1, ControlType::Sheet, "", ""),
      control(2, ControlType::Tab, "", "&Location ID", 1),
      control(3, ControlType::String, "", "", 2, "@s4"),
      control(4, ControlType::Tab, "", "Location &Name", 1),
      control(5, ControlType::String, "", "", 4, "@s30"),
      control(6, ControlType::List, "", ""),
      control(7, ControlType::Button, "", "&Insert"),
      control(8, ControlType::Button, "", "Ch&ange"),
      control(9, ControlType::Button, "", "&Delete"),
      control(10, ControlType::Button, "", "&Select"),
      control(11, ControlType::Button, "", "Cl&ose"),
      control(12, ControlType::Button, "", "&Help"),
  };
  // controls[5] is the list (feq 6), each index being one less than its control's feq.
  d.controls[5].format =
      "27L(1)|_FM*~Loc~@s4@E(,,,09F5000H)137L(1)|_FM*~ Location Name~C@s30@"
      "E(,,,09F5000H)8C(1)|_FM*~State~@s2@E(,,,09F5000H)";
  ListQueue queue(parseListFormat(d.controls[5].format), {"SLO:LOCATION", "SLO:NAME", "SLO:STATE"});
  // These locals must outlive m, which holds only pointers to them; they are declared first and m
  // runs within their scope.
  Window w(d);
  ViewBrowseSource source(LocationAccess, &LocationRelate);
  ShadedBrowse list;
  StepStringClass nameStep;
  IncrementalLocatorClass nameLocator, idLocator;
  ToolbarClass toolbar;

  struct Manager : SampleManager {
    Manager() : SampleManager("BrowseLocations", 1) {}
    Window* win;
    ListQueue* queue;
    ViewBrowseSource* source;
    ShadedBrowse* list;
    StepStringClass* nameStep;
    IncrementalLocatorClass *nameLocator, *idLocator;
    ToolbarClass* toolbar;
    Level Init() override {
      // The first field is feq 3, the location-id entry inside the first tab.
      if (Level l = InitFrame(*win, 3); l != Level::Benign) return l;
      // Close answers RequestCancelled when the caller asked for a selection, else
      // RequestCompleted.
      AddItem(11, REQUEST == request::SelectRecord ? response::RequestCancelled
                                                   : response::RequestCompleted);
      LocationRelate.Open();
      FILESOPENED = true;
      list->Init(6, *this, *queue, *source, &VcrRequest);
      list->SELECTCONTROL = 10;
      list->HIDESELECT = true;
      if (REQUEST != request::ViewRecord) {
        list->INSERTCONTROL = 7;
        list->CHANGECONTROL = 8;
        list->DELETECONTROL = 9;
      }
      list->ASKPROCEDURE = 1;
      nameStep->Init(1, 3);
      // Each AddLocator attaches to the sort order added just before it: the name order gets the
      // step class and a locator on feq 5, the key order a locator on feq 3.
      list->AddSortOrder(nameStep, "SLO:AKNAME");
      list->AddLocator(nameLocator);
      nameLocator->Init(5, "SLO:NAME", 30, "s30");
      list->AddSortOrder(nullptr, "SLO:PKLOCATION");
      list->AddLocator(idLocator);
      idLocator->Init(3, "SLO:LOCATION", 4, "s4");
      list->AddField("SLO:Location", 1);
      list->AddField("SLO:Name", 6);
      list->AddField("SLO:State", 11);
      toolbar->Init();
      toolbar->HELPBUTTON = 12;
      list->AddToolbarTarget(*toolbar);
      SetAlerts();
      list->ResetSort(true);
      return Level::Benign;
    }
    int Run() override { return WindowManager::Run(); }
    // Called for each update form the browse asks for: there is no form, so it is counted (unless
    // the request is view-only) and always answered as cancelled.
    int Run(int number, int request) override {
      WindowManager::Run(number, request);
      if (REQUEST == request::ViewRecord) return response::RequestCancelled;
      ++library->formsRun;
      return response::RequestCancelled;
    }
    Level TakeAccepted() override {
      Level l = WindowManager::TakeAccepted();
      if (window().accepted() == 12) help_.ShowTopic();
      return l;
    }
    Level Kill() override {
      // selectedRow is 1-based and queue rows 0-based, so row 3 reads queue row 2; cell 0 is the
      // location column; with no row selected nothing is recorded.
      if (list->selectedRow() > 0)
        library->closingSelection =
            queue->row(static_cast<std::size_t>(list->selectedRow() - 1)).cells[0].value.toString();
      if (FILESOPENED) LocationRelate.Close();
      list->Kill();
      // The files close and the list ends before the frame saves the position and ends help.
      return SampleManager::Kill();
    }
  } m;
  // Init and Kill dereference these pointers unchecked, so all are set before Run.
  m.win = &w;
  m.queue = &queue;
  m.source = &source;
  m.list = &list;
  m.nameStep = &nameStep;
  m.nameLocator = &nameLocator;
  m.idLocator = &idLocator;
  m.toolbar = &toolbar;
  GlobalResponse = m.Run();
}

// The state list: a select list whose rows are also added, changed and deleted in place.
inline void SelectStates() {
  WindowDef d;
  d.title = "Select States";
  d.help = "Select States (Inv)";
  d.controls = {
      control(1, ControlType::Sheet, "", ""),
      control(2, ControlType::Tab, "", "S&tate Code", 1),
      control(3, ControlType::String, "", "", 2, "@s2"),
      control(4, ControlType::Tab, "", "State &Name", 1),
      control(5, ControlType::String, "", "", 4, "@s16"),
      control(6, ControlType::Button, "", "&Insert"),
      control(7, ControlType::Button, "", "&Change"),
      control(8, ControlType::Button, "", "&Delete"),
      control(9, ControlType::List, "", ""),
      control(10, ControlType::Button, "", "&Select"),
      control(11, ControlType::Button, "", "Cl&ose"),
      control(12, ControlType::Button, "", "&Help"),
  };
  // controls[8] is the list (feq 9); its two columns, code then name, match the queue's field
  // order.
  d.controls[8].format =
      "47L(2)|_M*~State Code~C(1)@s2@E(,,,09F5000H)64L(2)|_M*~State Name~C(1)"
      "@s16@E(,,,09F5000H)";
  ListQueue queue(parseListFormat(d.controls[8].format), {"SST:STATECODE", "SST:STATENAME"});
  Window w(d);
  ViewBrowseSource source(StateAccess, &StateRelate);
  ShadedBrowse list;
  StepStringClass nameStep;
  IncrementalLocatorClass nameLocator, codeLocator;
  // Each editor sets extra properties on the control it creates, after the base class has made it.
  struct CodeEditor : EditColumnClass {
    void CreateControl() override {
      EditColumnClass::CreateControl();
      SetProperty(31881, 1);
      SetProperty(31752, 1);
    }
  } codeEditor;
  struct NameEditor : EditColumnClass {
    void CreateControl() override {
      EditColumnClass::CreateControl();
      SetProperty(31834, 1);
      SetProperty(31752, 1);
    }
  } nameEditor;
  struct Eip : EipManager {
    std::vector<int> posted;
    // Records the feq of the editor current after each column reset, so a test can read which
    // column each reset left active.
    void ResetColumn() override {
      EipManager::ResetColumn();
      if (EditColumnClass* e = currentEditor()) posted.push_back(e->FEQ());  // event 1024
    }
  } eip;

  struct Manager : SampleManager {
    Manager() : SampleManager("SelectStates", 1) {}
    Window* win;
    ListQueue* queue;
    ViewBrowseSource* source;
    ShadedBrowse* list;
    StepStringClass* nameStep;
    IncrementalLocatorClass *nameLocator, *codeLocator;
    EditColumnClass *codeEditor, *nameEditor;
    EipManager* eip;
    Level Init() override {
      if (Level l = InitFrame(*win, 3); l != Level::Benign) return l;
      AddItem(11, REQUEST == request::SelectRecord ? response::RequestCancelled
                                                   : response::RequestCompleted);
      StateRelate.Open();
      FILESOPENED = true;
      list->Init(9, *this, *queue, *source, &VcrRequest);
      list->SELECTCONTROL = 10;
      list->HIDESELECT = true;
      // With the EIP manager set, the list's rows are edited in place.
      list->EIP = eip;
      nameStep->Init(1, 3);
      list->AddSortOrder(nameStep, "SST:UKSTATENAME");
      list->AddLocator(nameLocator);
      nameLocator->Init(5, "SST:STATENAME", 16, "s16");
      list->AddSortOrder(nullptr, "SST:PKSTATECODE");
      list->AddLocator(codeLocator);
      codeLocator->Init(3, "SST:STATECODE", 2, "s2");
      list->AddField("SST:StateCode", 1);
      list->AddField("SST:StateName", 6);
      codeEditor->Init("s2", true);
      nameEditor->Init("s16");
      // Editors are attached at the same positions 1 and 6 the fields were added at, on both the
      // EIP manager and the list.
      eip->AddEditControl(codeEditor, 1);
      eip->AddEditControl(nameEditor, 6);
      list->AddEditControl(1);
      list->AddEditControl(6);
      eip->TABACTION = 9;
      eip->ENTERACTION = 1;
      eip->FOCUSLOSSACTION = 1;
      eip->ARROWACTION = 25;
      eip->DELETEACTION = 1;
      // Here insert, change and delete are buttons 6 to 8, left unset for a view-only request.
      if (REQUEST != request::ViewRecord) {
        list->INSERTCONTROL = 6;
        list->CHANGECONTROL = 7;
        list->DELETECONTROL = 8;
      }
      SetAlerts();
      list->ResetSort(true);
      return Level::Benign;
    }
    Level Kill() override {
      if (FILESOPENED) StateRelate.Close();
      list->Kill();
      return SampleManager::Kill();
    }
  } m;
  m.win = &w;
  m.queue = &queue;
  m.source = &source;
  m.list = &list;
  m.nameStep = &nameStep;
  m.nameLocator = &nameLocator;
  m.codeLocator = &codeLocator;
  m.codeEditor = &codeEditor;
  m.nameEditor = &nameEditor;
  m.eip = &eip;
  GlobalResponse = m.Run();
}

}  // namespace rt::ui::samples
