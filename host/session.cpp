#include "host/session.h"

#include <filesystem>
#include <stdexcept>

#include "globaldata/company_choice.h"
#include "globaldata/globals.h"
#include "globaldata/user_sign_in.h"
#include "runtime/core/checked_path.h"
#include "runtime/core/clock.h"
#include "runtime/core/paths.h"
#include "runtime/core/shared_folder.h"
#include "runtime/data/database.h"
#include "runtime/report/cairo_fonts.h"

namespace host {

void applySession(const HostOptions& options) {
  namespace fs = std::filesystem;
  if (options.dataFolder.empty()) throw std::invalid_argument("--data DIR is required");
  fs::path data = fs::absolute(options.dataFolder);
  std::error_code ec;
  const fs::file_status status = fs::status(data, ec);
  if (fs::exists(status) && !fs::is_directory(status))
    throw std::invalid_argument("data folder " + data.string() + " is a file, not a folder");
  if (!fs::is_directory(status))
    throw std::invalid_argument("data folder " + data.string() +
                                " does not exist (create it with: qev seed DIR)");
  if (const std::string problem = rt::folderWriteProblem(data); !problem.empty())
    throw std::runtime_error("the data folder " + data.string() +
                             " cannot be written by this user (" + problem + ")");
  rt::createFolders(data / "PROGRAM");
  rt::createFolders(data / "SETTINGS");

  rt::Paths::setDataFolder(data);
  rt::Paths::setProgramFolder(data / "PROGRAM");
  rt::Paths::setCurrentFolder(data / "PROGRAM");
  rt::Paths::setSettingsFolder(data / "SETTINGS");
  rt::Database::setFolder(data.string());

  // The suite's paths are built as GLO:DATADRV + "\REPORTS\..."; the folder is kept whole.
  glo::GLO_DATADRV = data.string();
  // The company's code, and its name from the company list (GLO:CURRENTCODE, GLO:CONAME).
  if (!options.company.empty()) glo::chooseCompany(options.company);
  if (!options.user.empty()) glo::signInUser(options.user);
  if (options.today) rt::setFixedNow(*options.today);
  // Real font metrics, so that column sizing and right-aligned amounts match the printed pages.
  rt::setTextMeasurer(std::make_shared<rt::report::CairoTextMeasurer>());
}

}  // namespace host
