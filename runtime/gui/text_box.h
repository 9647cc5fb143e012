#pragma once
// Text boxes (multi-line text controls) that take no more characters than their variable holds:
// whatever would go beyond it (a key, a paste, an input method's text) is refused at once with
// the sign an entry gives a refused key (pictured_entry.h), so the box never shows more than is
// kept.
// Thread-safety: GUI thread only.

class QPlainTextEdit;

namespace rt::ui {
class Control;
}

namespace rt::gui {

// The most characters the text box of `c` takes: its string picture's width, else what its
// variable holds; 0 when neither limits it.
int textBoxLimit(const rt::ui::Control& c);

// Keeps `box` to at most `chars` characters (counted as the data counts them: code points).
void limitTextBox(QPlainTextEdit& box, int chars);

}  // namespace rt::gui
