#include "runtime/mail/smtp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

#include "runtime/core/quoted_value.h"

namespace rt::mail {

namespace {

// libcurl's global set-up is not thread-safe: do it once, before the first handle.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Upload {
  std::string_view data;
  size_t offset = 0;
};

size_t readMessage(char* buffer, size_t size, size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  const size_t n = std::min(size * count, upload->data.size() - upload->offset);
  std::memcpy(buffer, upload->data.data() + upload->offset, n);
  upload->offset += n;
  return n;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Whether the server accepted the login, told from the exchange as libcurl's debug callback shows
// it. A login is the server's final 235 reply to an AUTH command this program sent, once the
// credentials went out in it: with the command (an initial response after the mechanism) or as
// the answer to a challenge (334) of the server; nothing else counts (a greeting, a line of the
// EHLO reply or the answer to MAIL FROM may start "235" too, and a server may say "235" before
// it was given anything). Of the lines sent only the command's verb, whether anything follows
// its mechanism, and whether a line answers a challenge are looked at: what they carry holds the
// password, and is never kept.
class LoginWatch {
 public:
  bool loginAccepted() const { return accepted_; }

  void sent(std::string_view line) {
    if (verbIs(line, "AUTH")) {
      awaitingAuth_ = true;
      challenged_ = false;
      accepted_ = false;  // a new exchange: the one before it was no login
      credentialsSent_ = holdsInitialResponse(line);
      return;
    }
    if (!awaitingAuth_ || !challenged_) return;
    // The answer to the challenge; "*" alone gives the exchange up instead.
    challenged_ = false;
    if (withoutLineEnd(line) != "*") credentialsSent_ = true;
  }

  void received(std::string_view line) {
    if (!awaitingAuth_ || !isFinalReply(line)) return;
    const std::string_view code = line.substr(0, 3);
    if (code == "334") {  // a challenge: the login goes on with our answer
      challenged_ = true;
      return;
    }
    // A reply that comes while a challenge is still unanswered closes an exchange in which the
    // last thing asked was never given.
    if (code == "235" && credentialsSent_ && !challenged_) accepted_ = true;
    awaitingAuth_ = false;
    challenged_ = false;
  }

 private:
  static std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    return line;
  }
  // Whether `line` starts with the command `verb` (as sent, whatever its case) and a blank or the
  // line's end.
  static bool verbIs(std::string_view line, std::string_view verb) {
    if (line.size() < verb.size()) return false;
    for (size_t i = 0; i < verb.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(line[i])) != verb[i]) return false;
    return line.size() == verb.size() || line[verb.size()] == ' ' || line[verb.size()] == '\r';
  }
  // Whether "AUTH mechanism ..." carries an initial response after its mechanism ("=" stands for
  // an empty one).
  static bool holdsInitialResponse(std::string_view line) {
    line = withoutLineEnd(line);
    const size_t mechanismAt = line.find_first_not_of(' ', 4);
    if (mechanismAt == std::string_view::npos) return false;
    const size_t responseAt = line.find_first_not_of(' ', line.find(' ', mechanismAt));
    if (responseAt == std::string_view::npos) return false;
    return line.substr(responseAt) != "=";
  }
  // The last line of a reply: three digits, then a blank or the line's end ("235-" goes on).
  static bool isFinalReply(std::string_view line) {
    if (line.size() < 3) return false;
    for (size_t i = 0; i < 3; ++i)
      if (line[i] < '0' || line[i] > '9') return false;
    return line.size() == 3 || line[3] == ' ' || line[3] == '\r' || line[3] == '\n';
  }

  bool awaitingAuth_ = false;
  bool challenged_ = false;       // a 334 of the server awaits our answer
  bool credentialsSent_ = false;  // the credentials went out in this exchange
  bool accepted_ = false;
};

// libcurl's debug callback: the lines received, and the commands sent (CURLINFO_HEADER_OUT).
int watchLogin(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  auto* watch = static_cast<LoginWatch*>(user);
  if (type == CURLINFO_HEADER_OUT) watch->sent(std::string_view(data, size));
  if (type == CURLINFO_HEADER_IN) watch->received(std::string_view(data, size));
  return 0;
}

// "<address>": the form MAIL FROM and RCPT TO take.
std::string bracketed(std::string_view address) {
  return "<" + std::string(address) + ">";
}

}  // namespace

