// The real mail-client service, with programs of the test's own in place of the mail program
// and the submission program.
#include "runtime/mail/desktop_mail_client.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "runtime/core/file_commit.h"
#include "runtime/mail/program_run.h"
#include "testing/mail_test_support.h"

namespace rt::mail {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

// Each test gets a fresh scratch folder; settings() points OUTBOX into it and leaves both commands
// empty and desktopSession false, so compose() and send() fall back to the outbox unless a test
// sets a program.
class DesktopMailClientTest : public ::testing::Test {
 protected:
  DesktopMailSettings settings() {
    DesktopMailSettings s;
    s.address = "clerk@example.com";
    s.outbox = dir.path() / "OUTBOX";
    return s;
  }
  MailMessage message() {
    MailMessage m;
    m.to = {"bank@example.com"};
    m.subject = "Bank File";
    m.body = "Bank File Attached";
    // Written afresh on each call; its 13 bytes are the size the parsed attachment checks expect.
    test::writeFile(dir.path() / "CHECKS.TXT", "0001 100.00\r\n");
    m.attachments = {Attachment::fromFile(dir.path() / "CHECKS.TXT")};
    return m;
  }
  // Splits at '\n' only; text after the last newline is dropped, which files written by echo never
  // have.
  std::vector<std::string> lines(const fs::path& p) {
    std::vector<std::string> out;
    std::string text = test::readFile(p), line;
    for (char c : text) {
      if (c == '\n')
        out.push_back(std::move(line)), line.clear();
      else
        line += c;
    }
    return out;
  }
  ScratchFolder dir;
};

TEST_F(DesktopMailClientTest, ComposeHandsTheMessageToTheMailProgramAsArguments) {
  auto s = settings();
  const auto args = dir.path() / "args.txt";
  // Records each argument on a line, and keeps a copy of the attachment it was given.
  const auto program =
      test::writeProgram(dir.path() / "fake-mail",
                         "for a in \"$@\"; do echo \"$a\"; done > '" + args.string() + "'\n");
  s.composeCommand = {program.string(), "--utf8"};
  MailMessage m = message();
  m.subject = "Bank File $(touch injected) ; `touch injected2`";
  // A blank cc entry is skipped by runCompose, so no --cc reaches the program and eight arguments
  // arrive.
  m.cc = {" "};
  const MailOutcome o = DesktopMailClient(s).compose(m);
  ASSERT_TRUE(o.handedOver) << o.errorText;
  const auto got = lines(args);
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[0], "--utf8");
  EXPECT_EQ(got[1], "--subject");
  EXPECT_EQ(got[2], m.subject);  // passed as it is: no shell saw it
  EXPECT_EQ(got[3], "--body");
  EXPECT_EQ(got[5], "--attach");
  EXPECT_EQ(got[7], "bank@example.com");
  // The attachment lives on in a folder of the message's own under OUTBOX/.
  fs::remove(dir.path() / "CHECKS.TXT");
  // Deleting the caller's file first shows that the path given to the program names a copy; its
  // grandparent is OUTBOX because the copy sits in a folder reserved for this message.
  EXPECT_EQ(fs::path(got[6]).parent_path().parent_path(), dir.path() / "OUTBOX");
  EXPECT_EQ(test::readFile(got[6]), "0001 100.00\r\n");
  // A shell reading the subject would have created the file injected in the working directory.
  EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));
}

TEST_F(DesktopMailClientTest, AFailingOrMissingProgramIsReportedWithItsStatusAndText) {
  auto s = settings();
  s.composeCommand = {
      test::writeProgram(
          dir.path() / "broken-mail",
          "printf 'no mail account\\033[31m\\342\\200\\250\\302\\205x\\n' >&2; exit 3")
          .string()};
  MailOutcome o = DesktopMailClient(s).compose(message());
  EXPECT_FALSE(o.handedOver);
  EXPECT_EQ(o.errorNumber, mail_error::kProgramFailed);
  // Each of the three unprintable sequences the program writes shows as one '?', and failureText
  // trims the trailing newline before quoting.
  EXPECT_NE(o.errorText.find("ended with status 3: \"no mail account?[31m??x\""), std::string::npos)
      << o.errorText;

  // refusedProgram reports a missing program as kNotStarted before any attachment folder is
  // reserved, so the empty OUTBOX below shows the first call's folder was removed after its exit
  // 3.
  s.composeCommand = {(dir.path() / "no-such-program").string()};
  o = DesktopMailClient(s).compose(message());
  EXPECT_FALSE(o.handedOver);
  EXPECT_EQ(o.errorNumber, mail_error::kNotStarted);
  // The copies of the attachments made for a program that never took them are gone.
  EXPECT_TRUE(fs::is_empty(dir.path() / "OUTBOX"));
}

TEST_F(DesktopMailClientTest, OnADesktopXdgEmailIsUsedOnlyWhereItIsInstalled) {
  const char* before = std::getenv("PATH");
  const std::string savedPath = before ? before : "";
  const fs::path bin = dir.path() / "bin";
  fs::create_directories(bin);
  // PATH holds only an empty folder, so xdg-email is found only once the test writes one there.
  setenv("PATH", bin.c_str(), 1);
  auto s = settings();
  s.desktopSession = true;
  // No xdg-email: the draft is written into OUTBOX/ as it is without a desktop.
  MailOutcome o = DesktopMailClient(s).compose(message());
  EXPECT_TRUE(o.handedOver) << o.errorText;
  EXPECT_EQ(o.savedAs.extension(), ".eml");

  const auto args = dir.path() / "args.txt";
  test::writeProgram(bin / "xdg-email", "echo \"$@\" > '" + args.string() + "'\n");
  o = DesktopMailClient(s).compose(message());
  // PATH is restored before any check runs, so later tests see the original value.
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_TRUE(o.handedOver) << o.errorText;
  // An empty savedAs shows the message went to xdg-email and not to OUTBOX; echo joins the
  // arguments with spaces, hence the match on "--subject Bank File".
  EXPECT_TRUE(o.savedAs.empty());
  EXPECT_NE(test::readFile(args).find("--subject Bank File"), std::string::npos);
}

