#pragma once
// One e-mail message as the mail-client service takes it: addresses, subject, text and the
// attachments' bytes. Attachments are carried as bytes, not as paths, so a caller may delete
// its files as soon as the service has returned.
//
// Thread-safety: a plain value.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/mail/mail_export.h"

namespace rt::mail {

// The largest file attached: far beyond any report or bank file, and beyond what mail servers
// accept (base64 makes it a third larger again).
inline constexpr std::uintmax_t kMaxAttachmentBytes = 50u * 1024 * 1024;

struct RT_MAIL_API Attachment {
  std::string fileName;     // the name the recipient sees ("attachments.zip")
  std::string contentType;  // "application/pdf"; empty: chosen from the name's extension
  std::string bytes;

  // Reads a file's bytes; throws std::runtime_error naming the file when it cannot be read, is
  // not a regular file (a FIFO would block the run, a device such as /dev/zero never end) or is
  // larger than kMaxAttachmentBytes.
  static Attachment fromFile(const std::filesystem::path& path);
};

struct MailMessage {
  std::string from;  // empty: the service's default account address
  std::vector<std::string> to;
  std::vector<std::string> cc;
  std::vector<std::string> bcc;
  std::string subject;
  std::string body;
  std::vector<Attachment> attachments;
};

// What a service did with one message.
struct MailOutcome {
  bool handedOver =
      false;            // the message went to the mail program, the submission program or a file
  int errorNumber = 0;  // not 0: why it did not
  std::string errorText;
  std::filesystem::path savedAs;  // the .eml file written instead, when no program took it
};

// The content type of a file name by its extension; "application/octet-stream" when unknown.
std::string contentTypeFor(const std::string& fileName);

}  // namespace rt::mail
