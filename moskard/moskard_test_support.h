#pragma once
// Test support for the MOSKARD windows: a fresh data folder with a few states, accounts,
// locations and classes, the library initialised once per test program with a test error
// manager and INI manager, and a script player.
// Thread-safety: test code, one thread.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/library_frame.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/in_records.h"
#include "globaldata/system_records.h"
#include "moskard/moskard_library.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "runtime/ui/standins.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_manager.h"
#include "testing/data_folder_test.h"
#include "testing/script_play.h"
#include "testing/temp_folder.h"

namespace moskard::testing {

// The host's managers, handed to MOSKARD:INIT once for the whole test program.
struct Host {
  rt::ErrorClass errors;
  rt::ui::IniClass ini;
  qev_testing::TempFolder folder{"qevmoskard"};
  Host() {
    errors.AddErrors(cmn::fileErrorMessages());
    ini.Init((folder.path() / "host.INI").string());
    QEV_MOSKARD_INIT(&errors, &ini);
  }
  static Host& instance() {
    static Host h;
    return h;
  }
};

// Plays one step per request of the window, then closes it.
class Steps : public rt::ui::InputSource {
 public:
  explicit Steps(std::vector<std::function<void(rt::ui::Window&)>> steps)
      : steps_(std::move(steps)) {}
  bool pending(rt::ui::Window&) override { return true; }
  void nextAction(rt::ui::Window& w) override {
    if (next_ < steps_.size())
      steps_[next_++](w);
    else
      w.userClose();
  }
  bool done() const { return next_ == steps_.size(); }

 private:
  std::vector<std::function<void(rt::ui::Window&)>> steps_;
  std::size_t next_ = 0;
};

class MoskardWindows : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    Host::instance();
    for (auto [c, n] : {std::pair{"AZ", "Arizona"}, {"CA", "California"}, {"NV", "Nevada"}}) {
      glo::STATES.clear();
      glo::STATES.set("STATECODE", c);
      glo::STATES.set("STATENAME", n);
      ASSERT_EQ(glo::STATES.Access.TryInsert(), 0);
    }
    for (auto [a, d] :
         {std::pair{"1000", "Inventory"}, {"5000", "Cost of Goods"}, {"2100", "Accrued Labor"}}) {
      glo::GL02.clear();
      glo::GL02.set("ACCOUNTNUMBER", a);
      glo::GL02.set("GLDESCRIPTION", d);
      ASSERT_EQ(glo::GL02.Access.TryInsert(), 0);
    }
    for (auto [l, n, s] :
         {std::tuple{"L01", "Warehouse", "NV"}, {"L02", "Annex", "CA"}, {"L03", "Depot", "AZ"}}) {
      glo::IN03LOCATION.clear();
      glo::IN03LOCATION.set("LOCATION", l);
      glo::IN03LOCATION.set("NAME", n);
      glo::IN03LOCATION.set("STATE", s);
      glo::IN03LOCATION.set("INVENTORYMASTERACCT", "1000");
      ASSERT_EQ(glo::IN03LOCATION.Access.TryInsert(), 0);
    }
    for (auto [c, d] : {std::pair{"HW", "Hardware"}, {"PA", "Paint"}}) {
      glo::IN05CLASS.clear();
      glo::IN05CLASS.set("ITEMCLASS", c);
      glo::IN05CLASS.set("DESCRIPTION", d);
      ASSERT_EQ(glo::IN05CLASS.Access.TryInsert(), 0);
    }
    rt::ui::WindowOpenQueue::instance().Clear();
    glo::GLOBALREQUEST = 0;
    glo::GLOBALRESPONSE = 0;
    glo::VCRREQUEST = 0;
  }

  // Runs `proc` with `request` in GLOBALREQUEST under the script; "" when the script played
  // through, else the script's error.
  std::string play(const std::string& script, const std::function<void()>& proc, int request = 0) {
    glo::GLOBALREQUEST = request;
    return qev_testing::playScript(script, proc);
  }

  static std::string field(rt::DataFile& f, const char* name) {
    return rt::clip(f.get(name).toString());
  }

  // The location's fields, "" when there is none.
  std::string location(const std::string& id, const char* what = "NAME") {
    glo::IN03LOCATION.clear();
    glo::IN03LOCATION.set("LOCATION", id);
    if (!glo::IN03LOCATION.Access.TryFetch("PKLOCATION").found()) return "";
    return field(glo::IN03LOCATION, what);
  }
  std::string className(const std::string& code) {
    glo::IN05CLASS.clear();
    glo::IN05CLASS.set("ITEMCLASS", code);
    if (!glo::IN05CLASS.Access.TryFetch("PKCLASS").found()) return "";
    return field(glo::IN05CLASS, "DESCRIPTION");
  }
};

}  // namespace moskard::testing
