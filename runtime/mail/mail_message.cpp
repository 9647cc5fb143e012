#include "runtime/mail/mail_message.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace rt::mail {

Attachment Attachment::fromFile(const std::filesystem::path& path) {
  // O_NONBLOCK: opening a FIFO does not wait for a writer; it is then refused as not a file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot read the attachment " + path.string());
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    throw std::runtime_error("cannot read the attachment " + path.string());
  if (!S_ISREG(st.st_mode))
    throw std::runtime_error("the attachment " + path.string() + " is not a file");
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxAttachmentBytes)
    throw std::runtime_error("the attachment " + path.string() + " is larger than " +
                             std::to_string(kMaxAttachmentBytes / (1024 * 1024)) + " MB");
  Attachment a;
  a.fileName = path.filename().string();
  a.bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < a.bytes.size()) {
    const ssize_t n = ::read(fd, a.bytes.data() + done, a.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("cannot read the attachment " + path.string());
    if (n == 0) break;  // shorter than it was a moment ago
    done += static_cast<size_t>(n);
  }
  a.bytes.resize(done);
  a.contentType = contentTypeFor(a.fileName);
  return a;
}

std::string contentTypeFor(const std::string& fileName) {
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
