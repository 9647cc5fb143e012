// The file dialog's filters as Qt reads them.
#include "runtime/gui/qt_file_dialog.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rt::gui
