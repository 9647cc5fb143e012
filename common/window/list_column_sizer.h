#pragma once
// ListColumnSizerClass: a double-click in a registered list sizes the column under the mouse to
// its widest cell or its header, measured in the fonts the list really uses. A window owns one
// object for all its lists: Init (or AddListBox) from the window's Init, TakeEvent() for every
// event (a true result ends the window's handling of it), Kill from the window's Kill.
// AddListBox alerts the double-click in the list's alert slot 255; a later alert in that slot
// (the tab-stop navigator's Left on a list) replaces it, and the double-click then reaches the
// list as usual.
//
// Widths are dialog units of the window: text is measured with rt::textMeasurer() and converted
// with the window font's average character width (4 dialog units each).
// Thread-safety: none; owned by one window procedure and used on its thread.

#include <string>
#include <vector>

#include "common/common_export.h"
#include "runtime/ui/list_format.h"

namespace rt::ui {
class ListQueue;
class Window;
}  // namespace rt::ui

namespace cmn {

// Gives a list control the column properties of its format (exists, resizable, width, header,
// picture, queue field, group and group width, indents, icon, colours, cell styles), as the
// window runtime exposes them by property number. Window procedures call it when the list opens.
CMN_API void applyListFormat(rt::ui::Window& window, int list, const rt::ui::ListFormat& format);

class CMN_API ListColumnSizerClass {
 public:
  void Init(rt::ui::Window& window);
  void AddListBox(rt::ui::Window& window, int list, rt::ui::ListQueue& queue);
  bool TakeEvent();
  void ResizeColumn(int list, int column);
  void Kill();

  bool initialized() const { return initialized_; }
  std::size_t registered() const { return lists_.size(); }

 private:
  struct Entry {
    int control;               // AUTOSIZELISTBOXCONTROL
    rt::ui::ListQueue* queue;  // AUTOSIZELISTBOXQUEUE
  };
  // The invisible string control used to measure text.
  struct MeasuringControl {
    std::string fontName;
    int fontSize = 8;
    int fontStyle = 400;
    long charSet = 0;
    std::string text;
  };
  const Entry* find(int list) const;
  void giveListFont(int list);
  int measuredWidth() const;

  bool initialized_ = false;  // INITIALIZED
  std::vector<Entry> lists_;  // QUEUEAUTOSIZELISTBOX
  MeasuringControl measure_;  // STRINGCONTROL
  rt::ui::Window* window_ = nullptr;
};

}  // namespace cmn
