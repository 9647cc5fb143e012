#include "host/gui_command.h"

#include <cstdlib>
#include <iostream>

#ifdef QEV_HAVE_GUI
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "globaldata/globals.h"
#include "host/library_loader.h"
#include "host/session.h"
#include "runtime/gui/front_end.h"
#endif

namespace host {

#ifndef QEV_HAVE_GUI

int runGui(const HostOptions&, std::ostream&) {
  std::cerr << "qev: this build has no Qt front end (configure with QEV_BUILD_GUI=ON)\n";
  return 2;
}

#else

namespace {

const char* kindName(int kind) {
  switch (kind) {
    case QEV_WINDOW: return "Window";
    case QEV_REPORT: return "Report";
    case QEV_PROCESS: return "Process";
    default: return "";
  }
}

constexpr int kProcedureRole = Qt::UserRole + 1;

// Keeps the main window open while a procedure runs: its windows still need the application.
class CloseGuard : public QObject {
 public:
  bool running = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (running && event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// The main window: libraries, their areas and procedures in a tree; Run (or a double-click)
// runs the chosen procedure while the main window waits.
class ProcedureWindow {
 public:
  explicit ProcedureWindow(LibraryLoader& loader, const HostOptions& o) {
    window_.setWindowTitle(QStringLiteral("QEV"));
    auto* central = new QWidget(&window_);
    auto* layout = new QVBoxLayout(central);
    tree_ = new QTreeWidget(central);
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({QStringLiteral("Procedure"), QStringLiteral("Kind")});
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree_->header()->setStretchLastSection(false);
    for (const auto& lib : loader.libraries()) {
      auto* libItem = new QTreeWidgetItem(tree_, {QString::fromStdString(lib.name)});
      std::map<std::string, QTreeWidgetItem*> areas;
      for (const QevProcedureInfo* p = lib.procedures; p && p->name; ++p) {
        auto& area = areas[p->area ? p->area : ""];
        if (!area) area = new QTreeWidgetItem(libItem, {QString::fromUtf8(p->area ? p->area : "")});
        auto* item = new QTreeWidgetItem(area, {QString::fromUtf8(p->name), QString::fromUtf8(kindName(p->kind))});
        item->setData(0, kProcedureRole, QVariant::fromValue(static_cast<void*>(const_cast<QevProcedureInfo*>(p))));
        if (!p->entry) {
          item->setDisabled(true);
          item->setToolTip(0, QStringLiteral("Takes parameters: started by other procedures"));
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
    window_.statusBar()->showMessage(QStringLiteral("Data: %1   Company: %2")
                                         .arg(QString::fromStdString(o.dataFolder),
                                              QString::fromStdString(glo::GLO_CURRENTCODE.clipped())));
    window_.resize(560, 640);
    window_.installEventFilter(&guard_);
    QObject::connect(run, &QPushButton::clicked, &window_, [this] { runChosen(); });
    QObject::connect(close, &QPushButton::clicked, &window_, [this] { window_.close(); });
    QObject::connect(tree_, &QTreeWidget::itemActivated, &window_, [this](QTreeWidgetItem*, int) { runChosen(); });
  }

  void show() { window_.show(); }

 private:
  void runChosen() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || item->isDisabled()) return;
    auto* p = static_cast<const QevProcedureInfo*>(item->data(0, kProcedureRole).value<void*>());
    if (!p || !p->entry) return;
    // The procedure's own windows are modal; the main window waits until it returns.
    window_.setEnabled(false);
    guard_.running = true;
    window_.statusBar()->showMessage(QStringLiteral("Running %1...").arg(QString::fromUtf8(p->name)));
    try {
      p->entry();
      window_.statusBar()->showMessage(QStringLiteral("%1 finished.").arg(QString::fromUtf8(p->name)));
    } catch (const std::exception& e) {
      window_.statusBar()->showMessage(QStringLiteral("%1 failed.").arg(QString::fromUtf8(p->name)));
      QMessageBox::critical(&window_, QStringLiteral("QEV"),
                            QStringLiteral("%1 ended with an error:\n%2")
                                .arg(QString::fromUtf8(p->name), QString::fromStdString(e.what())));
    }
    guard_.running = false;
    window_.setEnabled(true);
  }

  CloseGuard guard_;
  QMainWindow window_;
  QTreeWidget* tree_ = nullptr;
};

}  // namespace

int runGui(const HostOptions& o, std::ostream& out) {
  if (!rt::gui::displayAvailable()) {
    std::cerr << "qev gui: no display to open windows on. Set DISPLAY (or WAYLAND_DISPLAY), or "
                 "QT_QPA_PLATFORM=offscreen to run without one.\n";
    return 2;
  }
  if (!rt::gui::displayOpens()) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::cerr << "qev gui: cannot open the display "
              << (wayland && *wayland ? wayland : display && *display ? display : "chosen by QT_QPA_PLATFORM")
              << ": is its server running, and may this user use it?\n";
    return 2;
  }
  applySession(o);
  int argc = 1;
  char name[] = "qev";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  rt::gui::FrontEnd frontEnd;
  LibraryLoader loader(programFolder());
  loader.loadAll();
  if (loader.libraries().empty()) out << "qev gui: no procedure library was found beside the program.\n";
  ProcedureWindow main(loader, o);
  main.show();
  return app.exec();
}

#endif

}  // namespace host
