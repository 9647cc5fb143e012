// The statement e-mail window driven by scripts against a real SMTP server on 127.0.0.1: the
// whole run (sent, no address, skipped, refused, two addresses), the checks that stop a run
// before anything is written, incomplete settings, AUTH over STARTTLS, a server that is down,
// the system-mail path, and the history browse open on its own thread during a run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>

#include "runtime/core/file_commit.h"
#include "runtime/mail/desktop_mail_client.h"
#include "runtime/mail/user_mail_settings.h"
#include "testing/colleague_files.h"
#include "testing/damaged_table.h"
#include "testing/refused_port.h"
#include "testing/smtp_test_server.h"
#include "testing/user_settings_folder.h"
#include "zorpel/email/email_criteria_window.h"
#include "zorpel/email/email_smtp_sender.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

using rt::mail::test::SmtpTestServer;
using rt::mail::test::SmtpTestServerOptions;

const std::string kWindow = "window \"A/R Email Statements\"\n";
const std::string kConfirm = "window \"Email Statement Confirmation\"\npress \"&OK\"\n";

// The files given their names by a rename while a run is watched.
std::vector<std::filesystem::path> renamed;
void recordRename(rt::FileStep step, const std::filesystem::path& path) {
  if (step == rt::FileStep::Renamed) renamed.push_back(path);
}

class EmailRunTest : public testing::EmailRunFixture {
 protected:
  std::string smtpSteps(const char* row) {
    return kWindow + "choose ?GLO:USESMTP \"Y\"\ntype ?GLO:SMTPCODE \"" + row + "\"\n";
  }
  qev_testing::UserSettingsFolder config;  // the user's own QEVMAIL.INI
};

TEST_F(EmailRunTest, SmtpRunSendsEachStatementRecordsHistoryAndKeepsTheUnsentPdfs) {
  SmtpTestServer server({"", "", {"refused@mailbox.example"}});
  addSmtpRow("LOCAL", "127.0.0.1", server.port());
  const std::string script =
      smtpSteps("LOCAL") +
      "type ?MOD:Message \"Thank you\"\n"
      "press \"P&DF and Email\"\n" +
      kConfirm +
      "answer \"Email address not found for C200\" \"OK\"\n"
      "answer \"Error reported on sending the email. error# = 550\" \"OK\"\n"
      "answer \"Email address of \\\"C500\\\" refused: the address holds a comma\" \"OK\"\n"
      "answer \"Emailing Complete\" \"OK\"\n" +
      kWindow + "close\n";
  renamed.clear();
  rt::setFileStepObserver(recordRename);
  const std::string error = run(CriteriaForEmailStatement, script);
  rt::setFileStepObserver(nullptr);
  ASSERT_EQ(error, "");

  const auto received = server.messages();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(SmtpTestServer::envelope(received[0]),
            "from statements@acme.example\nto ap@baker.example\n");
  const std::string parsed = server.readMessage(received[0]);
  EXPECT_NE(parsed.find("From: statements@acme.example\nTo: ap@baker.example\nSubject: Statement\n"
                        "Date: yes\nMessage-ID: yes\nBody: 'A PDF of your Statement is Attached"),
            std::string::npos)
      << parsed;
  EXPECT_NE(parsed.find("Attachment: C100030124.PDF application/pdf"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("Baker Hardware"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("Thank you"), std::string::npos) << parsed;
  EXPECT_EQ(parsed.find("Delta Farms"), std::string::npos);

  const auto rows = history();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].cust + "|" + rows[0].address + "|" + rows[0].user + "|" + rows[0].note,
            "C100|ap@baker.example|JDOE|SENT W/SMTP");
  EXPECT_EQ(rows[0].stateDate, statementDate);
  EXPECT_EQ(rows[0].lastDate, kOldLastDate);
  EXPECT_EQ(rows[1].cust + "|" + rows[1].note, "C400|Error 550");
  EXPECT_EQ(rows[2].cust + "|" + rows[2].note, "C500|Error 3");
  EXPECT_EQ(userActions(), std::vector<std::string>{"01|JDOE|AR|EMAIL STATEMENTS|"});

  EXPECT_FALSE(std::filesystem::exists(statementPdf("C100"))) << "sent";
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C200"))) << "no address";
  EXPECT_FALSE(std::filesystem::exists(statementPdf("C300"))) << "skipped";
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C400"))) << "refused";
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C500"))) << "two addresses";
  EXPECT_EQ(iniValue("BODY"), "A PDF of your Statement is Attached");
  EXPECT_EQ(iniValue("PER4"), "120");
  // The window's section, message text included, is saved in one write: all of it or none.
  EXPECT_EQ(std::count(renamed.begin(), renamed.end(), criteriaIniPath()), 1);
  EXPECT_EQ(storedLastStatementDate(), kOldLastDate);
}

