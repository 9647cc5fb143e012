/*
 * Lists the user tables of the current SQLite data folder, leaving out SQLite's own tables and
 * qev_commits. It then counts each table's rows, printing one line per nonempty table and a final
 * total.
 */
#include "host/data_summary.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "runtime/data/database.h"

namespace host {

void printDataSummary(std::ostream& out) {
  std::vector<std::string> tables;
  {
    // The names are gathered in this block, so the listing statement ends before the count
    // statements run on the same connection.
    rt::Statement list(
        rt::Database::connection(),
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "AND name <> 'qev_commits' ORDER BY name");
    while (list.step()) tables.emplace_back(list.columnText(0));
  }
  out << "Data folder " << rt::Database::folder() << " holds:\n";
  int64_t total = 0;
  for (const auto& t : tables) {
    rt::Statement count(rt::Database::connection(),
                        "SELECT COUNT(*) FROM " + rt::Database::quote(t));
    count.step();
    int64_t n = count.columnInt(0);
    // Empty tables are neither printed nor counted; the total is the sum of the printed lines.
    if (n == 0) continue;
    total += n;
    // The name is left-aligned in 28 characters and the count right-aligned in 9, which keeps the
    // rows in columns.
    out << fmt::format("  {:<28} {:>9}\n", t, n);
  }
  out << fmt::format("  {:<28} {:>9}\n", "records in all", total);
}

}  // namespace host