std::string whyNotSingleMailbox(std::string_view address) {
  if (address.empty()) return "the address is empty";
  for (unsigned char c : address) {
    if (c == '\r' || c == '\n') return "the address holds a line break";
    if (c == ',') return "the address holds a comma (one address only)";
    if (c == ';') return "the address holds a semicolon (one address only)";
    if (c == '<' || c == '>') return "the address holds an angle bracket";
    if (c == ' ') return "the address holds a blank";
    if (c < ' ' || c == 0x7F) return "the address holds a control character";
  }
  const size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == address.size() ||
      address.find('@', at + 1) != std::string_view::npos)
    return "the address needs one '@' with a name before it and a domain after it";
  return {};
}

bool isSingleMailbox(std::string_view address) {
  return whyNotSingleMailbox(address).empty();
}

SmtpResult sendSmtp(const SmtpServer& server, const SmtpEnvelope& envelope,
                    std::string_view message) {
  if (!isSingleMailbox(envelope.from))
    return {smtp_error::kBadAddress, "The sender address is not one plain e-mail address."};
  if (envelope.to.empty()) return {smtp_error::kBadAddress, "The message has no recipient."};
  for (const auto& to : envelope.to)
    if (!isSingleMailbox(to))
      return {smtp_error::kBadAddress, "The recipient address is not one plain e-mail address."};
  if (server.host.empty() || server.host.find_first_of(" /\\@\r\n") != std::string::npos)
    return {smtp_error::kBadAddress, "The mail server name is not valid."};

  initCurlOnce();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return {CURLE_FAILED_INIT, "The mail connection could not be set up."};
  CURL* c = curl.get();

  const bool implicitTls = server.security == SmtpSecurity::Tls;
  const std::string url = std::string(implicitTls ? "smtps://" : "smtp://") + server.host + ":" +
                          std::to_string(server.port);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // A password goes only over TLS: a send that authenticates must upgrade, whatever was asked.
  const bool mustUpgrade = server.security == SmtpSecurity::StartTls || server.authenticate;
  if (!implicitTls)
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     static_cast<long>(mustUpgrade ? CURLUSESSL_ALL : CURLUSESSL_TRY));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!server.caCertificates.empty()) {
    curl_blob certificates{const_cast<char*>(server.caCertificates.data()),
                           server.caCertificates.size(), CURL_BLOB_COPY};
    curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &certificates);
    // Her certificates replace the system's store: the folder libcurl was built to search is
    // switched off too, so only the authorities she chose can vouch for the server.
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  }
  if (server.authenticate) {
    curl_easy_setopt(c, CURLOPT_USERNAME, server.userName.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
  }
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, server.connectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, server.timeoutSeconds);
  // A reply the server does not give, and an upload that does not move, both end the send.
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, server.stallTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, server.stallTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);

  const std::string from = bracketed(envelope.from);
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
  std::unique_ptr<curl_slist, SlistDeleter> recipients;
  for (const auto& to : envelope.to) {
    curl_slist* next = curl_slist_append(recipients.get(), bracketed(to).c_str());
    if (!next) return {CURLE_OUT_OF_MEMORY, "Out of memory."};
    recipients.release();
    recipients.reset(next);
  }
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

  Upload upload{message};
  curl_easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
  curl_easy_setopt(c, CURLOPT_READDATA, &upload);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));

  char detail[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);

  // libcurl does not say whether the login was accepted; the exchange does, so it is watched.
  LoginWatch login;
  if (server.authenticate) {
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, watchLogin);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &login);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  }

  const CURLcode rc = curl_easy_perform(c);
  SmtpResult result;
  // libcurl ends the send with "login denied" when the exchange did not go as its mechanism
  // needs (a 235 that came before the password did): whatever the server said, that is no login.
  result.loggedIn = login.loginAccepted() && rc != CURLE_LOGIN_DENIED;
  if (rc == CURLE_OK) return result;
  long reply = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
  result.errorText = detail[0] ? detail : curl_easy_strerror(rc);
  result.errorNumber = reply >= 400 ? static_cast<int>(reply) : static_cast<int>(rc);
  if (rc == CURLE_SSL_CACERT_BADFILE && !server.caCertificates.empty()) {
    result.errorNumber = smtp_error::kNotCertificates;
    result.errorText = "The certificate file " + quotedValue(server.caFile) +
                       " holds no certificate that can be read (" + shownValue(result.errorText) +
                       ")";
  }
  return result;
}

}  // namespace rt::mail
