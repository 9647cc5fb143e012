#pragma once
// The Qt widget of a list control. A list that loads one page of its file at a time shows only
// that page, so Qt's own scroll bar has nothing to scroll; such a list gets a page bar instead:
// a vertical scroll bar whose thumb rests in the middle and whose arrows, track and ends report
// the key the list scrolls by (Up, Down, PgUp, PgDn, Ctrl+Home, Ctrl+End), as the wheel does.
// Thread-safety: GUI thread only.

#include <QTableView>

class QScrollBar;

namespace rt::gui {

class ListView : public QTableView {
  Q_OBJECT
 public:
  explicit ListView(QWidget* parent);

  // Shows or hides the page bar.
  void setPaged(bool paged);
  bool paged() const { return paged_; }
  QScrollBar* pageBar() const { return pageBar_; }

 signals:
  // A move of the page bar, as the runtime's key code.
  void pageKey(int keyCode);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void placePageBar();
  void rest();  // the thumb back to the middle

  QScrollBar* pageBar_;
  bool paged_ = false;
};

}  // namespace rt::gui