TEST_F(EmailRunTest, ARefusedAddressShowsTheCustomerAndWhyAndRecordsAnError) {
  struct Case {
    const char* address;
    const char* why;
  };
  const Case cases[] = {
      {"ap@baker.example\r\nRCPT TO:<x@evil.example>", "the address holds a line break"},
      {"ap@baker.example, boss@baker.example", "the address holds a comma (one address only)"},
      {"ap@baker.example;boss@baker.example", "the address holds a semicolon (one address only)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    setAddress("C100", c.address);
    const std::string script = kWindow +
                               "choose ?GLO:USESMTP \"N\"\ntype ?MOD:StartCustCode \"C100\"\n"
                               "press \"P&DF and Email\"\n" +
                               kConfirm +
                               "answer \"Email address of \\\"C100\\\" refused: " + c.why +
                               ". error# = 3\" \"OK\"\n"
                               "answer \"Emailing Complete\" \"OK\"\n" +
                               kWindow + "close\n";
    ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
    EXPECT_EQ(history().back().note, "Error 3");
    EXPECT_TRUE(mail->calls().empty());
    EXPECT_TRUE(std::filesystem::exists(statementPdf("C100")));
  }
}

TEST_F(EmailRunTest, TheSendWindowNamesEachCustomerAndCancelsBetweenTwo) {
  SmtpTestServer server;
  addSmtpRow("LOCAL", "127.0.0.1", server.port());
  const std::string sending = "window \"Emailing Statements\"\n";
  const std::string script = smtpSteps("LOCAL") + "press \"P&DF and Email\"\n" + kConfirm +
                             sending +
                             "expect ?LOC:SENDING \"Sending the statement of C100, 1 of 4\"\n"
                             "answer \"Email address not found for C200\" \"OK\"\n" +
                             sending +
                             "expect ?LOC:SENDING \"Sending the statement of C400, 3 of 4\"\n"
                             "press \"&Cancel\"\n"
                             "answer \"Emailing Canceled.\" \"OK\"\n" +
                             kWindow + "close\n";
  ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
  EXPECT_EQ(server.messages().size(), 1u);
  const auto rows = history();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].cust + "|" + rows[0].note, "C100|SENT W/SMTP");
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C400"))) << "not sent: kept";
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C500"))) << "not sent: kept";
  EXPECT_EQ(iniValue("BODY"), "A PDF of your Statement is Attached");
}

TEST_F(EmailRunTest, ChecksBeforeTheRunStopItWithNothingWritten) {
  addSmtpRow("LOCAL", "127.0.0.1", 2525);
  addSmtpRow("SECURE", "127.0.0.1", 2525, "Y", "Y", "mailer");
  struct Case {
    const char* name;
    std::string steps;
  } cases[] = {
      {"no settings name", kWindow + "choose ?GLO:USESMTP \"Y\"\npress \"P&DF and Email\"\n"
                                     "answer \"Select SMTP Settings to Use.\" \"OK\"\n"},
      {"password required, none typed", smtpSteps("SECURE") +
                                            "press \"P&DF and Email\"\n"
                                            "answer \"SMTP Settings Require a Password. Please "
                                            "Enter a Password.\" \"OK\"\n"},
      {"confirmation cancelled", smtpSteps("LOCAL") +
                                     "press \"P&DF and Email\"\n"
                                     "window \"Email Statement Confirmation\"\npress \"&Cancel\"\n"
                                     "answer \"Emailing Canceled.\" \"OK\"\n" +
                                     kWindow},
      {"confirmation closed",
       kWindow +
           "choose ?GLO:USESMTP \"N\"\npress \"P&DF and Email\"\n"
           "window \"Email Statement Confirmation\"\n"
           "expect ?LOC:MESSAGELINE1 \"MAPI. (Use MAPI if you have not setup SMTP.)\"\n"
           "close\n"
           "answer \"Emailing Canceled.\" \"OK\"\n" +
           kWindow},
      {"end code without start",
       kWindow +
           "type ?MOD:EndCustCode \"C200\"\npress \"P&DF and Email\"\n"
           "window \"Email Statement Confirmation\"\n"
           "expect ?LOC:MESSAGELINE2 \"None.\"\npress \"&OK\"\n"
           "answer \"Please Enter Complete Range for Customer Code.\" \"OK\"\n" +
           kWindow},
      {"aging periods out of order",
       kWindow + "type ?MOD:AgingPeriod3 \"60\"\npress \"P&DF and Email\"\n" + kConfirm +
           "answer \"Aging Period 2 Must Be Less Than Following\" \"OK\"\n" + kWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(CriteriaForEmailStatement, c.steps + "close\n"), "");
    EXPECT_TRUE(history().empty());
    EXPECT_TRUE(userActions().empty());
    EXPECT_FALSE(std::filesystem::exists(statementPdf("C100")));
    EXPECT_EQ(iniValue("BODY"), "<missing>");
    EXPECT_TRUE(mail->calls().empty());
  }
}

