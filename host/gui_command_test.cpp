// `qev gui` without a display: a clear message and exit status 2, no attempt to open windows.
// With one (Qt's offscreen platform): a statement preview run through the Qt windows as a person
// runs it, ending in the PDF the previewer's "Create PDF on Exit" asks for.
#include "host/gui_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#ifdef QEV_HAVE_GUI
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "host/commands.h"
#include "host/library_loader.h"
#include "host/session.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/gui/front_end.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/preview_window.h"
#include "runtime/gui/window_view.h"
#endif

namespace host {
namespace {

class SavedEnv {
 public:
  explicit SavedEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) value_ = v;
    unsetenv(name);
  }
  ~SavedEnv() {
    if (value_)
      setenv(name_, value_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

TEST(GuiCommand, WithoutADisplaySaysSoAndEndsWithStatus2) {
  SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY"), platform("QT_QPA_PLATFORM");
  HostOptions o;
  o.command = "gui";
  o.dataFolder = "/nonexistent";  // never reached: the display is checked first
  std::ostringstream out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(runGui(o, out), 2);
  const std::string err = testing::internal::GetCapturedStderr();
#ifdef QEV_HAVE_GUI
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
#else
  EXPECT_NE(err.find("no Qt front end"), std::string::npos) << err;  // a build without the GUI
#endif
}

#ifdef QEV_HAVE_GUI

// A display that is named but not there: the same clear message and status, not Qt's abort.
TEST(GuiCommand, ADisplayThatCannotBeOpenedIsSaidSoAndEndsWithStatus2) {
  SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY"), platform("QT_QPA_PLATFORM");
  setenv("DISPLAY", ":987", 1);  // no such X server
  HostOptions o;
  o.command = "gui";
  o.dataFolder = "/nonexistent";
  std::ostringstream out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(runGui(o, out), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot open the display :987"), std::string::npos) << err;
}

namespace fs = std::filesystem;
using rt::gui::testing::buttonNamed;

int pdfPages(const fs::path& pdf) {
  FILE* p = popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r");
  if (!p) return -1;
  char line[512];
  int pages = -1;
  while (fgets(line, sizeof line, p))
    if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
  pclose(p);
  return pages;
}

QString shot(const char* name) {
  return QString::fromStdString((rt::gui::testing::screenshotDir() / name).string());
}

// The statement criteria window: Preview, then in the previewer "Create PDF on Exit" and Close,
// OK to the message that follows, and Cancel to leave the window.
TEST(GuiCommand, AStatementPreviewGoesThroughTheQtPreviewerToAPdf) {
  rt::gui::testing::testApp();
  const fs::path folder = fs::temp_directory_path() / ("qev-gui-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  {
    HostOptions seed;
    seed.command = "seed";
    seed.arguments = {folder.string()};
    seed.customers = 6;
    std::ostringstream out;
    ASSERT_EQ(runCommand(seed, out), 0) << out.str();
  }
  HostOptions o;
  o.dataFolder = folder.string();
  o.today = parseIsoDate("2024-06-28");
  applySession(o);

  std::vector<std::string> seen;  // what the person saw, in order
  int previewPages = 0;
  {
    rt::gui::FrontEnd frontEnd;
    int criteriaTurns = 0;
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      const std::string title = v.window().title();
      if (title != "A/R Print Statements" || criteriaTurns >= 2)
        return false;  // nothing else to do
      QPushButton* b = buttonNamed(v, criteriaTurns++ == 0 ? "P&review" : "&Cancel");
      if (!b) return false;
      if (criteriaTurns == 1) v.grab().save(shot("criteria_statement.png"));
      seen.push_back(title + ": " + b->text().toStdString());
      b->click();
      return true;
    });
    // The previewer and message boxes are modal dialogs of their own: a person answers them.
    QTimer dialogs;
    QObject::connect(&dialogs, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if (auto* preview = qobject_cast<rt::gui::PreviewWindow*>(top)) {
          previewPages = preview->pageCount();
          seen.push_back("previewer: " + std::to_string(previewPages) + " pages");
          preview->grab().save(shot("previewer_statement.png"));
          if (!preview->pdfButton()) {
            preview->closeButton()->click();
            return;
          }
          preview->pdfButton()->click();
          preview->closeButton()->click();
          return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
          seen.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
          box->defaultButton() ? box->defaultButton()->click() : box->accept();
          return;
        }
      }
    });
    dialogs.start(10);
    LibraryLoader loader(programFolder());
    loader.load("ZORPEL");
    EXPECT_NO_THROW(loader.procedure("ZORPEL", "CriteriaForStatement").entry());
  }
  rt::Database::closeThreadConnection();
  rt::Paths::reset();

  const std::vector<std::string> want = {
      "A/R Print Statements: P&review",
      "previewer: " + std::to_string(previewPages) + " pages",
      "PDF Done: PDF File Created in QEVR8DAT\\REPORTS\\AR Folder.",
      "A/R Print Statements: &Cancel",
  };
  EXPECT_EQ(seen, want);
  EXPECT_GT(previewPages, 0);
  std::vector<fs::path> pdfs;
  if (fs::exists(folder / "REPORTS" / "AR"))
    for (const auto& e : fs::directory_iterator(folder / "REPORTS" / "AR"))
      pdfs.push_back(e.path());
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0].filename().string().rfind("PRTSTATEMNT240628001", 0), 0u) << pdfs[0];
  EXPECT_EQ(pdfPages(pdfs[0]), previewPages);  // the PDF holds the pages previewed
  fs::remove_all(folder);
}

#endif

}  // namespace
}  // namespace host
