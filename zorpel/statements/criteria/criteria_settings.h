#pragma once
// Where the statement criteria windows keep their choices: the report criteria file
// "REPORTS\RPTINI\ARRPTS.INI" under the data folder (section "ZORPEL" for statements, "ARPRE"
// for the preliminary report, and the form C offsets LEFT and UP in "ZORPEL"), and the form D
// image name in ".\FORMD.INI", section "FORMD", key "IMAGENAME". Paths are kept whole. A window
// reads each file once as it opens.
// Thread-safety: every function may be called from any thread (rt::IniFile serialises each file).

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/ini_file.h"
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel {

inline constexpr std::string_view kStatementSection = "ZORPEL";
inline constexpr std::string_view kPreliminarySection = "ARPRE";

std::filesystem::path criteriaIniPath();
std::filesystem::path formDIniPath();

// The report criteria file as it is now, read once.
rt::IniContents readCriteriaFile();
// CODE, DETAIL, TYPE, PER1 to PER4, ZERO, MIN and AMT of that read into `m`, with their defaults.
void readCriteria(const rt::IniContents& criteria, std::string_view section, StatementModule& m);
// The same keys from `m`, to be saved in one write with any others of the file.
rt::IniChanges criteriaChanges(std::string_view section, const StatementModule& m);
// Saves them (cmn::SaveSettings: a save that fails says so); false when they were not saved.
bool saveCriteria(std::string_view section, const StatementModule& m);

std::string readImageName();
bool saveImageName(const std::string& name);

// The form C offsets: LEFT (characters) and UP (half lines), each from -kOffsetLimit to
// kOffsetLimit; a missing key reads as 0, a value beyond the limits as the nearer limit.
inline constexpr int kOffsetLimit = 10;
void readOffsets(short& left, short& up);
bool saveOffsets(short left, short up);

}  // namespace zorpel
