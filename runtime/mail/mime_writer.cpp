/*
 * Builds the message text by appending to one string: first the headers, each forced onto one
 * line, then either a single text part or a multipart/mixed body holding the text and the base64
 * attachments. The text part goes out as 7bit when it is plain ASCII with short lines, otherwise
 * as base64 UTF-8. The date, message id and boundary are generated only when MimeOptions leaves
 * them empty, so a caller that sets them gets byte-exact output.
 */
#include "runtime/mail/mime_writer.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <random>

namespace rt::mail {

namespace {

bool plainAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80 || (c < 0x20 && c != '\t' && c != '\r' && c != '\n')) return false;
  return true;
}

// One header line: line breaks become blanks.
std::string singleLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

std::string joinAddresses(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& a : list) {
    std::string one = singleLine(a);
    // Entries that are empty or only blanks are skipped, so {"a@x", " ", "b@y"} gives "a@x, b@y"
    // rather than an empty slot between commas.
    if (one.find_first_not_of(' ') == std::string::npos) continue;
    if (!out.empty()) out += ", ";
    out += one;
  }
  return out;
}

// Text with lone LF or CR turned into CR LF.
std::string crlfLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // A CR already followed by LF consumes that LF, so "a\r\nb\nc\r" becomes "a\r\nb\r\nc\r\n"
      // with no doubled line breaks.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

bool fitsSevenBit(std::string_view text) {
  if (!plainAscii(text)) return false;
  size_t line = 0;
  for (char c : text) {
    line = (c == '\n' || c == '\r') ? 0 : line + 1;
    // Past 900 characters on one line the text falls back to base64; both CR and LF reset the
    // count.
    if (line > 900) return false;
  }
  return true;
}

std::string uniqueToken() {
  static std::atomic<unsigned> counter{0};
  static const unsigned long long seed = std::random_device{}();
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  // The clock keeps tokens apart across runs, the random seed drawn once per process keeps apart
  // processes started at the same moment, and the atomic counter keeps apart calls within one
  // clock tick, even from several threads.
  return fmt::format("{:x}.{:x}.{:x}", static_cast<unsigned long long>(now), seed & 0xffffffffULL,
                     counter.fetch_add(1));
}

std::string quotedFileName(std::string_view name) {
  std::string out;
  for (char c : singleLine(name)) {
    // Quotes and backslashes are escaped because the name goes inside a quoted header parameter;
    // line breaks have already been turned into blanks.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

void writeBody(std::string& out, const std::string& body) {
  if (fitsSevenBit(body)) {
    out += "Content-Type: text/plain; charset=us-ascii\r\nContent-Transfer-Encoding: 7bit\r\n\r\n";
    std::string text = crlfLines(body);
    // A line of one dot would end an SMTP transfer early; the SMTP client stuffs dots, files keep
    // it.
    out += text;
    // The text always ends in CR LF, so the next boundary line starts on a line of its own; an
    // empty body becomes a single CR LF.
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) out += "\r\n";
  } else {
    out += "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out += base64Encode(crlfLines(body));
  }
}

}  // namespace

std::string base64Encode(std::string_view bytes, size_t lineLength) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve(bytes.size() * 4 / 3 + bytes.size() / 38 + 8);
  size_t column = 0;
  auto put = [&](char c) {
    out += c;
    // A lineLength of 0 gives one unbroken line, as an encoded header word needs; otherwise a CR
    // LF follows every lineLength characters.
    if (lineLength && ++column == lineLength) {
      out += "\r\n";
      column = 0;
    }
  };
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    put(kAlphabet[(v >> 18) & 63]);
    put(kAlphabet[(v >> 12) & 63]);
    put(kAlphabet[(v >> 6) & 63]);
    put(kAlphabet[v & 63]);
  }
  // One leftover byte gives two characters and "==", two leftover bytes give three characters and
  // "=": "M" encodes as "TQ==" and "Ma" as "TWE=".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    put(kAlphabet[(v >> 18) & 63]);
    put(kAlphabet[(v >> 12) & 63]);
    put(i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=');
    put('=');
  }
  // A final partial line gets its CR LF too, so output written with line breaks always ends in
  // one.
  if (lineLength && column) out += "\r\n";
  return out;
}

std::string headerText(std::string_view text) {
  std::string line = singleLine(text);
  if (plainAscii(line)) return line;
  return "=?UTF-8?B?" + base64Encode(line, 0) + "?=";
}

std::string rfc5322Now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} +0000", kDays[tm.tm_wday], tm.tm_mday,
                     kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string newMessageId(std::string_view domain) {
  return "<" + uniqueToken() + "@" + std::string(domain.empty() ? "qev.localhost" : domain) + ">";
}

std::string mimeMessage(const MailMessage& message, const MimeOptions& options) {
  std::string out;
  const std::string from = singleLine(message.from);
  const auto at = from.rfind('@');
  std::string domain = at == std::string::npos ? std::string() : from.substr(at + 1);
  while (!domain.empty() && (domain.back() == '>' || domain.back() == ' ')) domain.pop_back();

  auto header = [&out](std::string_view name, const std::string& value) {
    // An empty value drops the header, so an empty From or an empty To or Cc list writes no line
    // at all; Subject is appended directly, so it appears even when empty.
    if (value.empty()) return;
    out += fmt::format("{}: {}\r\n", name, value);
  };
  header("Date", options.date.empty() ? rfc5322Now() : singleLine(options.date));
  header("Message-ID",
         options.messageId.empty() ? newMessageId(domain) : singleLine(options.messageId));
  header("From", from);
  header("To", joinAddresses(message.to));
  header("Cc", joinAddresses(message.cc));
  if (options.bccHeader) header("Bcc", joinAddresses(message.bcc));
  out += "Subject: " + headerText(message.subject) + "\r\n";
  if (options.draft) out += "X-Unsent: 1\r\n";
  out += "MIME-Version: 1.0\r\n";

  // Without attachments the text part's headers follow the message headers directly, with no
  // multipart wrapper.
  if (message.attachments.empty()) {
    writeBody(out, message.body);
    return out;
  }
  const std::string boundary =
      options.boundary.empty() ? "=_qev_" + uniqueToken() : options.boundary;
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  out += "This is a message in MIME format.\r\n";
  out += "--" + boundary + "\r\n";
  writeBody(out, message.body);
  for (const auto& a : message.attachments) {
    const std::string type =
        a.contentType.empty() ? contentTypeFor(a.fileName) : singleLine(a.contentType);
    const std::string name = quotedFileName(a.fileName);
    out += "--" + boundary + "\r\n";
    out += "Content-Type: " + type + "; name=\"" + name + "\"\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
    out += base64Encode(a.bytes);
  }
  out += "--" + boundary + "--\r\n";
  return out;
}

}  // namespace rt::mail
