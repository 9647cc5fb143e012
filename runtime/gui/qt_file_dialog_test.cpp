// The file dialog's filters as Qt reads them.
#include "runtime/gui/qt_file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMetaObject>
#include <QTimer>
#include <filesystem>

#include "runtime/gui/gui_test_support.h"
#include "testing/temp_folder.h"

namespace rt::gui {
namespace {

TEST(QtFileDialog, FilterPairsBecomeQtNameFilters) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "All Files (*)"},
      {"All Files (*.*)|*.*", "All Files (*)"},
      {"PDF Files|*.pdf|Text (*.txt;*.csv)|*.txt;*.csv", "PDF Files (*.pdf);;Text (*.txt *.csv)"},
      {"dangling", "All Files (*)"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(qtNameFilters(in).toStdString(), out) << in;
}

// A folder request opens the dialog in its directory mode on the starting folder, and the folder
// accepted there is the answer.
TEST(QtFileDialog, AFolderRequestChoosesAFolder) {
  testing::testApp();
  const qev_testing::TempFolder folder("qev-folder-dialog");
  const std::filesystem::path& start = folder.path();
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  // Accepts the dialog once it is up, however long that takes.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(top); d && d->isVisible()) {
        watch.stop();
        mode = d->fileMode();
        QMetaObject::invokeMethod(d, "accept");
      }
  });
  watch.start(10);
  rt::ui::FileDialogRequest request;
  request.folder = start;
  request.folderOnly = true;
  const rt::ui::FileDialogAnswer answer = QtFileDialogs().choose(request);
  EXPECT_EQ(mode, QFileDialog::Directory);
  ASSERT_TRUE(answer.chosen);
  EXPECT_EQ(answer.files.at(0), start);
}

}  // namespace
}  // namespace rt::gui
