/*
 * Reads a file into an Attachment held in memory, refusing anything that is not a regular file or
 * is larger than kMaxAttachmentBytes, and names its content type by extension. fromFile opens the
 * file once through CheckedPath, then checks and reads through that same descriptor, and takes the
 * type from contentTypeFor.
 */
#include "runtime/mail/mail_message.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <stdexcept>

#include "runtime/core/checked_path.h"

namespace rt::mail {

Attachment Attachment::fromFile(const std::filesystem::path& path) {
  // Under the link rule (another user's link is never followed to a file of this user's), and
  // without waiting: a FIFO is refused as not a file.
  CheckedPath file = CheckedPath::resolve(path, CheckedPath::Last::FollowLink);
  const UniqueFd fd = file.openForReading(false);
  // The failures are checked from most to least specific: EINVAL gives the not-a-file message,
  // then any refusal text from CheckedPath, then a plain read failure.
  if (!fd && file.error() == EINVAL)
    throw std::runtime_error("the attachment " + path.string() + " is not a file");
  if (!fd && !file.refusal().empty())
    throw std::runtime_error("the attachment " + path.string() +
                             " cannot be read: " + file.refusal());
  if (!fd) throw std::runtime_error("cannot read the attachment " + path.string());
  const std::string tooLarge = "the attachment " + path.string() + " is larger than " +
                               std::to_string(kMaxAttachmentBytes / (1024 * 1024)) + " MB";
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0)
    throw std::runtime_error("cannot read the attachment " + path.string());
  // The size is checked before reading, so an oversized file is refused without being loaded; the
  // cap passed to readOpened still bounds the read, and its EFBIG failure gives the same message.
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxAttachmentBytes)
    throw std::runtime_error(tooLarge);
  std::optional<std::string> bytes = file.readOpened(fd, kMaxAttachmentBytes);
  if (!bytes)
    throw std::runtime_error(file.error() == EFBIG ? tooLarge
                                                   : "cannot read the attachment " + path.string());
  Attachment a;
  a.fileName = path.filename().string();
  a.bytes = std::move(*bytes);
  a.contentType = contentTypeFor(a.fileName);
  return a;
}

std::string contentTypeFor(const std::string& fileName) {
  // The extension is lower-cased, so "BANK.TXT" gives ".txt" and text/plain; only the last
  // extension counts, so "a.tar.gz" gives ".gz" and the octet-stream fallback, as does a name
  // without an extension.
  std::string ext = std::filesystem::path(fileName).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  static const std::pair<const char*, const char*> kTypes[] = {
      {".pdf", "application/pdf"}, {".zip", "application/zip"}, {".csv", "text/csv"},
      {".txt", "text/plain"},      {".png", "image/png"},       {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},     {".htm", "text/html"},       {".html", "text/html"},
  };
  for (const auto& [e, type] : kTypes)
    if (ext == e) return type;
  return "application/octet-stream";
}

}  // namespace rt::mail
