#include "zorpel/statements/criteria/criteria_settings.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "runtime/core/decimal.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"

namespace zorpel {

namespace {

constexpr size_t kTypeWidth = 14;

char firstChar(const std::string& s, char dflt) {
  return s.empty() ? dflt : s.front();
}

// Choices that were not kept would silently come back as the old ones at the next run: say so.
bool saved(bool ok, const rt::IniFile& ini) {
  if (!ok)
    rt::message("The settings cannot be saved in " + ini.path().string() + ": " +
                    (ini.putError().empty() ? std::string("an entry could not be written")
                                            : ini.putError()),
                "Settings Error", rt::Icon::Exclamation, rt::Button::Ok);
  return ok;
}

bool ensureFolder(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return !ec;
}

}  // namespace

std::filesystem::path criteriaIniPath() {
  return rt::Paths::underData("REPORTS\\RPTINI\\ARRPTS.INI");
}

std::filesystem::path formDIniPath() {
  return rt::Paths::resolve(".\\FORMD.INI");
}

// An aging period outside an int is read as missing rather than wrapped into another number.
constexpr long kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();

void readCriteria(std::string_view section, StatementModule& m) {
  rt::IniFile ini(criteriaIniPath());
  m.ReportOrderCode = firstChar(ini.get(section, "CODE", "C"), ' ');
  m.DetailOrderCode = firstChar(ini.get(section, "DETAIL", "I"), ' ');
  m.ApqType = ini.get(section, "TYPE", "All").substr(0, kTypeWidth);
  m.AgingPeriod1 = static_cast<int>(ini.getInt(section, "PER1", 30, kIntMin, kIntMax));
  m.AgingPeriod2 = static_cast<int>(ini.getInt(section, "PER2", 60, kIntMin, kIntMax));
  m.AgingPeriod3 = static_cast<int>(ini.getInt(section, "PER3", 90, kIntMin, kIntMax));
  m.AgingPeriod4 = static_cast<int>(ini.getInt(section, "PER4", 120, kIntMin, kIntMax));
  m.ZeroBalanceFlag = firstChar(ini.get(section, "ZERO", "N"), ' ');
  m.MinBalanceFlag = firstChar(ini.get(section, "MIN", "N"), ' ');
  m.MinBalanceAmount = rt::Decimal::parse(ini.get(section, "AMT", "")).value_or(rt::Decimal());
}

bool saveCriteria(std::string_view section, const StatementModule& m) {
  rt::IniFile ini(criteriaIniPath());
  ensureFolder(ini.path());
  const bool ok = ini.put(rt::IniChanges()
                              .set(section, "CODE", std::string(1, m.ReportOrderCode))
                              .set(section, "DETAIL", std::string(1, m.DetailOrderCode))
                              .set(section, "TYPE", m.ApqType)
                              .set(section, "PER1", std::to_string(m.AgingPeriod1))
                              .set(section, "PER2", std::to_string(m.AgingPeriod2))
                              .set(section, "PER3", std::to_string(m.AgingPeriod3))
                              .set(section, "PER4", std::to_string(m.AgingPeriod4))
                              .set(section, "ZERO", std::string(1, m.ZeroBalanceFlag))
                              .set(section, "MIN", std::string(1, m.MinBalanceFlag))
                              .set(section, "AMT", m.MinBalanceAmount.toString()));
  return saved(ok, ini);
}

// The image name is kept whole both ways: a name cut to the entry's width would point at another
// file, and writing it back would spoil the entry the e-mail window shares.
std::string readImageName() {
  return rt::IniFile(formDIniPath()).get("FORMD", "IMAGENAME", "");
}

bool saveImageName(const std::string& name) {
  rt::IniFile ini(formDIniPath());
  return saved(ini.put("FORMD", "IMAGENAME", name), ini);
}

void readOffsets(short& left, short& up) {
  rt::IniFile ini(criteriaIniPath());
  auto offset = [&ini](std::string_view key) {
    return static_cast<short>(
        std::clamp<long long>(ini.getInt(kStatementSection, key, 0), -kOffsetLimit, kOffsetLimit));
  };
  left = offset("LEFT");
  up = offset("UP");
}

bool saveOffsets(short left, short up) {
  rt::IniFile ini(criteriaIniPath());
  ensureFolder(ini.path());
  return saved(ini.put(rt::IniChanges()
                           .set(kStatementSection, "LEFT", std::to_string(left))
                           .set(kStatementSection, "UP", std::to_string(up))),
               ini);
}

}  // namespace zorpel
