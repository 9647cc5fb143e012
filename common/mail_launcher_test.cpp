// The mail launcher under scripts: defaults, the attachment dialog, the zip step and a mail
// program that fails.
#include "common/mail_launcher.h"

#include <gtest/gtest.h>

#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/mail/desktop_mail_client.h"
#include "runtime/ui/script_message_boxes.h"
#include "testing/mail_test_support.h"
#include "testing/recording_mail_client.h"
#include "testing/recording_message_boxes.h"

namespace cmn {
namespace {

namespace fs = std::filesystem;
using rt::mail::RecordingMailClient;
namespace test = rt::mail::test;

// Each test gets a scratch folder as the current folder, TEMP under it, two sample files and a
// recording mail client; TearDown clears the globals SetUp set so no test sees another's client or
// paths.
class MailLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first test expects an omitted recipient to become the address given here.
    mail = std::make_shared<RecordingMailClient>("clerk@example.com");
    rt::mail::setMailClient(mail);
    rt::Paths::setCurrentFolder(dir.path());
    // The zip test expects this folder to exist and be empty after a zipped run.
    setenv("TEMP", (dir.path() / "temp").c_str(), 1);
    // The CRLF content is compared byte for byte later, so attachments must reach the client
    // unaltered.
    test::writeFile(dir.path() / "CHECKS.TXT", "0001 100.00\r\n");
    test::writeFile(dir.path() / "REGISTER.PDF", "%PDF-1.4 register");
  }
  void TearDown() override {
    rt::mail::setMailClient(nullptr);
    rt::Paths::reset();
    unsetenv("TEMP");
  }
  // Plays the launcher under the script; the script must end with the run. Returns its result.
  int play(const std::string& script, const MailLaunchArguments& args) {
    auto runner = rt::ui::ScriptRunner::fromString(script);
    rt::ui::ScriptSession session(runner);
    const int result = LaunchMailMessage(args);
    // Checked after the launch returns, so a scripted answer the launcher never asked for fails
    // the test here.
    runner->expectFinished();
    return result;
  }
  test::ScratchFolder dir;
  std::shared_ptr<RecordingMailClient> mail;
};

// Only the attachment is given; the test expects the default subject and body, the recording
// client's own address as recipient, and one attachment named by its bare file name.
TEST_F(MailLauncherTest, OmittedArgumentsTakeTheirDefaults) {
  MailLaunchArguments args;
  args.attachments = (dir.path() / "CHECKS.TXT").string();
  // Spaces alone count as no cc, so the message's cc list comes out empty.
  args.cc = "   ";
  // 1 means the message reached the mail client; the failing cases below expect 0.
  ASSERT_EQ(play("", args), 1);
  const auto calls = mail->calls();
  ASSERT_EQ(calls.size(), 1u);
  const auto& m = calls[0].message;
  EXPECT_EQ(calls[0].kind, RecordingMailClient::Call::Kind::Compose);
  EXPECT_EQ(m.to, std::vector<std::string>{"clerk@example.com"});
  EXPECT_EQ(m.subject, "This is the message subject.");
  EXPECT_EQ(m.body, "This is the message body.");
  EXPECT_TRUE(m.cc.empty());
  EXPECT_TRUE(m.bcc.empty());
  ASSERT_EQ(m.attachments.size(), 1u);
  EXPECT_EQ(m.attachments[0].fileName, "CHECKS.TXT");
  EXPECT_EQ(m.attachments[0].bytes, "0001 100.00\r\n");
}

TEST_F(MailLauncherTest, GivenArgumentsAreHandedOverAsTheCallersPassThem) {
  // In order: recipient, subject, body, cc, an unset fifth field, the attachment path and the zip
  // flag, here 0.
  MailLaunchArguments args{"bank@example.com",
                           "Bank File",
                           "Bank File Attached",
                           "a@example.com\r\nb@example.com",
                           std::nullopt,
                           (dir.path() / "CHECKS.TXT").string(),
                           0};
  ASSERT_EQ(play("", args), 1);
  const auto calls = mail->calls();
  const auto& m = calls.at(0).message;
  EXPECT_EQ(m.to, std::vector<std::string>{"bank@example.com"});
  EXPECT_EQ(m.subject, "Bank File");
  EXPECT_EQ(m.body, "Bank File Attached");
  // The cc text holds two addresses split by CRLF, and each becomes its own entry.
  EXPECT_EQ(m.cc, (std::vector<std::string>{"a@example.com", "b@example.com"}));
}

TEST_F(MailLauncherTest, TheAttachmentDialogChoosesTheFilesOrCancelsTheMessage) {
  // With no attachment path the launcher asks for files; the script's files line picks two bare
  // names, which exist in the current folder set in SetUp.
  MailLaunchArguments args{"bank@example.com", "Bank File", "Bank File Attached", {}, {}, {}, 0};
  ASSERT_EQ(play("files CHECKS.TXT REGISTER.PDF\n", args), 1);
  const auto calls = mail->calls();
  const auto& m = calls.at(0).message;
  ASSERT_EQ(m.attachments.size(), 2u);
  // The picked order is kept: REGISTER.PDF, picked second, is the second attachment.
  EXPECT_EQ(m.attachments[1].fileName, "REGISTER.PDF");

  // Cancelling the file dialog shows the cancellation notice, returns 0 and composes nothing.
  EXPECT_EQ(play("files cancel\n"
                 "answer \"Email Send Attachments Cancelled.\" \"OK\"\n",
                 args),
            0);
  EXPECT_EQ(mail->calls().size(), 1u);  // nothing more was sent
}