TEST_F(DesktopMailClientTest, WithoutAProgramOrADesktopTheMessageBecomesADraftInTheOutbox) {
  DesktopMailClient client(settings());
  const MailOutcome o = client.compose(message());
  ASSERT_TRUE(o.handedOver) << o.errorText;
  EXPECT_EQ(o.savedAs.parent_path(), dir.path() / "OUTBOX");
  EXPECT_EQ(o.savedAs.extension(), ".eml");
  const std::string text = test::readFile(o.savedAs);
  // X-Unsent marks a draft, and From comes from the settings' address because the message names no
  // sender.
  EXPECT_NE(text.find("\r\nX-Unsent: 1\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nFrom: clerk@example.com\r\n"), std::string::npos);
  const std::string parsed = test::parseWithPython(o.savedAs, dir.path());
  EXPECT_NE(parsed.find("To: bank@example.com\n"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("Attachment: CHECKS.TXT 13 "), std::string::npos) << parsed;
  // A second message gets a file of its own.
  EXPECT_NE(client.compose(message()).savedAs, o.savedAs);
}

// Set before each fork, so the child reads the step it must die at.
FileStep killAt = FileStep::Reserved;
void killAtStep(FileStep step, const fs::path&) {
  // SIGKILL ends the child at once, with no destructors run, as a power cut would stop the write.
  if (step == killAt) ::raise(SIGKILL);
}

std::vector<std::string> outboxFiles(const fs::path& outbox) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(outbox)) names.push_back(e.path().filename());
  return names;
}

// The program killed while it writes a draft (as a power cut or kill -9 would end it): the outbox
// holds no message, never a part of one, and the next message written clears what was left.
TEST_F(DesktopMailClientTest, AKilledWriteLeavesNoPartOfAMessageInTheOutbox) {
  DesktopMailClient client(settings());
  const fs::path outbox = dir.path() / "OUTBOX";
  for (FileStep step : {FileStep::TempCreated, FileStep::TempComplete}) {
    killAt = step;
    const MailMessage m = message();
    const pid_t child = ::fork();
    // The compose runs in a forked child so the kill ends it and not the test; reaching _exit(0)
    // means the observer never fired, and the assertion below fails.
    if (child == 0) {
      setFileStepObserver(killAtStep);
      client.compose(m);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Temporary files may remain; only a file with the .eml extension would be a message.
    for (const std::string& name : outboxFiles(outbox))
      EXPECT_NE(fs::path(name).extension(), ".eml") << name;
  }
  const MailOutcome o = client.compose(message());
  ASSERT_TRUE(o.handedOver) << o.errorText;
  // Only the new message is left: this write removed the temporaries the killed children left
  // behind.
  EXPECT_EQ(outboxFiles(outbox), std::vector<std::string>{o.savedAs.filename()});
}

TEST_F(DesktopMailClientTest, SendGivesTheSubmissionProgramTheMessageOnItsInput) {
  auto s = settings();
  const auto received = dir.path() / "received.eml";
  s.submitCommand = {
      test::writeProgram(dir.path() / "fake-sendmail", "cat > '" + received.string() + "'")
          .string(),
      "-t", "-i"};
  const MailOutcome o = DesktopMailClient(s).send(message());
  ASSERT_TRUE(o.handedOver) << o.errorText;
  const std::string parsed = test::parseWithPython(received, dir.path());
  EXPECT_NE(parsed.find("Subject: Bank File\n"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("Attachment: CHECKS.TXT 13 "), std::string::npos) << parsed;
  // send() passes no draft option to mimeMessage, so X-Unsent is absent.
  EXPECT_EQ(test::readFile(received).find("X-Unsent"), std::string::npos);

  s.submitCommand.clear();  // no submission program: the outbox
  const MailOutcome saved = DesktopMailClient(s).send(message());
  ASSERT_TRUE(saved.handedOver);
  EXPECT_EQ(saved.savedAs.parent_path(), dir.path() / "OUTBOX");
}

TEST_F(DesktopMailClientTest, AProgramThatReadsNothingDoesNotStopTheCaller) {
  auto s = settings();
  s.submitCommand = {test::writeProgram(dir.path() / "deaf", "exit 0").string()};
  MailMessage m = message();
  m.attachments[0].bytes.assign(4 << 20, 'x');  // far more than a pipe holds
  // The program exits 0 without reading its input; the call must still return, and the exit status
  // alone decides handedOver.
  EXPECT_TRUE(DesktopMailClient(s).send(m).handedOver);
}

TEST(ProgramRun, CommandLinesSplitIntoArgumentsWithoutAShell) {
  // Double quotes group words and take backslash escapes, single quotes stay as written, and shell
  // signs such as $( ; | & are plain text.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"  /usr/sbin/sendmail  -t -i ", {"/usr/sbin/sendmail", "-t", "-i"}},
      {"\"/opt/My Mail/mail\" --compose", {"/opt/My Mail/mail", "--compose"}},
      {"prog \"a \\\"quoted\\\" word\" ''", {"prog", "a \"quoted\" word", "''"}},
      {"prog $(rm -rf /) ;|&", {"prog", "$(rm", "-rf", "/)", ";|&"}},
  };
  for (const auto& [line, args] : cases) EXPECT_EQ(splitCommandLine(line), args) << line;
}

}  // namespace
}  // namespace rt::mail
