/*
 * Implements one statement run and the traits of each form. run() loads display texts, builds the
 * run texts and name bindings, then the customer selection that opens the customer view. It
 * fetches the first customer, opens the item view and reads the company, then works each fetched
 * customer until the source ends or fails. The ledger built in the constructor is replaced with
 * the company form's aging scheme before any customer is worked. Each customer goes through
 * message block, items and credits, after which the skip and include rules choose between printing
 * and dropping; the last statement date is written only after a run without item read failures.
 */
#include "zorpel/statements/engine/statement_run.h"

#include <algorithm>

namespace zorpel {

std::optional<rt::Date> lastStatementDateToWrite(StatementFormTraits::CompanyUpdate rule,
                                                 bool pdfMode, long customersRead, bool companyRead,
                                                 rt::Date statementDate) {
  using Rule = StatementFormTraits::CompanyUpdate;
  // AfterEveryRun ignores pdfMode, and a PDF run with no customers read is not stopped by the next
  // check.
  if (rule == Rule::Never) return std::nullopt;
  if (rule == Rule::AfterRunUnlessPdfSelected && pdfMode && customersRead > 0) return std::nullopt;
  if (!companyRead || statementDate < 4) return std::nullopt;
  // Example: company read and date 1000 returns 1000; under the default rule, PDF mode with 5
  // customers read returns nullopt.
  return statementDate;
}

int progressPercent(long done, long total) {
  if (total <= 0 || done <= 0) return 0;
  if (done >= total) return 100;
  // Integer division truncates: 3 of 8 gives 300 / 8 = 37; a done count at or above the total
  // gives 100.
  return static_cast<int>(done * 100 / total);
}

StatementFormTraits formATraits() {
  StatementFormTraits t;
  t.hasAgingHeadings = false;
  t.lineBalance = StatementFormTraits::LineBalance::LastLineOnly;
  t.forwardBalance = StatementFormTraits::ForwardBalance::Hidden;
  t.companyUpdate = StatementFormTraits::CompanyUpdate::AfterEveryRun;
  return t;
}

StatementFormTraits formBTraits() {
  StatementFormTraits t;
  // Only forms B and C follow the user's periods under these traits, and the date is written even
  // after a PDF run.
  t.formsWithPeriods = "BC";
  t.companyUpdate = StatementFormTraits::CompanyUpdate::AfterEveryRun;
  return t;
}

// Form C shares every trait with form B.
StatementFormTraits formCTraits() {
  return formBTraits();
}

StatementFormTraits formDTraits() {
  // Form D takes every default, including the PDF exception to the company write.
  return StatementFormTraits{};
}

StatementFormTraits preliminaryTraits() {
  StatementFormTraits t;
  t.lineBalance = StatementFormTraits::LineBalance::LastLineOnly;
  t.forwardBalance = StatementFormTraits::ForwardBalance::Shown;
  t.sortNameText = "Customer Sort Order";
  t.printsRunMessage = false;
  t.endsPagePerStatement = false;
  t.companyUpdate = StatementFormTraits::CompanyUpdate::Never;
  return t;
}

// Only the selected customer changes; every other trait is a default, as in formDTraits.
StatementFormTraits emailTraits(const std::string& custCode) {
  StatementFormTraits t;
  t.onlyCustomer = custCode;
  return t;
}

namespace {

// Only 'Y' turns a skip rule on; any other flag character leaves it off.
LedgerSettings ledgerSettings(const StatementModule& m, const AgingScheme& scheme) {
  LedgerSettings s;
  s.statementDate = m.StatementDate;
  s.lastStatementDate = m.LastStatementDate;
  s.detailOrderCode = m.DetailOrderCode;
  s.aging = scheme;
  s.skipZeroBalance = m.ZeroBalanceFlag == 'Y';
  s.skipBelowMinimum = m.MinBalanceFlag == 'Y';
  s.minBalanceAmount = m.MinBalanceAmount;
  return s;
}

std::array<int, 4> userPeriods(const StatementModule& m) {
  return {m.AgingPeriod1, m.AgingPeriod2, m.AgingPeriod3, m.AgingPeriod4};
}

}  // namespace

// ledger_ starts with a default AgingScheme; readCompany replaces it with the company form's
// scheme before any customer is worked.
StatementRun::StatementRun(const StatementModule& choices, StatementSource& source,
                           StatementPrinter& printer, StatementFormTraits traits)
    : mod_(choices),
      source_(source),
      printer_(printer),
      traits_(std::move(traits)),
      ledger_(ledgerSettings(choices, AgingScheme{})),
      include_(parseIncludeRule(choices.ApqType)) {}

// closeDown is guarded by closed_, so destruction after run() does not close the source a second
// time.
StatementRun::~StatementRun() {
  closeDown();
}

AgingScheme StatementRun::schemeForCompany() const {
  return agingSchemeFor(company_.StatementForm, userPeriods(mod_), traits_.formsWithPeriods);
}

StatementRunResult StatementRun::run() {
  loadDisplayTexts();
  buildRunTexts();
  bindNames();
  buildFilterAndOrder();
  FetchStatus status;
  // The first customer is fetched before the report opens; the report opens even when that fetch
  // ends, so a run with no customers still reads the company and may still write its date.
  do {
    status = nextCustomer();
  } while (status == FetchStatus::Record && !validateRecord(status));
  openReport();
  // Each pass works the current customer, then fetches the next; nextCustomer returns End once an
  // item read has failed, so the loop stops after that customer.
  while (validateRecord(status)) {
    ++result_.customersRead;
    workCustomer();
    status = nextCustomer();
  }
  // PDF mode counts only when printing, not when previewing.
  const bool pdfMode = mod_.PDFFlag == 'Y' && mod_.PreviewFlag == 0;
  // Statements built from items that could not all be read were not given: the date stays.
  if (result_.itemReadFailed) {
    closeDown();
    return result_;
  }
  if (auto date = lastStatementDateToWrite(traits_.companyUpdate, pdfMode, result_.customersRead,
                                           result_.companyRead, mod_.StatementDate)) {
    result_.companyWritten = source_.writeLastStatementDate(*date);
  }
  closeDown();
  return result_;
}

// 0
void StatementRun::ageInvoice(const rt::Decimal& amount, rt::Date date) {
  ledger_.ageInvoice(amount, date);
}

// 1
void StatementRun::ageItem(const OpenItem& item) {
  ledger_.ageItem(item);
}

// 2
char StatementRun::typeLetter(const StatementLine& line) {
  // An unknown type raises a notice for each line that carries it and prints a blank letter.
  if (auto letter = typeLetterFor(line.Type)) return *letter;
  printer_.notice({StatementNotice::Kind::UnknownType, "Unknown", unknownTypeText(line.Type), ""});
  return ' ';
}

// 3
void StatementRun::agingHeadings() {
  // Form A's traits leave this false, so those runs send no headings and raise no form notice.
  if (!traits_.hasAgingHeadings) return;
  const AgingHeadings headings =
      agingHeadingsFor(company_.StatementForm, userPeriods(mod_), traits_.formsWithPeriods);
  // An invalid form still gets its headings sent, after the notice.
  if (!headings.formValid) {
    printer_.notice({StatementNotice::Kind::InvalidForm, "QEV Accounts Receivable",
                     "Statement Form Type Invalid. Using Form 'A'", "ARCMP:StatementForm"});
  }
  printer_.setAgingHeadings(headings.text);
}

// 4
bool StatementRun::classifyItem(const OpenItem& item) {
  return ledger_.classifyItem(item);
}

// 5
void StatementRun::finishInvoice() {
  ledger_.finishInvoice();
}

// 6
void StatementRun::readCompany() {
  std::string errorCode;
  // On failure company_ keeps its earlier values, defaults on the first call, and the ledger below
  // is still rebuilt from them.
  result_.companyRead = source_.readCompany(company_, errorCode);
  if (!result_.companyRead) {
    printer_.notice({StatementNotice::Kind::CompanyReadFailed, "QEV Accounts Receivable",
                     "Retrieval of Company", errorCode});
  }
  // The new ledger replaces the old one and everything it held; its scheme now follows the
  // company's form and the user's periods.
  ledger_ = CustomerLedger(ledgerSettings(mod_, schemeForCompany()));
  agingHeadings();
}

// 7
void StatementRun::showProgress() {
  // The customer file is counted once per run: counting it on every fetch would read the whole
  // file once per customer.
  if (!customersToProcess_) customersToProcess_ = source_.customerCountHint();
  // With a zero or negative count, progressPercent returns 0.
  printer_.progress(progressPercent(result_.customersRead, *customersToProcess_));
}

// 8
void StatementRun::closeDown() {
  // run() and the destructor both call this; only the first call closes the source.
  if (closed_) return;
  closed_ = true;
  source_.close();
}

// 9
void StatementRun::dropLines() {
  ledger_.dropLines();
}

// 10
void StatementRun::printStatement() {
  const CustomerStatement& st = ledger_.statement();
  const bool byDate = mod_.DetailOrderCode == 'D';
  if (!st.skip) {
    // Only balance-forward customers with a nonzero forward get this extra first line, dated the
    // last statement date.
    if (customer_.BillMethod == 'B' && !st.balFwdAmount.isZero()) {
      PrintedLine forward;
      forward.line.TransDate = mod_.LastStatementDate;
      forward.line.Reference = "Balance Forward";
      forward.line.TransactionAmount = st.balFwdAmount;
      forward.line.InvoiceBalance = st.balFwdAmount;
      forward.balanceForward = true;
      using FB = StatementFormTraits::ForwardBalance;
      // Shown always prints the balance, Hidden never does, and HiddenInInvoiceOrder prints it
      // only in date order.
      forward.showBalance = traits_.forwardBalance == FB::Shown ||
                            (traits_.forwardBalance == FB::HiddenInInvoiceOrder && byDate);
      printer_.printLine(forward);
    }
    for (const StatementLine& line : st.lines) {
      PrintedLine printed;
      printed.line = line;
      printed.letter = typeLetter(line);
      const bool last = line.InvoiceLastLineFlag == 'Y';
      // PerDetailOrder prints every running balance in date order but only last-line balances by
      // invoice; LastLineOnly prints last lines only, so form A shows A's 70 but not the 0 on A's
      // first line.
      printed.showBalance = traits_.lineBalance == StatementFormTraits::LineBalance::PerDetailOrder
                                ? (byDate || last)
                                : last;
      printer_.printLine(printed);
    }
    printer_.printMessageBlock(message_);
    printer_.printTotals(st);
    // The preliminary traits leave this false, so its statements run on without a page end each.
    if (traits_.endsPagePerStatement) printer_.endStatement();
    ++result_.statementsPrinted;
  }
  // Lines are dropped whether or not the statement printed, so the next customer starts empty.
  dropLines();
}

// 11
void StatementRun::applyCredits() {
  ledger_.applyCredits();
}

// 12
void StatementRun::readItems() {
  std::vector<OpenItem> items;
  std::string error;
  // If the item view is not open, nothing is fetched and the ledger reads an empty list, leaving
  // the skip rules to decide.
  if (itemsOpen_ && source_.itemsFor(customer_, items, error) == FetchStatus::Error) {
    // A customer whose items cannot all be read gets no statement, and the run ends here, as
    // when a customer cannot be read.
    result_.itemReadFailed = true;
    printer_.notice({StatementNotice::Kind::OpenItemReadFailed, "Record Retrieval Error", error,
                     "AR07OpenItem"});
    // Items read before the error are discarded, so the ledger reads none for this customer.
    items.clear();
  }
  ledger_.readItems(customer_, items);
}

// 13
void StatementRun::fillMessageBlock() {
  // The preliminary traits pass an empty run message, leaving only the customer's two notes.
  message_ = messageBlock(customer_.StatementNote1, customer_.StatementNote2,
                          traits_.printsRunMessage ? mod_.Message : std::string());
}

// 14
void StatementRun::openReport() {
  std::string errorCode;
  // A failed item view only raises a notice; the run goes on and readItems reads nothing.
  itemsOpen_ = source_.openItems(selection_, errorCode);
  if (!itemsOpen_) {
    printer_.notice({StatementNotice::Kind::OpenItemViewFailed, "View Problem",
                     "Problem opening Open Item View: " + errorCode, ""});
  }
  // The company is read before printer_.openReport so the printer gets the record just read.
  readCompany();
  printer_.openReport(company_);
}

// 15
bool StatementRun::validateRecord(FetchStatus status) const {
  return status == FetchStatus::Record;
}

// 16
FetchStatus StatementRun::nextCustomer() {
  // After an item read failure no further customer is fetched.
  if (result_.itemReadFailed) return FetchStatus::End;
  std::string error;
  FetchStatus status = source_.nextCustomer(customer_, error);
  if (status == FetchStatus::Error) {
    printer_.notice({StatementNotice::Kind::CustomerReadFailed, "Record Retrieval Error", error,
                     "AR02Customer"});
    // A customer read error ends the loop like the end of the file, after its notice.
    status = FetchStatus::End;
  }
  // Progress is reported after every fetch, including the final End.
  showProgress();
  return status;
}

// 17
void StatementRun::buildFilterAndOrder() {
  // bindNames runs before this in run(), so its bindings are saved and restored over the rebuilt
  // selection; empty saved bindings leave whatever the select call produced.
  auto bindings = std::move(selection_.bindings);
  selection_ =
      traits_.onlyCustomer ? selectOneCustomer(mod_, *traits_.onlyCustomer) : selectCustomers(mod_);
  if (!bindings.empty()) selection_.bindings = std::move(bindings);
  std::string error;
  // A failed customer view only raises a notice; the run continues to the first fetch.
  if (!source_.openCustomers(selection_, error)) {
    printer_.notice({StatementNotice::Kind::CustomerViewFailed, "View Open Error", error, ""});
  }
}

// 18
void StatementRun::bindNames() {
  // When onlyCustomer is set, its code is passed to statementBindings as well.
  selection_.bindings = traits_.onlyCustomer ? statementBindings(mod_, &*traits_.onlyCustomer)
                                             : statementBindings(mod_);
}

// 19
void StatementRun::buildRunTexts() {
  runTexts_.cycleText = rangeText(mod_.StartBillingCycle, mod_.EndBillingCycle);
  runTexts_.custTypeText = rangeText(mod_.StartCustType, mod_.EndCustType);
  const OrderText order = reportOrderText(mod_.ReportOrderCode, traits_.sortNameText);
  runTexts_.reportOrderText = order.text;
  runTexts_.orderKnown = order.known;
  // An unknown order code still sends the returned text to the printer, after the notice.
  if (!order.known) {
    printer_.notice(
        {StatementNotice::Kind::UnknownOrder, "", unknownOrderText(mod_.ReportOrderCode), ""});
  }
  printer_.setRunTexts(runTexts_);
}

// 20
void StatementRun::loadDisplayTexts() {
  // Every run asks with the request's default texts.
  printer_.loadDisplayTexts(DisplayTextRequest{});
}

void StatementRun::workCustomer() {
  fillMessageBlock();
  printer_.beginCustomer(customer_, message_);
  readItems();
  // A failed item read drops this customer's lines without applying credits or calling
  // customerDropped.
  if (result_.itemReadFailed) {
    dropLines();
    return;
  }
  applyCredits();
  includeOrDrop();
}

void StatementRun::includeOrDrop() {
  const CustomerStatement& st = ledger_.statement();
  // The skip rules come before the include rule, which sees the buckets after credits.
  if (st.skip) {
    printer_.customerDropped(customer_, true);
    dropLines();
  } else if (includesCustomer(include_, st.agingAmount)) {
    printStatement();
  } else {
    printer_.customerDropped(customer_, false);
    dropLines();
  }
}

}  // namespace zorpel
