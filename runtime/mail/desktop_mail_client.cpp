#include "runtime/mail/desktop_mail_client.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "runtime/core/checked_path.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/owned_files.h"
#include "runtime/core/paths.h"
#include "runtime/core/program_trust.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/mail/mime_writer.h"
#include "runtime/mail/program_run.h"
#include "runtime/mail/user_mail_settings.h"

namespace rt::mail {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultSendmail = "/usr/sbin/sendmail";

// Messages being written into OUTBOX/: ".qev-eml-<owner>-" until they are complete.
constexpr const char* kTempPrefix = ".qev-eml-";

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

std::string stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

// The outbox, made where missing and held open under the link rule (rt::CheckedPath).
CheckedPath openOutbox(const fs::path& outbox) {
  CheckedPath folder = CheckedPath::makeFolders(outbox);
  if (!folder.ok())
    throw std::runtime_error("cannot create a file in " + outbox.string() + ": " + folder.reason());
  return folder;
}

// A new folder in `outbox` that no other call (in this or another process) has taken: it is
// created exclusively, for this user alone.
fs::path reserveFolder(const fs::path& outbox) {
  const CheckedPath folder = openOutbox(outbox);
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 10000; ++attempt) {
    const std::string name = fmt::format("{}-{}-{}", stamp(), getpid(), counter.fetch_add(1));
    if (::mkdirat(folder.folder(), name.c_str(), 0700) == 0) return folder.path() / name;
    if (errno != EEXIST) break;
  }
  throw std::runtime_error(std::string("cannot create a file in ") + outbox.string() + ": " +
                           std::strerror(errno));
}

// Writes a message into the outbox so that a mail program (or the user) never finds half of one
// there: the message is written whole (rt::WholeFileWriter) under a new ".eml" name, never
// replacing a message of another call. Temporary files of killed writers are removed here.
// Returns the message's file.
fs::path writeWhole(const fs::path& outbox, const std::string& bytes) {
  static std::atomic<unsigned> counter{0};
  auto nextName = [&] {
    return outbox / fmt::format("{}-{}-{}.eml", stamp(), getpid(), counter.fetch_add(1));
  };
  WholeFileWriter file(nextName(), WholeFileOptions(kTempPrefix).keepExisting().withNewMode(0600));
  if (const int err = file.open())
    throw std::runtime_error("cannot create a file in " + outbox.string() + ": " +
                             file.reason(err));
  file.write(bytes);
  int err = file.commit();
  fs::path name = file.target();
  for (int attempt = 0; err == EEXIST && attempt < 10000; ++attempt) {
    name = nextName();
    err = file.commitAs(name);
  }
  if (err == EEXIST) throw std::runtime_error("cannot create a file in " + outbox.string());
  if (err != 0) throw std::runtime_error("cannot write " + name.string() + ": " + file.reason(err));
  return name;
}

std::string failureText(const std::vector<std::string>& command, const ProgramResult& r) {
  if (!r.started)
    return fmt::format("The mail program {} could not be started: {}", quotedValue(command[0]),
                       r.startError);
  std::string text = fmt::format("The mail program {} ended with status {}",
                                 quotedValue(command[0]), r.exitStatus);
  std::string detail = r.errorOutput;
  while (!detail.empty() && std::isspace(static_cast<unsigned char>(detail.back())))
    detail.pop_back();
  // What the program wrote is its own text, not this one's: quoted short.
  if (!detail.empty()) text += ": " + quotedValue(detail);
  return text;
}

MailOutcome refused(const std::string& why) {
  MailOutcome o;
  o.errorNumber = mail_error::kRefused;
  o.errorText = why;
  return o;
}

MailOutcome programOutcome(const std::vector<std::string>& command, const ProgramResult& r) {
  MailOutcome o;
  if (r.started && r.exitStatus == 0) {
    o.handedOver = true;
    return o;
  }
  o.errorNumber = r.started ? mail_error::kProgramFailed : mail_error::kNotStarted;
  o.errorText = failureText(command, r);
  return o;
}

}  // namespace

DesktopMailSettings DesktopMailSettings::load() {
  DesktopMailSettings s;
  s.desktopSession = envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
  s.outbox = rt::Paths::dataFolder() / "OUTBOX";
  const rt::IniContents ini = mailSettings();
  if (!(s.refusal = mailSettingsProblem(ini)).empty()) return s;
  s.address = rt::clip(ini.get("MAIL", "ADDRESS"));
  s.composeCommand = splitCommandLine(ini.get("MAIL", "COMPOSE"));
  const std::string submit = rt::clip(ini.get("MAIL", "SENDMAIL"));
  if (rt::upper(submit) == "NONE") {
  } else if (!submit.empty()) {
    s.submitCommand = splitCommandLine(submit);
  } else if (::access(kDefaultSendmail, X_OK) == 0) {
    s.submitCommand = {kDefaultSendmail, "-t", "-i"};
  }
  return s;
}

