#include "runtime/mail/mail_message.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace rt::mail {

Attachment Attachment::fromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the attachment " + path.string());
  Attachment a;
  a.fileName = path.filename().string();
  a.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read the attachment " + path.string());
  a.contentType = contentTypeFor(a.fileName);
  return a;
}

std::string contentTypeFor(const std::string& fileName) {
  std::string ext = std::filesystem::path(fileName).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::pair<const char*, const char*> kTypes[] = {
      {".pdf", "application/pdf"}, {".zip", "application/zip"},  {".csv", "text/csv"},
      {".txt", "text/plain"},      {".png", "image/png"},        {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},     {".htm", "text/html"},        {".html", "text/html"},
  };
  for (const auto& [e, type] : kTypes)
    if (ext == e) return type;
  return "application/octet-stream";
}

}  // namespace rt::mail
