/*
 * Builds on StatementReportFixture. SetUp fixes the clock, loads the ini, adds customers,
 * addresses and a user, clears the SMTP globals and the run state, then installs a recording mail
 * client; TearDown joins started procedures before removing the client and reverses the rest.
 * Helpers write customer addresses, users and SMTP rows straight into their files, and read back
 * history and user actions in key order for comparison. run plays a script around a procedure and
 * turns any exception into its text, so a test can assert on an empty string.
 */
#pragma once
// Test fixture for the statement e-mail run: the small statement company (C100 with items,
// C200 with items, C300 without) plus C400 and C500 with items, e-mail addresses for some,
// settings rows for a local SMTP server, a signed-in user, a fixed "today" (the statement date,
// 1 March 2024), scripted input and a recording mail-client service.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"
#include "runtime/core/ini_file.h"
#include "runtime/mail/mail_client.h"
#include "runtime/ui/accept_loop.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "testing/recording_mail_client.h"
#include "zorpel/email/email_run_state.h"
#include "zorpel/statements/criteria/criteria_settings.h"
#include "zorpel/zorpel_test_support.h"
#include "zorpel/statements/forms/statement_d_email_module.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel::testing {

// One e-mail history row as the tests compare it: texts clipped, the two dates as stored.
struct HistoryRow {
  std::string cust, address, user, note;
  rt::Date stateDate = 0, lastDate = 0;
};

class EmailRunFixture : public StatementReportFixture {
 protected:
  void SetUp() override {
    StatementReportFixture::SetUp();
    // Today is fixed to the statement date at 9:30, so the 030124 suffix used in statementPdf
    // matches the PDF names the run writes.
    rt::setFixedNow(statementDate, rt::makeTime(9, 30, 0));
    zorpelFrame().DllIniManager().Init(".\\zorpel.INI");
    addSmallCompany();
    addCustomer("C400", "Refused Mailbox Ltd");
    addItem("C400", "4001", "1", 10, 12000, "Paint");
    addCustomer("C500", "Two Address Co");
    addItem("C500", "5001", "1", 10, 7000, "Rope");
    setAddress("C100", "ap@baker.example");
    setAddress("C300", "idle@idle.example");
    setAddress("C400", "refused@mailbox.example");
    // C500 holds two addresses in one field, the case the run refuses with a message and an "Error
    // 3" history note.
    setAddress("C500", "a@two.example, b@two.example");
    addUser("JDOE");
    // The signed-in user is JDOE, the user row added just above.
    glo::GLO_SECUSERPASSWORD.set("JDOE");
    // The SMTP choice, code and typed password start cleared, so each test picks its own mail
    // path; TearDown clears them again for the next test.
    glo::GLO_USESMTP.clear();
    glo::GLO_SMTPCODE.clear();
    glo::GLO_USERPASSWORD.clear();
    // The module copy and the run state are reset so that nothing from an earlier test's run
    // carries over.
    emailStatementModule().assign({});
    emailRun().update([](EmailRunState& v) { v = EmailRunState{}; });
    mail = std::make_shared<rt::mail::RecordingMailClient>();
    rt::mail::setMailClient(mail);
  }
  void TearDown() override {
    // Procedures the run started are joined before the mail client is removed, so none of them is
    // still sending when the service goes away.
    rt::ui::joinStartedProcedures();
    rt::mail::setMailClient(nullptr);
    glo::GLO_SECUSERPASSWORD.clear();
    glo::GLO_USESMTP.clear();
    glo::GLO_SMTPCODE.clear();
    glo::GLO_USERPASSWORD.clear();
    rt::clearFixedNow();
    StatementReportFixture::TearDown();
  }

  // Fetches the existing customer by UKCustCode and rewrites only its address; the ASSERTs fail
  // the test when the customer is missing or the update fails.
  void setAddress(const char* cust, const std::string& address) {
    auto& f = glo::AR02CUSTOMER;
    f.Access.Open();
    f.clear();
    f.CustCode = cust;
    ASSERT_EQ(f.Access.TryFetch("UKCustCode"), 0);
    f.EmailAddress = address;
    ASSERT_EQ(f.Access.TryUpdate(), 0);
    f.Access.Close();
  }
  void addUser(const char* code) {
    auto& f = glo::QEVUSERS;
    f.Access.Open();
    f.clear();
    f.USERCODE = code;
    f.USERNAME = "Jane Doe";
    ASSERT_EQ(f.Access.TryInsert(), 0);
    f.Access.Close();
  }
  void addSmtpRow(const char* name, const std::string& server, int port, const char* ssl = "N",
                  const char* passwordRequired = "N", const char* user = "") {
    auto& f = glo::SMTPSETTINGS;
    f.Access.Open();
    f.clear();
    f.SMTPNAME = name;
    f.SERVER = server;
    f.PORT = port;
    f.SSLFLAG = ssl;
    f.USERNAME = user;
    f.FROMADDRESS = "statements@acme.example";
    f.PASSWORDREQUIRED = passwordRequired;
    ASSERT_EQ(f.Access.TryInsert(), 0);
    f.Access.Close();
  }

  // Reads every history row in AKCUSTDATE key order, so tests compare a stable sequence.
  std::vector<HistoryRow> history() {
    std::vector<HistoryRow> out;
    auto& h = glo::AR45STATEEMAILHST;
    h.Access.Open();
    h.Access.SetFirst("AKCUSTDATE");
    while (h.Access.TryNext() == 0)
      out.push_back({h.CUSTCODE.clipped(), h.EMAILADDRTO.clipped(), h.USERCODE.clipped(), h.NOTES.clipped(),
                     h.STATEDATE, h.LASTSTDATE});
    h.Access.Close();
    return out;
  }
  // Each user action as company|user|module|action|detail, in PKACTIONAID order.
  std::vector<std::string> userActions() {
    std::vector<std::string> out;
    auto& a = glo::QEVUSERACTIONS;
    a.Access.Open();
    a.Access.SetFirst("PKACTIONAID");
    while (a.Access.TryNext() == 0)
      out.push_back(a.COMPANYCODE.clipped() + "|" + a.USERCODE.clipped() + "|" + a.MODULE.clipped() + "|" +
                    a.ACTION.clipped() + "|" + a.DETAIL.clipped());
    a.Access.Close();
    return out;
  }
  std::filesystem::path statementPdf(const std::string& cust) const {
    // 030124 is MMDDYY of the fixed statement date, following statementPdfPath's naming.
    return root / "data" / "REPORTS" / "AR" / "STATE" / (cust + "030124.PDF");
  }
  // Reads one key of the AREMSTATE section of the criteria ini; "<missing>" marks a key that was
  // never written.
  std::string iniValue(const char* key) { return rt::IniFile(criteriaIniPath()).get("AREMSTATE", key, "<missing>"); }

  // Runs `procedure` under `script`; returns the script's failure ("" when it played through).
  template <typename Procedure>
  std::string run(Procedure procedure, const std::string& script) {
    auto runner = rt::ui::ScriptRunner::fromString(script);
    // A 5-second wait timeout keeps a window the script never reaches from hanging the test.
    runner->setWaitTimeout(std::chrono::milliseconds(5000));
    rt::ui::ScriptSession session(runner);
    try {
      // Started procedures are joined before expectFinished, so their windows have played their
      // part of the script; any exception, including one for an unused script, comes back as its
      // text.
      procedure();
      rt::ui::joinStartedProcedures();
      runner->expectFinished();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  std::shared_ptr<rt::mail::RecordingMailClient> mail;
};

}  // namespace zorpel::testing
