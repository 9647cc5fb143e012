#pragma once
// What the Qt front end's tests share: one QApplication on the offscreen platform (chosen here
// when the environment names none, as when the test list is read at build time), a sample
// window structure with one control of most kinds, the folder screenshots are kept in, and an
// input source that plays a test's steps through the widgets.
// Thread-safety: test main thread only.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/gui/qt_input_source.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/window_def.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace rt::gui::testing {

inline QApplication& testApp() {
  static int argc = 1;
  static char name[] = "qev_gui_tests";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Never destroyed: Qt's own globals are gone by the time static objects die at exit.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The visible push button of `w` whose text is `text` (with its "&"), or nullptr.
inline QPushButton* buttonNamed(QWidget& w, const QString& text) {
  for (auto* b : w.findChildren<QPushButton*>())
    if (b->text() == text && b->isVisible()) return b;
  return nullptr;
}

// Clicks into the control `feq` of `v` and types `text` over what it holds, as a user would.
inline void typeInto(WindowView& v, int feq, const QString& text) {
  QWidget* w = v.widgetOf(feq);
  QTest::mouseClick(w, Qt::LeftButton);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  QTest::keyClicks(w, text);
}

// QEV_SCREENSHOT_DIR=<folder> keeps the screenshots; otherwise they go to a temporary folder.
inline std::filesystem::path screenshotDir() {
  std::filesystem::path dir;
  if (const char* keep = std::getenv("QEV_SCREENSHOT_DIR"); keep && *keep)
    dir = keep;
  else
    dir = std::filesystem::temp_directory_path() / "qev_gui_screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

enum SampleFeq {
  kSheet = 1,
  kGeneralTab,
  kOptionsTab,
  kDatePrompt,
  kDate,
  kAmountPrompt,
  kAmount,
  kForm,
  kIncludeZero,
  kOrder,
  kByCode,
  kByName,
  kCycle,
  kProgress,
  kPrint,
  kCancel,
  kNotePrompt,
  kNote,
  kStatus,
  kBox,
  kCopies
};

inline rt::ui::WindowDef sampleWindowDef() {
  using rt::ui::ControlType;
  rt::ui::WindowDef d;
  d.title = "Statement Criteria";
  d.w = 228;
  d.h = 150;
  auto add = [&](int feq, ControlType t, std::string use, std::string text, int x, int y, int w,
                 int h, int parent = 0) -> rt::ui::ControlDef& {
    rt::ui::ControlDef c;
    c.feq = feq;
    c.type = t;
    c.use = std::move(use);
    c.text = std::move(text);
    c.x = x, c.y = y, c.w = w, c.h = h;
    c.parent = parent;
    d.controls.push_back(c);
    return d.controls.back();
  };
  add(kSheet, ControlType::Sheet, "", "", 4, 4, 220, 120);
  add(kGeneralTab, ControlType::Tab, "", "General", 0, 0, 0, 0, kSheet);
  add(kOptionsTab, ControlType::Tab, "", "Options", 0, 0, 0, 0, kSheet);
  add(kDatePrompt, ControlType::Prompt, "", "Statement &Date:", 12, 24, 60, 10, kGeneralTab);
  add(kDate, ControlType::Entry, "?LOC:StatementDate", "", 80, 24, 60, 10, kGeneralTab).picture =
      "@d2";
  add(kAmountPrompt, ControlType::Prompt, "", "Minimum &Amount:", 12, 40, 60, 10, kGeneralTab);
  auto& amount =
      add(kAmount, ControlType::Entry, "?LOC:MinAmount", "", 80, 40, 60, 10, kGeneralTab);
  amount.picture = "@n-14.2";
  amount.tip = "Smallest balance that gets a statement";
  amount.msg = "Enter the smallest balance";
  add(kForm, ControlType::DropList, "?LOC:Form", "", 80, 56, 40, 10, kGeneralTab).items = {
      "A", "B", "C", "D"};
  add(kIncludeZero, ControlType::Check, "?LOC:IncludeZero", "&Include zero balances", 12, 72, 100,
      10, kGeneralTab);
  add(kOrder, ControlType::Option, "?LOC:Order", "Order", 150, 22, 66, 44, kGeneralTab);
  add(kByCode, ControlType::Radio, "", "By &Code", 156, 34, 56, 10, kOrder).value = "C";
  add(kByName, ControlType::Radio, "", "By &Name", 156, 48, 56, 10, kOrder).value = "N";
  add(kCycle, ControlType::List, "?LOC:Cycle", "", 12, 88, 204, 30, kGeneralTab).items = {
      "Monthly", "Weekly", "Daily"};
  add(kProgress, ControlType::Progress, "?LOC:Percent", "", 8, 130, 100, 8);
  add(kPrint, ControlType::Button, "", "&Print", 128, 128, 46, 14).flags.defaultButton = true;
  add(kCancel, ControlType::Button, "", "&Cancel", 178, 128, 46, 14);
  add(kNotePrompt, ControlType::Prompt, "", "&Note:", 12, 24, 40, 10, kOptionsTab);
  add(kNote, ControlType::Entry, "?LOC:Note", "", 56, 24, 120, 10, kOptionsTab);
  add(kStatus, ControlType::String, "?LOC:Status", "", 12, 40, 150, 10, kOptionsTab);
  add(kBox, ControlType::Box, "", "", 8, 56, 160, 30, kOptionsTab);
  auto& copies = add(kCopies, ControlType::Spin, "?LOC:Copies", "", 56, 64, 40, 10, kOptionsTab);
  copies.rangeLow = 1;
  copies.rangeHigh = 9;
  return d;
}

// An input source for the Qt windows that plays one step each time a window waits for the user;
// `played` counts the steps taken. With none left, the waiting window's run is abandoned.
inline std::shared_ptr<QtInputSource> playing(
    const std::vector<std::function<void(WindowView&)>>& steps, size_t& played) {
  auto source = std::make_shared<QtInputSource>();
  played = 0;
  source->setIdleHook([&steps, &played](WindowView& v) {
    if (played >= steps.size()) return false;
    steps[played++](v);
    return true;
  });
  return source;
}

}  // namespace rt::gui::testing
