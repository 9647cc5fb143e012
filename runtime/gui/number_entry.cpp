#include "runtime/gui/number_entry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace rt::gui {

namespace {
const QColor kRefusedBackground(0xFF, 0xC8, 0xC8);
constexpr int kFlashMs = 400;
constexpr const char* kFlashing = "qevRefusalFlash";

QString withoutAffix(QString t, const std::string& prefix, const std::string& suffix) {
  t = t.trimmed();
  const QString pre = QString::fromStdString(prefix), suf = QString::fromStdString(suffix);
  if (!pre.isEmpty() && t.startsWith(pre)) t = t.mid(pre.size()).trimmed();
  if (!suf.isEmpty() && t.endsWith(suf)) t = t.left(t.size() - suf.size()).trimmed();
  return t;
}
}  // namespace

NumberEntryValidator::NumberEntryValidator(rt::Picture::Number number, QObject* parent)
    : QValidator(parent), number_(std::move(number)) {}

QValidator::State NumberEntryValidator::validate(QString& input, int&) const {
  const QString t = withoutAffix(input, number_.prefix, number_.suffix);
  const QChar point = QLatin1Char(number_.pointChar), group = QLatin1Char(number_.groupChar);
  int points = 0, places = 0;
  for (QChar ch : t) {
    if (ch == point) {
      ++points;
    } else if (ch.isDigit()) {
      if (points > 0) ++places;
    } else if (ch != group && !QStringLiteral("-+() $").contains(ch)) {
      return Invalid;  // a letter or sign no number takes
    }
  }
  if (points > 1 || (points == 1 && number_.places == 0) || places > number_.places) return Invalid;
  return Acceptable;  // whether it reads as a number is the window's to judge when it is left
}

void makeNumberEntry(QLineEdit& entry, const rt::Picture& picture) {
  entry.setValidator(new NumberEntryValidator(picture.number(), &entry));
  QObject::connect(&entry, &QLineEdit::inputRejected, &entry, [e = &entry] {
    QApplication::beep();
    if (e->property(kFlashing).toBool()) return;
    const QPalette before = e->palette();
    QPalette flash = before;
    flash.setColor(QPalette::Base, kRefusedBackground);
    e->setPalette(flash);
    e->setProperty(kFlashing, true);
    QTimer::singleShot(kFlashMs, e, [e, before] {
      e->setPalette(before);
      e->setProperty(kFlashing, false);
    });
  });
}

bool showsRefusal(const QLineEdit& entry) {
  return entry.property(kFlashing).toBool() &&
         entry.palette().color(QPalette::Base) == kRefusedBackground;
}

}  // namespace rt::gui
