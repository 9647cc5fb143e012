/*
 * Tests the globals and the INIT/KILL call log. The first test checks how width-limited text
 * globals cut, pad and clip, and how width 0 globals keep whole values. The second checks that
 * request globals are per thread while text globals are shared. The third checks the call log's
 * order and its count under many threads. Every test touches process-wide state, so each ends with
 * resetGlobals() or log.clear() to leave empty state for the tests after it.
 */
#include "globaldata/globals.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "globaldata/library_calls.h"

namespace {

// Each case writes through operator= and then reads both forms back. Example with width 4:
// "ABCDEF" reaches a fifth character at byte 4, so it is cut to "ABCD". In "CAF\xC3\x89S" the byte
// 0x89 is a continuation byte and is not counted, so "S" at byte 5 is the fifth character and the
// cut keeps "CAF\xC3\x89". "\xC3\x89T" is two characters, so value() adds two blanks.
TEST(Globals, TextGlobalsKeepTheirWidth) {
  // The path is over 300 characters, longer than every width used here, so any cut would show on
  // the width 0 globals.
  const std::string longPath = "/data/" + std::string(300, 'x') + "/";
  struct Case {
    glo::GlobalText* global;
    std::string in;
    std::string value;
    std::string clipped;
  } cases[] = {
      {&glo::GLO_CURRENTCODE, "AB", "AB  ", "AB"},
      {&glo::GLO_CURRENTCODE, "ABCDEF", "ABCD", "ABCD"},
      {&glo::GLO_DATADRV, longPath, longPath, longPath},  // a folder is never cut
      {&glo::GLO_QUINDLEASCII, longPath + "BANK123116.TXT", longPath + "BANK123116.TXT",
       longPath + "BANK123116.TXT"},
      {&glo::GLO_SECUSERPASSWORD, "JSMITH", "JSMITH" + std::string(14, ' '), "JSMITH"},
      {&glo::GLO_LIMITCRPAYACCT, "", " ", ""},
      // widths count characters: an accented letter is neither split nor counted twice
      {&glo::GLO_CURRENTCODE, "CAF\xC3\x89S", "CAF\xC3\x89", "CAF\xC3\x89"},
      {&glo::GLO_CURRENTCODE, "\xC3\x89T", "\xC3\x89T  ", "\xC3\x89T"},
  };
  for (const auto& c : cases) {
    // Only the first 20 bytes are traced, so a failure names the case without printing the whole
    // 300-character path.
    SCOPED_TRACE(c.in.substr(0, 20));
    *c.global = c.in;
    EXPECT_EQ(c.global->value(), c.value);
    EXPECT_EQ(c.global->clipped(), c.clipped);
  }
  glo::GLO_SECUSERPASSWORD = "JSMITH";
  EXPECT_EQ(glo::signedInUserCode(), "JSMITH");
  // signedInUserCode() is the clipped value, so it gives "JSMITH" without the 14 padding blanks,
  // and it gives "" once reset has blanked the global.
  glo::resetGlobals();
  EXPECT_TRUE(glo::GLO_SECUSERPASSWORD.blank());
  EXPECT_EQ(glo::signedInUserCode(), "");
}

// The values are set on the test thread. The new thread then reads its own thread_local copies,
// which start at 0, while the text global is one shared object.
TEST(Globals, RequestGlobalsArePerThreadAndTextGlobalsShared) {
  glo::GLOBALREQUEST = 2;
  glo::GLOBALRESPONSE = 1;
  glo::VCRREQUEST = 1;
  glo::GLO_CURRENTCODE = "C001";
  int request = -1, response = -1, vcr = -1;
  std::string code;
  std::thread other([&] {
    request = glo::GLOBALREQUEST;
    response = glo::GLOBALRESPONSE;
    vcr = glo::VCRREQUEST;
    code = glo::GLO_CURRENTCODE.clipped();
    // The other thread writes its own copy, so this must not change the test thread's 2.
    glo::GLOBALREQUEST = 3;
  });
  // The join orders the other thread's writes to the captured locals before the checks read them.
  other.join();
  EXPECT_EQ(request, 0);
  EXPECT_EQ(response, 0);
  EXPECT_EQ(vcr, 0);
  EXPECT_EQ(code, "C001");
  EXPECT_EQ(glo::GLOBALREQUEST, 2);
  glo::resetGlobals();
}

TEST(LibraryCalls, ChainIsRecordedInOrderAndFromManyThreads) {
  auto& log = glo::LibraryCallLog::instance();
  log.clear();
  // The log is process-wide, so it is cleared first. The null error and INI managers are accepted
  // because GLOBAL_INIT does not keep them.
  glo::GLOBAL_INIT(nullptr, nullptr);
  glo::FENWARD_INIT(nullptr, nullptr);
  glo::GORSITH_INIT(nullptr, nullptr);
  glo::HALVERN_INIT(nullptr, nullptr);
  glo::GLOBAL_KILL();
  glo::FENWARD_KILL();
  EXPECT_EQ(log.calls(), (std::vector<std::string>{"GLOBAL:INIT", "FENWARD:INIT", "GORSITH:INIT",
                                                   "HALVERN:INIT", "GLOBAL:KILL", "FENWARD:KILL"}));
  log.clear();
  std::vector<std::thread> threads;
  // The check is 8 threads × 100 rounds × 3 calls = 2400 entries. Any entry lost by unsynchronized
  // appends would lower the count. Order across threads is not checked.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i) {
        glo::BELMORT_INIT(nullptr, nullptr);
        glo::CASPIRE_KILL();
        glo::DRULLEN_INIT(nullptr, nullptr);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(log.calls().size(), 8u * 100u * 3u);
  log.clear();
}

}  // namespace
