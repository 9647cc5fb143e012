#pragma once
// Test support: dated amounts with a post month, kept as a reconciliation's adjustments are and
// edited in place. One row (06/15/24, 25.00, month 6); a date editor whose lookup picks 07/04/24
// and remembers the date it started from, an amount editor, and a drop-down of the months 1 to 18.
// Thread-safety: none; test code.

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_test_support.h"
#include "runtime/ui/eip.h"
#include "runtime/ui/list_format.h"
#include "runtime/ui/list_queue.h"

namespace rt::ui::testing {

struct DatedAmounts {
  static constexpr const char* kFormat =
      "48R(2)|M~Date~C(0)@d1@64R(2)|M~Amount~C(0)@n-17.2@16R(2)|M~PM~C(0)@N2@";

  struct DateEditor : EditColumnClass {
    rt::Value pickedFrom;
    bool HasLookup() const override { return true; }
    std::optional<rt::Value> Lookup(const rt::Value& current) override {
      pickedFrom = current;
      return rt::Value(rt::makeDate(7, 4, 2024));
    }
  };

  DatedAmounts() : queue(parseListFormat(kFormat), {"AD:DATE", "AD:AMOUNT", "AD:PM"}) {
    source.addKey("AD:BYDATE", {"AD:DATE"}, false);
    source.add({{"AD:DATE", rt::Value(rt::makeDate(6, 15, 2024))},
                {"AD:AMOUNT", rt::Value(rt::Decimal::parse("25.00").value())},
                {"AD:PM", rt::Value(6)}});
    date.Init("d1");
    amount.Init("n-17.2");
    month.Init("n2");
    std::vector<std::string> months;
    for (int m = 1; m <= 18; ++m) months.push_back(std::to_string(m));
    month.SetChoices(months);
    eip.AddEditControl(&date, 1);
    eip.AddEditControl(&amount, 2);
    eip.AddEditControl(&month, 3);
    eip.TABACTION = 9;
    eip.ENTERACTION = 1;
    eip.FOCUSLOSSACTION = 1;
  }
  // The list over the row, after its Init: its fields and editors, then its first page.
  void setUp() {
    list.AddSortOrder(nullptr, "AD:BYDATE");
    list.AddField("AD:DATE", 1);
    list.AddField("AD:AMOUNT", 2);
    list.AddField("AD:PM", 3);
    for (int f : {1, 2, 3}) list.AddEditControl(f);
    list.EIP = &eip;
  }
  rt::Value saved(const std::string& field) const { return source.find("1")->at(field); }

  ListQueue queue;
  MemorySource source;
  BrowseClass list;
  DateEditor date;
  EditColumnClass amount;
  EditComboClass month;
  EipManager eip;
};

}  // namespace rt::ui::testing
