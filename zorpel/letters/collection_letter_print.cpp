/*
 * Prints collection letters. runCollectionLetters reads the stored letter text, then walks the
 * customers with a positive total due through a view that is filtered by billing cycle and sorted
 * by the chosen range field. A LetterRun carries the run's state: readCompany loads the company
 * once before the walk, test decides take, skip or stop for the customer in the buffer, and print
 * fills the letter's controls and emits one page for each customer taken. collectionLetterLayout
 * builds the single letter band, and collectionLetterControls resolves its handles by name.
 * PrintCollectionLetter runs the same path on a snapshot of the module's shared choices.
 */
#include "zorpel/letters/collection_letter_print.h"

#include <optional>

#include "common/related_files_open.h"
#include "common/report/report_record_source.h"
#include "common/report/report_work_outcome.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "runtime/core/strings.h"
#include "runtime/data/view.h"
#include "runtime/report/layout_controls.h"
#include "zorpel/letters/collection_letter_module.h"
#include "zorpel/letters/collection_letter_rules.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

using namespace rt::report;
using letters::LetterCustomer;

namespace {

constexpr const char* kLetter = "Letter";

// Copies the customer buffer's current row, trimmed, into the rule form, so the buffer must
// already hold the record the view just read.
LetterCustomer customerFromBuffer() {
  const auto& c = glo::AR02CUSTOMER;
  LetterCustomer l;
  l.contact = c.Contact.clipped();
  l.name = c.CustName.clipped();
  l.address1 = c.BillAddress1.clipped();
  l.address2 = c.BillAddress2.clipped();
  l.city = c.BillCity.clipped();
  l.state = c.BillState.str();
  l.zip = c.BillZip.clipped();
  l.totalDue = c.TotalDue;
  // The amounts beyond the company's first, second and third aging periods, which overdueAmount
  // sums according to the class.
  l.overdue = {c.OverPeriod1Amount.get(), c.OverPeriod2Amount.get(), c.OverPeriod3Amount.get()};
  return l;
}

// Fixed made-up customer for the sample letter. Its overdue buckets stay default because test sets
// the overdue amount directly.
LetterCustomer sampleCustomer() {
  LetterCustomer l;
  l.contact = "Bob Sample";
  l.name = "Sample Company";
  l.address1 = "1234 Sample Road";
  l.address2 = "Suite 222";
  l.city = "Sample City";
  l.state = "MN";
  l.zip = "55555";
  // 200000 units at two decimals, which is 2000.00.
  l.totalDue = rt::Decimal::fromUnits(200000, 2);
  return l;
}

// Ties an order code to the view's sort expression, the customer field the range is compared on,
// and the CollectModule members that hold that range's start and end.
struct OrderField {
  char code;
  const char* order;
  const char* field;
  std::string CollectModule::*start;
  std::string CollectModule::*end;
};
constexpr OrderField kOrders[] = {
    {'C', "+ARCUS:CustCode", "CustCode", &CollectModule::StartCustCode,
     &CollectModule::EndCustCode},
    {'S', "+ARCUS:SortName", "SortName", &CollectModule::StartSortName,
     &CollectModule::EndSortName},
    {'N', "+ARCUS:CustName", "CustName", &CollectModule::StartCustomerName,
     &CollectModule::EndCustomerName},
    {'Z', "+ARCUS:BillZip", "BillZip", &CollectModule::StartZipCode, &CollectModule::EndZipCode},
};

// Linear search over the four codes. An unknown code gives nullptr, which test reports as an
// internal error and runCollectionLetters replaces with customer code order.
const OrderField* orderOf(char code) {
  for (const OrderField& o : kOrders)
    if (o.code == code) return &o;
  return nullptr;
}

// One letter run: the module's choices, the company, and the customer check.
class LetterRun {
 public:
  explicit LetterRun(CollectModule m) : m_(std::move(m)) {}

