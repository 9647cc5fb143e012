#pragma once
// What may be typed into an entry with a number picture: a character that the picture could
// never take (a letter, a second point, a point where it keeps no places) is refused at once
// rather than being dropped when the entry is left. A decimal place beyond the picture's is
// typed, and refused with its reason when the entry is left, as a list cell refuses it. The picture
// itself is applied by the window model when the entry is accepted; how a refusal shows and where a
// typed point goes is the entry's (pictured_entry.h). Thread-safety: GUI thread only.

#include <QValidator>

#include "runtime/core/picture.h"

namespace rt::gui {

class NumberEntryValidator : public QValidator {
  Q_OBJECT
 public:
  NumberEntryValidator(rt::Picture::Number number, QObject* parent);
  State validate(QString& input, int& pos) const override;

 private:
  rt::Picture::Number number_;
};

}  // namespace rt::gui
