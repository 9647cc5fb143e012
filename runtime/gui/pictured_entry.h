#pragma once
// Entries with a picture. A formatted value (an amount, a whole number, a date, a time, a
// pattern) is typed over, not into: whichever way such an entry gets the focus (a click, Tab, an
// access key, its window given the keyboard back after a lookup) and whenever the window shows a
// new value in it while it has the focus, its whole text is selected, so that the first key
// typed replaces it, as when Tab enters it. A second click, into the entry that has the focus,
// puts the caret where clicked, for a change inside the value. In a number entry whose text
// keeps its point outside the selection, a typed point goes to the decimals: the caret moves
// behind that point with the decimals selected, and the digits typed next replace them. Entries
// with a string picture keep the caret where a click puts it: a name is changed in place.
// A key that the entry cannot take (a letter in a number, a decimal place too many, a character
// beyond a string picture's width) is refused at once with a beep and a short red flash of the
// entry, never dropped unseen.
// Thread-safety: GUI thread only.

#include <QString>

#include "runtime/core/picture.h"
#include "runtime/gui/gui_export.h"

class QLineEdit;
class QWidget;

namespace rt::gui {

// Gives the entry what its picture asks for: the validator of a number picture, the length of a
// string picture, the whole value selected with the focus, the point to the decimals, and the
// sign of a refused key.
void makePicturedEntry(QLineEdit& entry, const rt::Picture& picture);

// A key the entry's validator refuses shows: a beep and a short red flash of the entry.
void showRefusedKeys(QLineEdit& entry);

// Shows the window's value in the entry; an entry with the focus whose value is typed over
// selects it again.
void showEntryValue(QLineEdit& entry, const QString& text);

// The sign of a key refused by an entry or a text box: a beep and a short red flash of it.
void showRefusal(QWidget& control);

// Whether the control is flashing after a refused key (its background is the refusal's).
RT_GUI_API bool showsRefusal(const QWidget& control);

}  // namespace rt::gui
