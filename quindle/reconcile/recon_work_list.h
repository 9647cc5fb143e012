#pragma once
// One of the two lists of a reconciliation work window over CHECKREC1: the checks list or the
// deposits and other transactions list. It holds the list's view (in row order, showing the check
// rows or the deposit rows of the window's account by the filters of work_rows.h), its queue, the
// list engine, its tagging object when its rows are tagged, and, for the checks list of the
// cleared-date window, the in-place editor of the cleared date. Rows are shaded every second one,
// and no key inserts or deletes a work row: they are made by the loads only.
// The window learns of what it totals through two hooks: the set of tagged rows changed, and the
// list took an event with no edit open (the cleared dates may have changed).
// Thread-safety: owned by its window procedure and used on its thread.

#include <functional>
#include <memory>
#include <string>

#include "quindle/reconcile/recon_window_def.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_view_source.h"
#include "runtime/ui/eip.h"
#include "runtime/ui/list_queue.h"
#include "runtime/ui/multitag.h"
#include "runtime/ui/window_manager.h"

namespace quindle {

// The cleared date of a check: any date, and a blank one takes the check out of the cleared ones.
class ClearedDateEditor : public rt::ui::EditColumnClass {
 public:
  ClearedDateEditor() { Init("d1"); }
  // The editor opens with its whole text selected, so the date typed replaces the one shown.
  void CreateControl() override;
  std::optional<rt::Value> Accept(const std::string& typed) const override;
};

class ReconWorkList {
 public:
  struct Hooks {
    std::function<std::string()> account;  // the account whose rows the list shows
    std::function<void()> tagsChanged;     // the set of tagged rows changed
    std::function<void()> eventTaken;      // the list took an event and no edit is open
  };
  // `checks`: the checks list (else the deposits list); `tagged`: its rows are tagged.
  ReconWorkList(rt::ui::WindowManager& window, ReconKind kind, bool checks, bool tagged,
                Hooks hooks);
  ReconWorkList(const ReconWorkList&) = delete;
  ReconWorkList& operator=(const ReconWorkList&) = delete;

  // Binds the list to its control, view, tagging buttons and editor; the window is open.
  void init();
  ~ReconWorkList();
  rt::ui::BrowseClass& list();
  bool editing() const { return eip_.editing(); }
  void cancelEdit();
  rt::ui::MultiTagClass* tag() { return tag_.get(); }
  bool empty() const { return queue_.empty(); }
  // Reads the list again from its first row.
  void reload();

 private:
  class List;
  void afterEvent();

  rt::ui::WindowManager& window_;
  ReconKind kind_;
  bool checks_;
  Hooks hooks_;
  rt::ui::ViewBrowseSource source_;
  rt::ui::ListQueue queue_;
  std::unique_ptr<rt::ui::MultiTagClass> tag_;
  rt::ui::EipManager eip_;
  ClearedDateEditor clearedDate_;
  std::unique_ptr<List> list_;
};

}  // namespace quindle
