// A name of 10 MB in the folder's shared QUINDLE.INI (any member of its group may write the file)
// under Qt: the bank file window refuses it in a box that quotes it short, with its length.
#ifdef QEV_HAVE_GUI
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/library_loader.h"
#include "host/seeded_window_test.h"
#include "runtime/gui/front_end.h"
#include "runtime/gui/window_view.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using rt::gui::testing::buttonNamed;

// Looks up the control by its use in the window's controls and types into it. ASSERT_NE in a void
// helper returns only from this helper, so a missing control fails the test and skips the typing
// while the caller goes on.
void typeInto(rt::gui::WindowView& v, const char* use, const QString& text) {
  const rt::ui::Control* c = v.window().controlByUse(use);
  ASSERT_NE(c, nullptr) << use;
  rt::gui::testing::typeInto(v, c->feq(), text);
}

class LongValueWindow : public SeededWindowTest {
 protected:
  LongValueWindow() : SeededWindowTest("qev-long-value-") {}
};

TEST_F(LongValueWindow, ANameOfTenMegabytesInTheSharedSettingsIsQuotedShort) {
  // 10 << 20 is 10 × 1,048,576 = 10485760 letters, the length the box must quote.
  const std::string huge(10 << 20, 'A');
  fs::create_directories(folder / "REPORTS" / "RPTINI");
  // Binary mode with explicit CRLF ends writes the section and key exactly as given.
  std::ofstream(folder / "REPORTS" / "RPTINI" / "QUINDLE.INI", std::ios::binary)
      << "[CKBNK]\r\nFNAMECSV=" << huge << "\r\n";
  std::vector<std::string> boxes;
  QTimer boxTimer;
  // A message box runs its own event loop, so boxes are answered from a timer that fires inside it
  // every 10 ms. Each visible box's text is kept and the box is painted, then OK is clicked, or
  // the box is rejected when it has no OK button.
  QObject::connect(&boxTimer, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
        boxes.push_back(box->text().toStdString());
        box->grab();  // painted, not only made
        if (QPushButton* ok = buttonNamed(*box, "OK"))
          ok->click();
        else
          box->reject();
      }
  });
  boxTimer.start(10);
  {
    // The front end lives only in this block, so it has ended before the boxes are counted.
    rt::gui::FrontEnd frontEnd;
    int turn = 0;
    // Runs when input is idle and returns false for any window but the criteria window. The first
    // visit fills the account and dates and presses OK, which is where the long name from the
    // settings is met and refused; the next visit presses Cancel, which ends the procedure.
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      // Making the window active lets the typing and clicks reach it.
      QApplication::setActiveWindow(&v);
      if (v.window().title() != "Criteria For Bank CSV File") return false;
      if (turn++ == 0) {
        typeInto(v, "?MOD:BANKACCOUNT", "1010-00");
        typeInto(v, "?MOD:DATEFROM", "03/01/2024");
        typeInto(v, "?MOD:DATETO", "03/31/2024");
        QTest::mouseClick(buttonNamed(v, "&OK"), Qt::LeftButton);
        return true;
      }
      QTest::mouseClick(buttonNamed(v, "&Cancel"), Qt::LeftButton);
      return true;
    });
    LibraryLoader loader(programFolder());
    loader.load("QUINDLE");
    // Refusing the name must not throw out of the procedure's entry.
    EXPECT_NO_THROW(loader.procedure("QUINDLE", "CriteriaForBankCSVFile").entry());
  }
  // The expected text is 15 + 60 + 3 (the ellipsis in UTF-8) + 87 = 165 bytes, under the 200
  // taken. The comparison therefore passes only when the box text is exactly it; a box quoting
  // more of the name would be cut at 200 and differ.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].substr(0, 200),
            "The file name \"" + std::string(60, 'A') +
                "\u2026\" (10485760 characters) is longer than a file name may be (255 bytes). "
                "Please Re-enter.");
}

}  // namespace
}  // namespace host
#endif
