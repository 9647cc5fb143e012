/*
 * Shows a report run's pages one at a time in a dialog: a bar of page buttons, a zoom box, a
 * copies box, Print, an optional PDF toggle and Close sits above a scroll area whose label holds
 * the page image. Each navigation or zoom change ends in redraw, which updates the label and
 * buttons and asks render for the image. render reads the page file, draws it as a PNG in the
 * temporary directory at a dpi scaled by the zoom, and caches it by page and zoom. answer gathers
 * the pressed buttons, the copies and whether a page failed to show.
 */
#include "runtime/gui/preview_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include "runtime/core/ini_file.h"
#include "runtime/report/page.h"
#include "runtime/report/page_output.h"

namespace rt::gui {

namespace {
// The zoom box offers only these steps; setZoom accepts any percent from 10 to 400, and the box
// moves only when the percent is one of them.
constexpr int kZooms[] = {50, 75, 100, 125, 150, 200};
constexpr double kScreenDpi = 96.0;  // 100 %: the page at its printed size on a 96 dpi screen
}  // namespace

PreviewWindow::PreviewWindow(rt::report::PreviewRequest request, QWidget* parent)
    : QDialog(parent), request_(std::move(request)) {
  setWindowTitle(request_.jobName.empty()
                     ? tr("Print Preview")
                     : tr("Print Preview - %1").arg(QString::fromStdString(request_.jobName)));
  auto* bar = new QHBoxLayout;
  first_ = new QPushButton(tr("|<"), this);
  prior_ = new QPushButton(tr("<"), this);
  pageLabel_ = new QLabel(this);
  next_ = new QPushButton(tr(">"), this);
  last_ = new QPushButton(tr(">|"), this);
  for (auto* b : {first_, prior_, next_, last_}) {
    b->setAutoDefault(false);
    b->setMaximumWidth(40);
  }
  first_->setToolTip(tr("First page"));
  prior_->setToolTip(tr("Previous page"));
  next_->setToolTip(tr("Next page"));
  last_->setToolTip(tr("Last page"));
  zoomBox_ = new QComboBox(this);
  for (int z : kZooms) zoomBox_->addItem(QStringLiteral("%1%").arg(z), z);
  // zoom_ starts at 100, which is one of the steps, so findData finds an entry here.
  zoomBox_->setCurrentIndex(zoomBox_->findData(zoom_));
  zoomBox_->setToolTip(tr("Zoom"));
  print_ = new QPushButton(tr("&Print"), this);
  print_->setAutoDefault(false);
  copies_ = new QSpinBox(this);
  copies_->setRange(1, 999);
  // A request for fewer than one copy starts the box at 1.
  copies_->setValue(std::max(1, request_.copies));
  copies_->setPrefix(tr("Copies: "));
  if (request_.offersPdf) {
    pdf_ = new QPushButton(
        QString::fromStdString(request_.pdfButtonText.empty() ? "Create PDF on Exit"
                                                              : request_.pdfButtonText),
        this);
    pdf_->setCheckable(true);
    pdf_->setAutoDefault(false);
  }
  close_ = new QPushButton(tr("&Close"), this);
  // Enter closes the dialog; the other buttons turn off autoDefault so that having the focus does
  // not make them take Enter.
  close_->setDefault(true);
  bar->addWidget(first_);
  bar->addWidget(prior_);
  bar->addWidget(pageLabel_);
  bar->addWidget(next_);
  bar->addWidget(last_);
  bar->addSpacing(12);
  bar->addWidget(zoomBox_);
  bar->addStretch(1);
  bar->addWidget(copies_);
  bar->addWidget(print_);
  if (pdf_) bar->addWidget(pdf_);
  bar->addWidget(close_);
  // Tab goes along the bar as it reads, the copies before the Print button they are for.
  QWidget::setTabOrder(zoomBox_, copies_);
  QWidget::setTabOrder(copies_, print_);

  image_ = new QLabel;
  image_->setAlignment(Qt::AlignCenter);
  image_->setBackgroundRole(QPalette::Dark);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(image_);
  scroll_->setWidgetResizable(true);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(scroll_, 1);
  // A page's width at 100 %, and as tall as the screen lets the window be.
  QSize size(900, 1000);
  // The window only shrinks: on a screen whose available height is 900, it is 810 tall.
  if (const QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size() * 0.9);
  resize(size);

  // The zoom last used is kept in the previewer's settings file.
  if (!request_.settingsPath.empty()) {
    const long saved = rt::IniFile(request_.settingsPath).read().getInt("Preview", "Zoom", zoom_);
    // A saved zoom is used only when it is one of the box's steps; otherwise the window keeps 100.
    if (zoomBox_->findData(static_cast<int>(saved)) >= 0) zoom_ = static_cast<int>(saved);
    zoomBox_->setCurrentIndex(zoomBox_->findData(zoom_));
    // finished is emitted on both accept and reject, so the zoom is saved whether the user prints
    // or closes.
    connect(this, &QDialog::finished, this, [this] {
      rt::IniFile(request_.settingsPath).put("Preview", "Zoom", std::to_string(zoom_));
    });
  }
  connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
  // showPage clamps, so Previous on the first page stays on it.
  connect(prior_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
  connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
  connect(zoomBox_, &QComboBox::activated, this,
          [this](int i) { setZoom(zoomBox_->itemData(i).toInt()); });
  connect(print_, &QPushButton::clicked, this, [this] {
    // The flag is set before accept closes the dialog, so answer reports the print even once the
    // window is closed.
    print_requested_ = true;
    accept();
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  redraw();
}

rt::report::PreviewAnswer PreviewWindow::answer() const {
  rt::report::PreviewAnswer a;
  a.print = print_requested_;
  a.createPdf = pdf_ && pdf_->isChecked();
  a.copies = print_requested_ ? copies_->value() : 0;
  a.pageUnreadable = unreadable_;
  return a;
}

void PreviewWindow::showPage(int index) {
  // With no pages, page_ stays 0 and nothing is redrawn.
  if (pageCount() == 0) return;
  page_ = std::clamp(index, 0, pageCount() - 1);
  redraw();
}

void PreviewWindow::setZoom(int percent) {
  zoom_ = std::clamp(percent, 10, 400);
  if (int i = zoomBox_->findData(zoom_); i >= 0) zoomBox_->setCurrentIndex(i);
  redraw();
}

QImage PreviewWindow::render(int index) {
  auto key = std::make_pair(index, zoom_);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  QImage img;
  try {
    // at throws for an index past the pages; like a page file that fails to read, this is caught
    // below and gives a null image.
    const auto page = rt::report::readPageFile(request_.pages.at(static_cast<size_t>(index)));
    const QString png = temp_.filePath(QStringLiteral("page%1_%2.png").arg(index).arg(zoom_));
    // The dpi is 96 times the zoom over 100: at 50 % it is 48, so a letter page 8.5 inches wide
    // becomes 408 pixels.
    rt::report::renderPng(page, kScreenDpi * zoom_ / 100.0, png.toStdString());
    img.load(png);
  } catch (const std::exception&) {
    img = QImage();  // shown as a message below
  }
  // Keep only the pages around the one shown; page images are large.
  for (auto it = cache_.begin(); it != cache_.end();)
    it = std::abs(it->first.first - index) > 2 || it->first.second != zoom_ ? cache_.erase(it)
                                                                            : std::next(it);
  cache_[key] = img;
  return img;
}

void PreviewWindow::redraw() {
  const int n = pageCount();
  pageLabel_->setText(n == 0 ? tr("No pages") : tr("Page %1 of %2").arg(page_ + 1).arg(n));
  first_->setEnabled(page_ > 0);
  prior_->setEnabled(page_ > 0);
  next_->setEnabled(page_ + 1 < n);
  last_->setEnabled(page_ + 1 < n);
  print_->setEnabled(n > 0);
  if (n == 0) {
    image_->setPixmap({});
    image_->setText(tr("No pages"));
    return;
  }
  QImage img = render(page_);
  if (img.isNull()) {
    // unreadable_ stays set after moving on to a readable page, so the answer tells the report
    // that not every page showed.
    unreadable_ = true;
    image_->setPixmap({});
    image_->setText(tr("Page %1 could not be read.").arg(page_ + 1));
    return;
  }
  image_->setText({});
  image_->setPixmap(QPixmap::fromImage(img));
}

void PreviewWindow::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_PageDown:
      showPage(page_ + 1);
      return;
    case Qt::Key_PageUp:
      showPage(page_ - 1);
      return;
    case Qt::Key_Home:
      // Only Ctrl+Home and Ctrl+End jump to the first or last page; without Ctrl the key goes to
      // the dialog.
      if (e->modifiers() & Qt::ControlModifier) {
        showPage(0);
        return;
      }
      break;
    case Qt::Key_End:
      if (e->modifiers() & Qt::ControlModifier) {
        showPage(pageCount() - 1);
        return;
      }
      break;
    default:
      break;
  }
  QDialog::keyPressEvent(e);
}

rt::report::PreviewAnswer QtPreviewService::show(const rt::report::PreviewRequest& request) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object, no window is shown and the default answer is returned.
  if (!app) return {};
  rt::report::PreviewAnswer answer;
  auto run = [&] {
    PreviewWindow w(request);
    w.exec();
    answer = w.answer();
  };
  // From another thread the window runs on the application's thread while the caller blocks until
  // it closes, so run may capture request and answer by reference.
  if (QThread::currentThread() == app->thread())
    run();
  else
    QMetaObject::invokeMethod(app, run, Qt::BlockingQueuedConnection);
  return answer;
}

}  // namespace rt::gui
