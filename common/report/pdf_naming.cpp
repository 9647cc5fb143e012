#include "common/report/pdf_naming.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "runtime/core/checked_path.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/shared_folder.h"
#include "runtime/core/strings.h"
#include "runtime/core/unique_fd.h"
#include "runtime/report/leftovers.h"

namespace cmn {

namespace {

constexpr int kMaxSequence = 999;

std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

std::string threeDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return buf;
}

}  // namespace

std::optional<std::filesystem::path> ReservePdfFileName(std::string_view folderAndStem,
                                                        std::string_view companyCode,
                                                        rt::Date runDate) {
  const std::string code = rt::clip(companyCode);
  if (code.find_first_of("/\\") != std::string::npos || code == "." || code == "..")
    throw std::invalid_argument("company code is not a file name part: " + code);
  const std::string prefix = std::string(folderAndStem) + twoDigits(rt::yearOf(runDate)) +
                             twoDigits(rt::monthOf(runDate)) + twoDigits(rt::dayOf(runDate));
  const std::filesystem::path folder = rt::Paths::underData(prefix).parent_path();
  // The folder is made where missing and then held open, under the link rule: a name is never
  // reserved, nor a reservation cleared, through a link the rule refuses.
  const rt::CheckedPath where = rt::CheckedPath::makeFolders(folder);
  // Empty names of runs that ended before writing their report are free again.
  rt::report::removeReservationsOfEndedProcesses(where);
  for (int n = 1; n <= kMaxSequence; ++n) {
    const std::filesystem::path name =
        rt::Paths::underData(prefix + threeDigits(n) + code + ".PDF");
    const std::string file = name.filename().string();
    rt::UniqueFd fd;
    int error = where.error();
    if (where.ok()) {
      struct stat st {};
      if (::fstatat(where.folder(), file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
      // The owner is recorded before the name is taken, so a run killed in between leaves nothing
      // the next run could not recognise.
      if (rt::report::markReservation(name, where.folder()))
        fd.reset(::openat(where.folder(), file.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
      error = errno;
    }
    if (fd) {
      // The report written into it later keeps these bits: group-writable in a shared folder.
      (void)rt::shareNewFile(fd.get(), where.folder(), 0644);
      fd.close();
      rt::reportFileStep(rt::FileStep::Reserved, name);
      return name;
    }
    rt::report::releaseReservation(name);
    if (error == EEXIST) continue;
    rt::message("The PDF file " + name.string() +
                    " cannot be created: " + (where.ok() ? std::strerror(error) : where.reason()),
                "PDF File Error", rt::Icon::Exclamation, rt::Button::Ok);
    return std::nullopt;
  }
  rt::message("You Have 999 reports with this name. Erase/Move some and try again.", "Max Reached",
              rt::Icon::Exclamation, rt::Button::Ok);
  return std::nullopt;
}

}  // namespace cmn
