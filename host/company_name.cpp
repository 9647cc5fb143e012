/*
 * Names the company of the open data folder from MULCO: the chosen code's row, or the lowest code
 * when none was chosen.
 */
#include "host/company_name.h"

#include "runtime/core/strings.h"
#include "runtime/data/database.h"

namespace host {

std::string companyOfDataFolder(const std::string& currentCode) {
  const std::string code = rt::clip(currentCode);
  try {
    rt::Statement find(rt::Database::connection(),
                       code.empty() ? "SELECT COCODE, DESCRIP FROM MULCO ORDER BY COCODE LIMIT 1"
                                    : "SELECT COCODE, DESCRIP FROM MULCO WHERE COCODE = ?");
    if (!code.empty()) find.bind(1, std::string_view(code));
    if (find.step()) {
      // The description is added only when it is not blank, so a row with an empty DESCRIP gives
      // the code alone.
      const std::string name = rt::clip(std::string(find.columnText(1)));
      return rt::clip(std::string(find.columnText(0))) + (name.empty() ? "" : " " + name);
    }
  } catch (const rt::SqlError&) {
    // A folder without the company list names no company.
  }
  // Reached when there is no matching row or an SQL error, and returns the clipped code, which is
  // empty when none was given.
  return code;
}

}  // namespace host
