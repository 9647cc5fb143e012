// The system-mail sender with its defaults, the attachment dialog and the zip step.
#include "zorpel/email/email_system_sender.h"

#include <gtest/gtest.h>

#include "common/mail_launcher.h"
#include "runtime/core/paths.h"
#include "runtime/mail/mail_client.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "testing/mail_test_support.h"
#include "testing/recording_mail_client.h"
#include "zorpel/email/email_run_state.h"

namespace zorpel {
namespace {

// Each test runs in a scratch folder holding report.pdf. A recording mail client replaces the
// service, and the run's MAPI result is cleared, so a later check of it sees only this test's
// writes.
class SystemSenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Paths::setCurrentFolder(dir.path());
    rt::mail::test::writeFile(dir.path() / "report.pdf", "%PDF-1.4 report");
    mail = std::make_shared<rt::mail::RecordingMailClient>();
    rt::mail::setMailClient(mail);
    emailRun().update([&](EmailRunState& v) { v.setMapiResult(""); });
  }
  void TearDown() override {
    rt::mail::setMailClient(nullptr);
    rt::Paths::reset();
  }
  // Plays the script around one call with a fixed recipient, an omitted subject and cc, a blank
  // body and a whitespace-only bcc. expectFinished fails the test when the script is not used up.
  int play(const std::string& script, const std::optional<std::string>& attachment, int zip) {
    auto runner = rt::ui::ScriptRunner::fromString(script);
    rt::ui::ScriptSession session(runner);
    const int result = JumpStartMAPISendProcedureWithOneAttachmentEmailZorpelment(
        "ap@baker.example", std::nullopt, "", std::nullopt, "  ", attachment, zip);
    runner->expectFinished();
    return result;
  }

  rt::mail::test::ScratchFolder dir;
  std::shared_ptr<rt::mail::RecordingMailClient> mail;
};

TEST_F(SystemSenderTest, GivenAttachmentGoesAsItIsWithTheDefaultTexts) {
  // Even with zip 1, a given attachment is sent unpacked under its own name.
  ASSERT_EQ(play("", (dir.path() / "report.pdf").string(), 1), 1);
  const auto calls = mail->calls();
  ASSERT_EQ(calls.size(), 1u);
  const auto& m = calls[0].message;
  // The omitted subject and the blank body both come back as the launcher's defaults, and the
  // whitespace-only bcc comes back empty.
  EXPECT_EQ(m.subject, "This is the message subject.");
  EXPECT_EQ(m.body, "This is the message body.");
  EXPECT_TRUE(m.cc.empty());
  EXPECT_TRUE(m.bcc.empty());
  ASSERT_EQ(m.attachments.size(), 1u);
  EXPECT_EQ(m.attachments[0].fileName, "report.pdf");
}

TEST_F(SystemSenderTest, DialogChoosesTheFileAndZipsItOrCancelsTheMessage) {
  // The script picks report.pdf in the open-file dialog; zip 1 packs it, and the leading "PK"
  // bytes show that a zip archive went out.
  ASSERT_EQ(play("files report.pdf\n", std::nullopt, 1), 1);
  auto calls = mail->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].message.attachments.at(0).fileName, "attachments.zip");
  EXPECT_EQ(calls[0].message.attachments.at(0).bytes.substr(0, 2), "PK");

  // Cancelling the dialog answers 0, shows the cancel message, adds no mail call and leaves the
  // MAPI result blank.
  EXPECT_EQ(
      play("files cancel\nanswer \"Email Send Attachment Cancelled.\" \"OK\"\n", std::nullopt, 1),
      0);
  EXPECT_EQ(mail->calls().size(), 1u);
  EXPECT_EQ(emailRun().snapshot().MapiResult, "");
}

// An attachment that cannot be read fails with the mail launcher's one number for it, the
// number the e-mail history then keeps; nothing is handed over.
TEST_F(SystemSenderTest, AnUnreadableAttachmentFailsWithTheLaunchersNumber) {
  // gone.pdf is never written, so the read fails; the script expects the launcher's message
  // carrying that number.
  const std::string number = std::to_string(cmn::kUnreadableAttachment);
  const std::string told = "answer \"Error (" + number + ") cannot read the attachment\" \"OK\"\n";
  const std::string gone = (dir.path() / "gone.pdf").string();
  EXPECT_EQ(play(told, gone, 1), 0);
  EXPECT_EQ(emailRun().snapshot().MapiResult, "Error on Email " + number);
  // The statement run's own send answers the same text.
  auto runner = rt::ui::ScriptRunner::fromString(told);
  {
    rt::ui::ScriptSession session(runner);
    const StatementSendResult r =
        sendStatementThroughMailClient("ap@baker.example", "Statement", "Attached", gone);
    EXPECT_EQ(r.text, "Error on Email " + number);
    EXPECT_EQ(r.errorNumber, cmn::kUnreadableAttachment);
    // An unreadable file is a plain error, neither sent nor refused, so it does not stop the
    // statement run the way a refused send does.
    EXPECT_FALSE(r.sent || r.refused);
  }
  runner->expectFinished();
  // Neither call reached the mail client.
  EXPECT_TRUE(mail->calls().empty());
}

}  // namespace
}  // namespace zorpel
