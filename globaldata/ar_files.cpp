// Receivables files: company, customers, open items and their distribution, closed-invoice
// history, customer types, collection letter, statement e-mail history, transfer dates.
#include "globaldata/dictionary.h"
#include "globaldata/schema_builders.h"

namespace glo::dict {

namespace {

// The company record holds print flags, statement settings and three unsigned AgingPeriod values
// beside the address. It declares only a primary key, on CompAID.
rt::FileSchema company() {
  return {"AR01COMPANY",
          "ARCMP",
          {lng("CompAID"),
           str("CompanyName", 40),
           str("Address1", 30),
           str("Address2", 30),
           str("City", 20),
           str("State", 2),
           str("Zip", 10),
           str("PhoneNumber", 10),
           str("FaxNumber", 10),
           str("Website", 40),
           str("PrintCompanyFlag", 1),
           str("PrintContactFlag", 1),
           str("StatementForm", 1),
           date("LastStatementDate"),
           ushrt("AgingPeriod1"),
           ushrt("AgingPeriod2"),
           ushrt("AgingPeriod3"),
           str("ARAccount", 15),
           str("PDFSetting", 1),
           str("StatementMessage", 60)},
          {primary("PKCompAID", "+CompAID", true)}};
}

// Customers are reached by CustAID through the primary key, and also by code, name, sort name,
// billing zip and type. UKCustCode is the key the open-item relation starts from, and
// FKCustomerType is where the customer-type relation lands.
rt::FileSchema customer() {
  return {"AR02CUSTOMER",
          "ARCUS",
          {lng("CustAID"),
           str("CustCode", 9),
           str("CustName", 30),
           str("SortName", 30),
           str("BillAddress1", 30),
           str("BillAddress2", 30),
           str("BillCity", 20),
           str("BillState", 2),
           str("BillZip", 10),
           str("Contact", 30),
           str("PhoneNumber", 10),
           str("BillingCycle", 2),
           str("BillMethod", 1),
           str("CustomerType", 4),
           money("TotalDue"),
           money("OverPeriod1Amount"),
           money("OverPeriod2Amount"),
           money("OverPeriod3Amount"),
           str("StatementNote1", 60),
           str("StatementNote2", 60),
           str("EmailAddress", 50),
           ushrt("AvgDaysToRemit"),
           ushrt("RemitCount"),
           date("LastPaymentDate")},
          {key("UKCustCode", "+CustCode", true, true), key("AKCustName", "+CustName", false, true),
           key("AKSortName", "+SortName", false, true), key("AKBillZip", "+BillZip", false, true),
           key("FKCustomerType", "+CustomerType", false, true),
           primary("PKCustAID", "+CustAID", true)}};
}

// Open items and closed-invoice history share one layout after their identifiers.
std::vector<rt::FieldDef> itemFields() {
  // The open-item and closed-invoice layouts share these fields in this order. The typed objects
  // of both files repeat them as one block in the same order, so a change here shifts every later
  // field in both files.
  return {str("CustCode", 9), str("Invoice", 8),       str("Type", 1),
          date("TransDate"),  str("SourceCode", 3),    str("Reference", 20),
          money("Amount"),    str("TermsCode", 2),     str("ARAccount", 15),
          str("BatchID", 8),  money("DiscountAmount"), money("CommissionAmount"),
          money("TaxAmount"), ushrt("PostMonth")};
}

rt::FileSchema openItem() {
  // Starts with only OpenItemAID so that it stays the first field. The shared block and then the
  // open-item-only fields are appended after it.
  rt::FileSchema s{"AR07OPENITEM", "AROI", {lng("OpenItemAID")}, {}};
  // The range-for keeps the returned temporary vector alive for the loop, and each field is copied
  // in by push_back.
  for (auto& f : itemFields()) s.fields.push_back(f);
  s.fields.push_back(lng("SalesRepAID"));
  s.fields.push_back(date("DueDate"));
  s.fields.push_back(str("ApplyToInvoice", 8));
  // Keys are set last, after every field exists. The second key ends in OpenItemAID, which
  // separates rows that are equal in customer, invoice, type and date.
  s.keys = {primary("PKOpenItemAID", "+OpenItemAID", true),
            key("FKCustCodeInvoiceTypeTransDateOpenItemAID",
                "+CustCode,+Invoice,+Type,+TransDate,+OpenItemAID", true, true),
            key("AKCustCodeAscendingDate", "+CustCode,+TransDate", false, true)};
  return s;
}

rt::FileSchema openItemAccount() {
  // Each distribution row carries both an OpenItemAID and a ClosedInvoiceAID. One key leads with
  // each, so the same rows are reached from an open item or from a closed invoice.
  return {"AR07OPENITEMACCOUNT",
          "AROIA",
          {lng("OpenItemAccountAID"), lng("OpenItemAID"), lng("ClosedInvoiceAID"),
           str("AccountNo", 15), money("Amount")},
          {primary("PKOpenItemAccountAID", "+OpenItemAccountAID", true),
           key("FKOpenItemAIDAccountNoOpenItemAccountAID",
               "+OpenItemAID,+AccountNo,+OpenItemAccountAID", true),
           key("AKClosedInvoiceAIDAccountNoOpenItemAccountAID",
               "+ClosedInvoiceAID,+AccountNo,+OpenItemAccountAID", true)}};
}

rt::FileSchema closedInvoiceHistory() {
  // Two fields lead: the row's own ClosedInvoiceAID, and the OpenItemAID that AKOpenItemAID
  // indexes.
  rt::FileSchema s{
      "AR08CLOSEDINVOICEHIST", "ARCIH", {lng("ClosedInvoiceAID"), lng("OpenItemAID")}, {}};
  for (auto& f : itemFields()) s.fields.push_back(f);
  // After the shared block, the order differs from the open item's. Here it is TransferDate,
  // SalesRepAID, ApplyToInvoice; the open item has SalesRepAID, DueDate, ApplyToInvoice.
  s.fields.push_back(date("TransferDate"));
  s.fields.push_back(lng("SalesRepAID"));
  s.fields.push_back(str("ApplyToInvoice", 8));
  s.keys = {primary("PKClosedInvoiceAID", "+ClosedInvoiceAID", true),
            key("AKOpenItemAID", "+OpenItemAID"),
            key("FKCustCodeInvoiceTransDate", "+CustCode,+Invoice,+TransDate", false, true)};
  return s;
}

}  // namespace

// Returns all receivables schemas: the five built above come first, then the short ones inline.
// AR19COLLECTLETTER's Text is a 512-long memo. AR45STATEEMAILHST uses upper-case field names and
// time() for TIMESENT. WTD holds one LastTransferDate per App, under a primary key on App.
std::vector<rt::FileSchema> arFiles() {
  return {
      company(),
      customer(),
      openItem(),
      openItemAccount(),
      closedInvoiceHistory(),
      {"AR15CUSTOMERTYPE",
       "ARTYP",
       {str("CustomerType", 4), str("Description", 30)},
       {primary("PKCUSTOMERTYPE", "+CustomerType"),
        key("AKDescription", "+Description", false, true)}},
      {"AR19COLLECTLETTER",
       "ARLTR",
       {lng("CollectionAID"), memo("Text", 512)},
       {primary("PKCollectionAID", "+CollectionAID")}},
      {"AR45STATEEMAILHST",
       "ARSTEM",
       {lng("STATEEMAILAID"), str("CUSTCODE", 9), date("DATESENT"), time("TIMESENT"),
        str("USERCODE", 20), str("EMAILADDRTO", 40), date("STATEDATE"), date("LASTSTDATE"),
        str("NOTES", 30)},
       {primary("PKSTATEEMAILAID", "+STATEEMAILAID", true),
        key("AKCUSTDATE", "+CUSTCODE,+DATESENT", false, true),
        key("AKDATECUSTCODE", "+DATESENT,+CUSTCODE", false, true)}},
      {"WTD", "WTD", {str("App", 2), date("LastTransferDate")}, {primary("PKApp", "+App")}},
  };
}

// Four links, and in each one both keys lead with the paired field. They join customer type to
// customer, and customer code to open items through AKCustCodeAscendingDate. Open items and closed
// invoices each link to their distribution rows.
std::vector<rt::RelationDef> arRelations() {
  return {
      relation("AR15CUSTOMERTYPE", "PKCUSTOMERTYPE", "AR02CUSTOMER", "FKCustomerType",
               {{"CustomerType", "CustomerType"}}),
      relation("AR02CUSTOMER", "UKCustCode", "AR07OPENITEM", "AKCustCodeAscendingDate",
               {{"CustCode", "CustCode"}}),
      relation("AR07OPENITEM", "PKOpenItemAID", "AR07OPENITEMACCOUNT",
               "FKOpenItemAIDAccountNoOpenItemAccountAID", {{"OpenItemAID", "OpenItemAID"}}),
      relation("AR08CLOSEDINVOICEHIST", "PKClosedInvoiceAID", "AR07OPENITEMACCOUNT",
               "AKClosedInvoiceAIDAccountNoOpenItemAccountAID",
               {{"ClosedInvoiceAID", "ClosedInvoiceAID"}}),
  };
}

}  // namespace glo::dict
