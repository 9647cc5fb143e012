#pragma once
// The report previewer as the reports see it: shown the run's pages, it answers whether the user
// asked to print them and whether "Create PDF on Exit" was pressed. The default previewer is
// headless and asks an answer function that a script engine or a test installs.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/report/page_list.h"
#include "runtime/report/report_export.h"

namespace rt::report {

struct PreviewRequest {
  PageList pages;  // page files, in order
  std::string jobName;
  std::string settingsFile;  // "RIROVEDU.INI", or "ZORIZIZ.INI" for the statement reports
  // The settings file mapped through rt::Paths (filled by preview()).
  std::filesystem::path settingsPath;
  std::string textSaveName;   // "~" + the report's text file name
  bool offersPdf = false;     // the "Create PDF on Exit" button is shown
  std::string pdfButtonText;  // "Create PDF on Exit"
  std::string icon;           // "pdfprvw.ico" with the PDF button
  int copies = 1;
};

// What the user did in the previewer. Closing it without either is the default.
struct PreviewAnswer {
  bool print = false;           // asked to print the previewed pages
  bool createPdf = false;       // pressed "Create PDF on Exit"
  int copies = 0;               // copies chosen in the previewer; 0 keeps the report's
  bool pageUnreadable = false;  // a page could not be shown (the previewer said so in its place)
};

// What the report gets back: result 1 when printing was asked, else 0; the PDF flag only when the
// button was offered; the copies to print; whether a page could not be shown.
struct PreviewResult {
  int result = 0;
  bool pdfOnExit = false;
  int copies = 1;
  bool pageUnreadable = false;
};

// Thread-safety: implementations must allow calls from any thread.
class PreviewService {
 public:
  virtual ~PreviewService() = default;
  virtual PreviewAnswer show(const PreviewRequest& request) = 0;
  // Whether the printer driver prints copies itself (reports print the same either way).
  virtual bool supportsCopies() { return true; }
};

// The headless previewer: asks the installed answer function, or answers "closed" without one.
// Thread-safety: the answer function is guarded by a mutex and called outside it.
class RT_REPORT_API HeadlessPreviewService : public PreviewService {
 public:
  PreviewAnswer show(const PreviewRequest& request) override;
};

// The process-wide previewer (headless until a front end installs its own); nullptr restores it.
// A caller holds the pointer while it shows pages: a previewer replaced meanwhile lives on.
RT_REPORT_API std::shared_ptr<PreviewService> previewService();
RT_REPORT_API void setPreviewService(std::shared_ptr<PreviewService> service);
// The answer function of the headless previewer; an empty function restores "closed".
RT_REPORT_API void setPreviewAnswer(std::function<PreviewAnswer(const PreviewRequest&)> answer);

// Shows the pages in the current previewer: maps the settings file through rt::Paths, then turns
// the user's answer into what the report relies on.
RT_REPORT_API PreviewResult preview(PreviewRequest request);

}  // namespace rt::report
