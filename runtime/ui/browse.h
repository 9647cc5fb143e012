#pragma once
// BROWSECLASS: a list control over one file. It keeps a page of rows in the list queue, scrolls
// and pages through the file in the active sort order, positions by locators, and lets the
// user insert, change, delete (through the update form named by ASKPROCEDURE, or in place
// through the EIP manager) and select rows. Procedures derive from it and override
// SetQueueRecord and Fetch to colour rows, and ChooseSort/UpdateWindow where they differ.
// Thread-safety: none; owned by the window procedure and used on its thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ui/browse_source.h"
#include "runtime/ui/list_queue.h"
#include "runtime/ui/locator.h"
#include "runtime/ui/popup.h"
#include "runtime/ui/step.h"
#include "runtime/ui/ui_export.h"
#include "runtime/ui/window_manager.h"

namespace rt::ui {

class EipManager;
class ToolbarClass;

// VCRREQUEST values a form leaves when its Prior or Next button asked to move on.
namespace vcr {
inline constexpr int None = 0;
inline constexpr int Prior = 1;
inline constexpr int Next = 2;
}  // namespace vcr

// What the list needs of its window manager.
class BrowseHost {
 public:
  virtual ~BrowseHost() = default;
  virtual int Run(int number, int request) = 0;  // the window manager's Run(number, request)
  virtual int windowRequest() const = 0;         // the window's REQUEST
  virtual int selectedTab() const = 0;  // position of the tab chosen on the sheet (control 1)
  virtual void closeWindow(int response) = 0;  // ends the window's accept loop
  // VCRREQUEST as the called form left it; reading clears it.
  virtual int takeVcrRequest() { return vcr::None; }
};

// BrowseHost over a window manager: Run, REQUEST, the sheet's chosen tab, closing with a
// response, and the VCRREQUEST the procedure passes (the per-thread global).
class RT_UI_API WindowBrowseHost : public BrowseHost {
 public:
  WindowBrowseHost(WindowManager& wm, int* vcrRequest) : wm_(wm), vcr_(vcrRequest) {}
  int Run(int number, int request) override { return wm_.Run(number, request); }
  int windowRequest() const override { return wm_.REQUEST; }
  int selectedTab() const override;
  void closeWindow(int response) override;
  int takeVcrRequest() override;

 private:
  WindowManager& wm_;
  int* vcr_;
};

class RT_UI_API BrowseClass : public WindowComponent {
 public:
  BrowseClass() = default;
  virtual ~BrowseClass() = default;
  BrowseClass(const BrowseClass&) = delete;
  BrowseClass& operator=(const BrowseClass&) = delete;

  void Init(int listControl, BrowseHost& host, ListQueue& queue, BrowseSource& source);
  // In a window: the list takes the window's events (AddItem), shows the queue in its list
  // control and keeps the control's chosen row in step with the selected row.
  void Init(int listControl, WindowManager& wm, ListQueue& queue, BrowseSource& source,
            int* vcrRequest = nullptr);
  void Kill() override;

  // WindowComponent: events on the list, its buttons and its entry locator; keys alerted on
  // the list; Reset re-picks the sort order from the sheet.
  Level TakeEvent(WindowManager& wm) override;
  void SetAlerts() override;
  void Reset(bool force) override;

  // Fields the procedure sets.
  int SELECTCONTROL = 0;
  bool HIDESELECT = false;
  int INSERTCONTROL = 0;
  int CHANGECONTROL = 0;
  int DELETECONTROL = 0;
  int ASKPROCEDURE = 0;
  EipManager* EIP = nullptr;
  bool waitCursor = true;    // the platform's wait cursor during page loads
  bool popupMenu = true;     // right-click menu of the list's actions
  bool editViaPopup = true;  // the menu offers Insert, Change and Delete

  // Sort orders, numbered from 1 in the order they were added.
  int AddSortOrder(StepClass* step, const std::string& key);
  void AddLocator(LocatorClass* locator);  // for the order added last
  // A queue field (1-based) filled from a file field on every row.
  void AddField(const std::string& fileField, int queueField);
  void AddToolbarTarget(ToolbarClass& toolbar);
  void AddEditControl(int queueField);  // the EIP manager holds the editor itself

