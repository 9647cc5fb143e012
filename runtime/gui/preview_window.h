#pragma once
// The report previewer as a Qt window: the run's pages as images drawn from their page files,
// zoom, page navigation, a Print button, the report's "Create PDF on Exit" button where it
// offers one, and Close. QtPreviewService installs it as the reports' previewer.
// Thread-safety: PreviewWindow is GUI-thread only; QtPreviewService::show may be called from
// any thread (the window is shown on the GUI thread while the caller waits).

#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <map>
#include <utility>

#include "runtime/gui/gui_export.h"
#include "runtime/report/preview_service.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace rt::gui {

class RT_GUI_API PreviewWindow : public QDialog {
  Q_OBJECT
 public:
  explicit PreviewWindow(rt::report::PreviewRequest request, QWidget* parent = nullptr);

  // What the user asked for; valid once the window closed (and while it is open).
  rt::report::PreviewAnswer answer() const;

  int page() const { return page_; }  // 0-based
  int pageCount() const { return static_cast<int>(request_.pages.size()); }
  int zoomPercent() const { return zoom_; }
  void showPage(int index);
  void setZoom(int percent);

  QPushButton* printButton() const { return print_; }
  QPushButton* pdfButton() const { return pdf_; }  // null when the report offers no PDF copy
  QPushButton* closeButton() const { return close_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* priorButton() const { return prior_; }
  QLabel* pageLabel() const { return pageLabel_; }
  QLabel* image() const { return image_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QImage render(int index);
  void redraw();

  rt::report::PreviewRequest request_;
  QTemporaryDir temp_;
  std::map<std::pair<int, int>, QImage> cache_;  // (page, zoom) -> image
  int page_ = 0;
  int zoom_ = 100;
  bool print_requested_ = false;
  bool unreadable_ = false;  // a page could not be shown
  QPushButton* first_ = nullptr;
  QPushButton* prior_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* last_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QSpinBox* copies_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* pdf_ = nullptr;
  QPushButton* close_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* image_ = nullptr;
};

class QtPreviewService : public rt::report::PreviewService {
 public:
  rt::report::PreviewAnswer show(const rt::report::PreviewRequest& request) override;
};

}  // namespace rt::gui
