/*
 * Checks parseOptions and parseIsoDate against good and bad command lines: every option read in
 * one run, user codes trimmed of blanks and tabs, and each kind of refusal thrown as
 * std::invalid_argument.
 */
#include "host/host_options.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(HostOptions, ParsesRunWithEveryOption) {
  auto o =
      parseOptions({"--data", "/d", "--company", "ACME", "--user", "JS", "--today", "2026-12-14",
                    "run", "ZORPEL", "CriteriaForStatement", "--script", "s.txt"});
  EXPECT_EQ(o.dataFolder, "/d");
  EXPECT_EQ(o.company, "ACME");
  EXPECT_EQ(o.user, "JS");
  EXPECT_EQ(o.today, rt::makeDate(12, 14, 2026));
  EXPECT_EQ(o.command, "run");
  EXPECT_EQ(o.arguments, (std::vector<std::string>{"ZORPEL", "CriteriaForStatement"}));
  // --script comes after the procedure name here yet fills script, not arguments: options are
  // recognised wherever they stand.
  EXPECT_EQ(o.script, "s.txt");
}

TEST(HostOptions, AUserCodeLosesItsBlanksAtBothEnds) {
  for (const char* typed : {"MJONES", " MJONES", "MJONES  ", "\tMJONES "})
    EXPECT_EQ(parseOptions({"--user", typed, "list"}).user, "MJONES") << typed;
  // A code made only of blanks trims to an empty string rather than being refused.
  EXPECT_EQ(parseOptions({"--user", "   ", "list"}).user, "");
}

TEST(HostOptions, RefusesBadCommandLines) {
  const std::vector<std::vector<std::string>> bad = {
      {},                                   // no command
      {"--data"},                           // option without its value
      {"--today", "2026-02-30", "demo"},    // not a real date
      {"--today", "14/12/2026", "demo"},    // not ISO
      {"--customers", "ten", "seed", "d"},  // not a number
      {"--frobnicate", "run"},              // unknown option
  };
  for (const auto& args : bad) EXPECT_THROW(parseOptions(args), std::invalid_argument);
}

TEST(HostOptions, IsoDatesRespectLeapYears) {
  EXPECT_EQ(parseIsoDate("2024-02-29"), rt::makeDate(2, 29, 2024));
  EXPECT_FALSE(parseIsoDate("2023-02-29"));
  // 1800 is below the lowest year the parser accepts, 1801, so even a real calendar date is
  // refused.
  EXPECT_FALSE(parseIsoDate("1800-12-31"));
}

}  // namespace
}  // namespace host