  // Picks the order the window's state asks for (ChooseSort) and, when it differs from the
  // active one or `force` is set, reloads the list in it. Returns true when it reloaded.
  bool ResetSort(bool force);
  // Activates order `n` and loads the first page (keeping the selected row when it can).
  void SetSort(int n);
  int sortOrder() const { return order_; }
  int sortOrders() const { return static_cast<int>(orders_.size()); }
  LocatorClass* activeLocator() const;
  StepClass* activeStep() const;

  // Rows a page holds: the rows the list control shows at once when its front end has measured
  // them (prop::VisibleRows), else the number set here (10 unless set).
  void SetItems(int n) { items_ = n < 1 ? 1 : n; }
  int items() const;

  // Navigation; each ends with one Fetch of the page it moved to.
  void ScrollTop();
  void ScrollBottom();
  void ScrollUp();
  void ScrollDown();
  void PageUp();
  void PageDown();
  void ScrollToThumb(int percent);  // through the active order's step object
  void Locate(const rt::Value& value);
  // Reloads the page so that the row at `position` is shown and selected.
  void ResetFromPosition(const std::string& position);

  // Where the page lies in the file: the rows before its first row and the rows in all, as the
  // source counted them at the last page load; nullopt when it could not.
  std::optional<BrowsePlace> pagePlace() const { return place_; }

  // The list's selected row, 1-based within the page; 0 when the list is empty.
  int selectedRow() const { return selected_; }
  void SelectRow(int row);
  // Loads the selected row into the file's record buffer.
  bool UpdateBuffer();

  // Events routed to the list. Return true when the list handled them.
  bool TakeAccepted(int control);
  bool TakeKey(int keyCode, char typed = 0);  // keys typed on the list
  bool TakeLocatorAccepted(const std::string& text);
  void TakeDoubleClick();
  void TakePopup();

  // Actions.
  void AskInsert();
  void AskChange();
  void AskDelete();
  void Select();  // the chosen row into the buffer, window closes with response 1

  bool selectButtonVisible() const;
  bool canEdit() const;  // Insert/Change/Delete present (not in a view-only window)

  // The file field AddField bound to `queueField` ("" when none).
  std::string fileFieldOf(int queueField) const;

  ListQueue& queue() const { return *queue_; }
  BrowseSource& source() const { return *source_; }
  PopupClass& popup() { return popup_; }
  int listControl() const { return listControl_; }
  int waitCursorsShown() const { return waitCursors_; }

  // Hooks.
  // Builds one queue row from the row just read (queueBuffer()); overrides call this first.
  virtual void SetQueueRecord();
  // Loads the page the last navigation asked for; overrides call this first, then recolour.
  virtual void Fetch();
  // Sort order for the window's state: the sheet's second tab -> order 1, any other -> the last.
  virtual int ChooseSort();
  // The window is redrawn after a change of the list; overrides add their own.
  virtual void UpdateWindow() {}

 protected:
  ListRow& queueBuffer() { return buffer_; }
  void RunForm(int requestCode);

 private:
  struct Order {
    StepClass* step = nullptr;
    std::string key;
    LocatorClass* locator = nullptr;
  };
  struct FieldBinding {
    std::string fileField;
    int queueField;
  };
  void loadPage(const BrowseStart& start, bool forward, const std::string& selectPosition,
                int selectIndex);
  std::string selectedPosition() const;
  void rebuildPopup();

  void show();
  std::unique_ptr<WindowBrowseHost> ownHost_;
  WindowManager* wm_ = nullptr;
  BrowseHost* host_ = nullptr;
  ListQueue* queue_ = nullptr;
  BrowseSource* source_ = nullptr;
  int listControl_ = 0;
  std::vector<Order> orders_;
  int order_ = 0;
  std::vector<FieldBinding> fields_;
  std::vector<ToolbarClass*> toolbars_;
  std::vector<int> editFields_;
  int items_ = 10;
  int selected_ = 0;
  int waitCursors_ = 0;
  PopupClass popup_;

  // The page the next Fetch loads.
  BrowseStart pendingStart_;
  bool pendingForward_ = true;
  std::string pendingSelect_;  // position of the row to select, or
  int pendingIndex_ = 1;       // 1-based row of the page to select (-1: the last)
  // The row SetQueueRecord builds from.
  ListRow buffer_;
  BrowseRow readRow_;
  std::optional<BrowsePlace> place_;
};

}  // namespace rt::ui