  // Reads the first company by primary key. When none is found the buffer is cleared, so the
  // fields below read blank and zero.
  void readCompany() {
    auto& co = glo::AR01COMPANY;
    co.Access.SetFirst("PKCompAID");
    const bool found = co.Access.TryNext().found();
    if (!found) co.clear();
    company_.name = co.CompanyName.clipped();
    company_.address1 = co.Address1.clipped();
    company_.address2 = co.Address2.clipped();
    company_.city = co.City.clipped();
    company_.state = co.State.str();
    company_.zip = co.Zip.clipped();
    // The overdue class chosen for the run must equal one of these periods in test.
    company_.agingPeriods = {co.AgingPeriod1.get(), co.AgingPeriod2.get(), co.AgingPeriod3.get()};
    // A missing company matters only when its block is printed. Otherwise the letters run and
    // companyBlock_ stays six blank lines.
    if (m_.PrintNameAddressFlag == 'Y') {
      if (!found) throwMessage(letter_error::kNoCompany, "", "");
      companyBlock_ = letters::companyBlock(company_);
    }
  }

  // The customer check: take, skip, or end of the selection.
  cmn::RecordTest test() {
    // Sample mode ignores the records. The first call takes the made-up customer with 1000.00
    // overdue at class 30, and every later call stops the walk, so exactly one letter prints.
    if (m_.SampleFlag == 'Y') {
      if (samplePrinted_) return cmn::RecordTest::Stop;
      samplePrinted_ = true;
      customer_ = sampleCustomer();
      overdue_ = rt::Decimal::fromUnits(100000, 2);
      overdueClass_ = 30;
      return cmn::RecordTest::Take;
    }
    const OrderField* o = orderOf(m_.StatementOrderCode);
    if (!o) {
      throwMessage(letter_error::kInternal,
                   "Order Code (" + std::string(1, m_.StatementOrderCode) + ")", "");
      return cmn::RecordTest::Stop;
    }
    // The range members are reached through the pointers-to-member chosen by the order code.
    const std::string start = rt::clip(m_.*(o->start));
    std::string& end = m_.*(o->end);
    // A blank end takes the start, so a start alone is a range of one. This writes only into the
    // run's own copy m_.
    if (rt::clip(end).empty() && !start.empty()) end = start;
    if (!start.empty()) {
      const std::string value = rt::clip(glo::AR02CUSTOMER.get(o->field).toString());
      // The view is sorted by this field and positioned at the start value, so a value outside the
      // range ends the whole walk instead of skipping the record. The comparison is plain string
      // order on clipped values.
      if (value < start || value > rt::clip(end)) return cmn::RecordTest::Stop;
    }
    customer_ = customerFromBuffer();
    // Example with periods {30, 60, 120} and buckets 100.00, 200.00 and 900.50: class 30 gives
    // 1200.50 and class 60 gives 1100.50.
    const std::optional<rt::Decimal> overdue =
        letters::overdueAmount(m_.OverdueCode, company_.agingPeriods, customer_);
    // A class that matches none of the company's periods cannot judge any customer, so the walk
    // stops after the message.
    if (!overdue) {
      throwMessage(letter_error::kInternal, "Overdue Code (" + std::to_string(m_.OverdueCode) + ")",
                   "");
      return cmn::RecordTest::Stop;
    }
    overdue_ = *overdue;
    overdueClass_ = m_.OverdueCode;
    // Skip rather than Stop: a customer below the minimum lets the walk continue with the next
    // record.
    return letters::getsLetter(overdue_, m_.MinBalanceFlag == 'Y', m_.MinBalanceAmount)
               ? cmn::RecordTest::Take
               : cmn::RecordTest::Skip;
  }

  // Called by the report run for each taken record, after test has filled customer_, overdue_ and
  // overdueClass_ for it.
  void print(cmn::ReportRun& run, const CollectionLetterControls& controls,
             const std::string& text) {
    Report& r = run.report();
    setValue(r.control(controls.letterDate), rt::Value(m_.LetterDate), "@d2");
    // companyBlock_ holds six blank strings unless the name-and-address flag filled it, so by
    // default the company lines print empty.
    for (size_t i = 0; i < controls.company.size(); ++i)
      setValue(r.control(controls.company[i]), rt::Value(companyBlock_[i]), "@s50");
    const auto block = letters::customerBlock(customer_);
    for (size_t i = 0; i < controls.customer.size(); ++i)
      setValue(r.control(controls.customer[i]), rt::Value(block[i]), "@s50");
    setValue(r.control(controls.salutation), rt::Value(letters::salutation(customer_)), "@s40");
    // The same stored text is merged again for each letter, so every customer gets its own total,
    // overdue amount and class.
    r.control(controls.body).text =
        letters::mergeLetter(text, customer_.totalDue, overdue_, overdueClass_);
    // The band is marked pageAfter in the layout, so each letter ends its page.
    r.print(kLetter);
    // Counts only the letters actually printed. runCollectionLetters reports this count as the
    // result's items.
    ++printed_;
  }