TEST_F(EmailRunTest, IncompleteSettingsAndADownServerKeepEveryPdf) {
  const qev_testing::RefusedPort down;
  addSmtpRow("NOSERVER", "", 25);
  addSmtpRow("DOWN", "127.0.0.1", down.port());
  struct Case {
    const char* row;
    std::string message;
    std::string note;
    std::string listClosed;  // a name not on file opens its list, closed here: the name stays
  } cases[] = {
      {"NOSERVER", "Incomplete email settings!", "Incomplete email set", ""},
      {"DOWN", "Error reported on sending the email. error# = 7", "Error 7", ""},
      {"NOSUCH", "Incomplete email settings!", "Incomplete email set",
       "window \"Select SMTP Settings\"\nclose\n" + kWindow + "expect ?GLO:SMTPCODE \"NOSUCH\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string script =
        smtpSteps(c.row) + c.listClosed +
        "type ?MOD:StartCustCode \"C100\"\npress \"P&DF and Email\"\n" + kConfirm + "answer \"" +
        c.message + "\" \"OK\"\nanswer \"Emailing Complete\" \"OK\"\n" + kWindow + "close\n";
    ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
    ASSERT_FALSE(history().empty());
    EXPECT_EQ(history().back().note, c.note);
    EXPECT_TRUE(std::filesystem::exists(statementPdf("C100")));
    EXPECT_EQ(userActions().back(), "01|JDOE|AR|EMAIL STATEMENTS|CUSTS C100 THRU C100");
  }
  // The placeholder goes to the library's own settings file.
  const rt::IniContents own = rt::IniFile(rt::Paths::resolve(".\\zorpel.INI")).read();
  EXPECT_EQ(own.get("MailSettings", "SmtpServer", ""), "smtp.example.com");
  EXPECT_EQ(own.get("MailSettings", "SmtpUserPass", "<none>"), "<none>")
      << "no password is needed by the row";
}

TEST_F(EmailRunTest, AuthOverStartTlsUsesTheTypedPasswordAndForgetsItAfterwards) {
  SmtpTestServer server({"starttls", "mailer:Typed Secret 1", {}});
  addSmtpRow("SECURE", "localhost", server.port(), "Y", "Y", "mailer");
  ASSERT_TRUE(
      rt::IniFile(config.file("QEVMAIL.INI")).put("SMTP", "CAFILE", server.certificate().string()));
  const std::string script = smtpSteps("SECURE") +
                             "type ?GLO:USERPASSWORD \"Typed Secret 1\"\n"
                             "type ?MOD:StartCustCode \"C100\"\n"
                             "press \"P&DF and Email\"\n" +
                             kConfirm + "answer \"Emailing Complete\" \"OK\"\n" + kWindow +
                             "close\n";
  ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
  ASSERT_EQ(server.messages().size(), 1u);
  EXPECT_EQ(history().at(0).note, "SENT W/SMTP");
  EXPECT_EQ(rt::mail::lastPasswordTarget().target,
            (rt::mail::PasswordTarget{"localhost", server.port(), "mailer"}))
      << "kept as the server she last gave her password to";
  EXPECT_TRUE(glo::GLO_USERPASSWORD.blank());
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file()) {
      EXPECT_EQ(SmtpTestServer::read(e.path()).find("Typed Secret"), std::string::npos) << e.path();
    }
}

