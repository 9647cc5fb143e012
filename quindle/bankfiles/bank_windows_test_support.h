#pragma once
// Test support for the bank file and check register windows: the check fixture in a data folder
// with its settings folders, a fixed "today", a recording mail client and a script player.
// Thread-safety: test code, one thread.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "quindle/bank_test_support.h"
#include "runtime/core/clock.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/mail/mail_client.h"
#include "runtime/ui/script.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"

namespace quindle::testing {

class CheckFileWindows : public CheckFiles {
 protected:
  void SetUp() override {
    CheckFiles::SetUp();
    data = folder_;
    std::filesystem::create_directories(data / "PROGRAM");
    std::filesystem::create_directories(data / "SETTINGS");
    rt::Paths::setDataFolder(data);
    rt::Paths::setProgramFolder(data / "PROGRAM");
    rt::Paths::setSettingsFolder(data / "SETTINGS");
    rt::Paths::setCurrentFolder(data / "PROGRAM");
    glo::GLO_DATADRV = data.string() + "/";
    glo::GLO_CURRENTCODE = "01";
    glo::GLO_LIMITCRPAYACCT = "N";
    rt::setFixedNow(rt::makeDate(4, 2, 2024));
    mail = std::make_shared<rt::mail::RecordingMailClient>();
    rt::mail::setMailClient(mail);
    ASSERT_EQ(glo::MULCO.Access.Open(), 0);
    glo::MULCO.clear();
    glo::MULCO.COCODE = "01";
    glo::MULCO.DESCRIP = "Demo Hardware Co";
    ASSERT_EQ(glo::MULCO.Access.TryInsert(), 0);
    glo::MULCO.Access.Close();
  }
  void TearDown() override {
    rt::mail::setMailClient(nullptr);
    rt::clearFixedNow();
    glo::GLO_CURRENTCODE.clear();
    glo::GLO_LIMITCRPAYACCT.clear();
    rt::Paths::reset();
    CheckFiles::TearDown();
  }

  // Runs `proc` under the script; "" when it played through, else the script's error.
  std::string play(const std::string& script, void (*proc)()) {
    auto runner = rt::ui::ScriptRunner::fromString(script);
    runner->setWaitTimeout(std::chrono::milliseconds(3000));
    rt::ui::ScriptSession session(runner);
    try {
      proc();
      runner->expectFinished();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string ini(const char* section, const char* key) {
    return rt::IniFile(data / "REPORTS" / "RPTINI" / "QUINDLE.INI").get(section, key, "<missing>");
  }

  std::filesystem::path data;
  std::shared_ptr<rt::mail::RecordingMailClient> mail;
};

}  // namespace quindle::testing
