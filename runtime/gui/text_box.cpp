#include "runtime/gui/text_box.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "runtime/core/picture.h"
#include "runtime/gui/pictured_entry.h"
#include "runtime/ui/control.h"

namespace rt::gui {

namespace {

qsizetype codePoints(const QString& text) {
  qsizetype n = 0;
  for (QChar c : text)
    if (!c.isLowSurrogate()) ++n;
  return n;
}

class TextBoxLimit : public QObject {
 public:
  TextBoxLimit(QPlainTextEdit& box, int chars) : QObject(&box), box_(box), chars_(chars) {
    connect(&box, &QPlainTextEdit::textChanged, this, [this] { keepToLimit(); });
  }

 private:
  void keepToLimit() {
    const qsizetype over = codePoints(box_.toPlainText()) - chars_;
    if (over <= 0) return;
    // What went in last ends at the caret: the characters beyond the limit are taken back
    // there, in the same undo step as the typing. A text put in whole (the caret at its start)
    // loses its end.
    QTextCursor cursor = box_.textCursor();
    cursor.joinPreviousEditBlock();
    if (cursor.position() < over) cursor.movePosition(QTextCursor::End);
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                        static_cast<int>(over));
    cursor.removeSelectedText();
    cursor.endEditBlock();
    showRefusal(box_);
  }

  QPlainTextEdit& box_;
  int chars_;
};

}  // namespace

int textBoxLimit(const rt::ui::Control& c) {
  const std::string& picture = c.def().picture;
  if (!picture.empty()) {
    try {
      const rt::Picture p = rt::Picture::parse(picture);
      if (p.kind() == rt::Picture::Kind::String && p.width() > 0) return p.width();
    } catch (const std::exception&) {
      // a picture the runtime cannot read limits nothing
    }
  }
  return c.binding().chars;
}

void limitTextBox(QPlainTextEdit& box, int chars) {
  if (chars > 0) new TextBoxLimit(box, chars);
}

}  // namespace rt::gui
