#include "runtime/gui/list_view.h"

#include <QMetaObject>
#include <QScrollBar>

#include "runtime/ui/keys.h"

namespace rt::gui {

namespace key = rt::ui::key;

namespace {
constexpr int kMiddle = 50;
}

ListView::ListView(QWidget* parent) : QTableView(parent), pageBar_(new QScrollBar(Qt::Vertical, this)) {
  pageBar_->setRange(0, 2 * kMiddle);
  pageBar_->setSingleStep(1);
  pageBar_->setPageStep(kMiddle / 5);
  pageBar_->setValue(kMiddle);
  pageBar_->hide();
  connect(pageBar_, &QScrollBar::actionTriggered, this, [this](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: emit pageKey(key::Down); break;
      case QAbstractSlider::SliderSingleStepSub: emit pageKey(key::Up); break;
      case QAbstractSlider::SliderPageStepAdd: emit pageKey(key::PgDn); break;
      case QAbstractSlider::SliderPageStepSub: emit pageKey(key::PgUp); break;
      case QAbstractSlider::SliderToMinimum: emit pageKey(key::Ctrl + key::Home); break;
      case QAbstractSlider::SliderToMaximum: emit pageKey(key::Ctrl + key::End); break;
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
    const int v = pageBar_->value();
    if (v <= pageBar_->minimum()) emit pageKey(key::Ctrl + key::Home);
    else if (v >= pageBar_->maximum()) emit pageKey(key::Ctrl + key::End);
    else if (v > kMiddle) emit pageKey(key::PgDn);
    else if (v < kMiddle) emit pageKey(key::PgUp);
    rest();
  });
}

void ListView::rest() {
  // After the slider has applied the move that reported the key.
  QMetaObject::invokeMethod(
      pageBar_, [bar = pageBar_] { if (!bar->isSliderDown()) bar->setValue(kMiddle); }, Qt::QueuedConnection);
}

void ListView::setPaged(bool paged) {
  if (paged == paged_) return;
  paged_ = paged;
  setVerticalScrollBarPolicy(paged ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  const int width = paged ? pageBar_->sizeHint().width() : 0;
  setViewportMargins(0, 0, width, 0);
  pageBar_->setVisible(paged);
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
