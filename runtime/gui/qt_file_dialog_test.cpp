// The file dialog's filters as Qt reads them.
#include "runtime/gui/qt_file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMetaObject>
#include <QTimer>
#include <filesystem>

#include "runtime/gui/gui_test_support.h"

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
  const std::filesystem::path start = std::filesystem::temp_directory_path() / "qev-folder-dialog";
  std::filesystem::create_directories(start);
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  QTimer::singleShot(50, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(top); d && d->isVisible()) {
        mode = d->fileMode();
        QMetaObject::invokeMethod(d, "accept");
      }
  });
  rt::ui::FileDialogRequest request;
  request.folder = start;
  request.folderOnly = true;
  const rt::ui::FileDialogAnswer answer = QtFileDialogs().choose(request);
  EXPECT_EQ(mode, QFileDialog::Directory);
  ASSERT_TRUE(answer.chosen);
  EXPECT_EQ(answer.files.at(0), start);
  std::filesystem::remove_all(start);
}

}  // namespace
}  // namespace rt::gui
