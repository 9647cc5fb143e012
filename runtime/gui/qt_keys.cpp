/*
 * Maps a Qt key and modifier set to the runtime's key code. Letters, digits, function keys and
 * editing keys get a base code plus Shift, Ctrl and Alt flags. Printable sign keys instead go
 * through key::ofChar, whose code already carries any Shift the sign needs. Keys with no mapping
 * give 0.
 */
#include "runtime/gui/qt_keys.h"

#include <QKeyEvent>

#include "runtime/ui/keys.h"

namespace rt::gui {

namespace key = rt::ui::key;

int runtimeKeyCode(int qtKey, int qtModifiers) {
  int base = 0;
  int mods = qtModifiers;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
    // Qt's letter keys are contiguous and always uppercase, so Key_C gives 'C' whether or not
    // Shift is held; Shift is added as a flag below.
    base = 'A' + (qtKey - Qt::Key_A);
  } else if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    base = '0' + (qtKey - Qt::Key_0);
  } else if (qtKey > Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) {
    // A sign key: Qt names it by the sign, the runtime by the key that types it, Shift included.
    int code = key::ofChar(static_cast<char>(qtKey));
    if (code == 0) return 0;
    // Qt's Shift flag is ignored here, since ofChar's code already includes Shift for signs such
    // as "&".
    if (mods & Qt::ControlModifier) code += key::Ctrl;
    if (mods & Qt::AltModifier) code += key::Alt;
    return code;
  } else if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    // Function keys are taken as consecutive, so Key_F5 gives key::F1 + 4.
    base = key::F1 + (qtKey - Qt::Key_F1);
  } else {
    switch (qtKey) {
      case Qt::Key_Backtab:  // Qt's Shift+Tab
        base = key::Tab;
        // Shift is forced on, so Backtab maps to Shift+Tab even when Qt reports no modifier with
        // it.
        mods |= Qt::ShiftModifier;
        break;
      case Qt::Key_Tab:
        base = key::Tab;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        base = key::Enter;
        break;
      case Qt::Key_Escape:
        base = key::Esc;
        break;
      case Qt::Key_Backspace:
        base = key::Backspace;
        break;
      case Qt::Key_Space:
        base = key::Space;
        break;
      case Qt::Key_PageUp:
        base = key::PgUp;
        break;
      case Qt::Key_PageDown:
        base = key::PgDn;
        break;
      case Qt::Key_End:
        base = key::End;
        break;
      case Qt::Key_Home:
        base = key::Home;
        break;
      case Qt::Key_Left:
        base = key::Left;
        break;
      case Qt::Key_Up:
        base = key::Up;
        break;
      case Qt::Key_Right:
        base = key::Right;
        break;
      case Qt::Key_Down:
        base = key::Down;
        break;
      case Qt::Key_Insert:
        base = key::Insert;
        break;
      case Qt::Key_Delete:
        base = key::Delete;
        break;
      default:
        // Unlisted keys, including bare modifier presses, return 0 before any flag is added.
        return 0;
    }
  }
  int code = base;
  // Ctrl+H has a code of its own: the field history key.
  if (qtKey == Qt::Key_H &&
      (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier)
    return key::History;
  // Any other Ctrl combination with H, such as Ctrl+Shift+H, keeps the ordinary H code with its
  // flags.
  if (mods & Qt::ShiftModifier) code += key::Shift;
  if (mods & Qt::ControlModifier) code += key::Ctrl;
  if (mods & Qt::AltModifier) code += key::Alt;
  return code;
}

int runtimeKeyCode(const QKeyEvent& event) {
  return runtimeKeyCode(event.key(), static_cast<int>(event.modifiers()));
}

}  // namespace rt::gui
