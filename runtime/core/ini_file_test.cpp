/*
 * Tests IniFile reads and puts on a file a.ini in a fresh temporary folder per test. The reads are
 * checked for Windows-style matching, refused and missing files, and range-checked numbers. The
 * puts are checked for line-preserving edits, refused entries, a multi-key save written once
 * through a link, and concurrent writers. SetUp makes the folder and TearDown removes it. write()
 * and read() handle a.ini in binary mode, so CR LF line ends reach the assertions unchanged.
 */
#include "runtime/core/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/file_commit.h"

namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named by process id so separate test processes do not share it; remove_all
    // first clears what an earlier run with the same id left.
    dir = fs::temp_directory_path() / ("ini_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& content) {
    std::ofstream(dir / "a.ini", std::ios::binary) << content;
  }
  std::string read() {
    std::ifstream in(dir / "a.ini", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(IniFileTest, ReadsLikeWindows) {
  // The "[ zorpel ]" header with blanks matches "ZORPEL", "  code =  C  " reads as "C", and the
  // second [ZORPEL] section is never reached because the first matching section answers.
  write(
      "; comment\r\n[Other]\r\nCODE=X\r\n[ zorpel ]\r\n  code =  C  \r\nQuoted=\" a b "
      "\"\r\nEmpty=\r\n"
      "PER1=30days\r\nNEG=-45\r\nBAD=abc\r\n[ZORPEL]\r\nCODE=second section ignored\r\n");
  const rt::IniContents ini = rt::IniFile(dir / "a.ini").read();
  struct Case {
    const char *section, *key, *expected;
  } cases[] = {
      {"ZORPEL", "CODE", "C"},       {"zorpel", "quoted", " a b "}, {"ZORPEL", "Empty", ""},
      {"ZORPEL", "MISSING", "dflt"}, {"NOSECTION", "CODE", "dflt"}, {"OTHER", "code", "X"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.get(c.section, c.key, "dflt"), c.expected) << c.section << "." << c.key;
  // Leading digits count and the rest is ignored: "30days" gives 30, while "abc" gives 0 rather
  // than the default, which only a missing key gives.
  EXPECT_EQ(ini.getInt("ZORPEL", "PER1", 7), 30);
  EXPECT_EQ(ini.getInt("ZORPEL", "NEG", 7), -45);
  EXPECT_EQ(ini.getInt("ZORPEL", "BAD", 7), 0);
  EXPECT_EQ(ini.getInt("ZORPEL", "NONE", 7), 7);
  // Bytes before the first header do not hide it: [S] is still found and K reads "v".
  write("\xEF\xBB\xBF[S]\r\nK=v\r\n");
  EXPECT_EQ(rt::IniFile(dir / "a.ini").read().get("S", "K"), "v");
  // A read is what the file said then: the file changed since changes nothing of it.
  EXPECT_EQ(ini.get("ZORPEL", "CODE", "dflt"), "C");
}

// What a read could not read says why beside its values, which read as missing; a missing file
// is no problem.
TEST_F(IniFileTest, AReadThatFailsSaysWhyAndEveryKeyReadsAsMissing) {
  // A FIFO at the path is not a plain file, so the read refuses it: found() is false, problem()
  // names the path, and keys give their defaults.
  ASSERT_EQ(::mkfifo((dir / "a.ini").c_str(), 0600), 0);
  const rt::IniContents fifo = rt::IniFile(dir / "a.ini").read();
  EXPECT_FALSE(fifo.found());
  EXPECT_EQ(fifo.problem(), (dir / "a.ini").string() + " is not a plain file");
  EXPECT_EQ(fifo.get("S", "K", "d"), "d");
  // A missing file is not found either, but its problem() is empty.
  const rt::IniContents missing = rt::IniFile(dir / "missing.ini").read();
  EXPECT_FALSE(missing.found());
  EXPECT_EQ(missing.problem(), "");
  EXPECT_EQ(missing.getInt("S", "K", 7), 7);
}

TEST_F(IniFileTest, ANumberOutsideItsFieldsRangeIsReadAsMissing) {
  write(
      "[S]\r\nWRAPS=4294967326\r\nHUGE=99999999999999999999\r\nLOW=-2147483649\r\nTOP="
      "2147483647\r\n"
      "OK=45\r\nNEG=-3\r\nTEXT=abc\r\n");
  // Every out-of-range value gives the default 30: WRAPS and HUGE exceed the 32-bit range, and LOW
  // is one below lo. TOP equals hi and is kept, so both bounds are inclusive.
  const rt::IniContents ini = rt::IniFile(dir / "a.ini").read();
  const long lo = -2147483648L, hi = 2147483647L;
  struct Case {
    const char* key;
    long expected;
  } cases[] = {
      {"WRAPS", 30}, {"HUGE", 30}, {"LOW", 30}, {"TOP", hi},
      {"OK", 45},    {"NEG", -3},  {"TEXT", 0}, {"NONE", 30},
  };
  for (const auto& c : cases) EXPECT_EQ(ini.getInt("S", c.key, 30, lo, hi), c.expected) << c.key;
  // 45 is a valid number but lies above the field's 0..40, so it reads as the default 30.
  EXPECT_EQ(ini.getInt("S", "OK", 30, 0, 40), 30);
}

TEST_F(IniFileTest, PutChangesOnlyItsLineAndKeepsLineEnds) {
  struct Case {
    std::string before, section, key, value, after;
  } cases[] = {
      {"[A]\r\nx = 1 ; keep\r\n\r\n[B]\nk=v\r\n", "a", "X", "2", "[A]\r\nx =2\r\n\r\n[B]\nk=v\r\n"},
      {"[A]\nx=1\n\n[B]\nk=v\n", "A", "y", "new", "[A]\nx=1\ny=new\n\n[B]\nk=v\n"},
      {"[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
      {"", "S", "K", "V", "[S]\r\nK=V\r\n"},
  };
  // Case one keeps "x =" and drops the old value and its "; keep" comment, and the LF after [B]
  // survives. Case two adds y after x=1, before the blank line, with LF. Case three ends the
  // unterminated last line before adding [B]. Case four makes a new file with CR LF.
  for (const auto& c : cases) {
    if (c.before.empty())
      fs::remove(dir / "a.ini");
    else
      write(c.before);
    rt::IniFile ini(dir / "a.ini");
    EXPECT_TRUE(ini.put(c.section, c.key, c.value));
    EXPECT_EQ(read(), c.after) << c.before;
    EXPECT_EQ(ini.read().get(c.section, c.key), c.value);
  }
}

TEST_F(IniFileTest, PutRefusesWhatWouldCorruptTheFile) {
  write("[A]\r\nx=1\r\n");
  rt::IniFile ini(dir / "a.ini");
  // Each put is refused: the first for the line break in its value, the second for ']' in the
  // section, the third for '=' in the key. The file stays as written.
  EXPECT_FALSE(ini.put("A", "x", "1\r\n[B]\r\nevil=1"));
  EXPECT_FALSE(ini.put("A]", "x", "1"));
  EXPECT_FALSE(ini.put("A", "x=y", "1"));
  EXPECT_EQ(read(), "[A]\r\nx=1\r\n");
  rt::IniFile nowhere(dir / "no_such_folder" / "a.ini");
  EXPECT_FALSE(nowhere.put("A", "x", "1"));
  // For a LinkRule file put makes no folder, so the missing folder stays missing.
  EXPECT_FALSE(fs::exists(dir / "no_such_folder"));
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// recordStep is a plain function, so its record lives at namespace scope and is cleared before the
// observer is set.
std::vector<std::string> steps;
void recordStep(rt::FileStep step, const fs::path& path) {
  // Only renames and folder syncs are recorded; other steps are ignored.
  if (step == rt::FileStep::Renamed) steps.push_back("renamed " + path.string());
  if (step == rt::FileStep::FolderSynced) steps.push_back("synced " + path.string());
}

// A save of several keys is one whole write of the file, flushed with its folder, so a kill
// leaves all of them or none; the file behind a link is written and the link kept.
TEST_F(IniFileTest, ASaveOfSeveralKeysWritesTheFileOnce) {
  fs::create_directories(dir / "shared");
  std::ofstream(dir / "shared" / "a.ini", std::ios::binary) << "[A]\r\nx=1\r\n";
  // a.ini is this user's symbolic link to shared/a.ini.
  fs::create_symlink(dir / "shared" / "a.ini", dir / "a.ini");
  rt::IniFile ini(dir / "a.ini");
  steps.clear();
  rt::setFileStepObserver(recordStep);
  const bool saved =
      ini.put(rt::IniChanges().set("A", "x", "2").set("A", "y", "3").set("B", "z", "4"));
  // One entry that cannot be stored: none is, and nothing is written.
  const bool refused = ini.put(rt::IniChanges().set("A", "x", "5").set("A", "bad=key", "6"));
  rt::setFileStepObserver(nullptr);
  EXPECT_TRUE(saved);
  EXPECT_FALSE(refused);
  // Exactly one rename at the link's target and one sync of its folder: the three-key save wrote
  // once, and the refused save wrote nothing.
  EXPECT_EQ(steps, (std::vector<std::string>{"renamed " + (dir / "shared" / "a.ini").string(),
                                             "synced " + (dir / "shared").string()}));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "a.ini")));
  // x is replaced and y is added in [A], and [B] is added at the end; x=5 from the refused save is
  // absent.
  EXPECT_EQ(read(), "[A]\r\nx=2\r\ny=3\r\n[B]\r\nz=4\r\n");
}

TEST_F(IniFileTest, ConcurrentPutsLoseNoEntry) {
  std::vector<std::thread> threads;
  // There are 8 threads with 20 keys each, and t % 2 puts four threads on each of S0 and S1. Every
  // key must survive, which needs each read-and-rewrite serialised per path.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([this, t] {
      rt::IniFile ini(dir / "a.ini");  // each thread its own object on the same file
      for (int i = 0; i < 20; ++i)
        ini.put("S" + std::to_string(t % 2), "K" + std::to_string(t) + "_" + std::to_string(i),
                "v");
    });
  for (auto& th : threads) th.join();
  const rt::IniContents ini = rt::IniFile(dir / "a.ini").read();
  for (int t = 0; t < 8; ++t)
    for (int i = 0; i < 20; ++i)
      ASSERT_EQ(
          ini.get("S" + std::to_string(t % 2), "K" + std::to_string(t) + "_" + std::to_string(i)),
          "v");
}

}  // namespace
