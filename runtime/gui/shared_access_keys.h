#pragma once
// An access key (Alt+letter) that two shown controls of one window share. Qt presses neither of
// them then: each press only moves the focus to the next of them, so a keyboard user could not
// press the button by its key (a tab "C&OA" beside a button "&OK"). Here such a key presses the
// one push button among the controls sharing it, as it would if the button had the key alone;
// a key two shown push buttons share keeps Qt's way (the focus goes round them).
// Thread-safety: GUI thread only.

#include <QObject>

class QWidget;

namespace rt::gui {

class SharedAccessKeys : public QObject {
 public:
  // `window`: the widget the window's controls are built on.
  explicit SharedAccessKeys(QWidget* window);
  // Watches every widget built on the window so far (tab bars and other inner widgets too).
  void watchControls();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace rt::gui
