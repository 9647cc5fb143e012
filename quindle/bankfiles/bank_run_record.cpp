#include "quindle/bankfiles/bank_run_record.h"

#include <pwd.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>

#include "runtime/core/checked_path.h"
#include "runtime/core/owned_files.h"

namespace quindle {

const char* const kRunRecordPrefix = ".qev-bankrun-";

namespace {

// A record holds the file's size and the lines a run appended: far below this for any bank file.
constexpr size_t kMaxRecordBytes = 64 * 1024 * 1024;
// Only its run may read or change a record.
constexpr mode_t kRecordMode = 0600;

// The next line of `text` from `at` (without its "\n"), moving `at` past it; nullopt at the end.
std::optional<std::string> nextLine(const std::string& text, size_t& at) {
  const size_t eol = text.find('\n', at);
  if (eol == std::string::npos) return std::nullopt;
  std::string line = text.substr(at, eol - at);
  at = eol + 1;
  return line;
}

}  // namespace

NewRunRecord newRunRecord(const std::string& fileName, uintmax_t sizeAfter,
                          const std::string& appended) {
  // "<prefix><machine>.<pid>.<start>.<random>-": the random part is the last before the "-".
  const std::string start = rt::ownedTempPrefix(kRunRecordPrefix);
  const size_t dot = start.rfind('.');
  const std::string random = start.substr(dot + 1, start.size() - dot - 2);
  return {start + fileName,
          random + "\n" + fileName + "\n" + std::to_string(sizeAfter) + "\n" + appended};
}

std::optional<RunRecord> readRunRecord(const rt::OwnedEntry& entry, const std::string& fileName,
                                       std::string& problem) {
  problem.clear();
  rt::CheckedPath record = rt::CheckedPath::resolve(entry.path, rt::CheckedPath::Last::KeepLink);
  const rt::UniqueFd fd = record.openForReading(true);
  std::optional<std::string> text;
  struct stat st {};
  if (fd && ::fstat(fd.get(), &st) == 0 && (st.st_mode & 07777) != kRecordMode) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    problem = entry.path.string() + " is not a record of a bank file run (its mode is " + mode +
              ", not 0600)";
    return std::nullopt;
  }
  if (fd) text = record.readOpened(fd, kMaxRecordBytes);
  if (!text) {
    // A file this user may not even open (another user's, private to them) is named as well.
    if (record.error() != ENOENT) problem = record.readFailure(entry.path.string());
    return std::nullopt;
  }
  size_t at = 0;
  const std::optional<std::string> random = nextLine(*text, at);
  const std::optional<std::string> file = nextLine(*text, at);
  const std::optional<std::string> size = nextLine(*text, at);
  RunRecord found;
  bool sized = false;
  if (size) {
    const auto [end, error] =
        std::from_chars(size->data(), size->data() + size->size(), found.sizeAfter);
    sized = error == std::errc() && end == size->data() + size->size();
  }
  if (entry.random.empty() || random != entry.random || file != fileName || !sized) {
    problem = entry.path.string() +
              " is not a record of a bank file run (its content does not repeat its name)";
    return std::nullopt;
  }
  found.appended = text->substr(at);
  return found;
}

std::string recordOwner(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  struct passwd account {};
  struct passwd* found = nullptr;
  char text[1024];
  if (::getpwuid_r(st.st_uid, &account, text, sizeof text, &found) == 0 && found)
    return found->pw_name;
  return "user " + std::to_string(st.st_uid);
}

}  // namespace quindle
