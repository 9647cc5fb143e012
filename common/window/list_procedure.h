#pragma once
// The list windows and select lists of the window procedure shape: a list over one file with
// sort orders chosen by the sheet's tabs (the second tab -> order 1, any other -> the last order),
// an incremental locator per order, every second row shaded, the column sizer on the list, the
// Select button shown only while selecting, Close answering 2 when selecting and 1 otherwise,
// and insert/change/delete through an update form (ASKPROCEDURE) or in place (edit in place).
//
// The runtime's list engine (rt::ui::BrowseClass) takes the window's events as a component of
// the window manager and reads the primary file through an rt::ui::ViewBrowseSource. While a
// row is edited in place the list itself is the editor, which the platform makes after the
// tab-stop navigator set its keys: the navigator leaves the list's keys alone meanwhile.
// Thread-safety: one object per procedure call, used only on the calling thread.

#include <memory>
#include <string>
#include <vector>

#include "common/common_export.h"
#include "common/window/list_column_sizer.h"
#include "common/window/window_procedure.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_view_source.h"
#include "runtime/ui/eip.h"
#include "runtime/ui/list_queue.h"
#include "runtime/ui/locator.h"
#include "runtime/ui/step.h"

namespace cmn {

struct SortOrder {
  std::string key;           // key of the primary file ("AKNAME")
  bool step = false;         // with a string step object
  int locatorControl = 0;    // display string of the locator (0: none)
  std::string locatorField;  // the key's leading field ("INLO:NAME")
  int locatorLength = 0;
  std::string locatorPicture;  // how typed text reads ("s30")
  bool entryLocator = false;   // the locator control is an entry: it positions when accepted
};

struct ColumnEditor {
  int queueField = 0;
  std::vector<int> properties;  // set to 1 on the edit control when it is created
};

struct ListSettings {
  int list = 0;                      // the list control
  std::string format;                // its list format
  std::vector<std::string> columns;  // file field per format column ("INLO:LOCATION")
  std::vector<std::string> hidden;   // loaded, not shown
  std::vector<SortOrder> orders;     // AddSortOrder order
  int selectButton = 0;
  int closeButton = 0;
  int insertButton = 0, changeButton = 0, deleteButton = 0;  // update-form or in-place buttons
  int askProcedure = 0;  // Run number of the update form (0: none)
  bool lineHeight10 = false;
  bool columnSizer = true;
  bool shading = true;
  // Edit in place.
  std::vector<ColumnEditor> editors;
  int eipDeleteAction = 1;
};

class CMN_API ListProcedure : public WindowProcedure {
 public:
  // primary: the listed file (read through a view in the orders' keys).
  ListProcedure(LibraryFrame& frame, ProcedureSettings settings, ListSettings list,
                glo::FileObject& primary);
  ~ListProcedure() override;

  rt::ui::BrowseClass& list();
  rt::ui::ListQueue& queue() { return queue_; }
  ListColumnSizerClass& sizer() { return sizer_; }
  rt::ui::EipManager* eip();

 protected:
  rt::ui::Bindings bindings() override;
  void InitResponses() override;
  rt::ui::Level InitBeforeOpen() override;
  void InitAfterOpen() override;
  void InitAfterPosition() override;
  void InitAfterRefresh() override;
  bool TakeEarlyEvent() override;
  void KillParts() override;
  // Row building, after the list engine's: every column unshaded or shaded (the default
  // shading); procedures add their own first (tips) and call this.
  virtual void SetQueueRecord(rt::ui::ListRow& row);
  // Told when a change of tab chose another sort order (numbered from 1 as added), before the
  // list reloads in it; not told of the order the list opens in.
  virtual void TakeSortChange(int order) { (void)order; }
  // Shows the list's columns as `format` lays them out from now on, column by column the file
  // fields named in `columns` (each one of ListSettings::columns, filled as before).
  void showColumns(const std::string& format, const std::vector<std::string>& columns);

 private:
  class List;
  class Editor;
  class Eip;
  friend class List;
  ListSettings listSettings_;
  rt::ui::ViewBrowseSource source_;
  rt::ui::ListQueue queue_;
  std::unique_ptr<List> list_;
  ListColumnSizerClass sizer_;
  std::vector<std::unique_ptr<rt::ui::StepStringClass>> steps_;
  std::vector<std::unique_ptr<rt::ui::LocatorClass>> locators_;
  std::vector<rt::Value> entryLocatorValues_;  // what each entry locator's control holds
  std::unique_ptr<Eip> eip_;
  std::vector<std::unique_ptr<Editor>> editors_;
};

}  // namespace cmn
