#include "runtime/ui/ini_class.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/core/paths.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

class IniClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("ini_class_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    rt::Paths::setCurrentFolder(dir_);
  }
  void TearDown() override {
    rt::Paths::reset();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

// A position saved by one library instance is found by a fresh one on the same file, as after
// an unload and reload; other procedures keep their own.
TEST_F(IniClassTest, WindowPositionSurvivesAReload) {
  {
    IniClass ini;
    ini.Init(".\\moskard.INI", 0, 0);
    ini.UpdatePlacement("BrowseIN03LocationFile", {40, 50, 420, 310});
    ini.Kill();
  }
  IniClass again;
  again.Init(".\\moskard.INI", 0, 0);
  EXPECT_EQ(again.path(), dir_ / "moskard.INI");
  EXPECT_EQ(again.FetchPlacement("BrowseIN03LocationFile"), (WindowPlacement{40, 50, 420, 310}));
  EXPECT_EQ(again.FetchPlacement("SelectGL02inIN"), std::nullopt);
}

// A window that was never placed (run under a script) saves nothing: 0,0 would be restored as the
// screen's corner; once placed, its position is saved.
TEST_F(IniClassTest, OnlyAPlacedWindowSavesItsPosition) {
  IniClass ini;
  ini.Init(".\\lib.INI", 0, 0);
  WindowDef d;
  d.w = 120;
  d.h = 80;
  Window w(d);
  w.setProperty(0, prop::Width, 120);
  w.setProperty(0, prop::Height, 80);
  ini.Update("P", w);
  EXPECT_EQ(ini.FetchPlacement("P"), std::nullopt);
  w.setProperty(0, prop::Xpos, 30);
  w.setProperty(0, prop::Ypos, 20);
  ini.Update("P", w);
  EXPECT_EQ(ini.FetchPlacement("P"), (WindowPlacement{30, 20, 120, 80}));
}

TEST_F(IniClassTest, IgnoresBrokenEntriesAndKeepsPlainValues) {
  std::ofstream(dir_ / "lib.INI") << "[P1]\r\nXPos=5\r\nYPos=6\r\nWidth=0\r\nHeight=100\r\n"
                                  << "[P2]\r\nXPos=5\r\n";
  IniClass ini;
  ini.Init(".\\lib.INI");
  EXPECT_EQ(ini.FetchPlacement("P1"), std::nullopt);  // zero width
  EXPECT_EQ(ini.FetchPlacement("P2"), std::nullopt);  // half written
  EXPECT_TRUE(ini.Update("CKBNK", "EXCL", "Y"));
  EXPECT_EQ(ini.Fetch("CKBNK", "EXCL", "N"), "Y");
  EXPECT_EQ(ini.Fetch("CKBNK", "WHAT", "dflt"), "dflt");
  IniClass notInited;
  EXPECT_EQ(notInited.Fetch("A", "B", "d"), "d");
  EXPECT_FALSE(notInited.Update("A", "B", "v"));
}

}  // namespace
}  // namespace rt::ui
