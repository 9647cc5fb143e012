#pragma once
// Printing a run's pages: to a CUPS printer when one is configured, otherwise into the print-spool
// folder as one PDF per job.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/report/page_list.h"
#include "runtime/report/report_export.h"

namespace rt::report {

struct PrintJob {
  std::string name;  // the report's print job name
  PageList pages;    // page files, in order
  int copies = 1;
  bool collate = true;  // 1,2,3,1,2,3 rather than 1,1,2,2,3,3
};

struct PrintResult {
  bool ok = false;
  std::string destination;  // printer name or spooled file
  std::string error;
  bool spooled = false;  // written as a PDF file into the print-spool folder, not to a printer
};

// Thread-safety: implementations must allow calls from any thread.
class PrinterService {
 public:
  virtual ~PrinterService() = default;
  virtual PrintResult print(const PrintJob& job) = 0;
};

// The process-wide printer; the default one until another is installed. A caller holds the
// pointer while it prints: a printer replaced meanwhile lives on.
RT_REPORT_API std::shared_ptr<PrinterService> printerService();
// nullptr restores the default.
RT_REPORT_API void setPrinterService(std::shared_ptr<PrinterService> service);

// Where jobs go: the settings file "QEVPRINT.INI" (settings folder), section "PRINTER", key "NAME"
// names a CUPS printer; without it every job is written to the folder "PRINTSPOOL" under the data
// folder as "<job name>.pdf", or "<job name>-2.pdf" and so on when that name is taken (a spooled
// job is never overwritten). The job name is cleaned to letters, digits, blanks, '-', '_' and '.'.
// A job that cannot be delivered shows "Unable to print <job>: <reason>" (title "Print Error").
// Thread-safety: stateless; settings are read at each job.
class RT_REPORT_API DefaultPrinterService : public PrinterService {
 public:
  PrintResult print(const PrintJob& job) override;

  static std::string configuredPrinter();
  // "Selected Printer: " and the configured printer's name, quoted short (rt::quotedValue): a
  // settings file of the data folder holds it, and any member of its group may write it.
  static std::string selectedPrinterLabel();
  static std::filesystem::path spoolFolder();
};

// Writes the job's pages, with its copies in collated or uncollated order, as one PDF into the
// folder under a fresh name. Creates the folder when missing.
RT_REPORT_API PrintResult spoolJob(const PrintJob& job, const std::filesystem::path& folder);
// Sends the job to a CUPS printer; fails (with CUPS's reason) when the job was not accepted.
PrintResult printWithCups(const PrintJob& job, const std::string& printer);
// A job name made safe as a file name.
RT_REPORT_API std::string spoolFileStem(const std::string& jobName);

}  // namespace rt::report
