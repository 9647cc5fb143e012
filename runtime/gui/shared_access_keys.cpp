/*
 * Filters the Shortcut events of the watched widgets. An ambiguous Alt key that exactly one
 * visible, enabled push button matches clicks that button and consumes the event; in every other
 * case Qt handles it.
 */
#include "runtime/gui/shared_access_keys.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcutEvent>
#include <QWidget>

namespace rt::gui {

SharedAccessKeys::SharedAccessKeys(QWidget* window) : QObject(window), window_(window) {}

void SharedAccessKeys::watchControls() {
  for (QWidget* w : window_->findChildren<QWidget*>()) w->installEventFilter(this);
}

bool SharedAccessKeys::eventFilter(QObject* watched, QEvent* event) {
  (void)watched;
  if (event->type() != QEvent::Shortcut) return false;
  const auto* shortcut = static_cast<QShortcutEvent*>(event);
  // A key that only one widget claims is left to Qt; only ambiguous keys are taken over.
  if (!shortcut->isAmbiguous()) return false;
  QPushButton* only = nullptr;
  for (QPushButton* b : window_->findChildren<QPushButton*>()) {
    if (!b->isVisible() || !b->isEnabled() || QKeySequence::mnemonic(b->text()).isEmpty() ||
        QKeySequence::mnemonic(b->text()) != shortcut->key())
      continue;
    if (only) return false;  // two buttons: the focus goes round them as Qt has it
    only = b;
  }
  if (!only) return false;
  only->click();
  return true;
}

}  // namespace rt::gui
