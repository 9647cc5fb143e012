#include "runtime/report/printer_service.h"

#include <cups/cups.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/core/checked_path.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/service_registry.h"
#include "runtime/report/leftovers.h"
#include "runtime/report/page_output.h"
#include "runtime/report/run_folder.h"

namespace rt::report {
namespace {

ServiceRegistry<PrinterService>& printers() {
  static ServiceRegistry<PrinterService> registry(
      sharedFallback<PrinterService, DefaultPrinterService>());
  return registry;
}

// The page files in print order for the copies asked.
PageList copiesInOrder(const PrintJob& job) {
  int copies = std::max(1, job.copies);
  if (copies == 1) return job.pages;
  PageList out;
  if (job.collate) {
    for (int c = 0; c < copies; ++c)
      for (const std::string& p : job.pages) out.push_back(p);
  } else {
    for (const std::string& p : job.pages)
      for (int c = 0; c < copies; ++c) out.push_back(p);
  }
  return out;
}

}  // namespace

std::shared_ptr<PrinterService> printerService() {
  return printers().get();
}

void setPrinterService(std::shared_ptr<PrinterService> service) {
  printers().set(std::move(service));
}

std::string spoolFileStem(const std::string& jobName) {
  std::string out;
  for (unsigned char c : jobName) {
    bool safe = std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '.';
    out += safe ? static_cast<char>(c) : '_';
  }
  // No leading dots (hidden files, "..") and no blanks at the ends.
  size_t start = out.find_first_not_of(". ");
  out = start == std::string::npos ? std::string() : out.substr(start);
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  if (out.size() > 100) out.resize(100);
  return out.empty() ? "Report" : out;
}

PrintResult spoolJob(const PrintJob& job, const std::filesystem::path& folder) {
  PrintResult result;
  const std::string stem = spoolFileStem(job.name);
  result.destination = (folder / (stem + ".pdf")).string();
  // The folder is made where missing and held open under the link rule, so a spooled name is
  // never taken through another user's link.
  const CheckedPath spool = CheckedPath::makeFolders(folder);
  if (!spool.ok()) {
    result.error = "cannot write " + result.destination + ": " + spool.reason();
    return result;
  }
  // The job is written completely under a new name of this process first (a killed run leaves
  // only a leftover the next writer removes); only a finished document is linked to a spooled
  // name, and link() never takes a name that exists.
  static std::atomic<unsigned> jobs{0};
  const std::string written =
      ownedTempPrefix(kPdfTempPrefix) + "spool" + std::to_string(++jobs) + ".pdf";
  try {
    writePdf(copiesInOrder(job), (spool.path() / written).string(), PdfWriter::Existing::Refuse);
  } catch (const PdfWriteError& e) {
    result.error = "cannot write " + result.destination + ": " + e.reason();
    return result;
  } catch (const std::exception& e) {
    result.error = e.what();
    return result;
  }
  for (int n = 1; n <= 10000; ++n) {
    const std::string name = n == 1 ? stem + ".pdf" : stem + "-" + std::to_string(n) + ".pdf";
    if (::linkat(spool.folder(), written.c_str(), spool.folder(), name.c_str(), 0) == 0) {
      result.ok = true;
      result.spooled = true;
      result.destination = (folder / name).string();
      break;
    }
    if (errno != EEXIST) {
      result.error = "cannot write " + (folder / name).string() + ": " + std::strerror(errno);
      break;
    }
  }
  if (!result.ok && result.error.empty())
    result.error = "no free file name for " + result.destination;
  ::unlinkat(spool.folder(), written.c_str(), 0);
  return result;
}

PrintResult printWithCups(const PrintJob& job, const std::string& printer) {
  PrintResult result;
  result.destination = printer;
  try {
    RunFolder temp;
    std::string pdf = (temp.path() / "job.pdf").string();
    writePdf(job.pages, pdf);
    cups_option_t* options = nullptr;
    int count = 0;
    count =
        cupsAddOption("copies", std::to_string(std::max(1, job.copies)).c_str(), count, &options);
    count = cupsAddOption("collate", job.collate ? "true" : "false", count, &options);
    int id = cupsPrintFile(printer.c_str(), pdf.c_str(), job.name.c_str(), count, options);
    cupsFreeOptions(count, options);
    // CUPS answers 0 for a refused job, also when no scheduler is running at all.
    result.ok = id > 0;
    if (!result.ok) result.error = cupsLastErrorString() ? cupsLastErrorString() : "job refused";
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}

std::string DefaultPrinterService::configuredPrinter() {
  return IniFile(Paths::resolve("QEVPRINT.INI")).read().get("PRINTER", "NAME");
}

std::string DefaultPrinterService::selectedPrinterLabel() {
  const std::string printer = configuredPrinter();
  return "Selected Printer: " + (printer.empty() ? printer : quotedValue(printer));
}

std::filesystem::path DefaultPrinterService::spoolFolder() {
  return Paths::underData("PRINTSPOOL");
}

PrintResult DefaultPrinterService::print(const PrintJob& job) {
  std::string printer = configuredPrinter();
  PrintResult result = printer.empty() ? spoolJob(job, spoolFolder()) : printWithCups(job, printer);
  if (!result.ok) {
    message("Unable to print " + job.name + ": " + result.error, "Print Error", Icon::Exclamation,
            Button::Ok);
  }
  return result;
}

}  // namespace rt::report
