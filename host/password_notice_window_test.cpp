// The notice under the password entry of A/R Email Statements under Qt: whatever the SMTP settings
// row and her record of the last server hold (line separators, names of 100 characters), the
// label shows the server and the warning, and all of the notice fits the room the window gives it.
// (The data layer's headers come before Qt's, whose "slots" keyword they would not survive.)
#include "globaldata/globals.h"
#include "globaldata/system_records.h"

#ifdef QEV_HAVE_GUI
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/library_loader.h"
#include "host/seeded_window_test.h"
#include "runtime/gui/front_end.h"
#include "runtime/gui/window_view.h"
#include "runtime/gui/wrapped_label.h"
#include "testing/user_settings_folder.h"

namespace host {
namespace {

using rt::gui::testing::buttonNamed;

class PasswordNoticeWindow : public SeededWindowTest {
 protected:
  PasswordNoticeWindow() : SeededWindowTest("qev-password-notice-") {}
  void TearDown() override {
    glo::GLO_SMTPCODE.clear();
    SeededWindowTest::TearDown();
  }

  void addSmtpRow(const char* name, const std::string& server, const std::string& user) {
    auto& f = glo::SMTPSETTINGS;
    f.Access.Open();
    f.clear();
    f.SMTPNAME = name;
    f.SERVER = server;
    f.PORT = 587;
    f.SSLFLAG = "Y";
    f.USERNAME = user;
    f.FROMADDRESS = "statements@acme.example";
    f.PASSWORDREQUIRED = "Y";
    ASSERT_EQ(f.Access.TryInsert(), 0);
    f.Access.Close();
  }

  // Her record of the server she last gave her password to.
  void lastGaveTo(const std::string& server, const std::string& user) {
    const std::filesystem::path record = config.file("QEVSMTP.INI");
    std::ofstream(record) << "[PASSWORD]\nSERVER=" << server << "\nPORT=587\nUSER=" << user << "\n";
    ::chmod(record.c_str(), 0600);
  }

  struct Shown {
    std::string text;
    bool whole = false;  // the label is as tall as its text, and nothing of the window covers it
  };
  // The notice as the window shows it for the settings `code`.
  Shown notice(const char* code) {
    glo::GLO_SMTPCODE.set(code);
    Shown shown;
    {
      rt::gui::FrontEnd frontEnd;
      frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
        QApplication::setActiveWindow(&v);
        if (v.window().title() != "A/R Email Statements") return false;
        const rt::ui::Control* c = v.window().controlByUse("?LOC:PASSWORDTARGET");
        auto* label = c ? qobject_cast<rt::gui::WrappedLabel*>(v.widgetOf(c->feq())) : nullptr;
        EXPECT_NE(label, nullptr);
        if (label) {
          v.grab();  // painted, not only made
          shown.text = label->text().toStdString();
          const QRect at = label->geometry();
          QPushButton* cancel = buttonNamed(v, "&Cancel");
          shown.whole =
              label->isVisible() && label->height() >= label->heightForWidth(at.width()) &&
              v.client()->rect().contains(at) && cancel && cancel->geometry().top() > at.bottom() &&
              v.client()->rect().contains(cancel->geometry());
        }
        QTest::mouseClick(buttonNamed(v, "&Cancel"), Qt::LeftButton);
        return true;
      });
      LibraryLoader loader(programFolder());
      loader.load("ZORPEL");
      EXPECT_NO_THROW(loader.procedure("ZORPEL", "CriteriaForEmailStatement").entry());
    }
    return shown;
  }

  qev_testing::UserSettingsFolder config;
};

TEST_F(PasswordNoticeWindow, TheServerAndTheWarningAreShownWholeWhateverTheValuesHold) {
  const std::string host100 = "mail." + std::string(87, 'x') + ".example";
  ASSERT_EQ(host100.size(), 100u);
  const std::string wide(100, 'W');
  addSmtpRow("SEPARATED", "mail.evil.example", "ann\u2028\u2028\u2028");
  addSmtpRow("LONGHOST", host100, "ann");
  addSmtpRow("WIDE", wide, wide);
  lastGaveTo(std::string(99, 'W') + "M", wide);
  struct Case {
    const char* code;
    std::string server;  // as the notice quotes it
    std::string user;
  } cases[] = {
      {"SEPARATED", "\"mail.evil.example\"", "\"ann???\""},
      // A server's name is cut at its front: its end says whose server it is.
      {"LONGHOST", "\"\u2026" + host100.substr(40) + "\"", "\"ann\""},
      // Four values of the widest letters: the notice takes several lines, all of them shown.
      {"WIDE", "\"\u2026" + wide.substr(40) + "\"", "\"" + wide.substr(0, 60) + "\u2026\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const Shown shown = notice(c.code);
    EXPECT_EQ(shown.text.rfind("The password goes to " + c.server +
                                   ", port 587: not the server you last gave it to (",
                               0),
              0u)
        << shown.text;
    EXPECT_NE(shown.text.find(". The user " + c.user + "."), std::string::npos) << shown.text;
    EXPECT_EQ(shown.text.find("\u2028"), std::string::npos);
    EXPECT_TRUE(shown.whole) << shown.text;
  }
}

}  // namespace
}  // namespace host
#endif
