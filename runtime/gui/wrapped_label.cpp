/*
 * Draws a plain-text QLabel whose text wraps between words, and inside any word longer than a
 * line, and reports the height that wrapped text needs. heightForWidth() and paintEvent() both lay
 * the text out through layOut(), at the widget width less the frame and margins, so the height
 * asked for matches the height drawn.
 */
#include "runtime/gui/wrapped_label.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace rt::gui {

WrappedLabel::WrappedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int WrappedLabel::frameSpace() const {
  return 2 * (frameWidth() + margin());
}

int WrappedLabel::layOut(QTextLayout& layout, int textWidth) const {
  QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setText(text());
  layout.setFont(font());
  layout.setTextOption(option);
  const qreal leading = QFontMetricsF(font()).leading();
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // A width of 0 or less is used as 1, so a label not yet sized still gets lines and a height.
    line.setLineWidth(std::max(1, textWidth));
    if (height > 0) height += leading;
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return static_cast<int>(std::ceil(height));
}

int WrappedLabel::heightForWidth(int width) const {
  QTextLayout layout;
  return layOut(layout, width - frameSpace()) + frameSpace();
}

QSize WrappedLabel::sizeHint() const {
  // The hint keeps the current width and asks only for the height the text needs at that width.
  return {width(), heightForWidth(width())};
}

QSize WrappedLabel::minimumSizeHint() const {
  return sizeHint();
}

void WrappedLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  QTextLayout layout;
  const int height = layOut(layout, area.width());
  // A text of one line sits level with the entry beside it, as a one-line label does.
  int top = area.top();
  if ((alignment() & Qt::AlignVCenter) && height < area.height())
    top += (area.height() - height) / 2;
  layout.draw(&painter, QPointF(area.left(), top));
}

}  // namespace rt::gui
