// A print from the Qt previewer with no printer set up: the pages go into the print-spool folder
// as a PDF file, and a message tells the user which file, rather than every window closing
// without a word. A printer that took the job, or a job that failed, adds no such message.
#include "runtime/gui/spool_notice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/gui/front_end.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/preview_window.h"
#include "runtime/report/page.h"
#include "runtime/report/run_folder.h"
#include "testing/recording_message_boxes.h"

namespace rt::gui {
namespace {

namespace fs = std::filesystem;
using namespace rt::gui::testing;

std::string onePage(const fs::path& dir) {
  rt::report::Page p;
  p.items.emplace_back(
      rt::report::TextItem{500, 1000, p.fontIndex(rt::Font{}), 0, "Outstanding checks"});
  const std::string file = (dir / "page1").string();
  rt::report::writePageFile(p, file);
  return file;
}

TEST(SpoolNotice, APrintFromThePreviewerIntoTheSpoolFolderSaysWhichFile) {
  testApp();
  rt::report::RunFolder dir;
  rt::Paths::setDataFolder(dir.path() / "data");
  rt::Paths::setSettingsFolder(dir.path());  // no QEVPRINT.INI: no printer
  std::vector<std::string> seen;
  rt::report::PreviewAnswer answer;
  {
    FrontEnd frontEnd;
    // The person: Print in the previewer, then OK to whatever message follows.
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if (auto* preview = qobject_cast<PreviewWindow*>(top)) {
          preview->printButton()->click();
          return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
          seen.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
          box->button(QMessageBox::Ok)->click();
          return;
        }
      }
    });
    person.start(10);
    rt::report::PreviewRequest request;
    request.pages = {onePage(dir.path())};
    request.jobName = "Items In Transit";
    answer = rt::report::previewService()->show(request);
    ASSERT_TRUE(answer.print);
    // What a report run does with the previewer's Print.
    const rt::report::PrintResult printed =
        rt::report::printerService()->print({request.jobName, request.pages, 1, true});
    EXPECT_TRUE(printed.ok);
  }
  const fs::path pdf = dir.path() / "data" / "PRINTSPOOL" / "Items In Transit.pdf";
  EXPECT_TRUE(fs::exists(pdf));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0],
            "Printed to File: No printer is set up: Items In Transit was saved as the PDF file\n" +
                pdf.string());
  rt::Paths::reset();
}

// A printer that reports where each job went, as the default one does.
class FixedPrinter : public rt::report::PrinterService {
 public:
  explicit FixedPrinter(rt::report::PrintResult r) : result_(std::move(r)) {}
  rt::report::PrintResult print(const rt::report::PrintJob&) override { return result_; }

 private:
  rt::report::PrintResult result_;
};

TEST(SpoolNotice, OnlyAJobSavedIntoTheSpoolFolderIsAnnounced) {
  struct Case {
    rt::report::PrintResult result;
    size_t messages;
  } cases[] = {
      {{true, "/data/PRINTSPOOL/Register.pdf", "", true}, 1},
      {{true, "Office_LaserJet", "", false}, 0},  // a real printer took it
      {{false, "/data/PRINTSPOOL/Register.pdf", "disk full", false},
       0},  // its own "Print Error" says so
  };
  for (const auto& c : cases) {
    auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
    rt::setMessageBoxService(boxes);
    SpoolNoticePrinter printer(std::make_shared<FixedPrinter>(c.result));
    EXPECT_EQ(printer.print({"Register", {}, 1, true}).ok, c.result.ok);
    EXPECT_EQ(boxes->requests().size(), c.messages) << c.result.destination;
    if (c.messages) {
      EXPECT_EQ(boxes->requests()[0].title, "Printed to File");
      EXPECT_NE(boxes->requests()[0].text.find("/data/PRINTSPOOL/Register.pdf"), std::string::npos);
    }
    rt::setMessageBoxService(nullptr);
  }
}

}  // namespace
}  // namespace rt::gui
