// Data layer benchmark: 200,000 open-item-like rows scanned in key order through a view with a
// two-condition filter, and keyed fetches. Run by hand on a Release build:
//   data_scan_bench [folder]      (default: a new folder under /tmp, removed afterwards)
// Targets: scan >= 1,000,000 records/s on one core; keyed fetch < 5 microseconds.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "runtime/data/database.h"
#include "runtime/data/fields.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/transaction.h"
#include "runtime/data/view.h"
#include "testing/temp_folder.h"

namespace {

// Eight fields and one key over customer, invoice and date; rows are written through
// OpenItemFile's fields and read back through the key or a view.
rt::FileSchema openItemSchema() {
  rt::FileSchema s;
  s.name = "BENCHOPENITEM";
  s.prefix = "BOI";
  s.fields = {{"CustCode", rt::FieldType::String, 10},   {"Invoice", rt::FieldType::Long},
              {"TransDate", rt::FieldType::Date},        {"Type", rt::FieldType::String, 1},
              {"Amount", rt::FieldType::Decimal, 11, 2}, {"Paid", rt::FieldType::Decimal, 11, 2},
              {"Reference", rt::FieldType::String, 20},  {"DueDate", rt::FieldType::Date}};
  // The fetch loops set only CustCode and Invoice, the first two of these three components, and
  // call TryFetch with 2.
  s.keys = {rt::makeKey("KeyCustInvoice", "+CustCode,+Invoice,+TransDate", true)};
  return s;
}

// Each field member is tied to the schema field of the same name; assigning a member sets that
// field of the current record, which Access inserts and which view reads refill.
struct OpenItemFile : rt::DataFile {
  OpenItemFile() : DataFile(openItemSchema()) {}
  rt::StringField CustCode{*this, "CustCode"};
  rt::LongField Invoice{*this, "Invoice"};
  rt::DateField TransDate{*this, "TransDate"};
  rt::StringField Type{*this, "Type"};
  rt::DecimalField Amount{*this, "Amount"};
  rt::DecimalField Paid{*this, "Paid"};
  rt::StringField Reference{*this, "Reference"};
  rt::DateField DueDate{*this, "DueDate"};
};

OpenItemFile BENCHOPENITEM;
rt::FileManager Access(BENCHOPENITEM);

// 2,000 customers of 100 items each give the 200,000 rows.
constexpr int kCustomers = 2000;
constexpr int kItemsPerCustomer = 100;

// Zero-padded to six digits, so 7 gives C000007 and the string order of the codes follows the
// numeric order of c.
std::string custCode(int c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "C%06d", c);
  return buf;
}

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  // With no folder argument a temporary folder is made and held until main returns; a given folder
  // is used as it stands.
  std::optional<qev_testing::TempFolder> own;
  if (argc < 2) own.emplace("qevbench");
  const std::string folder = own ? own->string() : argv[1];
  rt::Database::setFolder(folder);
  Access.Open();
  Access.Recreate();

  auto t0 = std::chrono::steady_clock::now();
  {
    // All 200,000 inserts go in one transaction; a failed insert returns before commit is reached.
    rt::Transaction tx;
    for (int c = 0; c < kCustomers; ++c) {
      for (int i = 0; i < kItemsPerCustomer; ++i) {
        BENCHOPENITEM.clear();
        BENCHOPENITEM.CustCode = custCode(c);
        BENCHOPENITEM.Invoice = 100000 + i;
        // Dates run from 80000 to 80364; with c = 0 and i = 50, (350 + 0) % 365 = 350 gives 80350,
        // which the later filter against 80300 drops.
        BENCHOPENITEM.TransDate = 80000 + (i * 7 + c) % 365;
        // Each tenth item is type 3 with a negative amount, e.g. i = 10 gives -1370 units, -13.70;
        // the filter's Amount > 0 drops these.
        BENCHOPENITEM.Type = (i % 10 == 0) ? "3" : "1";
        BENCHOPENITEM.Amount = rt::Decimal::fromUnits((i % 10 == 0 ? -1 : 1) * (1000 + i * 37), 2);
        BENCHOPENITEM.Paid = rt::Decimal::fromUnits(0, 2);
        BENCHOPENITEM.Reference = "REF" + std::to_string(i);
        BENCHOPENITEM.DueDate = 80030 + i;
        if (Access.TryInsert() != 0) {
          std::fprintf(stderr, "insert failed: %s\n", Access.Error().c_str());
          return 1;
        }
      }
    }
    tx.commit();
  }
  const int rows = kCustomers * kItemsPerCustomer;
  std::printf("loaded %d rows in %.2f s\n", rows, seconds(t0));

  // Scan: key order, filter on the date (bound) and the amount; best of three runs.
  rt::Value statementDate(80300);
  double bestRate = 0;
  long passed = 0;
  for (int run = 0; run < 3; ++run) {
    rt::View view(BENCHOPENITEM);
    // Bound by address, so the filter compares TransDate with whatever statementDate holds when
    // rows are read.
    view.bind("MOD:StatementDate", &statementDate);
    view.setOrder("+BOI:CustCode,+BOI:Invoice,+BOI:TransDate");
    view.setFilter("BOI:TransDate <= MOD:StatementDate AND BOI:Amount > 0");
    view.Open();
    BENCHOPENITEM.clear();
    auto t = std::chrono::steady_clock::now();
    view.Set();
    long n = 0;
    rt::Decimal total;
    // Each found row is loaded into BENCHOPENITEM, so Amount here is the row just read.
    while (view.Next().found()) {
      ++n;
      total += BENCHOPENITEM.Amount;
    }
    double s = seconds(t);
    passed = n;
    // The rate divides all rows, not only those that passed, since the filter is tested on every
    // row.
    bestRate = std::max(bestRate, rows / s);
    std::printf(
        "scan run %d: %ld of %d rows passed in %.3f s (%.0f rows scanned/s, %.0f "
        "records delivered/s), total %s\n",
        run + 1, n, rows, s, rows / s, n / s, total.toString().c_str());
  }

  // Keyed fetch by the full key, random customers and invoices.
  std::mt19937 rng(42);
  const int fetches = 200000;
  // Picks and codes are made before the clock starts, so only the fetches are timed; every pick
  // names a loaded row.
  std::vector<std::pair<int, int>> picks(fetches);
  for (auto& p : picks)
    p = {static_cast<int>(rng() % kCustomers), static_cast<int>(rng() % kItemsPerCustomer)};
  std::vector<std::string> codes(kCustomers);
  for (int c = 0; c < kCustomers; ++c) codes[c] = custCode(c);
  auto t = std::chrono::steady_clock::now();
  int found = 0;
  for (const auto& [c, i] : picks) {
    BENCHOPENITEM.CustCode = codes[c];
    BENCHOPENITEM.Invoice = 100000 + i;
    if (Access.TryFetch("KeyCustInvoice", 2).found()) ++found;
  }
  double s = seconds(t);
  std::printf("keyed fetch: %d of %d found, %.2f microseconds per fetch\n", found, fetches,
              s * 1e6 / fetches);
  // The same fetches while a view is being read, as a report fetches related records per row:
  // the view's open read keeps SQLite from taking and releasing its locks for every fetch.
  {
    rt::View view(BENCHOPENITEM);
    view.setOrder("+BOI:CustCode,+BOI:Invoice,+BOI:TransDate");
    view.SetFirst();
    // One row read leaves the view's read open for the fetches below; the result is not used.
    view.Next().found();
    auto t2 = std::chrono::steady_clock::now();
    int found2 = 0;
    for (const auto& [c, i] : picks) {
      BENCHOPENITEM.CustCode = codes[c];
      BENCHOPENITEM.Invoice = 100000 + i;
      if (Access.TryFetch("KeyCustInvoice", 2).found()) ++found2;
    }
    double s2 = seconds(t2);
    std::printf("keyed fetch during a view read: %d found, %.2f microseconds per fetch\n", found2,
                s2 * 1e6 / fetches);
  }
  std::printf("best scan rate %.0f rows/s (%ld passed the filter)\n", bestRate, passed);

  Access.Close();
  rt::Database::closeThreadConnection();
  return 0;
}
