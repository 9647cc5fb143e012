#include "runtime/gui/list_view.h"

#include <QHeaderView>
#include <QMetaObject>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <climits>

#include "runtime/ui/keys.h"

namespace rt::gui {

namespace key = rt::ui::key;

namespace {
constexpr int kMiddle = 50;

// A scroll bar that can leave its thumb out, as when there is nothing to scroll.
class PageBar : public QScrollBar {
 public:
  explicit PageBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}
  void setThumbShown(bool shown) {
    if (shown == thumbShown_) return;
    thumbShown_ = shown;
    update();
  }
  bool thumbShown() const { return thumbShown_; }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (thumbShown_) {
      QScrollBar::paintEvent(e);
      return;
    }
    QPainter p(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.subControls &= ~QStyle::SC_ScrollBarSlider;
    opt.activeSubControls &= ~QStyle::SC_ScrollBarSlider;
    style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
  }

 private:
  bool thumbShown_ = true;
};
}  // namespace

ListView::ListView(QWidget* parent) : QTableView(parent), pageBar_(new PageBar(this)) {
  pageBar_->setRange(0, 2 * kMiddle);
  pageBar_->setSingleStep(1);
  pageBar_->setPageStep(kMiddle / 5);
  pageBar_->setValue(kMiddle);
  pageBar_->hide();
  connect(pageBar_, &QScrollBar::actionTriggered, this, [this](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        emit pageKey(key::Down);
        break;
      case QAbstractSlider::SliderSingleStepSub:
        emit pageKey(key::Up);
        break;
      case QAbstractSlider::SliderPageStepAdd:
        emit pageKey(key::PgDn);
        break;
      case QAbstractSlider::SliderPageStepSub:
        emit pageKey(key::PgUp);
        break;
      case QAbstractSlider::SliderToMinimum:
        emit pageKey(key::Ctrl + key::Home);
        break;
      case QAbstractSlider::SliderToMaximum:
        emit pageKey(key::Ctrl + key::End);
        break;
      case QAbstractSlider::SliderMove: {
        if (pageBar_->isSliderDown()) return;  // a drag of the thumb reports when it is let go
        // The wheel over the bar: a row that way, as the wheel over the rows gives.
        const int by = pageBar_->sliderPosition() - pageBar_->value();
        if (by == 0) return;
        emit pageKey(by > 0 ? key::Down : key::Up);
        break;
      }
      default:
        return;
    }
    rest();
  });
  // A thumb dragged to an end goes to that end of the file; dragged partway, a page that way.
  connect(pageBar_, &QScrollBar::sliderReleased, this, [this] {
    const int v = pageBar_->value(), from = restingValue();
    if (v <= pageBar_->minimum() && from > pageBar_->minimum())
      emit pageKey(key::Ctrl + key::Home);
    else if (v >= pageBar_->maximum() && from < pageBar_->maximum())
      emit pageKey(key::Ctrl + key::End);
    else if (v > from)
      emit pageKey(key::PgDn);
    else if (v < from)
      emit pageKey(key::PgUp);
    rest();
  });
}

int ListView::restingValue() const {
  return placeKnown_ ? pageBar_->property("qevPlace").toInt() : kMiddle;
}

void ListView::rest() {
  // After the slider has applied the move that reported the key; the list places it again once
  // the new page is loaded.
  QMetaObject::invokeMethod(
      pageBar_,
      [this] {
        if (!pageBar_->isSliderDown()) pageBar_->setValue(restingValue());
      },
      Qt::QueuedConnection);
}

void ListView::markUserSized(int column) {
  if (column < 0) return;
  if (userSized_.size() <= static_cast<size_t>(column)) userSized_.resize(column + 1, false);
  userSized_[static_cast<size_t>(column)] = true;
}

bool ListView::thumbShown() const {
  return static_cast<PageBar*>(pageBar_)->thumbShown();
}

void ListView::setPagePlace(long long before, long long total, int rows) {
  if (pageBar_->isSliderDown()) return;  // the user holds the thumb
  static_cast<PageBar*>(pageBar_)->setThumbShown(rows > 0 && (total < 0 || total > rows));
  placeKnown_ = total >= 0;
  if (!placeKnown_) {
    pageBar_->setRange(0, 2 * kMiddle);
    pageBar_->setPageStep(kMiddle / 5);
    pageBar_->setValue(kMiddle);
    return;
  }
  // One step of the bar is one row; the thumb is as long as the page is against the file.
  const int clampedRows = std::max(1, rows);
  const int last = static_cast<int>(std::clamp<long long>(total - clampedRows, 0, INT_MAX));
  const int at = static_cast<int>(std::clamp<long long>(before, 0, last));
  pageBar_->setRange(0, last);
  pageBar_->setPageStep(clampedRows);
  pageBar_->setProperty("qevPlace", at);
  pageBar_->setValue(at);
}

int ListView::rowsShown() const {
  const QHeaderView* header = horizontalHeader();
  const int headers = header->isVisibleTo(this) ? header->sizeHint().height() : 0;
  const int room = height() - 2 * frameWidth() - headers;
  return std::max(1, room / std::max(1, verticalHeader()->defaultSectionSize()));
}

void ListView::setPaged(bool paged) {
  if (paged == paged_) return;
  paged_ = paged;
  setVerticalScrollBarPolicy(paged ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  pageBar_->setVisible(paged);
  updateGeometries();
}

void ListView::updateGeometries() {
  QTableView::updateGeometries();
  // The table sets the viewport's margins for its headers only; the page bar takes its own room
  // on the right, and the column headers stop where the rows do.
  const int bar = paged_ ? pageBar_->sizeHint().width() : 0;
  const QMargins m = viewportMargins();
  if (m.right() != bar) setViewportMargins(m.left(), m.top(), bar, m.bottom());
  QHeaderView* header = horizontalHeader();
  if (header->isVisible() && header->width() != viewport()->width())
    header->setGeometry(viewport()->x(), header->y(), viewport()->width(), header->height());
  placePageBar();
}

void ListView::placePageBar() {
  if (!paged_) return;
  const int f = frameWidth();
  const int width = pageBar_->sizeHint().width();
  pageBar_->setGeometry(this->width() - f - width, f, width, height() - 2 * f);
  pageBar_->raise();
}

void ListView::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  placePageBar();
}

}  // namespace rt::gui
