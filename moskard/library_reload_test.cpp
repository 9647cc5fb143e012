// The built library loaded as the host loads it: INIT and KILL act once per load, and a window's
// position saved in the library's own INI file comes back after the library was unloaded and
// loaded again.
#include <dlfcn.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "globaldata/library_calls.h"
#include "moskard/moskard_test_support.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/window.h"

namespace moskard::testing {
namespace {

// The built library, copied so that each load is a load of its own (the test program itself
// links the library).
class LoadedCopy {
 public:
  explicit LoadedCopy(const std::filesystem::path& copy) {
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::filesystem::path built =
        std::filesystem::path(std::string(self, n > 0 ? n : 0)).parent_path() / "libmoskard.so";
    std::filesystem::copy_file(built, copy, std::filesystem::copy_options::overwrite_existing);
    handle_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  ~LoadedCopy() {
    if (handle_) dlclose(handle_);
  }
  bool loaded() const { return handle_ != nullptr; }
  template <typename F>
  F entry(const char* name) const {
    return reinterpret_cast<F>(dlsym(handle_, name));
  }

 private:
  void* handle_ = nullptr;
};

// Acts on the first window that waits for input, then closes it.
class WindowProbe : public rt::ui::InputSource {
 public:
  explicit WindowProbe(std::function<void(rt::ui::Window&)> act) : act_(std::move(act)) {}
  bool pending(rt::ui::Window&) override { return true; }
  void nextAction(rt::ui::Window& w) override {
    if (act_) act_(w);
    act_ = nullptr;
    w.userClose();
  }

 private:
  std::function<void(rt::ui::Window&)> act_;
};

using InitFn = void (*)(rt::ErrorClass*, rt::ui::IniClass*);
using VoidFn = void (*)();
using EntryFn = QevOutcome (*)();

TEST_F(MoskardWindows, InitAndKillOncePerLoadAndPositionsSurviveAReload) {
  rt::Paths::setCurrentFolder(folder_);
  const std::filesystem::path copy = std::filesystem::path(folder_) / "libmoskard_copy.so";
  int seenX = -1;
  auto run = [&](const LoadedCopy& lib, std::function<void(rt::ui::Window&)> act) {
    rt::ui::setThreadInput(std::make_shared<WindowProbe>(std::move(act)));
    lib.entry<EntryFn>("QEV_SELECTSTATESININ")();
    rt::ui::setThreadInput(nullptr);
  };
  {
    LoadedCopy lib(copy);
    ASSERT_TRUE(lib.loaded()) << dlerror();
    glo::LibraryCallLog::instance().clear();
    // The host's error manager, no INI manager: positions go to the library's own INI file.
    lib.entry<InitFn>("QEV_MOSKARD_INIT")(&Host::instance().errors, nullptr);
    lib.entry<InitFn>("QEV_MOSKARD_INIT")(nullptr, &Host::instance().ini);
    run(lib, [](rt::ui::Window& w) { w.setProperty(0, rt::ui::prop::Xpos, 77); });
    lib.entry<VoidFn>("QEV_MOSKARD_KILL")();
    lib.entry<VoidFn>("QEV_MOSKARD_KILL")();
    EXPECT_EQ(glo::LibraryCallLog::instance().calls(),
              (std::vector<std::string>{"GLOBAL:INIT", "GLOBAL:KILL"}));
  }
  std::ifstream in(std::filesystem::path(folder_) / "moskard.INI");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[SelectStatesinIN]"), std::string::npos) << text.str();
  {
    LoadedCopy lib(copy);
    ASSERT_TRUE(lib.loaded()) << dlerror();
    glo::LibraryCallLog::instance().clear();
    lib.entry<VoidFn>("QEV_MOSKARD_KILL")();  // a KILL before INIT still reaches the data library
    lib.entry<InitFn>("QEV_MOSKARD_INIT")(&Host::instance().errors, nullptr);
    run(lib, [&](rt::ui::Window& w) {
      seenX = static_cast<int>(w.property(0, rt::ui::prop::Xpos).toInt());
    });
    EXPECT_EQ(glo::LibraryCallLog::instance().calls(),
              (std::vector<std::string>{"GLOBAL:KILL", "GLOBAL:INIT"}));
  }
  EXPECT_EQ(seenX, 77);
  rt::Paths::reset();
}

}  // namespace
}  // namespace moskard::testing