// Her CAFILE names her own certificates through a link of hers into the shared folder and a "..":
// what is trusted is the file the trust rule checked (the name with its ".." taken out), never what
// the name leads to on disk, where any member of the group can put a certificate or a FIFO.
TEST_F(EmailRunTest, TheCertificatesTrustedAreTheFileCheckedNotWhereALinkAndUpStepLead) {
  if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
  SmtpTestServer hers({"starttls", "mailer:Typed Secret 1", {}});
  SmtpTestServer his({"starttls", "mailer:Typed Secret 1", {}});
  addSmtpRow("HERS", "localhost", hers.port(), "Y", "Y", "mailer");
  addSmtpRow("HIS", "localhost", his.port(), "Y", "Y", "mailer");
  qev_testing::TempFolder own("qevown"), shared("qevshared");
  qev_testing::shareWithOffice(shared.path());
  std::filesystem::create_directory(shared.path() / "off");
  qev_testing::shareWithOffice(shared.path() / "off");
  std::filesystem::create_directory_symlink(shared.path() / "off", own.path() / "off");
  std::ofstream(own.path() / "office-ca.pem") << SmtpTestServer::read(hers.certificate());
  ASSERT_TRUE(rt::IniFile(config.file("QEVMAIL.INI"))
                  .put("SMTP", "CAFILE", (own.path() / "off" / ".." / "office-ca.pem").string()));
  const std::filesystem::path planted = shared.path() / "office-ca.pem";
  const std::string hisCertificate = SmtpTestServer::read(his.certificate());
  struct Case {
    const char* what;
    std::function<bool()> plant;  // done by the colleague
    const char* row;
    std::string answer;  // what the send says; empty: sent
  };
  const Case cases[] = {
      {"his certificate where the name leads, her run pointed at his server",
       [&] { return static_cast<bool>(std::ofstream(planted) << hisCertificate); }, "HIS",
       "answer \"Error reported on sending the email. error# = 60\" \"OK\"\n"},
      {"a FIFO where the name leads", [&] { return ::mkfifo(planted.c_str(), 0666) == 0; }, "HERS",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(planted);
    ASSERT_TRUE(qev_testing::asColleague(c.plant));
    const std::string script = smtpSteps(c.row) + "type ?GLO:USERPASSWORD \"Typed Secret 1\"\n" +
                               "type ?MOD:StartCustCode \"C100\"\npress \"P&DF and Email\"\n" +
                               kConfirm + c.answer + "answer \"Emailing Complete\" \"OK\"\n" +
                               kWindow + "close\n";
    ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
    EXPECT_EQ(his.authAttempts(), "") << "his server never saw her password";
    EXPECT_EQ(history().back().note, c.answer.empty() ? "SENT W/SMTP" : "Error 60");
  }
  EXPECT_EQ(hers.messages().size(), 1u);
}

// The server that accepted her login has her password even when it refuses the message: it is
// recorded as the one she gave it to, so the next window does not call it new.
TEST_F(EmailRunTest, AnAcceptedLoginIsRecordedWhenTheMessageIsThenRefused) {
  SmtpTestServer server({"starttls", "mailer:Typed Secret 1", {"ap@baker.example"}});
  addSmtpRow("SECURE", "localhost", server.port(), "Y", "Y", "mailer");
  ASSERT_TRUE(
      rt::IniFile(config.file("QEVMAIL.INI")).put("SMTP", "CAFILE", server.certificate().string()));
  const std::string script = smtpSteps("SECURE") +
                             "type ?GLO:USERPASSWORD \"Typed Secret 1\"\n"
                             "type ?MOD:StartCustCode \"C100\"\n"
                             "press \"P&DF and Email\"\n" +
                             kConfirm +
                             "answer \"Error reported on sending the email. error# = 550\" \"OK\"\n"
                             "answer \"Emailing Complete\" \"OK\"\n" +
                             kWindow + "close\n";
  ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
  EXPECT_TRUE(server.messages().empty());
  EXPECT_EQ(server.authAttempts(), "mailer\n");
  EXPECT_EQ(rt::mail::lastPasswordTarget().target,
            (rt::mail::PasswordTarget{"localhost", server.port(), "mailer"}));
  EXPECT_EQ(passwordTargetNotice(readSmtpSettingsRow("SECURE")),
            "The password goes to \"localhost\", port " + std::to_string(server.port()) +
                ", user \"mailer\".");
}

// A record that cannot be written is said once in a run, not once per statement sent.
TEST_F(EmailRunTest, ARecordOfThePasswordsServerThatCannotBeWrittenIsSaidOnce) {
  SmtpTestServer server({"starttls", "mailer:Typed Secret 1", {}});
  addSmtpRow("SECURE", "localhost", server.port(), "Y", "Y", "mailer");
  ASSERT_TRUE(
      rt::IniFile(config.file("QEVMAIL.INI")).put("SMTP", "CAFILE", server.certificate().string()));
  const std::filesystem::path record = config.file("QEVSMTP.INI");
  std::ofstream(record) << "[PASSWORD]\nSERVER=elsewhere.example\n";
  ::chmod(record.c_str(), 0666);
  const std::string script =
      smtpSteps("SECURE") + "type ?GLO:USERPASSWORD \"Typed Secret 1\"\n" +
      "press \"P&DF and Email\"\n" + kConfirm +
      "answer \"The server you gave your password to cannot be recorded in " + record.string() +
      ": " + record.string() + " can be written by other users (any user).\" \"OK\"\n" +
      "answer \"Email address not found for C200\" \"OK\"\n"
      "answer \"Email address of \\\"C500\\\" refused: the address holds a comma (one address "
      "only). "
      "error# = 3\" \"OK\"\n"
      "answer \"Emailing Complete\" \"OK\"\n" +
      kWindow + "close\n";
  ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
  EXPECT_EQ(server.messages().size(), 2u) << "C100 and C400";
}

// The data file's settings row names the server; a password typed for it goes only over TLS. A
// row pointed at a listener without STARTTLS gets no password and no message, and the history
// records the error like any other.
TEST_F(EmailRunTest, APasswordIsNeverSentToAServerWithoutTls) {
  SmtpTestServer server({"", "mailer:Typed Secret 1", {}});
  addSmtpRow("LISTENER", "127.0.0.1", server.port(), "N", "Y", "mailer");
  const std::string port = std::to_string(server.port());
  const std::string script =
      smtpSteps("LISTENER") + "type ?GLO:USERPASSWORD \"Typed Secret 1\"\n" +
      "expect ?LOC:PASSWORDTARGET \"The password goes to \\\"127.0.0.1\\\", port " + port +
      ": not a server you gave it to before. The user \\\"mailer\\\".\"\n" +
      "type ?MOD:StartCustCode \"C100\"\n"
      "press \"P&DF and Email\"\n" +
      kConfirm + "answer \"Error reported on sending the email. error# = 64\" \"OK\"\n" +
      "answer \"Emailing Complete\" \"OK\"\n" + kWindow + "close\n";
  ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
  EXPECT_TRUE(server.messages().empty());
  EXPECT_EQ(server.authAttempts(), "") << "no login, so no password, reached the listener";
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history().at(0).note, "Error 64");
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C100")));
  EXPECT_FALSE(rt::mail::lastPasswordTarget().target.has_value());
}