  int64_t printed() const { return printed_; }

 private:
  // Sets the field and raises the message only when the module's error class exists. Without one
  // the failure is silent, and the callers still return Stop.
  void throwMessage(int id, const std::string& field, const std::string& message) {
    if (rt::ErrorClass* e = zorpelErrors()) {
      e->SetField(field);
      e->ThrowMessage(id, message);
    }
  }

  CollectModule m_;
  letters::LetterCompany company_;
  // Six lines, one for each company control. Filled only when PrintNameAddressFlag is 'Y'.
  std::array<std::string, 6> companyBlock_{};
  LetterCustomer customer_;
  rt::Decimal overdue_;
  int overdueClass_ = 0;
  // Makes test take the sample customer only once.
  bool samplePrinted_ = false;
  int64_t printed_ = 0;
};

}  // namespace

// Builds one detail band named kLetter that holds every control print fills. The control names
// here must match those in collectionLetterControls exactly.
ReportLayout collectionLetterLayout() {
  ReportLayout l;
  l.page = {0, 0, 8500, 11000};
  l.body = {500, 500, 7500, 9760};
  rt::Font courier;
  courier.face = "Courier New";
  courier.points = 12;
  l.font = courier;
  // A letter fills its page: the body text wraps down the rest of it.
  Band letter = detailBand(kLetter, 7500, 9760);
  letter.pageAfter = true;
  letter.controls.push_back(field("MOD:LETTERDATE", {5896, 229, 1500, 188}, "@d2"));
  // Six company lines and five customer lines, matching the array sizes in
  // CollectionLetterControls.
  const int companyY[] = {271, 438, 604, 771, 938, 1104};
  for (int i = 0; i < 6; ++i)
    letter.controls.push_back(
        field("NAMEADDRPRTLINE" + std::to_string(i + 1), {323, companyY[i], 4281, 188}, "@s50"));
  const int customerY[] = {1760, 1948, 2135, 2323, 2510};
  for (int i = 0; i < 5; ++i)
    letter.controls.push_back(
        field("NAMEADDRPRT2LINE" + std::to_string(i + 1), {323, customerY[i], 4281, 188}, "@s50"));
  letter.controls.push_back(field("LOC:SALUTATION", {323, 3313, 4000, 188}, "@s40"));
  letter.controls.push_back(textBlock("LOC:LETTERBODY", {323, 3635, 6615, 6000}));
  l.bands = {letter};
  return l;
}

// Resolves each control by band and name. The indexed names use i + 1 to match the 1-based names
// the layout creates.
CollectionLetterControls collectionLetterControls(const ReportLayout& layout) {
  CollectionLetterControls c;
  c.letterDate = layout.handle(kLetter, "MOD:LETTERDATE");
  for (size_t i = 0; i < c.company.size(); ++i)
    c.company[i] = layout.handle(kLetter, "NAMEADDRPRTLINE" + std::to_string(i + 1));
  for (size_t i = 0; i < c.customer.size(); ++i)
    c.customer[i] = layout.handle(kLetter, "NAMEADDRPRT2LINE" + std::to_string(i + 1));
  c.salutation = layout.handle(kLetter, "LOC:SALUTATION");
  c.body = layout.handle(kLetter, "LOC:LETTERBODY");
  return c;
}

