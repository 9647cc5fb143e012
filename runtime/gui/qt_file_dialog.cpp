/*
 * Runs an open-file dialog for a FileDialogRequest and turns the request's "|"-separated filter
 * pairs into Qt name filters. choose() builds and runs the dialog directly on the application's
 * thread, and from any other thread posts the same work to that thread and waits. With no
 * QCoreApplication it returns an empty answer without showing anything.
 */
#include "runtime/gui/qt_file_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMetaObject>
#include <QStringList>
#include <QThread>

namespace rt::gui {

namespace {

rt::ui::FileDialogAnswer showOnThisThread(const rt::ui::FileDialogRequest& r) {
  QFileDialog dialog(nullptr, QString::fromStdString(r.title),
                     QString::fromStdString(r.folder.string()));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (r.folderOnly) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
  } else {
    dialog.setFileMode(r.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilter(qtNameFilters(r.filter));
  }
  rt::ui::FileDialogAnswer answer;
  // Cancelling or closing the dialog returns the default answer, with no files and chosen left
  // unset.
  if (dialog.exec() != QDialog::Accepted) return answer;
  for (const QString& f : dialog.selectedFiles()) answer.files.emplace_back(f.toStdString());
  // chosen depends on at least one selected path, so an accepted dialog with an empty selection
  // still reads as not chosen.
  answer.chosen = !answer.files.empty();
  return answer;
}

}  // namespace

QString qtNameFilters(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Walks the pairs two at a time and drops a trailing unpaired part: "dangling" yields no filter
  // and falls through to the catch-all below.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    QString pattern = parts[i + 1];
    // "*.*" becomes "*" so files without an extension match too, and ";" becomes a space because
    // Qt separates patterns with spaces, e.g. "*.txt;*.csv" gives "*.txt *.csv".
    pattern.replace(QLatin1String("*.*"), QLatin1String("*"));
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt reads the patterns from the parentheses: the description's own are replaced by ours.
    if (int open = description.indexOf(QLatin1Char('(')); open >= 0)
      description = description.left(open).trimmed();
    filters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  if (filters.isEmpty()) filters << QStringLiteral("All Files (*)");
  return filters.join(QStringLiteral(";;"));
}

rt::ui::FileDialogAnswer QtFileDialogs::choose(const rt::ui::FileDialogRequest& request) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return {};
  if (QThread::currentThread() == app->thread()) return showOnThisThread(request);
  rt::ui::FileDialogAnswer answer;
  QMetaObject::invokeMethod(
      app, [&] { answer = showOnThisThread(request); }, Qt::BlockingQueuedConnection);
  return answer;
}

}  // namespace rt::gui
