#ifdef QEV_HAVE_GUI
#include "host/procedure_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <map>

#include "globaldata/globals.h"
#include "host/company_name.h"
#include "host/procedure_reach.h"
#include "host/procedure_run.h"
#include "runtime/core/message_box.h"

namespace host {

namespace {

const char* kindName(int kind) {
  switch (kind) {
    case QEV_WINDOW:
      return "Window";
    case QEV_REPORT:
      return "Report";
    case QEV_PROCESS:
      return "Process";
    case QEV_PROCESS_WINDOW:
      return "Process window";
    case QEV_FORM:
      return "Form";
    default:
      return "";
  }
}

constexpr int kProcedureRole = Qt::UserRole + 1;

QString shownName(const QevProcedureInfo& p) {
  return QString::fromUtf8(p.description && *p.description ? p.description : p.name);
}

// A greyed procedure's tip: where the user opens it, then its own name.
QString greyedTip(const QevProcedureInfo& p) {
  return QStringLiteral("%1\n(%2)")
      .arg(QString::fromStdString(howReached(p)), QString::fromUtf8(p.name));
}

// The procedures' tree. Typing in it chooses the item whose name begins with what was typed,
// greyed ones included (Return then runs nothing), and nothing when no name begins so: it never
// moves on to another item, so Return starts only what the user named.
class ProcedureTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  void keyboardSearch(const QString& typed) override {
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval())
      search_.clear();
    sinceTyped_.start();
    search_ += typed;
    QTreeWidgetItem* named = nullptr;
    for (QTreeWidgetItemIterator it(this); *it && !named; ++it)
      if ((*it)->text(0).startsWith(search_, Qt::CaseInsensitive)) named = *it;
    // Through the selection model: the view itself makes no greyed item current.
    clearSelection();
    if (named) {
      selectionModel()->setCurrentIndex(
          indexFromItem(named),
          named->isDisabled() ? QItemSelectionModel::Current
                              : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      scrollToItem(named);
    } else {
      selectionModel()->clearCurrentIndex();
    }
  }

 protected:
  // Return, Esc or a move ends the name being typed, so the next name typed is looked up on its
  // own however quickly it follows (Shift and the other modifiers do not: they are part of typing).
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        search_.clear();
        break;
      default:
        break;
    }
    QTreeWidget::keyPressEvent(event);
  }

 private:
  QString search_;
  QElapsedTimer sinceTyped_;
};

}  // namespace

bool startsFromMenu(const QevProcedureInfo& p) {
  return startsAlone(p);
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event) {
  if (running && event->type() == QEvent::Close) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

ProcedureWindow::ProcedureWindow(LibraryLoader& loader, const HostOptions& o) {
  window_.setWindowTitle(QStringLiteral("QEV"));
  auto* central = new QWidget(&window_);
  auto* layout = new QVBoxLayout(central);
  tree_ = new ProcedureTree(central);
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({QStringLiteral("Procedure"), QStringLiteral("Kind")});
  tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // The kind is shown whole ("Process window"), however narrow the window.
  tree_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  tree_->header()->setStretchLastSection(false);
  for (const auto& lib : loader.libraries()) {
    auto* libItem = new QTreeWidgetItem(tree_, {QString::fromStdString(lib.name)});
    std::map<std::string, QTreeWidgetItem*> areas;
    for (const QevProcedureInfo* p = lib.procedures; p && p->name; ++p) {
      auto& area = areas[p->area ? p->area : ""];
      if (!area) area = new QTreeWidgetItem(libItem, {QString::fromUtf8(p->area ? p->area : "")});
      auto* item = new QTreeWidgetItem(area, {shownName(*p), QString::fromUtf8(kindName(p->kind))});
      item->setData(0, kProcedureRole,
                    QVariant::fromValue(static_cast<void*>(const_cast<QevProcedureInfo*>(p))));
      item->setToolTip(0, QString::fromUtf8(p->name));
      if (!startsFromMenu(*p)) {
        item->setDisabled(true);
        item->setToolTip(0, greyedTip(*p));
      }
    }
  }
  tree_->expandAll();  // every procedure in sight, as a menu shows them
  layout->addWidget(tree_, 1);
  auto* buttons = new QHBoxLayout;
  auto* run = new QPushButton(QStringLiteral("&Run"), central);
  auto* close = new QPushButton(QStringLiteral("&Close"), central);
  buttons->addStretch(1);
  buttons->addWidget(run);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  window_.setCentralWidget(central);
  window_.statusBar()->showMessage(
      QStringLiteral("Data: %1   Company: %2")
          .arg(QString::fromStdString(o.dataFolder),
               QString::fromStdString(companyOfDataFolder(glo::GLO_CURRENTCODE.clipped()))));
  window_.resize(560, 640);
  window_.installEventFilter(&guard_);
  QObject::connect(run, &QPushButton::clicked, &window_, [this] { runChosen(); });
  QObject::connect(close, &QPushButton::clicked, &window_, [this] { window_.close(); });
  QObject::connect(tree_, &QTreeWidget::itemActivated, &window_,
                   [this](QTreeWidgetItem*, int) { runChosen(); });
}

void ProcedureWindow::show() {
  if (const QScreen* screen = window_.screen()) {
    QRect r(QPoint(0, 0), window_.frameGeometry().size());
    r.moveCenter(screen->availableGeometry().center());
    window_.move(r.topLeft());
  }
  window_.show();
}

void ProcedureWindow::runChosen() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (!item || item->isDisabled()) return;
  auto* p = static_cast<const QevProcedureInfo*>(item->data(0, kProcedureRole).value<void*>());
  if (!p || !startsFromMenu(*p)) return;
  const QString shown = shownName(*p);
  // The procedure's own windows are modal; the main window waits until it returns.
  window_.setEnabled(false);
  guard_.running = true;
  window_.statusBar()->showMessage(QStringLiteral("Running %1...").arg(shown));
  // A procedure that did not do its work says why; it is told here unless the library told it.
  const QevOutcome outcome = p->entry();
  if (outcome.done) {
    window_.statusBar()->showMessage(
        QString::fromStdString(endedText(shown.toStdString(), outcome.ran)));
  } else {
    const std::string why = outcome.why ? outcome.why : "";
    window_.statusBar()->showMessage(
        QStringLiteral("%1 failed: %2").arg(shown, QString::fromStdString(why)));
    if (!outcome.told)
      rt::message(shown.toStdString() + " (" + p->name + ") ended with an error:|" + why, "QEV",
                  rt::Icon::Hand);
  }
  guard_.running = false;
  window_.setEnabled(true);
}

}  // namespace host
#endif
