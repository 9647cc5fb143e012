/*
 * Runs the end-to-end demo. It prepares a fresh data folder, seeds demo data into it, opens a
 * session on it and prints its summary. It then runs ZORPEL's CriteriaForStatement under a
 * built-in script and lists the PDF files the run wrote under REPORTS/AR. A marker file written
 * into the folder is what lets a later demo replace that folder, and only that kind of folder.
 */
#include "host/demo_job.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "globaldata/demo/demo_seed.h"
#include "host/data_summary.h"
#include "host/demo_scripts.h"
#include "host/library_loader.h"
#include "host/procedure_run.h"
#include "host/session.h"
#include "runtime/core/checked_path.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// Marks a folder as the demo's own, so that a later demo run may replace it.
constexpr const char* kDemoMarker = ".qev-demo-folder";

void prepareDemoFolder(const fs::path& folder) {
  if (fs::exists(folder)) {
    // A path that is not an empty directory and has no marker stops the demo before remove_all can
    // run; an empty directory or a marked folder is removed and recreated.
    bool empty = fs::is_directory(folder) && fs::is_empty(folder);
    if (!empty && !fs::exists(folder / kDemoMarker))
      throw std::runtime_error(
          folder.string() + " exists and was not made by the demo; give the demo another folder");
    fs::remove_all(folder);
  }
  rt::createFolders(folder);
  std::ofstream(folder / kDemoMarker)
      << "Made by qev demo; the next demo run replaces this folder.\n";
}

std::vector<fs::path> pdfFilesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::exists(folder)) return files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".PDF") files.push_back(e.path());
  return files;
}

}  // namespace

int runDemo(const HostOptions& options, std::ostream& out) {
  HostOptions o = options;
  if (o.dataFolder.empty()) o.dataFolder = "demo-data";
  glo::DemoSize size;
  if (o.customers > 0) size.customers = o.customers;
  // An explicit today option takes precedence over the demo default; the chosen day then goes into
  // both the session options and the seed, so data and session agree.
  if (!o.today) o.today = size.today;  // the demo's dates are built around its own "today"
  size.today = *o.today;

  const fs::path folder = fs::absolute(o.dataFolder);
  prepareDemoFolder(folder);
  out << "Creating the demo data folder " << folder.string() << "\n";
  glo::seedDemoData(folder, size);
  applySession(o);
  printDataSummary(out);

  out << "\nStatement run: ZORPEL CriteriaForStatement, form D to PDF\n";
  LibraryLoader loader(programFolder());
  runProcedure(loader, "ZORPEL", "CriteriaForStatement",
               rt::ui::ScriptRunner::fromString(kStatementRunScript));
  auto pdfs = pdfFilesUnder(folder / "REPORTS" / "AR");
  // A run that left no PDF under REPORTS/AR fails the demo with an exception.
  if (pdfs.empty()) throw std::runtime_error("the statement run wrote no PDF file");
  for (const auto& p : pdfs)
    out << "  wrote " << p.string() << " (" << fs::file_size(p) << " bytes)\n";
  return 0;
}

}  // namespace host