cmn::ReportResult runCollectionLetters(const CollectModule& m, cmn::OutputPlan plan) {
  // Holds the company and customer files for the scope of this function, which covers the whole
  // run.
  cmn::RelatedFilesOpen files{&glo::AR01COMPANY, &glo::AR02CUSTOMER};
  // The letter text: the stored row, or in the sample preview the text the form holds now.
  const std::string text = rt::clip(glo::AR19COLLECTLETTER.Text.str());
  LetterRun letters(m);
  // The company must be read before the walk, because test needs its aging periods and print needs
  // its block. A missing company raises kNoCompany here when the block was requested.
  letters.readCompany();

  rt::View customers(glo::AR02CUSTOMER);
  // Only customers owing something enter the view. The billing-cycle clause is added only when a
  // start cycle is given.
  std::string filter = "ARCUS:TotalDue > 0";
  if (!rt::clip(m.StartBillingCycle).empty())
    filter +=
        " AND (ARCUS:BillingCycle >= MOD:StartBillingCycle AND ARCUS:BillingCycle <= "
        "MOD:EndBillingCycle)";
  const std::string startCycle = rt::clip(m.StartBillingCycle);
  // A blank end cycle takes the start, so a start alone selects a single cycle. Both bounds are
  // captured by copy into the bound lambdas.
  const std::string endCycle =
      rt::clip(m.EndBillingCycle).empty() ? startCycle : rt::clip(m.EndBillingCycle);
  customers.bind("MOD:StartBillingCycle", [startCycle] { return rt::Value(startCycle); });
  customers.bind("MOD:EndBillingCycle", [endCycle] { return rt::Value(endCycle); });
  const OrderField* order = orderOf(m.StatementOrderCode);
  cmn::ViewRecordSource::Setup setup;
  setup.filter = filter;
  // An unknown order code falls back to customer code order for the view, while test still reports
  // it.
  setup.order = order ? order->order : "+ARCUS:CustCode";
  // Seeds the buffer's range field with the start value for positioning. It returns 1 only when
  // there is a start value, and 0 in sample mode or when the order code is unknown.
  setup.startValues = [order, &m] {
    if (!order || m.SampleFlag == 'Y') return 0;
    glo::AR02CUSTOMER.set(order->field, rt::Value(rt::clip(m.*(order->start))));
    return rt::clip(m.*(order->start)).empty() ? 0 : 1;
  };
  // The lambdas capture locals by reference, so the record source and the config must not outlive
  // this function.
  setup.test = [&letters] { return letters.test(); };
  cmn::ViewRecordSource records(customers, glo::AR02CUSTOMER.Access, "AR02Customer", setup);

  cmn::ReportRunConfig config;
  config.procedureName = "PrintCollectionLetter";
  config.layout = collectionLetterLayout();
  // The handles are resolved from the same layout the run uses, so they address its controls.
  const CollectionLetterControls controls = collectionLetterControls(config.layout);
  config.source = &records;
  config.printRecord = [&letters, &controls, &text](cmn::ReportRun& run) {
    letters.print(run, controls, text);
  };
  config.settingsFile = "ZORIZIZ.INI";
  config.errors = zorpelErrors();
  config.errorBlock = &letterErrorBlock();
  cmn::PreviewSettings preview;
  preview.pdfOption = "Create PDF On Exit";  // the letters' previewer spells it so
  config.outputs = cmn::MakeReportOutputs(plan, std::move(preview));
  cmn::ReportResult result = cmn::ResultOf(cmn::ReportRun(std::move(config)).run());
  // Replaces the item count with the letters printed, so skipped customers are not counted.
  result.items = letters.printed();
  return result;
}

cmn::WorkOutcome PrintCollectionLetter() {
  // The run works on its own snapshot, so later changes to the shared set do not affect it.
  const CollectModule m = collectModule().snapshot();
  // PdfFlag 'Y' selects PDF and a nonzero PrintPreviewInd selects preview. The PDF name reserved
  // in the module is passed to the plan.
  return cmn::workOutcomeOf(
      runCollectionLetters(m, cmn::OutputPlan::forModule(
                                  cmn::OutputChoiceOf(m.PdfFlag == 'Y', m.PrintPreviewInd != 0),
                                  kCollectionLetterPdfStem, m.PdfFileName))
          .outcome);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTCOLLECTIONLETTER, "PrintCollectionLetter",
                     zorpel::PrintCollectionLetter, "Collection letters", QEV_REPORT,
                     "Collection letters to overdue customers",
                     "Print A/R Collection Letter, with the choices made there");
