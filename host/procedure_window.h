#pragma once
// The main window of `qev gui`: the libraries' procedures in a tree by library and area, each
// shown by the description a user knows it by (its window's title, what its report prints),
// with its own name as the tip; Run (or a double-click, or Return) runs the chosen one while the
// main window waits; typing chooses only the item whose name begins with what was typed;
// procedures that only other windows may open are listed greyed. The status bar names
// the data folder and its company. Thread-safety: GUI thread only.
#ifdef QEV_HAVE_GUI
#include <QMainWindow>
#include <QObject>

#include "host/host_options.h"
#include "host/library_loader.h"

class QTreeWidget;

namespace host {

// Whether the main window starts the procedure: only one the host starts alone (startsAlone,
// procedure_reach.h); the others are listed greyed, their tip saying where the user opens them.
bool startsFromMenu(const QevProcedureInfo& p);

// Keeps the main window open while a procedure runs: its windows still need the application.
class CloseGuard : public QObject {
 public:
  bool running = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class ProcedureWindow {
 public:
  ProcedureWindow(LibraryLoader& loader, const HostOptions& options);
  QMainWindow& window() { return window_; }
  QTreeWidget& tree() { return *tree_; }
  // Shows the window in the middle of the screen.
  void show();

 private:
  void runChosen();

  CloseGuard guard_;
  QMainWindow window_;
  QTreeWidget* tree_ = nullptr;
};

}  // namespace host
#endif
