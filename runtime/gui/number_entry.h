#pragma once
// Entries with a number picture: what may be typed into them. The caret stays where the user
// put it and characters go in there; a character that the picture could never take (a letter, a
// second point, a decimal place beyond the picture's) is refused at once, with a beep and a
// short red flash of the entry, rather than being dropped or rounded away when the entry is
// left. The picture itself is applied by the window model when the entry is accepted.
// Thread-safety: GUI thread only.

#include <QValidator>

#include "runtime/core/picture.h"
#include "runtime/gui/gui_export.h"

class QLineEdit;

namespace rt::gui {

class NumberEntryValidator : public QValidator {
  Q_OBJECT
 public:
  NumberEntryValidator(rt::Picture::Number number, QObject* parent);
  State validate(QString& input, int& pos) const override;

 private:
  rt::Picture::Number number_;
};

// Gives a number entry its validator and its feedback on a refused character.
void makeNumberEntry(QLineEdit& entry, const rt::Picture& picture);

// Whether the entry is flashing after a refused character (its background is the refusal's).
RT_GUI_API bool showsRefusal(const QLineEdit& entry);

}  // namespace rt::gui
