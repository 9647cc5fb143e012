#include "runtime/gui/number_entry.h"

namespace rt::gui {

namespace {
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

}  // namespace rt::gui
