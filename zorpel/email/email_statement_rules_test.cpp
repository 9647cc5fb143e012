// The pure rules of the statement e-mail run: the PDF name of a customer's statement, the
// user-action detail, the confirmation lines, and how a settings row reaches the server.
#include <gtest/gtest.h>

#include "globaldata/globals.h"
#include "runtime/core/paths.h"
#include "zorpel/email/email_confirmation.h"
#include "zorpel/email/email_smtp_sender.h"
#include "zorpel/email/email_statement_run.h"
#include "zorpel/statements/forms/statement_d_email_module.h"

namespace zorpel {
namespace {

// Checks that the name is the clipped code, made filesystem-safe, followed by MMDDYY, and that no
// two codes share a name.
TEST(EmailStatementRules, PdfNameIsCodeAndDateWholeAndDistinctForEveryCode) {
  // A fixed data folder makes the expected parent path predictable.
  rt::Paths::setDataFolder("/data");
  struct Case {
    const char* code;
    const char* name;
  } cases[] = {
      {"ABC", "ABC030524.PDF"},         // the plain rule
      {"C100     ", "C100030524.PDF"},  // trailing blanks clipped
      {"A/B", "A_2FB030524.PDF"},       // a folder separator never reaches the path
      {"A_2FB", "A_5F2FB030524.PDF"},   // and cannot meet the name of "A/B"
      {"..", "_2E_2E030524.PDF"},      {"LONGCODE9", "LONGCODE9030524.PDF"},  // never cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // statementPdfPath writes month, day and year mod 100, so month 3, day 5 of 2024 gives the
    // "030524" suffix. Any byte other than a letter, a digit or '-' becomes "_" plus its two-digit
    // hex value: '/' becomes "_2F", '.' becomes "_2E", and '_' itself becomes "_5F". That is why
    // "A_2FB" cannot collide with "A/B".
    const auto p = statementPdfPath(c.code, rt::makeDate(3, 5, 2024));
    EXPECT_EQ(p.filename().string(), c.name);
    EXPECT_EQ(p.parent_path(), std::filesystem::path("/data/REPORTS/AR/STATE"));
  }
  // Resetting keeps the "/data" folder from leaking into other tests.
  rt::Paths::reset();
}

// The type part is appended to the clipped code part. With no codes given, the detail therefore
// starts with a blank before "TYPES".
TEST(EmailStatementRules, UserActionDetailNamesTheRangesGiven) {
  struct Case {
    const char* codes[2];
    const char* types[2];
    const char* detail;
  } cases[] = {
      {{"", ""}, {"", ""}, ""},
      {{"A", "B"}, {"", ""}, "CUSTS A THRU B"},
      {{"", ""}, {"R1", "R2"}, " TYPES R1 THRU R2"},
      {{"A", "B"}, {"R1", "R2"}, "CUSTS A THRU B TYPES R1 THRU R2"},
  };
  for (const Case& c : cases) {
    StatementModule m;
    m.StartCustCode = c.codes[0];
    m.EndCustCode = c.codes[1];
    m.StartCustType = c.types[0];
    m.EndCustType = c.types[1];
    EXPECT_EQ(emailActionDetail(m), c.detail);
  }
}

// confirmationLines reads the shared module and GLO_USESMTP, so both are set here and restored at
// the end.
TEST(EmailStatementRules, ConfirmationLinesShowHowAndTheRanges) {
  EmailStatementModule v;
  v.statement.StartCustCode = "C100";
  emailStatementModule().assign(v);
  glo::GLO_USESMTP.clear();
  ConfirmationLines l = confirmationLines();
  EXPECT_EQ(l.how, "MAPI. (Use MAPI if you have not setup SMTP.)");
  EXPECT_EQ(l.codes, "C100 through ");  // the end is filled only by the run's checks
  EXPECT_EQ(l.types, "None.");
  glo::GLO_USESMTP.set("Y");
  EXPECT_EQ(confirmationLines().how, "SMTP");
  glo::GLO_USESMTP.clear();
  emailStatementModule().assign({});
}

// Port 0 falls back to 80. Only an exact "Y" asks for TLS, so "y" stays plain. Port 465 gives
// implicit TLS, and any other port with "Y" gives STARTTLS.
TEST(EmailStatementRules, SettingsRowPortSecurityAndLogin) {
  struct Case {
    int port;
    const char* ssl;
    const char* passwordRequired;
    int expectedPort;
    rt::mail::SmtpSecurity security;
    bool authenticate;
  } cases[] = {
      {0, "N", "N", 80, rt::mail::SmtpSecurity::Plain, false},
      {587, "Y", "Y", 587, rt::mail::SmtpSecurity::StartTls, true},
      {465, "Y", "N", 465, rt::mail::SmtpSecurity::Tls, false},
      {25, "y", "N", 25, rt::mail::SmtpSecurity::Plain, false},
  };
  for (const Case& c : cases) {
    SmtpSettingsRow row;
    row.server = "mail.acme.example";
    row.port = c.port;
    row.sslFlag = c.ssl;
    row.userName = "mailer";
    row.passwordRequired = c.passwordRequired;
    const rt::mail::SmtpServer s = smtpServerFor(row, "typed");
    EXPECT_EQ(s.port, c.expectedPort);
    EXPECT_EQ(s.security, c.security);
    EXPECT_EQ(s.authenticate, c.authenticate);
    EXPECT_EQ(s.password, c.authenticate ? "typed" : "")
        << "a password goes only where AUTH is asked for";
  }
}

}  // namespace
}  // namespace zorpel
