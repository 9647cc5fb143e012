#include "runtime/core/ini_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/core/checked_path.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/program_trust.h"
#include "runtime/core/strings.h"

namespace rt {
namespace fs = std::filesystem;

namespace {

std::mutex& mutexFor(const fs::path& p) {
  static std::mutex mapMutex;
  static std::map<std::string, std::unique_ptr<std::mutex>> perPath;
  std::error_code ec;
  fs::path key = fs::weakly_canonical(fs::absolute(p, ec), ec);
  if (key.empty()) key = p.lexically_normal();
  std::lock_guard lock(mapMutex);
  auto& slot = perPath[key.string()];
  if (!slot) slot = std::make_unique<std::mutex>();
  return *slot;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// A settings file is small; anything larger is not one (a link to a device, say).
constexpr size_t kMaxIniBytes = 16 * 1024 * 1024;

// The file's bytes under the rule of `trust`; nothing when it cannot be read, and then why in
// `failure` unless it is missing.
std::optional<std::string> readBytes(const fs::path& p, IniFile::Trust trust,
                                     std::string& failure) {
  if (trust == IniFile::Trust::UsersOwn) {
    TrustedRead read = readTrustedFile(p, kMaxIniBytes);
    failure = std::move(read.problem);
    return std::move(read.bytes);
  }
  CheckedPath file = CheckedPath::resolve(p, CheckedPath::Last::FollowLink);
  std::optional<std::string> bytes = file.readAll(kMaxIniBytes, false);
  if (!bytes && file.error() != ENOENT) failure = file.reason();
  return bytes;
}

// The file as lines, each with its own line end (the last may have none); nothing when it cannot
// be read (under the link rule, rt::CheckedPath, or for the user's own settings the trust rule),
// and then why in `failure` unless it is missing.
std::optional<std::vector<std::string>> readLines(const fs::path& p, IniFile::Trust trust,
                                                  std::string& failure) {
  const std::optional<std::string> bytes = readBytes(p, trust, failure);
  if (!bytes) return std::nullopt;
  const std::string& all = *bytes;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < all.size()) {
    size_t nl = all.find('\n', start);
    size_t end = nl == std::string::npos ? all.size() : nl + 1;
    lines.push_back(all.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::optional<std::string> sectionName(std::string_view line) {
  if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // UTF-8 byte order mark
  std::string_view t = trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(trim(t.substr(1, close - 1)));
}

// For a "key=value" line: the key (trimmed) and the raw text after '='.
std::optional<std::pair<std::string_view, std::string_view>> keyValue(std::string_view line) {
  std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::make_pair(trim(t.substr(0, eq)), t.substr(eq + 1));
}

std::string cleanValue(std::string_view raw) {
  std::string_view v = trim(raw);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

struct Location {
  std::optional<size_t> section;  // line index of the section header
  std::optional<size_t> key;      // line index of the key line
  size_t lastEntry = 0;           // last non-blank line of the section
};

Location locate(const std::vector<std::string>& lines, std::string_view section,
                std::string_view key) {
  Location loc;
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (auto name = sectionName(lines[i])) {
      if (inSection) break;  // the first section of that name is the one used
      if (sameTextNoCase(*name, trim(section))) {
        inSection = true;
        loc.section = loc.lastEntry = i;
      }
      continue;
    }
    if (!inSection) continue;
    if (!trim(lines[i]).empty()) loc.lastEntry = i;
    if (auto kv = keyValue(lines[i]); kv && !loc.key && sameTextNoCase(kv->first, trim(key)))
      loc.key = i;
  }
  return loc;
}

std::string_view lineEnd(std::string_view line) {
  if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") return "\r\n";
  if (!line.empty() && line.back() == '\n') return "\n";
  return "";
}

bool hasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

// ".qev-ini-<owner>-XXXXXX": a killed write's temporary file is recognised and removed by the next.
constexpr const char* kTempPrefix = ".qev-ini-";

// A name or value that cannot be stored: a line break would inject other entries.
bool storable(std::string_view section, std::string_view key, std::string_view value) {
  std::string_view sec = trim(section), k = trim(key);
  return !sec.empty() && !k.empty() && !hasLineBreak(section) && !hasLineBreak(key) &&
         !hasLineBreak(value) && sec.find(']') == std::string_view::npos &&
         k.find('=') == std::string_view::npos && k.front() != '[' && k.front() != ';';
}

// Sets one entry in the file's lines: the key's line changed, or the key added at the end of its
// section, or the section added at the end of the file.
void setEntry(std::vector<std::string>& lines, std::string_view eol, std::string_view section,
              std::string_view key, std::string_view value) {
  std::string_view sec = trim(section), k = trim(key);
  Location loc = locate(lines, section, key);
  if (loc.key) {
    std::string& line = lines[*loc.key];
    std::string end(lineEnd(line));
    size_t eq = line.find('=');
    line = line.substr(0, eq + 1) + std::string(value) + end;
    return;
  }
  std::string entry = std::string(k) + "=" + std::string(value) + std::string(eol);
  if (loc.section) {
    std::string& last = lines[loc.lastEntry];
    if (lineEnd(last).empty()) last += eol;
    lines.insert(lines.begin() + static_cast<long>(loc.lastEntry) + 1, entry);
  } else {
    if (!lines.empty() && lineEnd(lines.back()).empty()) lines.back() += eol;
    std::string header = "[";  // built step by step: g++ 12 warns falsely on "[" + s + "]"
    header += sec;
    header += "]";
    header += eol;
    lines.push_back(std::move(header));
    lines.push_back(entry);
  }
}

}  // namespace

std::optional<std::string> IniContents::value(std::string_view section,
                                              std::string_view key) const {
  if (!lines_) return std::nullopt;
  const Location loc = locate(*lines_, section, key);
  if (!loc.key) return std::nullopt;
  return cleanValue(keyValue((*lines_)[*loc.key])->second);
}

std::string IniContents::get(std::string_view section, std::string_view key,
                             std::string_view dflt) const {
  return value(section, key).value_or(std::string(dflt));
}

namespace {

// GetPrivateProfileInt's reading: the leading (signed) digits; LONG_MAX or LONG_MIN beyond a long.
long leadingInt(const std::string& v) {
  size_t i = 0;
  bool negative = false;
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
  long result = 0;
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
    int digit = v[i] - '0';
    if (result > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    result = result * 10 + digit;
  }
  return negative ? -result : result;
}

}  // namespace

long IniContents::getInt(std::string_view section, std::string_view key, long dflt) const {
  const std::optional<std::string> text = value(section, key);
  return text ? leadingInt(*text) : dflt;
}

long IniContents::getInt(std::string_view section, std::string_view key, long dflt, long min,
                         long max) const {
  const std::optional<std::string> text = value(section, key);
  if (!text) return dflt;
  const long v = leadingInt(*text);
  // Values beyond a long come back as LONG_MAX or LONG_MIN: outside any narrower field.
  if (v < min || v > max || v == LONG_MAX || v == LONG_MIN) return dflt;
  return v;
}

IniFile::IniFile(fs::path file, Trust trust) : path_(std::move(file)), trust_(trust) {}

IniContents IniFile::read() const {
  std::string problem;
  std::optional<std::vector<std::string>> lines;
  {
    std::lock_guard lock(mutexFor(path_));
    lines = readLines(path_, trust_, problem);
  }
  return IniContents(std::move(lines), std::move(problem));
}

bool IniFile::put(std::string_view section, std::string_view key, std::string_view value) {
  return put(IniChanges().set(section, key, value));
}

bool IniFile::put(const IniChanges& changes) {
  putError_ = "the entry cannot be stored in an INI file";
  for (const IniChanges::Entry& e : changes.entries())
    if (!storable(e.section, e.key, e.value)) return false;

  std::lock_guard lock(mutexFor(path_));
  const fs::path folder = path_.parent_path();
  if (trust_ == Trust::UsersOwn && !folder.empty()) {
    // Her own settings: what is missing of the folder's way is made for her alone, whatever her
    // umask, and the file is made only in a folder nobody else can change.
    if (const CheckedPath made = CheckedPath::makePrivateFolders(folder); !made.ok()) {
      putError_ = made.folderFailure();
      return false;
    }
    if (std::string problem = untrustedFolderProblem(folder); !problem.empty()) {
      putError_ = problem;
      return false;
    }
  } else if (!folder.empty() && !CheckedPath::resolve(folder, CheckedPath::Last::Folder).ok()) {
    putError_ = std::strerror(ENOENT);
    return false;
  }
  std::string unreadable;
  std::vector<std::string> lines =
      readLines(path_, trust_, unreadable).value_or(std::vector<std::string>{});
  if (!unreadable.empty()) {  // written anew, it would lose every other entry
    putError_ = unreadable;
    return false;
  }

  std::string eol = "\r\n";
  for (const auto& l : lines)
    if (!lineEnd(l).empty()) {
      eol = std::string(lineEnd(l));
      break;
    }
  for (const IniChanges::Entry& e : changes.entries())
    setEntry(lines, eol, e.section, e.key, e.value);

  std::string content;
  for (const auto& l : lines) content += l;
  putError_.clear();
  WholeFileOptions options(kTempPrefix);
  if (trust_ == Trust::UsersOwn) options.withNewMode(S_IRUSR | S_IWUSR);  // hers alone
  return writeFileWhole(path_, content, options, &putError_) == 0;
}

IniChanges& IniChanges::set(std::string_view section, std::string_view key,
                            std::string_view value) {
  entries_.push_back({std::string(section), std::string(key), std::string(value)});
  return *this;
}

}  // namespace rt
