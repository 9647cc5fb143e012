/*
 * Reads and writes the statement criteria windows' settings through rt::IniFile, and saves them
 * with cmn::SaveSettings. readCriteria fills a StatementModule from an already read IniContents,
 * so one read of the file can serve several lookups, while criteriaChanges builds the matching
 * IniChanges for a single save. The form D image name and the form C offsets are read and saved on
 * their own, and each read opens the file anew.
 */
#include "zorpel/statements/criteria/criteria_settings.h"

#include <algorithm>
#include <limits>

#include "common/settings_save.h"
#include "runtime/core/decimal.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"

namespace zorpel {

namespace {

// TYPE is cut to this many characters as it is read; saving writes ApqType back in full.
constexpr size_t kTypeWidth = 14;

// A flag or code whose text comes back empty becomes `dflt`, not the key's own default; e.g.
// "CODE=" reads as ' ', while a missing CODE reads as 'C'.
char firstChar(const std::string& s, char dflt) {
  return s.empty() ? dflt : s.front();
}

}  // namespace

std::filesystem::path criteriaIniPath() {
  return rt::Paths::underData("REPORTS\\RPTINI\\ARRPTS.INI");
}

// Resolved by rt::Paths from a relative name rather than placed under the data folder like the
// criteria file.
std::filesystem::path formDIniPath() {
  return rt::Paths::resolve(".\\FORMD.INI");
}

// An aging period outside an int is read as missing rather than wrapped into another number.
constexpr long kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();

rt::IniContents readCriteriaFile() {
  return rt::IniFile(criteriaIniPath()).read();
}

// Each key falls back to its default on its own; e.g. a file with only PER2=45 gives periods 30,
// 45, 90 and 120.
void readCriteria(const rt::IniContents& ini, std::string_view section, StatementModule& m) {
  m.ReportOrderCode = firstChar(ini.get(section, "CODE", "C"), ' ');
  m.DetailOrderCode = firstChar(ini.get(section, "DETAIL", "I"), ' ');
  m.ApqType = ini.get(section, "TYPE", "All").substr(0, kTypeWidth);
  m.AgingPeriod1 = static_cast<int>(ini.getInt(section, "PER1", 30, kIntMin, kIntMax));
  m.AgingPeriod2 = static_cast<int>(ini.getInt(section, "PER2", 60, kIntMin, kIntMax));
  m.AgingPeriod3 = static_cast<int>(ini.getInt(section, "PER3", 90, kIntMin, kIntMax));
  m.AgingPeriod4 = static_cast<int>(ini.getInt(section, "PER4", 120, kIntMin, kIntMax));
  m.ZeroBalanceFlag = firstChar(ini.get(section, "ZERO", "N"), ' ');
  m.MinBalanceFlag = firstChar(ini.get(section, "MIN", "N"), ' ');
  // An AMT that does not parse, or is empty, leaves a default-constructed Decimal.
  m.MinBalanceAmount = rt::Decimal::parse(ini.get(section, "AMT", "")).value_or(rt::Decimal());
}

// The codes and flags are written as one-character strings and the periods as decimal integers,
// all into `section`, so that readCriteria reads back what was saved.
rt::IniChanges criteriaChanges(std::string_view section, const StatementModule& m) {
  rt::IniChanges changes;
  changes.set(section, "CODE", std::string(1, m.ReportOrderCode))
      .set(section, "DETAIL", std::string(1, m.DetailOrderCode))
      .set(section, "TYPE", m.ApqType)
      .set(section, "PER1", std::to_string(m.AgingPeriod1))
      .set(section, "PER2", std::to_string(m.AgingPeriod2))
      .set(section, "PER3", std::to_string(m.AgingPeriod3))
      .set(section, "PER4", std::to_string(m.AgingPeriod4))
      .set(section, "ZERO", std::string(1, m.ZeroBalanceFlag))
      .set(section, "MIN", std::string(1, m.MinBalanceFlag))
      .set(section, "AMT", m.MinBalanceAmount.toString());
  return changes;
}

bool saveCriteria(std::string_view section, const StatementModule& m) {
  return cmn::SaveSettings(criteriaIniPath(), criteriaChanges(section, m));
}

std::string readImageName() {
  return rt::IniFile(formDIniPath()).read().get("FORMD", "IMAGENAME", "");
}

bool saveImageName(const std::string& name) {
  return cmn::SaveSettings(formDIniPath(), rt::IniChanges().set("FORMD", "IMAGENAME", name));
}

// Both offsets come from the same read of the file. The value is taken without int bounds and then
// clamped, so e.g. LEFT=25 reads as 10 and UP=-14 as -10.
void readOffsets(short& left, short& up) {
  const rt::IniContents ini = readCriteriaFile();
  auto offset = [&ini](std::string_view key) {
    return static_cast<short>(
        std::clamp<long long>(ini.getInt(kStatementSection, key, 0), -kOffsetLimit, kOffsetLimit));
  };
  left = offset("LEFT");
  up = offset("UP");
}

// Both keys go into one SaveSettings call; the values are written as given, without clamping.
bool saveOffsets(short left, short up) {
  return cmn::SaveSettings(criteriaIniPath(),
                           rt::IniChanges()
                               .set(kStatementSection, "LEFT", std::to_string(left))
                               .set(kStatementSection, "UP", std::to_string(up)));
}

}  // namespace zorpel