// Before she types, the window says where the password goes, and when that is not where she last
// gave it: a record of hers another user could change counts as none.
TEST_F(EmailRunTest, ThePasswordNoticeNamesTheServerAndSaysWhenItIsNotTheLastOne) {
  addSmtpRow("SAME", "mail.acme.example", 587, "Y", "Y", "mailer");
  addSmtpRow("MOVED", "mail.evil.example", 587, "N", "Y", "mailer");
  addSmtpRow("NOLOGIN", "mail.acme.example", 25);
  // 80 characters: cut at the front, so the domain that owns the server shows.
  const std::string longHost =
      "mx.mail.office.example.relay-gateway-secure-eu-west-1.mailhost.other-example.net";
  addSmtpRow("LONG", longHost, 587, "N", "Y", "mailer");
  const std::string same = "The password goes to \"mail.acme.example\", port 587";
  const std::string moved = "The password goes to \"mail.evil.example\", port 587";
  const std::string user = "user \"mailer\"";
  EXPECT_EQ(passwordTargetNotice(readSmtpSettingsRow("SAME")),
            same + ": not a server you gave it to before. The " + user + ".");
  ASSERT_TRUE(rt::mail::rememberPasswordTarget({"mail.acme.example", 587, "mailer"}));
  struct Case {
    const char* row;
    std::string notice;
  } cases[] = {
      {"SAME", same + ", " + user + "."},
      {"MOVED", moved + ": not the server you last gave it to (\"mail.acme.example\", port 587, " +
                    user + "). The " + user + "."},
      {"LONG", "The password goes to \"\u2026" + longHost.substr(20) +
                   "\", port 587: not the server you last gave it to (\"mail.acme.example\", port "
                   "587, " +
                   user + "). The " + user + "."},
      {"NOLOGIN", ""},
      {"MISSING", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(passwordTargetNotice(readSmtpSettingsRow(c.row)), c.notice) << c.row;
  // Set aside, her record says nothing either way: the notice names it and why.
  ::chmod(config.file("QEVSMTP.INI").c_str(), 0666);
  EXPECT_EQ(passwordTargetNotice(readSmtpSettingsRow("SAME")),
            same + ", " + user + ". The record of the server you last gave your password to, " +
                config.file("QEVSMTP.INI").string() + ", is set aside: " +
                config.file("QEVSMTP.INI").string() + " can be written by other users (any user).");
}

// Someone else's change to a settings row, made from a process of its own (a connection and
// record buffers of its own) at the moment the run renames the file named `at`.
struct RowChange {
  std::string at;  // a file name; empty: done
  const char* row = "";
  int port = 0;
};
RowChange rowChange;

void setSmtpPort(const char* row, int port) {
  auto& f = glo::SMTPSETTINGS;
  f.Access.Open();
  f.clear();
  f.SMTPNAME = row;
  ASSERT_TRUE(f.Access.TryFetch("PKSMTPNAME").found());
  f.PORT = port;
  ASSERT_EQ(f.Access.TryUpdate(), 0);
  f.Access.Close();
}

void changeRowOnRename(rt::FileStep step, const std::filesystem::path& path) {
  if (step != rt::FileStep::Renamed || path.filename() != rowChange.at) return;
  rowChange.at.clear();
  std::thread([] {
    setSmtpPort(rowChange.row, rowChange.port);
    rt::Database::closeThreadConnection();
  }).join();
}

// Her server and his, both with certificates her trust store accepts (as the system's store
// accepts any host with a public certificate); the window names hers.
class ChangedSmtpRowTest : public EmailRunTest {
 protected:
  void SetUp() override {
    EmailRunTest::SetUp();
    std::ofstream(config.file("trusted.pem"))
        << SmtpTestServer::read(hers.certificate()) << SmtpTestServer::read(his.certificate());
    ASSERT_TRUE(rt::IniFile(config.file("QEVMAIL.INI"))
                    .put("SMTP", "CAFILE", config.file("trusted.pem").string()));
    addSmtpRow("SECURE", "localhost", hers.port(), "Y", "Y", "mailer");
  }
  // Runs the e-mail window on the SECURE row, which is pointed at his server when the run renames
  // the file `at`; `between` answers what the run asks before the send that finds the change.
  void runChangedAt(const std::string& at, const std::string& between) {
    rowChange = {at, "SECURE", his.port()};
    rt::setFileStepObserver(changeRowOnRename);
    const std::string script = smtpSteps("SECURE") + "type ?GLO:USERPASSWORD \"Typed Secret 1\"\n" +
                               "press \"P&DF and Email\"\n" + kConfirm + between +
                               "answer \"The SMTP settings \\\"SECURE\\\" changed during the run: "
                               "nothing more is sent. error# "
                               "= 150\" \"OK\"\n"
                               "answer \"Emailing Stopped\" \"OK\"\n" +
                               kWindow + "close\n";
    const std::string error = run(CriteriaForEmailStatement, script);
    rt::setFileStepObserver(nullptr);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(rowChange.at.empty()) << "the row was changed";
    EXPECT_TRUE(his.messages().empty());
    EXPECT_EQ(his.authAttempts(), "") << "his server never saw her password";
  }
  std::vector<std::string> notes() {
    std::vector<std::string> out;
    for (const testing::HistoryRow& r : history()) out.push_back(r.cust + "|" + r.note);
    return out;
  }
  SmtpTestServer hers{SmtpTestServerOptions{"starttls", "mailer:Typed Secret 1", {}}};
  SmtpTestServer his{SmtpTestServerOptions{"starttls", "mailer:Typed Secret 1", {}}};
};

TEST_F(ChangedSmtpRowTest, ARowChangedAfterTheWindowNamedItGetsNothingOfTheRun) {
  // Changed once the window named it, before the first send: nothing goes anywhere.
  runChangedAt(statementPdf("C100").filename().string(), "");
  EXPECT_TRUE(hers.messages().empty());
  EXPECT_EQ(notes(), std::vector<std::string>{"C100|Error 150"});
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C100")));
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C400")));
  EXPECT_FALSE(rt::mail::lastPasswordTarget().target.has_value()) << "no server was given it";
}

// Changed as the last statement is written, just before the first send, with nobody signed in (so
// the run writes no log row in between): the send reads the row as it is now, not as the reads the
// run left open saw it, and stops there.
TEST_F(ChangedSmtpRowTest, ARowChangedJustBeforeASendStopsThatSend) {
  glo::GLO_SECUSERPASSWORD.clear();
  runChangedAt(statementPdf("C500").filename().string(), "");
  EXPECT_TRUE(hers.messages().empty());
  EXPECT_EQ(notes(), std::vector<std::string>{"C100|Error 150"});
}

TEST_F(ChangedSmtpRowTest, ARowChangedDuringTheRunStopsItBeforeTheNextSend) {
  // Changed after the first customer was sent, when her record of the server is written.
  runChangedAt("QEVSMTP.INI", "answer \"Email address not found for C200\" \"OK\"\n");
  EXPECT_EQ(hers.messages().size(), 1u);
  EXPECT_EQ(notes(), (std::vector<std::string>{"C100|SENT W/SMTP", "C400|Error 150"}));
  EXPECT_FALSE(std::filesystem::exists(statementPdf("C100")));
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C400")));
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C500")));
  EXPECT_EQ(rt::mail::lastPasswordTarget().target,
            (rt::mail::PasswordTarget{"localhost", hers.port(), "mailer"}))
      << "her record names the server she was shown and sent to";
}

// The exported sender sends only within a run that fixed its settings.
TEST_F(ChangedSmtpRowTest, TheSenderOutsideARunSendsNothing) {
  glo::GLO_SMTPCODE.set("SECURE");
  glo::GLO_USERPASSWORD.set("Typed Secret 1");
  emailRun().update([&](EmailRunState& v) {
    v.Recipient = "ap@baker.example";
    v.Body = "Statement";
  });
  ASSERT_EQ(run(SendSMTPEmailZorpel,
                "answer \"No e-mail run named the SMTP settings \\\"SECURE\\\": nothing is sent. "
                "error# = "
                "150\" \"OK\"\n"),
            "");
  EXPECT_EQ(emailRun().snapshot().SmtpResult, "Error 150");
  EXPECT_TRUE(hers.messages().empty());
  EXPECT_EQ(hers.authAttempts(), "");
}

TEST_F(EmailRunTest, SystemMailSendsThroughTheMailServiceAndRecordsItsFailures) {
  const std::string sendC100 = kWindow +
                               "choose ?GLO:USESMTP \"N\"\ntype ?MOD:StartCustCode \"C100\"\n"
                               "press \"P&DF and Email\"\n" +
                               kConfirm;
  ASSERT_EQ(run(CriteriaForEmailStatement,
                sendC100 + "answer \"Emailing Complete\" \"OK\"\n" + kWindow + "close\n"),
            "");
  const auto calls = mail->calls();
  ASSERT_EQ(calls.size(), 1u);
  const auto& m = calls[0].message;
  EXPECT_EQ(calls[0].kind, rt::mail::RecordingMailClient::Call::Kind::Send);
  EXPECT_EQ(m.to, std::vector<std::string>{"ap@baker.example"});
  EXPECT_EQ(m.subject, "Statement");
  EXPECT_EQ(m.body, "A PDF of your Statement is Attached");
  EXPECT_TRUE(m.cc.empty());
  ASSERT_EQ(m.attachments.size(), 1u);
  EXPECT_EQ(m.attachments[0].fileName, "C100030124.PDF");
  EXPECT_EQ(m.attachments[0].bytes.substr(0, 5), "%PDF-");
  EXPECT_EQ(history().at(0).note, "SENT W/MAPI");
  EXPECT_FALSE(std::filesystem::exists(statementPdf("C100")));

  mail->failWith(2, "No mail program");
  ASSERT_EQ(run(CriteriaForEmailStatement, sendC100 +
                                               "answer \"Error (2) No mail program\" \"OK\"\n"
                                               "answer \"Emailing Complete\" \"OK\"\n" +
                                               kWindow + "close\n"),
            "");
  EXPECT_EQ(history().at(1).note, "Error on Email 2");
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C100")));
}

TEST_F(EmailRunTest, HistoryBrowseStaysOpenOnItsOwnThreadWhileARunWritesRows) {
  SmtpTestServer server;
  addSmtpRow("LOCAL", "127.0.0.1", server.port());
  const std::string browse = "window \"Browse A/R Statement Email History\"\n";
  const std::string script = smtpSteps("LOCAL") +
                             "type ?MOD:StartCustCode \"C100\"\npress \"&Email Log\"\n" + browse +
                             kWindow + "press \"P&DF and Email\"\n" + kConfirm +
                             "answer \"Emailing Complete\" \"OK\"\n" + browse +
                             "tab \"Email &Date\"\n"
                             "type ?ARSTEM:DATESENT \"3/1/24\"\n"
                             "choose #7 \"C100\"\n"
                             "close\n" +
                             kWindow + "close\n";
  ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
  EXPECT_EQ(history().size(), 1u);
}

// A mail program that another user could change is never started: the run says which and why,
// records the failure, keeps the statement and never says it completed. A data folder's
// QEVMAIL.INI names no program at all.
TEST_F(EmailRunTest, ARefusedMailProgramStopsTheRunWhichIsNeverComplete) {
  rt::mail::setMailClient(nullptr);  // the real mail service, with the settings below
  const std::filesystem::path marker = root / "ran", program = root / "open-mailer";
  std::ofstream(program) << "#!/bin/sh\ncat >/dev/null\ntouch '" << marker.string() << "'\n";
  ::chmod(program.c_str(), 0777);
  std::ofstream(rt::Paths::resolve("QEVMAIL.INI"))
      << "[MAIL]\nSENDMAIL=" << program.string() << "\n";
  std::ofstream(config.file("QEVMAIL.INI")) << "[MAIL]\nSENDMAIL=" << program.string() << "\n";
  const std::string script =
      kWindow + "choose ?GLO:USESMTP \"N\"\ntype ?MOD:StartCustCode \"C100\"\n" +
      "press \"P&DF and Email\"\n" + kConfirm + "answer \"Error (5) The mail program \\\"" +
      program.string() + "\\\" is not started: " + program.string() +
      " can be written by other users (any user)\" \"OK\"\n" +
      "answer \"Emailing Stopped\" \"OK\"\n" + kWindow + "close\n";
  ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
  EXPECT_FALSE(std::filesystem::exists(marker));
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history().at(0).note, "Error on Email 5");
  EXPECT_TRUE(std::filesystem::exists(statementPdf("C100")));

  // Named in the data folder's settings only, the program is not used either: the user's own
  // settings send into OUTBOX/.
  std::ofstream(config.file("QEVMAIL.INI")) << "[MAIL]\nSENDMAIL=NONE\n";
  ::chmod(program.c_str(), 0700);
  ASSERT_EQ(run(CriteriaForEmailStatement,
                kWindow + "choose ?GLO:USESMTP \"N\"\ntype ?MOD:StartCustCode \"C100\"\n" +
                    "press \"P&DF and Email\"\n" + kConfirm +
                    "answer \"Emailing Complete\" \"OK\"\n" + kWindow + "close\n"),
            "");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

// The open items that cannot be read stop the run at the first customer: told once, never
// "Emailing Complete", no history row for a customer not handled; what an earlier run sent stays.
TEST_F(EmailRunTest, OpenItemsThatCannotBeReadStopTheRunToldOnce) {
  const std::string sendC100 = kWindow +
                               "choose ?GLO:USESMTP \"N\"\ntype ?MOD:StartCustCode \"C100\"\n"
                               "press \"P&DF and Email\"\n" +
                               kConfirm + "answer \"Emailing Complete\" \"OK\"\n" + kWindow +
                               "close\n";
  ASSERT_EQ(run(CriteriaForEmailStatement, sendC100), "");
  ASSERT_EQ(history().size(), 1u);
  const size_t sent = mail->calls().size();

  ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), "AR07OPENITEM"), "");
  const std::string script =
      kWindow +
      "choose ?GLO:USESMTP \"N\"\n"
      "press \"P&DF and Email\"\n" +
      kConfirm + "answer \"attempting to access a record from the AR07OpenItem file\" \"OK\"\n" +
      kWindow + "close\n";
  ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
  EXPECT_EQ(mail->calls().size(), sent);
  const auto rows = history();
  ASSERT_EQ(rows.size(), 1u) << "no row for a customer the run did not handle";
  EXPECT_EQ(rows[0].cust, "C100");
}

