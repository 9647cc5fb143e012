#pragma once
// One Qt widget per control of a window: which widget shows which control type, and how the
// model's state (text, choice, rows, check state, visibility, enabling, tip, font, colours) is
// copied into it. Input wiring is the window view's business (window_view.h).
// Thread-safety: GUI thread only.

#include <QAbstractSpinBox>
#include <QFrame>

#include "runtime/core/picture.h"
#include "runtime/gui/gui_export.h"
#include "runtime/gui/qt_metrics.h"
#include "runtime/ui/window.h"

class QLineEdit;
class QTabBar;

namespace rt::gui {

// A sheet: a framed page with its tabs on top. The tabs are the sheet's Tab controls; the
// controls on them are placed by the window, like every other control.
class RT_GUI_API SheetWidget : public QFrame {
  Q_OBJECT
 public:
  explicit SheetWidget(QWidget* parent);
  QTabBar* tabBar() const { return tabs_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QTabBar* tabs_;
};

// A spin control: an entry with up and down arrows. The arrows do not change the text
// themselves; they report a step, which the window turns into the Up or Down key. With a number
// picture, a key the number could never take (a letter, a point in a whole number) is refused as
// in an entry (number_entry.h, pictured_entry.h).
class SpinWidget : public QAbstractSpinBox {
  Q_OBJECT
 public:
  explicit SpinWidget(QWidget* parent);
  QLineEdit* edit() const { return lineEdit(); }
  void stepBy(int steps) override;
  void setPicture(const rt::Picture& picture);
  QValidator::State validate(QString& input, int& pos) const override;

 signals:
  void stepped(int steps);

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  QValidator* keys_ = nullptr;  // the number picture's, when it has one
};

// Builds the widget of a control (not yet placed); null for a tab, which is a page of its sheet.
QWidget* createControlWidget(rt::ui::Window& w, rt::ui::Control& c, const DialogUnits& units,
                             QWidget* parent);

// Whether the control's structure leaves it one line of text (height 12 dialog units or less,
// or its default).
bool isOneLine(const rt::ui::Control& c);

// The size a control gets when its structure leaves width or height 0, in pixels.
QSize defaultControlSize(const rt::ui::Control& c, QWidget* widget, const DialogUnits& units);

// Copies the model's state into the widget. keepTyped: the user is typing into it and the text
// has not reached the model yet, so the text is left as it is.
void showControlState(rt::ui::Window& w, rt::ui::Control& c, QWidget* widget,
                      const DialogUnits& units, bool keepTyped);

// The tab controls of a sheet, in control order.
std::vector<rt::ui::Control*> tabsOf(rt::ui::Window& w, int sheetFeq);
// The radio controls of an option, in control order.
std::vector<rt::ui::Control*> radiosOf(rt::ui::Window& w, int optionFeq);

}  // namespace rt::gui
