/*
 * Builds a QMenu from the popup items, runs it at the mouse pointer and maps the chosen action
 * back to its item's name. A call made off the application's thread runs that same work there and
 * waits for it.
 */
#include "runtime/gui/qt_popup_menu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QThread>
#include <map>

#include "runtime/gui/qt_metrics.h"

namespace rt::gui {

namespace {

std::string askHere(const std::vector<rt::ui::PopupItem>& items) {
  QMenu menu;
  std::map<QAction*, std::string> names;
  for (const auto& item : items) {
    if (item.separator()) {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(mnemonicCaption(item.text));
    a->setEnabled(item.enabled);
    a->setCheckable(item.checked);
    a->setChecked(item.checked);
    names[a] = item.name;
  }
  QAction* chosen = menu.exec(QCursor::pos());
  auto it = names.find(chosen);
  // A dismissed menu gives a null action, which is not in the map, so "" comes back; separators
  // never get an entry either.
  return it == names.end() ? std::string() : it->second;
}

}  // namespace

std::string askQtPopupMenu(const std::vector<rt::ui::PopupItem>& items) {
  auto* app = QCoreApplication::instance();
  if (!app) return {};
  if (QThread::currentThread() == app->thread()) return askHere(items);
  std::string chosen;
  QMetaObject::invokeMethod(
      app, [&] { chosen = askHere(items); }, Qt::BlockingQueuedConnection);
  return chosen;
}

}  // namespace rt::gui
