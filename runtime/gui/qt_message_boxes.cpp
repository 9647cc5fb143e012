#include "runtime/gui/qt_message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <map>

#include "runtime/gui/qt_metrics.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/window.h"

namespace rt::gui {

namespace {

constexpr int kBoxGap = 8;  // pixels between a box and the small window it opens below

struct Standard {
  int value;
  QMessageBox::StandardButton qt;
  const char* caption;  // the same on every platform theme
};
constexpr Standard kStandard[] = {
    {rt::Button::Ok, QMessageBox::Ok, "OK"},
    {rt::Button::Yes, QMessageBox::Yes, "&Yes"},
    {rt::Button::No, QMessageBox::No, "&No"},
    {rt::Button::Abort, QMessageBox::Abort, "&Abort"},
    {rt::Button::Retry, QMessageBox::Retry, "&Retry"},
    {rt::Button::Ignore, QMessageBox::Ignore, "&Ignore"},
    {rt::Button::Cancel, QMessageBox::Cancel, "Cancel"},
    {rt::Button::Help, QMessageBox::Help, "&Help"},
};

QMessageBox::Icon qtIcon(rt::Icon icon) {
  switch (icon) {
    case rt::Icon::Exclamation:
      return QMessageBox::Warning;
    case rt::Icon::Question:
      return QMessageBox::Question;
    case rt::Icon::Information:
    case rt::Icon::Asterisk:
      return QMessageBox::Information;
    case rt::Icon::Hand:
      return QMessageBox::Critical;
    case rt::Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

std::vector<std::string> splitCaptions(const std::vector<std::string>& captions) {
  std::vector<std::string> out;
  for (const auto& c : captions) {
    size_t start = 0;
    for (;;) {
      size_t bar = c.find('|', start);
      out.push_back(c.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  }
  return out;
}

// The window a box opens over: its own, or, while that is not shown yet (its procedure shows
// the box before the window first waits), the one its window opens over.
QWidget* anchorOf(QWidget* owner) {
  QWidget* anchor = owner;
  while (anchor && !anchor->isVisible()) {
    auto* view = qobject_cast<WindowView*>(anchor);
    anchor = view ? view->opener() : nullptr;
  }
  return anchor ? anchor : QApplication::activeWindow();
}

// A box is centred over its window. Over a window no taller than the box (a progress window) it
// would hide all but that window's buttons, which would read as the box's own: it opens just
// below the window instead (above it where the screen has no room below).
void place(QMessageBox& box, QWidget* anchor) {
  if (!anchor) return;
  const QRect over = anchor->frameGeometry();
  const QSize size = box.sizeHint();
  if (over.height() > size.height()) return;  // centred over it, as a dialog is
  QRect r(QPoint(0, 0), size);
  r.moveCenter(over.center());
  r.moveTop(over.bottom() + 1 + kBoxGap);
  if (QScreen* screen = anchor->screen()) {
    const QRect area = screen->availableGeometry();
    if (r.bottom() > area.bottom()) r.moveBottom(over.top() - 1 - kBoxGap);
    r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width())));
  }
  box.move(r.topLeft());
}

int showOnThisThread(const rt::MessageRequest& r, QWidget* owner) {
  // With its window as parent the box is centred over that window.
  QWidget* anchor = anchorOf(owner);
  QMessageBox box(anchor);
  box.setWindowTitle(QString::fromStdString(r.title));
  box.setText(messageText(r.text));
  box.setIcon(qtIcon(r.icon));
  std::map<QAbstractButton*, int> answers;
  const int fallback = rt::defaultAnswer(r);
  if (!r.captions.empty()) {
    auto captions = splitCaptions(r.captions);
    for (size_t i = 0; i < captions.size(); ++i) {
      QPushButton* b = box.addButton(mnemonicCaption(captions[i]), QMessageBox::ActionRole);
      answers[b] = static_cast<int>(i) + 1;
      if (answers[b] == fallback) box.setDefaultButton(b);
    }
  } else {
    for (int value : standardButtons(r.buttons)) {
      for (const auto& s : kStandard) {
        if (s.value != value) continue;
        QPushButton* b = box.addButton(s.qt);
        b->setText(QString::fromLatin1(s.caption));
        answers[b] = value;
        if (value == fallback) box.setDefaultButton(b);
        if (value == rt::Button::Cancel) box.setEscapeButton(b);
      }
    }
  }
  place(box, anchor);
  QPointer<QWidget> active = QApplication::activeWindow();
  box.exec();
  // The keyboard goes back to the window that had it, as the box closes: without a window manager
  // (or with one that activates no window of its own) nothing else gives it back.
  if (QWidget* back = active ? active.data() : anchor; back && back->isVisible())
    back->activateWindow();
  auto it = answers.find(box.clickedButton());
  // Closed without a button (Esc with no Cancel, the close box): the default answer.
  return it == answers.end() ? fallback : it->second;
}

}  // namespace

QString messageText(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QLatin1Char('|'), QLatin1Char('\n'));
  return s;
}

std::vector<int> standardButtons(int buttons) {
  std::vector<int> out;
  for (const auto& s : kStandard)
    if (buttons & s.value) out.push_back(s.value);
  if (out.empty()) out.push_back(rt::Button::Ok);
  return out;
}

int QtMessageBoxes::show(const rt::MessageRequest& request) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return rt::defaultAnswer(request);
  // The window that shows the box is the one its thread works on.
  const rt::ui::Window* window = rt::ui::activeWindow();
  auto owner = [&]() -> QWidget* { return window && ownerView_ ? ownerView_(*window) : nullptr; };
  if (QThread::currentThread() == app->thread()) return showOnThisThread(request, owner());
  int answer = rt::defaultAnswer(request);
  QMetaObject::invokeMethod(
      app, [&] { answer = showOnThisThread(request, owner()); }, Qt::BlockingQueuedConnection);
  return answer;
}

}  // namespace rt::gui