// A mail service that tries to open the e-mail window again while a run sends.
class ReopeningMailClient : public rt::mail::RecordingMailClient {
 public:
  rt::mail::MailOutcome send(const rt::mail::MailMessage& message) override {
    for (int i = 0; i < 2; ++i) {
      CriteriaForEmailStatement();
      responses.push_back(glo::GLOBALRESPONSE);
    }
    return RecordingMailClient::send(message);
  }
  std::vector<int> responses;
};

TEST_F(EmailRunTest, OneEmailWindowAtATime) {
  auto reopening = std::make_shared<ReopeningMailClient>();
  rt::mail::setMailClient(reopening);
  const std::string refused = "answer \"Cannot Run More Than One Statement At A Time.\" \"OK\"\n";
  const std::string script = kWindow +
                             "choose ?GLO:USESMTP \"N\"\ntype ?MOD:StartCustCode \"C100\"\n"
                             "press \"P&DF and Email\"\n" +
                             kConfirm + refused + refused +
                             "answer \"Emailing Complete\" \"OK\"\n" + kWindow + "close\n";
  ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
  EXPECT_EQ(reopening->responses, (std::vector<int>{2, 2}));
  EXPECT_EQ(history().at(0).note, "SENT W/MAPI") << "the first window's run went on";
  // Closed, the window opens again.
  EXPECT_EQ(run(CriteriaForEmailStatement, kWindow + "close\n"), "");
}

TEST_F(EmailRunTest, PreviewShowsEachStatementAndSendsNothing) {
  const std::string script = kWindow +
                             "type ?MOD:StartCustCode \"C100\"\ntype ?MOD:EndCustCode \"C200\"\n"
                             "press \"P&review\"\npreview pdf\npreview close\nclose\n";
  ASSERT_EQ(run(CriteriaForEmailStatement, script), "");
  EXPECT_NE(testing::pdfText(statementPdf("C100")).find("Baker Hardware"), std::string::npos)
      << "Create PDF on Exit writes the statement under its e-mail name";
  EXPECT_FALSE(std::filesystem::exists(statementPdf("C200")));
  EXPECT_TRUE(history().empty());
  EXPECT_TRUE(userActions().empty());
  EXPECT_EQ(iniValue("BODY"), "<missing>");
  EXPECT_TRUE(mail->calls().empty());
}

}  // namespace
}  // namespace zorpel
