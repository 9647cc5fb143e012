#pragma once
// MULTITAGCLASS: tags rows of a list. The object keeps the set of tagged rows in memory, named by
// each row's id field (a unique number of the list's file), for as long as the window is open.
// It shows a mark in the list's first column, drives the list's tagging buttons (Tag/UnTag share
// one place, as do Filter On/Filter Off), offers its own popup menu on a right click, tags with
// Space, filters the list down to the tagged rows, and walks the tagged rows, loading each into
// the file's record buffer so that the caller can read and update it.
//
// Wiring, as a window procedure does it:
//   tag.SetMessages(...); tag.InitWindow(wm, list, queue, "Add tagged", listControl);
//   tag.SetRecord(file.Access, "BYTAGGINGKEY", "QUINDLE1:TAGGINGFIELD");
//   list.Init(listControl, wm, queue, tag.Source(viewSource));   // the tag filter sees every read
//   tag.RegControl(button, "BUTTON:TAG") ...
// and in the list's event handling: TakeKey first, then the list, then TakeEvent; ChangeStatus
// once the set of tagged rows changed; SetQueueRecord when a queue row is built.
// Thread-safety: none; owned by the window procedure and used on its thread.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/data/file_manager.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_source.h"
#include "runtime/ui/list_queue.h"
#include "runtime/ui/popup.h"
#include "runtime/ui/tag_marks.h"
#include "runtime/ui/ui_export.h"
#include "runtime/ui/window_manager.h"

namespace rt::ui {

class RT_UI_API MultiTagClass {
 public:
  MultiTagClass();
  ~MultiTagClass();
  MultiTagClass(const MultiTagClass&) = delete;
  MultiTagClass& operator=(const MultiTagClass&) = delete;

  // The seven texts of the buttons and menu: Tag, UnTag, Filter On, Filter Off, Invert, Tag All,
  // UnTag All.
  void SetMessages(std::string tag, std::string untag, std::string filterOn, std::string filterOff,
                   std::string invert, std::string tagAll, std::string untagAll);
  // The list the object tags; `addText` is the caption of the tagged rows' group (kept only).
  void InitWindow(WindowManager& wm, BrowseClass& list, ListQueue& queue, std::string addText,
                  int listControl);
  // The record a row stands for: the file, its key on the id field, and the id field.
  void SetRecord(rt::FileManager& file, std::string key, std::string idField);
  // Icons of tagged and untagged rows (kept for the front end; the mark column shows kTagMark).
  void SetStyleIcon(std::string tagged, std::string untagged);
  // A button and its role: "BUTTON:TAG", "BUTTON:UNTAG", "BUTTON:FILTER", "BUTTON:UNFILTER",
  // "BUTTON:INVERT", "BUTTON:TAGALL", "BUTTON:UNTAGALL".
  void RegControl(int control, const std::string& role);
  // The list's rows through the tag filter: while the filter is on only tagged rows pass.
  BrowseSource& Source(BrowseSource& inner);
  // Keys on the list before the list sees them: Space tags or untags the selected row, a right
  // click opens the tagging menu. True when the key was taken.
  bool TakeKey(int keyCode);
  // The window's current event after the list took it: the buttons, the menu's posted events
  // (1174 to 1178 on the list) and, with Windows-style selecting, a row chosen on the list.
  void TakeEvent();
  // True once after the set of tagged rows changed.
  bool ChangeStatus();
  bool HasTagged() const { return !tagged_.empty(); }
  std::size_t TaggedCount() const { return tagged_.size(); }
  // The ids of the tagged rows, in id order, without reading the rows.
  std::vector<uint32_t> TaggedIds() const { return {tagged_.begin(), tagged_.end()}; }
  // Walks the tagged rows in id order: BeginProc true when there is one; each NextProc that
  // returns true has loaded the next tagged row into the file's record buffer.
  bool BeginProc();
  bool NextProc();
  void EndProc();
  // Tags (state 1) or untags (0) the row of the record buffer (from 2) or the list's selected row
  // (from 1).
  void Tag(int from, int state);
  bool IsSelected() const;  // the list's selected row is tagged
  bool IsFilter() const { return filter_; }
  bool IsTagged(uint32_t id) const { return tagged_.count(id) != 0; }
  // Sets the row's mark column from the row's id (the queue row of the list's SetQueueRecord).
  void SetQueueRecord(ListRow& row) const;
  // Windows-style selecting: choosing a row with the mouse tags or untags it.
  void WinStyle(bool on);

  // The actions of the buttons and the menu.
  void ToggleSelected();
  void SetFilter(bool on);
  void Invert();
  void TagAll();
  void UntagAll();
  // Brings the buttons' shared places and the mark column's property up to date.
  void Refresh();

 private:
  class FilteredSource;
  uint32_t selectedId() const;
  int idPlace() const;
  std::vector<uint32_t> allIds() const;
  void changed();
  void reload();
  void askPopup();

  WindowManager* wm_ = nullptr;
  BrowseClass* list_ = nullptr;
  ListQueue* queue_ = nullptr;
  int listControl_ = 0;
  std::string addText_;
  rt::FileManager* file_ = nullptr;
  std::string key_, idField_;
  int idColumn_ = -1;  // the id field's column in the file, resolved by SetRecord
  // Where a list row holds the id: a column (from 0) or a hidden field (from -1 down), resolved
  // for the queue's `idPlaceFields_` fields at the first row that needs it.
  mutable int idPlace_ = 0;
  mutable int idPlaceFields_ = -1;
  std::string taggedIcon_, untaggedIcon_;
  std::string texts_[7] = {"Tag",    "UnTag",   "Filter On", "Filter Off",
                           "Invert", "Tag All", "UnTag All"};
  struct Registered {
    int control;
    std::string role;
  };
  std::vector<Registered> controls_;
  std::set<uint32_t> tagged_;
  bool filter_ = false;
  bool changed_ = false;
  bool winStyle_ = false;
  std::vector<uint32_t> walk_;
  std::size_t walkAt_ = 0;
  PopupClass popup_;
  std::unique_ptr<FilteredSource> source_;

 public:
  PopupClass& popup() { return popup_; }  // the tagging menu (tests install its chooser)
};

}  // namespace rt::ui
