#pragma once
// Test support: a real SMTP server (aiosmtpd, testing/testdata/smtp_test_server.py) on 127.0.0.1
// and a free port, started by the test and stopped when the object goes. Each received message is
// kept as NNN.eml with its envelope in NNN.env; readMessage() opens one with Python's email
// package, an independent MIME parser. Thread-safety: one object per test, used on the test's
// thread.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/temp_folder.h"

extern char** environ;

namespace rt::mail::test {

struct SmtpTestServerOptions {
  std::string tls;                  // "", "starttls" or "implicit"
  std::string auth;                 // "user:password" to require AUTH
  std::vector<std::string> refuse;  // recipients answered with 550
  // Where the server says "235" though no login was asked: "greeting", "ehlo" (a "235-" line
  // before TLS) or "mail" (the answer to MAIL FROM); "": nowhere.
  std::string say235 = {};
  // How AUTH is answered "235" before the password came: "at-once" (to a bare AUTH PLAIN),
  // "after-334-line" (a "334-" line, then "235") or "after-user" (AUTH LOGIN, once the user name
  // came); "": AUTH as --auth sets it.
  std::string auth235 = {};
};

class SmtpTestServer {
 public:
  explicit SmtpTestServer(const SmtpTestServerOptions& options = {}) {
    std::vector<std::string> args = {
        "/usr/bin/python3", std::string(QEV_SOURCE_DIR) + "/testing/testdata/smtp_test_server.py",
        folder_.string()};
    if (!options.tls.empty()) args.insert(args.end(), {"--tls", options.tls});
    if (!options.auth.empty()) args.insert(args.end(), {"--auth", options.auth});
    for (const auto& r : options.refuse) args.insert(args.end(), {"--refuse", r});
    if (!options.say235.empty()) args.insert(args.end(), {"--say-235", options.say235});
    if (!options.auth235.empty()) args.insert(args.end(), {"--auth-235", options.auth235});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    stdin_ = fds[1];
    if (rc != 0) throw std::runtime_error("cannot start the SMTP test server");

    // The server writes its port once it takes connections, however long a busy machine keeps
    // it from that; a server that ended before is an error.
    const auto portFile = folder_.path() / "port";
    while (!std::filesystem::exists(portFile)) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        close(stdin_);
        throw std::runtime_error("the SMTP test server ended before it took connections");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    port_ = std::stoi(read(portFile));
  }

  ~SmtpTestServer() {
    if (stdin_ >= 0) close(stdin_);
    if (pid_ > 0) {
      int status = 0;
      for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          pid_ = 0;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
  }
  SmtpTestServer(const SmtpTestServer&) = delete;
  SmtpTestServer& operator=(const SmtpTestServer&) = delete;

  int port() const { return port_; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  std::filesystem::path certificate() const { return folder_.path() / "cert.pem"; }

  // The received messages, oldest first.
  std::vector<std::filesystem::path> messages() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
      if (e.path().extension() == ".eml") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }

  // The user names of the logins tried (AUTH), one a line: "" when no client sent a password.
  std::string authAttempts() const { return read(folder_.path() / "auth.log"); }

  // The envelope of a received message: "from A\nto B\n...".
  static std::string envelope(const std::filesystem::path& eml) {
    auto env = eml;
    return read(env.replace_extension(".env"));
  }

  // Parses a received message with Python's email package; one line each: "From: ...",
  // "To: ...", "Subject: ...", "Date: yes|no", "Message-ID: yes|no", "Body: <repr>", then per
  // attachment "Attachment: NAME TYPE SIZE" followed by "Text: <repr>" holding the attachment's
  // words (pdftotext for a PDF).
  std::string readMessage(const std::filesystem::path& eml) const {
    const auto script = folder_.path() / "read_message.py";
    std::ofstream(script) << R"(import sys, email, subprocess
from email import policy
m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=policy.default)
print('From:', m['From'])
print('To:', m['To'])
print('Subject:', m['Subject'])
print('Date:', 'yes' if m['Date'] else 'no')
print('Message-ID:', 'yes' if m['Message-ID'] else 'no')
body = m.get_body(preferencelist=('plain',))
print('Body:', repr(body.get_content() if body is not None else None))
for part in m.iter_attachments():
    data = part.get_payload(decode=True)
    print('Attachment:', part.get_filename(), part.get_content_type(), len(data))
    if part.get_content_type() == 'application/pdf':
        text = subprocess.run(['pdftotext', '-', '-'], input=data, capture_output=True).stdout.decode()
    else:
        text = data.decode(errors='replace')
    print('Text:', repr(' '.join(text.split())))
)";
    const auto out = folder_.path() / "read_message.txt";
    const std::string cmd = "/usr/bin/python3 '" + script.string() + "' '" + eml.string() +
                            "' > '" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << read(out);
    return read(out);
  }

  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  qev_testing::TempFolder folder_{
      "qev-smtp"};  // the received messages; removed after the server has stopped
  pid_t pid_ = 0;
  int stdin_ = -1;
  int port_ = 0;
};

}  // namespace rt::mail::test
