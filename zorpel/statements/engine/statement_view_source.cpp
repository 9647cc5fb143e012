/*
 * Feeds a statement run from the company, customer and open-item files. The constructor opens the
 * three files and builds one view over customers and one over open items. readCompany takes the
 * first company record and keeps its position, which writeLastStatementDate needs. The two views
 * share the bound_ values, and itemsFor reruns the item view for each customer by changing the one
 * bound customer code.
 */
#include "zorpel/statements/engine/statement_view_source.h"

#include "globaldata/ar_records.h"
#include "runtime/data/data_errors.h"
#include "runtime/data/view.h"
#include "zorpel/statements/engine/company_statement_date.h"

namespace zorpel {

namespace {

// An empty field yields the given default, so the two print flags read as 'N' when blank.
char firstChar(const rt::StringField& field, char blank = ' ') {
  const std::string text = field.str();
  return text.empty() ? blank : text[0];
}

// "ARCUS:CustCode" -> "CustCode"
std::string fieldName(const std::string& qualified) {
  const size_t colon = qualified.find(':');
  // A name without a colon is returned whole.
  return colon == std::string::npos ? qualified : qualified.substr(colon + 1);
}

}  // namespace

ViewStatementSource::ViewStatementSource()
    : customers_(std::make_unique<rt::View>(glo::AR02CUSTOMER)),
      items_(std::make_unique<rt::View>(glo::AR07OPENITEM)) {
  glo::AR01COMPANY.Access.Open();
  glo::AR02CUSTOMER.Access.Open();
  glo::AR07OPENITEM.Access.Open();
  filesOpen_ = true;
}

ViewStatementSource::~ViewStatementSource() {
  close();
}

bool ViewStatementSource::readCompany(StatementCompany& c, std::string& errorCode) {
  auto& f = glo::AR01COMPANY;
  f.Access.SetFileOrder();
  const rt::ReadResult read = f.Access.TryNext();
  if (!read.found()) {
    // Position 0 marks the record as unread, so no later write is tried. The caller's company is
    // reset so that no earlier values remain.
    companyPosition_ = 0;
    errorCode = std::to_string(read.code());
    c = StatementCompany{};
    return false;
  }
  companyPosition_ = f.Access.Position();
  c.StatementForm = firstChar(f.StatementForm);
  c.PrintCompanyFlag = firstChar(f.PrintCompanyFlag, 'N');
  c.PrintContactFlag = firstChar(f.PrintContactFlag, 'N');
  c.LastStatementDate = f.LastStatementDate;
  c.CompanyName = f.CompanyName.clipped();
  c.Address1 = f.Address1.clipped();
  c.Address2 = f.Address2.clipped();
  c.City = f.City.clipped();
  c.State = f.State.clipped();
  c.Zip = f.Zip.clipped();
  c.Phone = f.PhoneNumber.clipped();
  c.Fax = f.FaxNumber.clipped();
  c.Website = f.Website.clipped();
  return true;
}

void ViewStatementSource::bindAll(rt::View& view, const CustomerSelection& selection) {
  for (const auto& [name, value] : selection.bindings) {
    // std::map nodes never move, so each address handed to a view stays valid as more names are
    // added. A name bound again keeps its slot and takes the new value.
    bound_[name] = value;
    view.bind(name, &bound_[name]);
  }
}

bool ViewStatementSource::openCustomers(const CustomerSelection& s, std::string& error) {
  rt::View& view = *customers_;
  bindAll(view, s);
  view.clearFilter();
  int rc = view.setOrder(s.customerOrder);
  if (rc == 0) rc = view.setFilter(s.customerFilter);
  if (rc == 0) rc = view.Open();
  if (rc != 0) {
    error = view.Error();
    return false;
  }
  // Clearing the buffer first leaves the start field as the only value set when Set(1) is called.
  glo::AR02CUSTOMER.clear();
  glo::AR02CUSTOMER.set(fieldName(s.startField), rt::Value(s.startValue));
  view.Set(1);
  return true;
}

FetchStatus ViewStatementSource::nextCustomer(StatementCustomer& c, std::string& error) {
  const rt::ReadResult read = customers_->Next();
  if (read.failed()) {
    error = customers_->Error();
    // The failure text is kept for readFailure(); the Error status tells the caller to stop
    // reading.
    readFailure_ = rt::ReadFailed(read.code(), read.text(), true, read.files()).what();
    return FetchStatus::Error;
  }
  if (!read.found()) return FetchStatus::End;
  const auto& f = glo::AR02CUSTOMER;
  c.CustCode = f.CustCode.clipped();
  c.CustName = f.CustName.clipped();
  c.SortName = f.SortName.clipped();
  c.BillAddress1 = f.BillAddress1.clipped();
  c.BillAddress2 = f.BillAddress2.clipped();
  c.BillCity = f.BillCity.clipped();
  c.BillState = f.BillState.str();
  c.BillZip = f.BillZip.clipped();
  c.Contact = f.Contact.clipped();
  c.BillingCycle = f.BillingCycle.clipped();
  c.CustomerType = f.CustomerType.clipped();
  c.BillMethod = firstChar(f.BillMethod);
  c.StatementNote1 = f.StatementNote1.clipped();
  c.StatementNote2 = f.StatementNote2.clipped();
  return FetchStatus::Record;
}

long ViewStatementSource::customerCountHint() {
  // Counts every record in the file, not only those the filter passes, so the hint can exceed the
  // number of customers read.
  return static_cast<long>(glo::AR02CUSTOMER.Access.Records());
}

bool ViewStatementSource::openItems(const CustomerSelection& s, std::string& errorCode) {
  rt::View& view = *items_;
  bindAll(view, s);
  // The view holds one customer's items at a time: reading them is a look-up in the customer
  // key of the open items, not a scan of every item from the customer's code on.
  view.bind(kItemCustomerName, &itemCustomer_);
  std::string filter = std::string("AROI:CustCode = ") + kItemCustomerName;
  // Wrapping the selection's filter in parentheses keeps its own ORs inside the AND. For example,
  // "A OR B" becomes "(A OR B) AND AROI:CustCode = LOC:ItemCustCode".
  if (!s.openItemFilter.empty()) filter = "(" + s.openItemFilter + ") AND " + filter;
  int rc = view.setOrder(s.openItemOrder);
  if (rc == 0) rc = view.setFilter(filter);
  if (rc == 0) rc = view.Open();
  itemsOpen_ = rc == 0;
  if (!itemsOpen_) errorCode = std::to_string(rc);
  return itemsOpen_;
}

FetchStatus ViewStatementSource::itemsFor(const StatementCustomer& customer,
                                          std::vector<OpenItem>& items, std::string& error) {
  items.clear();
  // If openItems failed, every customer gets an empty list and End rather than an error.
  if (!itemsOpen_) return FetchStatus::End;
  auto& f = glo::AR07OPENITEM;
  itemCustomer_ = rt::Value(customer.CustCode);
  // The bound code is changed before SetFirst so the restart reads the new customer's items.
  items_->SetFirst();
  for (;;) {
    const rt::ReadResult read = items_->Next();
    if (read.failed()) {
      error = items_->Error();
      readFailure_ = rt::ReadFailed(read.code(), read.text(), true, read.files()).what();
      // A failure drops the items read so far, so no statement is built from a partial list.
      items.clear();
      return FetchStatus::Error;
    }
    // The loop leaves only here or on a failure; End with the list filled is the normal result.
    if (!read.found()) return FetchStatus::End;
    OpenItem item;
    item.CustCode = f.CustCode.clipped();
    item.Invoice = f.Invoice.clipped();
    item.Type = firstChar(f.Type);
    item.TransDate = f.TransDate;
    item.Reference = f.Reference.clipped();
    item.Amount = f.Amount.get();
    items.push_back(std::move(item));
  }
}

bool ViewStatementSource::writeLastStatementDate(rt::Date date) {
  return companyPosition_ != 0 && writeCompanyLastStatementDate(date, companyPosition_);
}

void ViewStatementSource::close() {
  if (customers_) {
    customers_->Close();
    customers_->unbindAll();
  }
  if (items_) {
    items_->Close();
    items_->unbindAll();
  }
  itemsOpen_ = false;
  // filesOpen_ makes the files close only once, even though the destructor calls close again. They
  // close in the reverse of their opening order.
  if (filesOpen_) {
    glo::AR07OPENITEM.Access.Close();
    glo::AR02CUSTOMER.Access.Close();
    glo::AR01COMPANY.Access.Close();
    filesOpen_ = false;
  }
}

}  // namespace zorpel
