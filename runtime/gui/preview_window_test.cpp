// The Qt previewer: pages drawn from their page files at the zoom chosen, navigation, and the
// answer it gives the report (print with copies, "Create PDF on Exit", or just closed).
#include "runtime/gui/preview_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "runtime/gui/gui_test_support.h"
#include "runtime/report/page.h"

namespace rt::gui {
namespace {

using namespace rt::gui::testing;

std::vector<std::string> writePages(const QTemporaryDir& dir, int count) {
  std::vector<std::string> files;
  for (int i = 1; i <= count; ++i) {
    rt::report::Page page;  // letter size
    rt::Font font;
    font.face = "Arial";
    font.points = 14;
    font.bold = true;
    const auto f = page.fontIndex(font);
    page.items.push_back(
        rt::report::BoxItem{{500, 500, 7500, 1000}, 20, rt::report::kBlack, 0xEBF2F3});
    page.items.push_back(rt::report::TextItem{750, 1100, f, rt::report::kBlack,
                                              "Customer Statement - page " + std::to_string(i)});
    page.items.push_back(rt::report::LineItem{500, 1800, 8000, 1800, 10, rt::report::kBlack});
    font.bold = false;
    font.points = 10;
    const auto g = page.fontIndex(font);
    for (int r = 0; r < 12; ++r)
      page.items.push_back(rt::report::TextItem{750, 2200 + r * 200, g, rt::report::kBlack,
                                                "12/0" + std::to_string(1 + r % 9) +
                                                    "/2026   Invoice " + std::to_string(1000 + r) +
                                                    "      " + std::to_string(25 * r) + ".00"});
    files.push_back(dir.filePath(QStringLiteral("page%1.qpg").arg(i)).toStdString());
    rt::report::writePageFile(page, files.back());
  }
  return files;
}

TEST(PreviewWindow, DrawsEachPageAtTheZoomAndMovesBetweenPages) {
  testApp();
  QTemporaryDir dir;
  rt::report::PreviewRequest request;
  request.pages = writePages(dir, 2);
  request.jobName = "PrintStatementD";
  PreviewWindow w(request);
  w.show();
  EXPECT_EQ(w.pageLabel()->text(), "Page 1 of 2");
  EXPECT_FALSE(w.priorButton()->isEnabled());
  // 100 %: a letter page 8.5 x 11 inches at 96 pixels per inch.
  EXPECT_EQ(w.image()->pixmap().size(), QSize(816, 1056));
  // The window itself fits the screen; the page scrolls inside it.
  EXPECT_LE(w.height(), w.screen()->availableGeometry().height());
  EXPECT_LE(w.width(), w.screen()->availableGeometry().width());
  w.grab().save(QString::fromStdString((screenshotDir() / "previewer.png").string()));

  QTest::mouseClick(w.nextButton(), Qt::LeftButton);
  EXPECT_EQ(w.page(), 1);
  EXPECT_EQ(w.pageLabel()->text(), "Page 2 of 2");
  EXPECT_FALSE(w.nextButton()->isEnabled());
  w.setZoom(50);
  EXPECT_EQ(w.image()->pixmap().size(), QSize(408, 528));
  EXPECT_EQ(w.pdfButton(), nullptr);  // this report offers no PDF copy

  // A page file that cannot be read is said so in place of the page, not a crash.
  request.pages.push_back(dir.filePath("missing.qpg").toStdString());
  PreviewWindow broken(request);
  broken.showPage(2);
  EXPECT_EQ(broken.image()->text(), "Page 3 could not be read.");
  EXPECT_TRUE(broken.answer().pageUnreadable);  // the report learns its pages were not all shown
  EXPECT_FALSE(w.answer().pageUnreadable);
}

TEST(PreviewWindow, AnswersWhatTheUserPressed) {
  testApp();
  QTemporaryDir dir;
  rt::report::PreviewRequest request;
  request.pages = writePages(dir, 1);
  request.offersPdf = true;
  request.pdfButtonText = "Create PDF on Exit";
  request.copies = 2;
  struct Case {
    const char* name;
    bool pressPdf;
    bool print;
    rt::report::PreviewAnswer want;
  } cases[] = {
      {"closed", false, false, {false, false, 0}},
      {"pdf then close", true, false, {false, true, 0}},
      {"pdf then print", true, true, {true, true, 2}},
      {"print", false, true, {true, false, 2}},
  };
  request.settingsPath = dir.filePath("RIROVEDU.INI").toStdString();
  for (const auto& c : cases) {
    PreviewWindow w(request);
    // Each window opens at the zoom the one before it was closed with.
    EXPECT_EQ(w.zoomPercent(), &c == cases ? 100 : 75) << c.name;
    w.setZoom(75);
    w.show();
    ASSERT_NE(w.pdfButton(), nullptr);
    EXPECT_EQ(w.pdfButton()->text(), "Create PDF on Exit");
    // Tab goes along the bar as it reads: the copies, then Print, the PDF button and Close.
    auto* copies = w.findChild<QSpinBox*>();
    ASSERT_NE(copies, nullptr);
    std::vector<QWidget*> chain;
    for (QWidget* f = w.priorButton()->nextInFocusChain(); f != w.priorButton() && chain.size() < 4;
         f = f->nextInFocusChain())
      if (f == copies || f == w.printButton() || f == w.pdfButton() || f == w.closeButton())
        chain.push_back(f);
    EXPECT_EQ(chain,
              (std::vector<QWidget*>{copies, w.printButton(), w.pdfButton(), w.closeButton()}))
        << c.name;
    if (c.pressPdf) QTest::mouseClick(w.pdfButton(), Qt::LeftButton);
    QTest::mouseClick(c.print ? w.printButton() : w.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible()) << c.name;
    auto a = w.answer();
    EXPECT_EQ(a.print, c.want.print) << c.name;
    EXPECT_EQ(a.createPdf, c.want.createPdf) << c.name;
    EXPECT_EQ(a.copies, c.want.copies) << c.name;
  }
}

}  // namespace
}  // namespace rt::gui
