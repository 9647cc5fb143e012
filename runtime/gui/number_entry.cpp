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
  int points = 0;
  for (QChar ch : t) {
    if (ch == point)
      ++points;
    else if (!ch.isDigit() && ch != group && !QStringLiteral("-+() $").contains(ch))
      return Invalid;  // a letter or sign no number takes
  }
  if (points > 1 || (points == 1 && number_.places == 0)) return Invalid;
  // Whether it reads as a number, and keeps no more places than the picture, is the window's to
  // judge when it is left: a decimal place too many is refused there with its reason, as a list
  // cell refuses it.
  return Acceptable;
}

}  // namespace rt::gui