// Two paths joined by CRLF with the zip flag 1 become a single attachments.zip whose bytes start
// with "PK", the zip header signature.
TEST_F(MailLauncherTest, ZipOnPacksTwoFilesIntoTheOneAttachmentAndLeavesNoArchiveBehind) {
  MailLaunchArguments args{
      "bank@example.com",
      "Bank File",
      "Bank File Attached",
      {},
      {},
      (dir.path() / "CHECKS.TXT").string() + "\r\n" + (dir.path() / "REGISTER.PDF").string(),
      1};
  ASSERT_EQ(play("", args), 1);
  const auto calls = mail->calls();
  const auto& m = calls.at(0).message;
  ASSERT_EQ(m.attachments.size(), 1u);
  EXPECT_EQ(m.attachments[0].fileName, "attachments.zip");
  EXPECT_EQ(m.attachments[0].bytes.substr(0, 2), "PK");
  // The run's folder is gone once the message holds the archive.
  EXPECT_TRUE(fs::is_empty(dir.path() / "temp"));

  const auto zip = dir.path() / "got.zip";
  test::writeFile(zip, m.attachments[0].bytes);
  const auto out = dir.path() / "names.txt";
  // Python's zipfile lists the archive's entry names, showing they are stored as bare names in the
  // order given rather than as full paths.
  const std::string cmd =
      "/usr/bin/python3 -c \"import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).namelist())\" "
      "'" +
      zip.string() + "' > '" + out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(test::readFile(out), "['CHECKS.TXT', 'REGISTER.PDF']\n");
}

// Both cases return 0 and compose nothing: a list with no entries shows the nothing-to-zip notice,
// and a missing file shows a box answered by a script line naming GONE.TXT.
TEST_F(MailLauncherTest, ZipWithNothingToZipOrAMissingFileSendsNothing) {
  // "\r\n" alone yields no entries, as the last mailListEntries case shows.
  MailLaunchArguments args{"bank@example.com", {}, {}, {}, {}, "\r\n", 1};
  EXPECT_EQ(play("answer \"No files provided. Nothing to zip.\" \"OK\"\n", args), 0);
  args.attachments = (dir.path() / "GONE.TXT").string();
  EXPECT_EQ(play("answer \"GONE.TXT\" \"OK\"\n", args), 0);
  EXPECT_TRUE(mail->calls().empty());
}

// A real desktop client runs a shell script that writes to stderr and exits with 5; boxes go to a
// recorder rather than a script since LaunchMailMessage is called directly.
TEST_F(MailLauncherTest, AFailingMailProgramIsReportedAsASendError) {
  rt::mail::DesktopMailSettings settings;
  settings.outbox = dir.path() / "OUTBOX";
  settings.composeCommand = {
      test::writeProgram(dir.path() / "mail", "echo 'profile locked' >&2; exit 5").string()};
  rt::mail::setMailClient(std::make_shared<rt::mail::DesktopMailClient>(settings));
  MailLaunchArguments args{"bank@example.com",
                           "Bank File",
                           "Bank File Attached",
                           {},
                           {},
                           (dir.path() / "CHECKS.TXT").string(),
                           0};
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  EXPECT_EQ(LaunchMailMessage(args), 0);
  // A missing attachment fails the same way, before any program runs.
  args.attachments = (dir.path() / "GONE.TXT").string();
  EXPECT_EQ(LaunchMailMessage(args), 0);
  // Cleared before the checks, so an ASSERT that returns early does not leave this recorder
  // installed for later tests.
  rt::setMessageBoxService(nullptr);
  const auto shown = boxes->requests();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, "Send Error...");
  EXPECT_EQ(shown[0].icon, rt::Icon::Information);
  // Error 3 carries the program's path, its exit status and its stderr text without the trailing
  // newline.
  EXPECT_EQ(shown[0].text, "MAPI.SendMessage() failed:| Error (3) The mail program \"" +
                               (dir.path() / "mail").string() +
                               "\" ended with status 5: \"profile locked\"");
  // rfind at position 0 checks only that the text starts with this prefix; the path after it is
  // not compared.
  EXPECT_EQ(
      shown[1].text.rfind("MAPI.SendMessage() failed:| Error (12) cannot read the attachment ", 0),
      0u);
}

// Without a compose command the client saves the message in the outbox, the launcher shows the
// outbox path, and the run still returns 1 with exactly one file written there.
TEST_F(MailLauncherTest, WithNoMailProgramTheMessageIsSavedAndTheUserToldWhere) {
  rt::mail::DesktopMailSettings settings;
  settings.outbox = dir.path() / "OUTBOX";
  rt::mail::setMailClient(std::make_shared<rt::mail::DesktopMailClient>(settings));
  MailLaunchArguments args{"bank@example.com",
                           "Bank File",
                           "Bank File Attached",
                           {},
                           {},
                           (dir.path() / "CHECKS.TXT").string(),
                           0};
  EXPECT_EQ(play("answer \"" + (dir.path() / "OUTBOX").string() + "\" \"OK\"\n", args), 1);
  ASSERT_EQ(std::distance(fs::directory_iterator(dir.path() / "OUTBOX"), fs::directory_iterator()),
            1);
}

// Lines may end in CRLF, LF or CR; trailing spaces are cut but inner ones kept; the list stops at
// the first empty line, so "a\r\n\r\nb" gives only "a", and a final line break adds nothing.
TEST(MailListEntries, OneEntryPerLineUpToTheFirstEmptyOne) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"a.pdf", {"a.pdf"}},
      {"a.pdf  \r\nb c.txt\r\n", {"a.pdf", "b c.txt"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n\r\nb", {"a"}},
      {"\r\n", {}},
  };
  for (const auto& [list, entries] : cases) EXPECT_EQ(mailListEntries(list), entries) << list;
}

}  // namespace
}  // namespace cmn