DesktopMailClient::DesktopMailClient(DesktopMailSettings settings)
    : settings_(std::move(settings)) {}

std::string DesktopMailClient::defaultAddress() {
  return settings_.address;
}

MailMessage DesktopMailClient::withSender(const MailMessage& message) const {
  MailMessage m = message;
  if (rt::clip(m.from).empty()) m.from = settings_.address;
  return m;
}

MailOutcome DesktopMailClient::saveToOutbox(const MailMessage& message, bool draft) {
  MailOutcome o;
  try {
    openOutbox(settings_.outbox);
    MimeOptions options;
    options.draft = draft;
    o.savedAs = writeWhole(settings_.outbox, mimeMessage(withSender(message), options));
    o.handedOver = true;
  } catch (const std::exception& e) {
    o.errorNumber = mail_error::kNotWritten;
    o.errorText = e.what();
  }
  return o;
}

MailOutcome DesktopMailClient::runCompose(const std::vector<std::string>& command,
                                          const MailMessage& message) {
  const TrustedProgram program = findTrustedProgram(command[0]);
  if (!program.problem.empty()) return refusedProgram(command[0], program);
  std::vector<std::string> argv = command;
  if (!rt::clip(message.subject).empty()) argv.insert(argv.end(), {"--subject", message.subject});
  if (!message.body.empty()) argv.insert(argv.end(), {"--body", message.body});
  for (const auto& a : message.cc)
    if (!rt::clip(a).empty()) argv.insert(argv.end(), {"--cc", a});
  for (const auto& a : message.bcc)
    if (!rt::clip(a).empty()) argv.insert(argv.end(), {"--bcc", a});
  // Recipients come last. xdg-email takes no "--" end of options, so a recipient that starts
  // with '-' would read as an option: such an entry is refused.
  std::vector<std::string> recipients;
  for (const auto& a : message.to) {
    const std::string to = rt::clip(a);
    if (to.empty()) continue;
    if (to[0] == '-') {
      MailOutcome o;
      o.errorNumber = mail_error::kProgramFailed;
      o.errorText = "Not an e-mail address: " + quotedValue(to);
      return o;
    }
    recipients.push_back(to);
  }
  // The mail program may read the attachments after this call returns: they live in a folder
  // of their own under OUTBOX/, apart from the caller's files and from other messages.
  fs::path folder;
  if (!message.attachments.empty()) {
    try {
      folder = reserveFolder(settings_.outbox);
      for (const auto& a : message.attachments) {
        std::string name = fs::path(a.fileName).filename().string();
        if (name.empty() || name == "." || name == "..") name = "attachment";
        const fs::path file = folder / name;
        std::string why;
        if (writeFileWhole(file, a.bytes, WholeFileOptions(kTempPrefix).asOutput(), &why) != 0)
          throw std::runtime_error("cannot write " + file.string() + ": " + why);
        argv.insert(argv.end(), {"--attach", file.string()});
      }
    } catch (const std::exception& e) {
      if (!folder.empty()) removeTree(folder);
      MailOutcome o;
      o.errorNumber = mail_error::kNotWritten;
      o.errorText = e.what();
      return o;
    }
  }
  argv.insert(argv.end(), recipients.begin(), recipients.end());
  argv[0] = program.path.string();
  MailOutcome o = programOutcome(command, runProgram(argv));
  // The mail program did not take the message: its copies of the attachments would lie in
  // OUTBOX/ with nothing to send them.
  if (!o.handedOver && !folder.empty()) removeTree(folder);
  return o;
}

MailOutcome DesktopMailClient::compose(const MailMessage& message) {
  if (!settings_.refusal.empty()) return refused(settings_.refusal);
  if (!settings_.composeCommand.empty()) return runCompose(settings_.composeCommand, message);
  // A desktop without xdg-email installed is no mail program: the draft goes to OUTBOX/.
  if (settings_.desktopSession && !findTrustedProgram("xdg-email").missing)
    return runCompose({"xdg-email"}, message);
  return saveToOutbox(message, true);
}

MailOutcome DesktopMailClient::send(const MailMessage& message) {
  if (!settings_.refusal.empty()) return refused(settings_.refusal);
  if (settings_.submitCommand.empty()) return saveToOutbox(message, false);
  const TrustedProgram program = findTrustedProgram(settings_.submitCommand[0]);
  if (!program.problem.empty()) return refusedProgram(settings_.submitCommand[0], program);
  std::vector<std::string> argv = settings_.submitCommand;
  argv[0] = program.path.string();
  return programOutcome(settings_.submitCommand,
                        runProgram(argv, mimeMessage(withSender(message))));
}

MailOutcome DesktopMailClient::refusedProgram(const std::string& name,
                                              const TrustedProgram& program) {
  if (program.missing) {
    ProgramResult notFound;
    notFound.startError = program.problem;
    return programOutcome({name}, notFound);
  }
  return refused("The mail program " + quotedValue(name) + " is not started: " + program.problem);
}

}  // namespace rt::mail
