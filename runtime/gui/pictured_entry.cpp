#include "runtime/gui/pictured_entry.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include "runtime/gui/number_entry.h"

namespace rt::gui {

namespace {
const QColor kRefusedBackground(0xFF, 0xC8, 0xC8);
constexpr int kFlashMs = 400;
constexpr const char* kFlashing = "qevRefusalFlash";
constexpr const char* kTypedOver = "qevTypedOver";

// The focus and keys of one entry whose value is typed over.
class TypedOver : public QObject {
 public:
  TypedOver(QLineEdit& entry, QChar point) : QObject(&entry), entry_(entry), point_(point) {
    entry.setProperty(kTypedOver, true);
    entry.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) return false;
        entry_.selectAll();
        clickGaveFocus_ = reason == Qt::MouseFocusReason;
        return false;
      }
      case QEvent::FocusOut:
        clickGaveFocus_ = false;
        return false;
      case QEvent::MouseButtonPress: {
        // The press that gave the focus leaves the value selected (the entry would put the
        // caret under the pointer); the next one places the caret.
        const bool gave = clickGaveFocus_;
        clickGaveFocus_ = false;
        return gave && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      }
      case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(event);
        clickGaveFocus_ = false;
        if (point_.isNull() || k->text() != QString(point_) ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
          return false;
        return pointToDecimals();
      }
      default:
        return false;
    }
  }

 private:
  // A point typed where the text keeps its point: the caret goes behind that point, the
  // decimals selected. False when the point goes in where it was typed.
  bool pointToDecimals() {
    const QString t = entry_.text();
    const int from = entry_.hasSelectedText() ? entry_.selectionStart() : entry_.cursorPosition();
    const int length = static_cast<int>(entry_.selectedText().size());
    const int at = static_cast<int>(t.indexOf(point_));
    if (at < 0 || (at >= from && at < from + length)) return false;
    int end = at + 1;
    while (end < t.size() && t[end].isDigit()) ++end;
    entry_.setSelection(at + 1, end - at - 1);
    return true;
  }

  QLineEdit& entry_;
  QChar point_;  // null: not a number with places
  bool clickGaveFocus_ = false;
};
}  // namespace

void showRefusal(QWidget& control) {
  QApplication::beep();
  if (control.property(kFlashing).toBool()) return;
  const QPalette before = control.palette();
  QPalette flash = before;
  flash.setColor(QPalette::Base, kRefusedBackground);
  control.setPalette(flash);
  control.setProperty(kFlashing, true);
  QTimer::singleShot(kFlashMs, &control, [c = &control, before] {
    c->setPalette(before);
    c->setProperty(kFlashing, false);
  });
}

void makePicturedEntry(QLineEdit& entry, const rt::Picture& picture) {
  using Kind = rt::Picture::Kind;
  if (picture.kind() == Kind::String) {
    // A string picture holds so many characters: typing stops there rather than the text
    // being cut when it is accepted.
    if (picture.width() <= 0) return;
    entry.setMaxLength(picture.width());
  } else {
    QChar point;
    if (picture.kind() == Kind::Number) {
      entry.setValidator(new NumberEntryValidator(picture.number(), &entry));
      entry.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (picture.number().places > 0) point = QLatin1Char(picture.number().pointChar);
    }
    new TypedOver(entry, point);
  }
  showRefusedKeys(entry);
}

void showRefusedKeys(QLineEdit& entry) {
  QObject::connect(&entry, &QLineEdit::inputRejected, &entry, [e = &entry] { showRefusal(*e); });
}

void showEntryValue(QLineEdit& entry, const QString& text) {
  if (entry.text() == text) return;
  entry.setText(text);
  if (entry.hasFocus() && entry.property(kTypedOver).toBool()) entry.selectAll();
}

bool showsRefusal(const QWidget& control) {
  return control.property(kFlashing).toBool() &&
         control.palette().color(QPalette::Base) == kRefusedBackground;
}

}  // namespace rt::gui
