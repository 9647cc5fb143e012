// The SMTP client against a real SMTP server on 127.0.0.1: plain, STARTTLS and implicit TLS,
// AUTH, a refused recipient, a refused login, a server that is down, and addresses that would
// add SMTP commands.
#include "runtime/mail/smtp_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "runtime/mail/pem_certificates.h"
#include "testing/refused_port.h"
#include "testing/smtp_test_server.h"

namespace rt::mail {
namespace {

using test::SmtpTestServer;
using test::SmtpTestServerOptions;

// Lines end in CRLF, and one body line starts with a dot. The SMTP transfer has to dot-stuff that
// line and the server has to unstuff it, so the received body still reads ".leading dot survives".
const std::string kMessage =
    "From: statements@acme.example\r\n"
    "To: buyer@baker.example\r\n"
    "Subject: Statement\r\n"
    "Date: Mon, 14 Dec 2026 17:04:05 +0000\r\n"
    "Message-ID: <1@acme.example>\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: text/plain; charset=utf-8\r\n"
    "\r\n"
    "A PDF of your Statement is Attached\r\n"
    ".leading dot survives\r\n";

// Longer than the test itself may take: a send to the test server ends by the server's answer,
// never by a time limit a busy machine could reach first.
constexpr long kBeyondTheTest = 3600;

// Points the settings at the test server on loopback with every time limit at kBeyondTheTest. For
// any security other than Plain it trusts the test server's own certificate in place of the system
// store.
SmtpServer serverAt(const SmtpTestServer& s, SmtpSecurity security = SmtpSecurity::Plain) {
  SmtpServer server;
  server.host = "127.0.0.1";
  server.port = s.port();
  server.security = security;
  server.connectTimeoutSeconds = kBeyondTheTest;
  server.stallTimeoutSeconds = kBeyondTheTest;
  server.timeoutSeconds = kBeyondTheTest;
  // Plain settings get no certificates here; a case that expects a STARTTLS upgrade from plain
  // settings sets them itself.
  if (security != SmtpSecurity::Plain)
    server.caCertificates = SmtpTestServer::read(s.certificate());
  return server;
}

// One sender and one recipient, used by every send that is meant to reach the server.
const SmtpEnvelope kEnvelope{"statements@acme.example", {"buyer@baker.example"}};

TEST(SmtpClientTest, EverySecurityDeliversTheMessageWithAuthWhenAsked) {
  struct Case {
    const char* name;
    std::string tls;
    SmtpSecurity security;
    bool auth;
  } cases[] = {
      {"plain, no AUTH", "", SmtpSecurity::Plain, false},
      {"plain settings with AUTH, upgraded by STARTTLS", "starttls", SmtpSecurity::Plain, true},
      {"STARTTLS with AUTH", "starttls", SmtpSecurity::StartTls, true},
      {"implicit TLS with AUTH", "implicit", SmtpSecurity::Tls, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server options, as the case names show, are: its TLS mode, the "user:password" it
    // accepts (empty: no AUTH), and the recipients it refuses.
    SmtpTestServer s({c.tls, c.auth ? "mailer:s3cret pass" : "", {}});
    SmtpServer server = serverAt(s, c.security);
    // serverAt gives plain settings no certificates, so the STARTTLS upgrade from plain settings
    // needs them here; for the other TLS cases this only repeats what serverAt did.
    if (!c.tls.empty()) server.caCertificates = SmtpTestServer::read(s.certificate());
    // Credentials are set in every case, so the no-AUTH case checks that the client logs in only
    // when asked.
    server.authenticate = c.auth;
    server.userName = "mailer";
    server.password = "s3cret pass";
    const SmtpResult r = sendSmtp(server, kEnvelope, kMessage);
    // An ASSERT returns from the whole test, so a failed case skips the cases after it.
    ASSERT_TRUE(r.sent()) << r.errorNumber << " " << r.errorText;
    EXPECT_EQ(r.loggedIn, c.auth);
    const auto received = s.messages();
    ASSERT_EQ(received.size(), 1u);
    // The server reports the envelope as "from" and "to" lines. This checks MAIL FROM and RCPT TO
    // apart from the From and To headers.
    EXPECT_EQ(SmtpTestServer::envelope(received[0]),
              "from statements@acme.example\nto buyer@baker.example\n");
    const std::string parsed = s.readMessage(received[0]);
    // The parsed form ends header lines in LF and quotes the body, so "\\n" stands for a written
    // backslash-n. The second body line shows the leading dot came through.
    EXPECT_NE(parsed.find("Subject: Statement\n"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("Body: 'A PDF of your Statement is Attached\\n.leading dot survives\\n'"),
              std::string::npos)
        << parsed;
  }
}

// Each case must end with its own number, either an SMTP reply code (550, 530, 535) or a CURLcode,
// and must leave no message at the server.
TEST(SmtpClientTest, FailuresComeBackAsNumbersAndNothingIsDelivered) {
  struct Case {
    const char* name;
    SmtpTestServerOptions options;
    SmtpSecurity security;
    bool auth;
    std::string password;
    int error;
    std::string logins;     // the logins the server saw
    bool loggedIn = false;  // the server accepted the login
  } cases[] = {
      {"refused recipient",
       {"", "", {"buyer@baker.example"}},
       SmtpSecurity::Plain,
       false,
       "",
       550,
       ""},
      {"refused recipient after an accepted login",
       {"starttls", "mailer:right", {"buyer@baker.example"}},
       SmtpSecurity::StartTls,
       true,
       "right",
       550,
       "mailer\n",
       true},
      {"server needs AUTH, none given",
       {"starttls", "mailer:right", {}},
       SmtpSecurity::StartTls,
       false,
       "",
       530,
       ""},
      {"wrong password",
       {"starttls", "mailer:right", {}},
       SmtpSecurity::StartTls,
       true,
       "wrong",
       535,
       "mailer\n"},
      {"STARTTLS asked of a server without it",
       {},
       SmtpSecurity::StartTls,
       false,
       "",
       CURLE_USE_SSL_FAILED,
       ""},
      // A password never goes in clear text: plain settings that log in need STARTTLS too.
      {"AUTH on plain settings to a server without STARTTLS",
       {"", "mailer:right", {}},
       SmtpSecurity::Plain,
       true,
       "right",
       CURLE_USE_SSL_FAILED,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmtpTestServer s(c.options);
    SmtpServer server = serverAt(s, c.security);
    server.authenticate = c.auth;
    server.userName = "mailer";
    server.password = c.password;
    const SmtpResult r = sendSmtp(server, kEnvelope, kMessage);
    // errorNumber holds the server's reply code or libcurl's code in the same int.
    EXPECT_EQ(r.errorNumber, c.error) << r.errorText;
    EXPECT_FALSE(r.errorText.empty());
    // Whenever a password was set, the error text must not repeat it.
    if (!c.password.empty()) {
      EXPECT_EQ(r.errorText.find(c.password), std::string::npos);
    }
    EXPECT_TRUE(s.messages().empty());
    // authAttempts holds one user name per line for each login the server saw. It is empty in the
    // cases that stop before AUTH, such as the two where STARTTLS cannot be had.
    EXPECT_EQ(s.authAttempts(), c.logins);
    // loggedIn follows the login alone, so the refused recipient after an accepted login still
    // reports true.
    EXPECT_EQ(r.loggedIn, c.loggedIn);
  }
}

// A login is the server's 235 reply to the AUTH sent, once the password went out in it: a "235"
// anywhere else (the greeting, a line of the EHLO reply before TLS, the answer to MAIL FROM), or
// one that answers AUTH before the password was asked for, is no login, and no password went
// there.
TEST(SmtpClientTest, OnlyTheAnswerToAuthIsALogin) {
  // The options also say where the server answers "235" outside a real login ("greeting", "ehlo",
  // "mail"), or how it answers AUTH early ("at-once", "after-334-line", "after-user").
  struct Case {
    const char* name;
    SmtpTestServerOptions options;
    SmtpSecurity security;
    bool trusted;  // the client trusts the server's certificate
    int error;
    bool loggedIn;
  } cases[] = {
      {"greeting \"235\", no STARTTLS offered",
       {"", "", {}, "greeting"},
       SmtpSecurity::Plain,
       false,
       CURLE_USE_SSL_FAILED,
       false},
      {"greeting \"235\", no AUTH offered",
       {"starttls", "", {}, "greeting"},
       SmtpSecurity::StartTls,
       true,
       0,
       false},
      {"\"235-\" in the EHLO reply before TLS, certificate not trusted",
       {"starttls", "", {}, "ehlo"},
       SmtpSecurity::Plain,
       false,
       CURLE_PEER_FAILED_VERIFICATION,
       false},
      {"\"235-\" in the EHLO reply before TLS, no AUTH offered after it",
       {"starttls", "", {}, "ehlo"},
       SmtpSecurity::Plain,
       true,
       0,
       false},
      {"MAIL FROM answered \"235\", no AUTH offered",
       {"starttls", "", {}, "mail"},
       SmtpSecurity::StartTls,
       true,
       0,
       false},
      {"AUTH PLAIN answered \"235\" at once",
       {"starttls", "", {}, "", "at-once"},
       SmtpSecurity::StartTls,
       true,
       CURLE_LOGIN_DENIED,
       false},
      {"AUTH PLAIN answered \"334-\" and \"235\"",
       {"starttls", "", {}, "", "after-334-line"},
       SmtpSecurity::StartTls,
       true,
       CURLE_LOGIN_DENIED,
       false},
      {"AUTH LOGIN answered \"235\" once the user name came",
       {"starttls", "", {}, "", "after-user"},
       SmtpSecurity::StartTls,
       true,
       CURLE_LOGIN_DENIED,
       false},
      {"a real login on a server that also says \"235\" elsewhere",
       {"starttls", "mailer:right", {}, "greeting"},
       SmtpSecurity::StartTls,
       true,
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmtpTestServer s(c.options);
    SmtpServer server = serverAt(s, c.security);
    // serverAt trusts the certificate only for StartTls settings. The "ehlo" cases use Plain
    // settings, so they depend on this line: untrusted, the send stops at verification before any
    // AUTH.
    if (c.trusted) server.caCertificates = SmtpTestServer::read(s.certificate());
    // Every case asks for a login. Where the server offers no AUTH, the send still succeeds (error
    // 0), and loggedIn must stay false.
    server.authenticate = true;
    server.userName = "mailer";
    server.password = "right";
    const SmtpResult r = sendSmtp(server, kEnvelope, kMessage);
    EXPECT_EQ(r.errorNumber, c.error) << r.errorText;
    EXPECT_EQ(r.loggedIn, c.loggedIn);
    // The user name is recorded only for the one real login. The cases where AUTH was answered
    // "235" too early record none.
    EXPECT_EQ(s.authAttempts(), c.loggedIn ? "mailer\n" : "");
    // A message arrives exactly when the send reports no error.
    EXPECT_EQ(s.messages().size(), c.error == 0 ? 1u : 0u);
  }
}

TEST(SmtpClientTest, UntrustedCertificateAndDownServerFail) {
  {
    SmtpTestServer s({"starttls", "", {}});
    SmtpServer server = serverAt(s, SmtpSecurity::StartTls);
    server.caCertificates.clear();  // the system's store does not know the test's certificate
    EXPECT_EQ(sendSmtp(server, kEnvelope, kMessage).errorNumber, CURLE_PEER_FAILED_VERIFICATION);
    // Certificates TLS cannot read are said as such, naming the file they came from.
    server.caFile = "/home/ann/office-ca.pem";
    // The block looks like a certificate, but its body is not base64, so TLS cannot read it.
    server.caCertificates =
        "-----BEGIN CERTIFICATE-----\nnot base64 at all\n-----END CERTIFICATE-----\n";
    const SmtpResult unreadable = sendSmtp(server, kEnvelope, kMessage);
    EXPECT_EQ(unreadable.errorNumber, smtp_error::kNotCertificates) << unreadable.errorText;
    // rfind with position 0 tests a prefix: the text must begin with this sentence, whatever
    // reason follows the parenthesis.
    EXPECT_EQ(
        unreadable.errorText.rfind("The certificate file \"/home/ann/office-ca.pem\" holds no "
                                   "certificate that can be read (",
                                   0),
        0u)
        << unreadable.errorText;
    EXPECT_TRUE(s.messages().empty());
  }
  // A loopback port that refuses connections, so the send fails at connect rather than waiting for
  // a time limit.
  const qev_testing::RefusedPort refused;
  SmtpServer down;
  down.host = "127.0.0.1";
  down.port = refused.port();
  down.connectTimeoutSeconds = kBeyondTheTest;
  const SmtpResult r = sendSmtp(down, kEnvelope, kMessage);
  EXPECT_EQ(r.errorNumber, CURLE_COULDNT_CONNECT) << r.errorText;
}

// libcurl refuses a whole bundle for one block it cannot read; the good certificates of the
// bundle, taken apart from it, are used.
TEST(SmtpClientTest, TheGoodCertificatesOfABundleWithABrokenBlockAreUsed) {
  SmtpTestServer s({"starttls", "", {}});
  SmtpServer server = serverAt(s, SmtpSecurity::StartTls);
  // The trusted certificate, followed by a block whose base64 is far too short to be a
  // certificate.
  const std::string bundle =
      server.caCertificates + "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
  server.caCertificates = bundle;
  EXPECT_EQ(sendSmtp(server, kEnvelope, kMessage).errorNumber, smtp_error::kNotCertificates);
  // readableCertificates drops the broken block and keeps the server's certificate, so the same
  // send now succeeds.
  server.caCertificates = readableCertificates(bundle);
  const SmtpResult r = sendSmtp(server, kEnvelope, kMessage);
  EXPECT_EQ(r.errorNumber, 0) << r.errorText;
  EXPECT_EQ(s.messages().size(), 1u);
}

// A server on 127.0.0.1 that stops answering: silent from the start, or after it has taken the
// whole message (the final reply never comes). It holds each connection until it is destroyed.
class StalledServer {
 public:
  // Binding port 0 lets the system pick a free port, which getsockname reads back. The thread
  // starts last, once listener_ and port_ are set.
  explicit StalledServer(bool greets) : greets_(greets) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 1);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  // Shutting down the listener wakes an accept() that never got a connection. The thread is joined
  // before client_ is closed, so serve never uses a closed descriptor.
  ~StalledServer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    if (client_ >= 0) ::shutdown(client_, SHUT_RDWR);  // wakes a recv() still waiting
    thread_.join();
    if (client_ >= 0) ::close(client_);
  }
  int port() const { return port_; }

 private:
  void serve() {
    client_ = ::accept(listener_, nullptr, nullptr);
    // Without greets_, the connection is held open and never written to, so the client waits for a
    // greeting until its stall limit.
    if (client_ < 0 || !greets_) return;
    auto say = [&](const char* line) {
      // MSG_NOSIGNAL keeps a write to a closed peer from raising SIGPIPE, which would end the test
      // process.
      return ::send(client_, line, std::strlen(line), MSG_NOSIGNAL) > 0;
    };
    say("220 stalled.example ESMTP\r\n");
    std::string in;
    char buffer[4096];
    // After DATA, input is only searched for the end of the message.
    bool data = false;
    while (true) {
      const ssize_t n = ::recv(client_, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      in.append(buffer, static_cast<size_t>(n));
      if (data) {
        // The search covers everything received since DATA, so an end mark split across two recv()
        // calls is still found.
        if (in.find("\r\n.\r\n") != std::string::npos)
          return;  // the message is in: no reply follows
        continue;
      }
      size_t end;
      // Only whole CRLF lines are answered; a partial line waits in `in` for the rest. The
      // one-line EHLO reply offers neither STARTTLS nor AUTH.
      while ((end = in.find("\r\n")) != std::string::npos) {
        const std::string line = in.substr(0, end);
        in.erase(0, end + 2);
        if (line.rfind("EHLO", 0) == 0)
          say("250 stalled.example\r\n");
        else if (line.rfind("DATA", 0) == 0) {
          say("354 go ahead\r\n");
          data = true;
          // Lines after DATA are message text, not commands, so line handling stops here.
          break;
        } else
          say("250 ok\r\n");
      }
    }
  }

  bool greets_;
  int listener_ = -1;
  // Atomic because serve() sets it on the thread while the destructor reads it.
  std::atomic<int> client_{-1};
  int port_ = 0;
  std::thread thread_;
};

TEST(SmtpClientTest, AStalledServerEndsTheSendWithTheTimeoutError) {
  SmtpServer defaults;
  // Checks the settings a default SmtpServer carries: 20 s to connect and 60 s for a stall.
  EXPECT_EQ(defaults.connectTimeoutSeconds, 20);
  EXPECT_EQ(defaults.stallTimeoutSeconds, 60);
  for (bool greets : {false, true}) {
    SCOPED_TRACE(greets ? "silent after the message" : "silent from the start");
    StalledServer stalled(greets);
    SmtpServer server;
    server.host = "127.0.0.1";
    server.port = stalled.port();
    // The connect limit of 2 s also covers the wait for a greeting that never comes. Which limit
    // fires there is left to libcurl, and both end in CURLE_OPERATION_TIMEDOUT.
    server.connectTimeoutSeconds = 2;
    server.stallTimeoutSeconds = 2;
    server.timeoutSeconds = kBeyondTheTest;  // so only the stall can end the send in time
    const auto start = std::chrono::steady_clock::now();
    const SmtpResult r = sendSmtp(server, kEnvelope, kMessage);
    EXPECT_EQ(r.errorNumber, CURLE_OPERATION_TIMEDOUT) << r.errorText;
    // The 120 s bound sits far above the 2 s limits, so a slow machine passes, while a send
    // waiting out kBeyondTheTest would not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
  }
}

TEST(SmtpClientTest, AddressesThatAreNotOneMailboxAreRefusedBeforeConnecting) {
  // The cases are: empty, a CRLF that would add an RCPT TO command, lists with a comma or
  // semicolon, no "@", two "@", angle brackets, and a space.
  for (const char* bad : {"", "buyer@baker.example\r\nRCPT TO:<x@evil.example>",
                          "a@b.example, c@d.example", "a@b.example;c@d.example", "no-at-sign",
                          "two@@at.example", "<a@b.example>", "a b@c.example"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(isSingleMailbox(bad));
    SmtpServer server;
    server.host = "127.0.0.1";
    // Port 1 is never reached: getting kBadAddress instead of a connect error shows the address
    // check comes first.
    server.port = 1;
    EXPECT_EQ(sendSmtp(server, {"statements@acme.example", {bad}}, kMessage).errorNumber,
              smtp_error::kBadAddress);
    // A bad sender is refused just as a bad recipient is.
    EXPECT_EQ(sendSmtp(server, {bad, {"buyer@baker.example"}}, kMessage).errorNumber,
              smtp_error::kBadAddress);
  }
  // Dots, a "+tag" and subdomains still make one mailbox.
  EXPECT_TRUE(isSingleMailbox("first.last+tag@sub.baker.example"));
}

}  // namespace
}  // namespace rt::mail
