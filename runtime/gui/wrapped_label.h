#pragma once
// The widget of a string control of several lines (a value shown, not a caption): its text wraps
// at the control's width between words, and inside a word longer than a line (a host name, a
// path), so nothing runs past the right edge; heightForWidth() says how tall the whole text is,
// for the window to make room for it (WindowView::growWrappedTexts).
// Thread-safety: GUI thread only.

#include <QLabel>

#include "runtime/gui/gui_export.h"

class QTextLayout;

namespace rt::gui {

class RT_GUI_API WrappedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit WrappedLabel(QWidget* parent);

  bool hasHeightForWidth() const override { return true; }
  // The height of the whole text laid out at `width` (the widget's own, frame included).
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Lays the text out into `layout` at `textWidth` pixels a line; returns its height.
  int layOut(QTextLayout& layout, int textWidth) const;
  int frameSpace() const;  // what the frame and margins take of the widget's width or height
};

}  // namespace rt::gui
