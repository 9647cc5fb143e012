#pragma once
// One statement run: the shared routine family every statement report is built from. The run
// selects the customers, reads and ages each one's items, decides who gets a statement and
// hands the bands to a form-specific printer.

#include <array>
#include <optional>
#include <string>

#include "zorpel/statements/engine/statement_aging.h"
#include "zorpel/statements/engine/statement_ledger.h"
#include "zorpel/statements/engine/statement_module.h"
#include "zorpel/statements/engine/statement_printer.h"
#include "zorpel/statements/engine/statement_selection.h"
#include "zorpel/statements/engine/statement_source.h"

namespace zorpel {

// How each form differs within the shared routines.
struct StatementFormTraits {
  enum class LineBalance { PerDetailOrder, LastLineOnly };
  enum class ForwardBalance { HiddenInInvoiceOrder, Hidden, Shown };
  enum class CompanyUpdate { AfterRunUnlessPdfSelected, AfterEveryRun, Never };

  // Forms whose aging and headings follow the user's periods; others age by 30/60/90/120.
  std::string formsWithPeriods = std::string(kFormsWithOwnPeriods);
  bool hasAgingHeadings = true;  // form A prints none and checks no letter
  LineBalance lineBalance = LineBalance::PerDetailOrder;
  ForwardBalance forwardBalance = ForwardBalance::HiddenInInvoiceOrder;
  std::string sortNameText = "Sort Name Order";
  bool printsRunMessage = true;  // the preliminary report leaves MOD:Message out
  bool endsPagePerStatement = true;
  CompanyUpdate companyUpdate = CompanyUpdate::AfterRunUnlessPdfSelected;
  std::optional<std::string> onlyCustomer;  // the e-mailed statement of one customer
};

// The differences of each report that uses the routine family.
StatementFormTraits formATraits();        // fixed periods, no headings, balance on last lines only
StatementFormTraits formBTraits();        // headings and periods for forms B and C only
StatementFormTraits formCTraits();        // as form B
StatementFormTraits formDTraits();        // the defaults
StatementFormTraits preliminaryTraits();  // no message, no page per customer, no company write
StatementFormTraits emailTraits(const std::string& custCode);  // form D for one customer

// What a run did.
struct StatementRunResult {
  long customersRead = 0;
  long statementsPrinted = 0;
  bool companyRead = false;
  bool companyWritten = false;
  bool itemReadFailed = false;  // an open item could not be read: the run ended there
};

// The last statement date to write after a run, or nullopt when nothing may be written: the
// form never writes it, a PDF run that selected customers leaves without it, the company
// record could not be read (writing it back would store a blank record), or the date is not
// a real date (below day 4).
std::optional<rt::Date> lastStatementDateToWrite(StatementFormTraits::CompanyUpdate rule,
                                                 bool pdfMode, long customersRead, bool companyRead,
                                                 rt::Date statementDate);

// Progress percentage 0..100; 0 when the total is not known.
int progressPercent(long done, long total);

// Thread-safety: one run on one thread; it works on its own snapshot of the module variables.
class StatementRun {
 public:
  StatementRun(const StatementModule& choices, StatementSource& source, StatementPrinter& printer,
               StatementFormTraits traits = {});
  ~StatementRun();
  StatementRun(const StatementRun&) = delete;
  StatementRun& operator=(const StatementRun&) = delete;

  // The whole run, routine by routine.
  StatementRunResult run();

  // The routine family, in the numbering the forms share.
  void ageInvoice(const rt::Decimal& amount, rt::Date date);  // 0
  void ageItem(const OpenItem& item);                         // 1
  char typeLetter(const StatementLine& line);                 // 2
  void agingHeadings();                                       // 3
  bool classifyItem(const OpenItem& item);                    // 4
  void finishInvoice();                                       // 5
  void readCompany();                                         // 6
  void showProgress();                                        // 7
  void closeDown();                                           // 8
  void dropLines();                                           // 9
  void printStatement();                                      // 10
  void applyCredits();                                        // 11
  void readItems();                                           // 12
  void fillMessageBlock();                                    // 13
  void openReport();                                          // 14
  bool validateRecord(FetchStatus status) const;              // 15
  FetchStatus nextCustomer();                                 // 16
  void buildFilterAndOrder();                                 // 17
  void bindNames();                                           // 18
  void buildRunTexts();                                       // 19
  void loadDisplayTexts();                                    // 20

  // Include rule after the credits: print the customer (10) or drop its lines (9).
  void includeOrDrop();
  // One customer fetched into the record, in the order every statement report works it: the
  // message block (13), the customer's text lines to the printer, the items (12), the credits
  // (11) and the include rule.
  void workCustomer();

  const CustomerSelection& selection() const { return selection_; }
  const RunTexts& runTexts() const { return runTexts_; }
  const StatementCompany& company() const { return company_; }
  const CustomerStatement& statement() const { return ledger_.statement(); }
  const TextBlock& message() const { return message_; }
  const StatementCustomer& customer() const { return customer_; }

 private:
  AgingScheme schemeForCompany() const;

  StatementModule mod_;
  StatementSource& source_;
  StatementPrinter& printer_;
  StatementFormTraits traits_;
  CustomerSelection selection_;
  RunTexts runTexts_;
  StatementCompany company_;
  StatementCustomer customer_;
  TextBlock message_;
  CustomerLedger ledger_;
  IncludeRule include_;
  StatementRunResult result_;
  std::optional<long> customersToProcess_;  // records of the customer file, counted once
  bool itemsOpen_ = false;
  bool closed_ = false;
};

}  // namespace zorpel
