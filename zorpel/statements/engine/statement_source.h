#pragma once
// Where a statement run gets its data: the company record, the selected customers in order,
// each customer's open items, and the write-back of the last statement date.

#include <string>
#include <vector>

#include "runtime/core/date_time.h"
#include "zorpel/statements/engine/statement_records.h"
#include "zorpel/statements/engine/statement_selection.h"

namespace zorpel {

enum class FetchStatus { Record, End, Error };

// Implemented over the data files (ViewStatementSource) and by tests over plain vectors.
// Thread-safety: used by one run on one thread.
class StatementSource {
 public:
  virtual ~StatementSource() = default;

  // Reads the first company record; false (with the error code) when it cannot be read.
  virtual bool readCompany(StatementCompany& company, std::string& errorCode) = 0;
  // Applies the selection's order and filter to the customer view, opens it and positions it
  // at the start value. False (with the error text) when the view cannot be opened.
  virtual bool openCustomers(const CustomerSelection& selection, std::string& error) = 0;
  // The next selected customer, in order.
  virtual FetchStatus nextCustomer(StatementCustomer& customer, std::string& error) = 0;
  // Number of customers the run may read, for the progress bar; 0 when unknown.
  virtual long customerCountHint() { return 0; }
  // Opens the open-item view with the selection's order and filter; false with the error code.
  virtual bool openItems(const CustomerSelection& selection, std::string& errorCode) = 0;
  // The customer's items dated on or before the statement date, in the detail order, into
  // `items`. Error (with the error text) when an item cannot be read: the items are incomplete.
  virtual FetchStatus itemsFor(const StatementCustomer& customer, std::vector<OpenItem>& items,
                               std::string& error) = 0;
  // Writes `date` as the company's last statement date; false when the write failed.
  virtual bool writeLastStatementDate(rt::Date date) = 0;
  // Closes the views and releases the bound names.
  virtual void close() = 0;
  // The customer or open-item read that failed last, in the user's words ("AR02CUSTOMER could not
  // be read: ..."); empty when none failed.
  virtual std::string readFailure() const { return {}; }
};

}  // namespace zorpel
