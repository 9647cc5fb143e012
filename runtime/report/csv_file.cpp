#include "runtime/report/csv_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/core/checked_path.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"

namespace rt::report {

namespace {

// Temporary files: ".qev-csv-<owner>-XXXXXX.part" beside the target.
constexpr const char* kTempPrefix = ".qev-csv-";

// "<file> cannot be created: <the errno's text>".
std::string cannotCreate(const std::filesystem::path& file, int error) {
  return file.string() + " cannot be created: " + std::strerror(error);
}

}  // namespace

CsvFile::CsvFile() = default;

CsvFile::~CsvFile() {
  abandon();
}

bool CsvFile::open(const std::string& named) {
  failure_.clear();
  const CheckedPath where = CheckedPath::resolve(named, CheckedPath::Last::FollowLink);
  const std::optional<struct stat> st = where.entry();
  if (st && !S_ISREG(st->st_mode) && !S_ISDIR(st->st_mode)) {
    // A device or pipe is written in place, there being no file to replace; only one of this user
    // or the system's, never one another user put where the file belongs.
    if (!trustedOwner(st->st_uid)) {
      failure_ = where.path().string() + " is not a plain file";
      return false;
    }
    device_ = UniqueFd(::openat(where.folder(), where.name().c_str(),
                                O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC));
    if (!device_) failure_ = cannotCreate(where.path(), errno);
    return static_cast<bool>(device_);
  }
  auto whole =
      std::make_unique<WholeFileWriter>(named, WholeFileOptions(kTempPrefix, ".part").asOutput());
  if (const int error = whole->open(); error != 0) {
    failure_ = whole->refusal().empty() ? cannotCreate(named, error) : whole->refusal();
    return false;
  }
  whole_ = std::move(whole);
  return true;
}

void CsvFile::abandon() {
  device_.close();
  whole_.reset();  // a file not put in place leaves the target as it was
}

bool CsvFile::create(std::string_view windowsPath) {
  abandon();
  shownPath_ = std::string(windowsPath);
  std::string path = Paths::resolve(windowsPath).string();
  while (true) {
    if (open(path)) return true;
    // Between the two lines: why, naming the file where it was to be made (a folder given
    // without its place is looked for in the current folder), or the entry the link rule refused.
    const std::string why = failure_.empty() ? std::string() : "||" + failure_;
    int answer = message("Unable to create: " + shownPath_ + why + "||Do you want to retry?",
                         "File Creation Error!", Icon::Exclamation, Button::Yes | Button::No);
    if (answer != Button::Yes) return false;
  }
}

bool CsvFile::writeLine(std::string_view line) {
  std::string bytes(line);
  bytes += "\r\n";
  bool written = false;
  if (whole_) {
    written = whole_->write(bytes) && whole_->flush() == 0;
  } else if (device_) {
    written =
        ::write(device_.get(), bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  if (written) return true;
  message("Unable to write to file: " + shownPath_ + " !", "Output Error!", Icon::Exclamation,
          Button::Ok);
  return false;
}

bool CsvFile::close() {
  if (device_) {  // written in place
    if (device_.close()) return true;
    message("Unable to write to file: " + shownPath_ + " !", "Output Error!", Icon::Exclamation,
            Button::Ok);
    return false;
  }
  if (!whole_) return true;
  // A file with a line missing is not put in place: the one there before is kept.
  const bool shortLine = whole_->error() != 0;  // reported already
  const bool placed = !shortLine && whole_->commit() == 0;
  whole_.reset();
  if (placed) return true;
  if (!shortLine)
    message("Unable to write to file: " + shownPath_ + " !", "Output Error!", Icon::Exclamation,
            Button::Ok);
  return false;
}

}  // namespace rt::report
