#pragma once
// The statement run's data over the receivables files: the customer view with the run's order
// and filter, the open-item view per customer, and the company record.

#include <map>
#include <memory>
#include <string>

#include "runtime/core/value.h"
#include "zorpel/statements/engine/statement_source.h"

namespace rt {
class View;
}

namespace zorpel {

// Reads AR01COMPANY, AR02CUSTOMER and AR07OPENITEM through the calling thread's record buffers.
// Filter values reach the views only as bound names. Thread-safety: one run on one thread.
class ViewStatementSource : public StatementSource {
 public:
  ViewStatementSource();
  ~ViewStatementSource() override;
  ViewStatementSource(const ViewStatementSource&) = delete;
  ViewStatementSource& operator=(const ViewStatementSource&) = delete;

  bool readCompany(StatementCompany& company, std::string& errorCode) override;
  bool openCustomers(const CustomerSelection& selection, std::string& error) override;
  FetchStatus nextCustomer(StatementCustomer& customer, std::string& error) override;
  long customerCountHint() override;
  bool openItems(const CustomerSelection& selection, std::string& errorCode) override;
  FetchStatus itemsFor(const StatementCustomer& customer, std::vector<OpenItem>& items,
                       std::string& error) override;
  // Fetches the company record again by its position, sets the date and updates it; never
  // writes when the record was not read.
  bool writeLastStatementDate(rt::Date date) override;
  void close() override;
  std::string readFailure() const override { return readFailure_; }

 private:
  std::string readFailure_;
  void bindAll(rt::View& view, const CustomerSelection& selection);

  // The bound name the open-item view's filter compares AROI:CustCode with.
  static constexpr const char* kItemCustomerName = "LOC:ItemCustCode";

  std::map<std::string, rt::Value> bound_;  // stable addresses for the views' bound names
  rt::Value itemCustomer_;                  // the customer whose items the view reads
  std::unique_ptr<rt::View> customers_;
  std::unique_ptr<rt::View> items_;
  bool filesOpen_ = false;
  bool itemsOpen_ = false;
  int64_t companyPosition_ = 0;  // 0: the company record was not read
};

}  // namespace zorpel
