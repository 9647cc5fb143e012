// `qev gui` without a display: a clear message and exit status 2, no attempt to open windows.
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

#include "host/gui_command.h"

namespace host {
namespace {

class SavedEnv {
 public:
  explicit SavedEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) value_ = v;
    unsetenv(name);
  }
  ~SavedEnv() {
    if (value_) setenv(name_, value_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

TEST(GuiCommand, WithoutADisplaySaysSoAndEndsWithStatus2) {
  SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY"), platform("QT_QPA_PLATFORM");
  HostOptions o;
  o.command = "gui";
  o.dataFolder = "/nonexistent";  // never reached: the display is checked first
  std::ostringstream out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(runGui(o, out), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
}

}  // namespace
}  // namespace host
