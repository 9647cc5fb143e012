#pragma once
// The Qt widget of a list control. A list that loads one page of its file at a time shows only
// that page, so Qt's own scroll bar has nothing to scroll; such a list gets a page bar instead:
// a vertical scroll bar beside the rows and their headers whose arrows, track and ends report
// the key the list scrolls by (Up, Down, PgUp, PgDn, Ctrl+Home, Ctrl+End), as the wheel does.
// Its thumb stands where the page lies in the file when the list knows that, else in the middle;
// a list with nothing to scroll (no rows, or its whole file on the page) shows no thumb.
// Thread-safety: GUI thread only.

#include <QTableView>
#include <vector>

#include "runtime/gui/gui_export.h"

class QScrollBar;

namespace rt::gui {

class RT_GUI_API ListView : public QTableView {
  Q_OBJECT
 public:
  explicit ListView(QWidget* parent);

  // Shows or hides the page bar.
  void setPaged(bool paged);
  // Where the page of `rows` rows lies: `before` rows of `total` come before it. A negative
  // total: not known, and the thumb rests in the middle.
  void setPagePlace(long long before, long long total, int rows);
  bool paged() const { return paged_; }
  bool thumbShown() const;
  // Whole rows the list shows at its present size: its height less its frame and column
  // headers, in rows of its row height (at least one).
  int rowsShown() const;
  QScrollBar* pageBar() const { return pageBar_; }
  // Columns whose edge the user dragged: they keep the width the user gave them.
  void markUserSized(int column);
  std::vector<bool> userSized() const { return userSized_; }

 signals:
  // A move of the page bar, as the runtime's key code.
  void pageKey(int keyCode);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void updateGeometries() override;

 private:
  void placePageBar();
  void rest();  // the thumb back to where the page lies
  int restingValue() const;

  QScrollBar* pageBar_;
  bool paged_ = false;
  bool placeKnown_ = false;
  std::vector<bool> userSized_;
};

}  // namespace rt::gui
