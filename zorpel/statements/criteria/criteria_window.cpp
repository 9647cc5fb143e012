#include "zorpel/statements/criteria/criteria_window.h"

#include <optional>

#include "common/date_picker.h"
#include "common/reserved_pdf.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "globaldata/select_lists/select_customers.h"
#include "runtime/core/clock.h"
#include "runtime/core/strings.h"
#include "runtime/report/printer_service.h"
#include "zorpel/statements/criteria/criteria_adjustments.h"
#include "zorpel/statements/criteria/criteria_reports.h"
#include "zorpel/statements/criteria/criteria_settings.h"
#include "zorpel/statements/criteria/criteria_validation.h"
#include "zorpel/statements/criteria/criteria_window_def.h"
#include "zorpel/statements/engine/company_statement_date.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

using rt::ui::Level;
using namespace criteria;

namespace {

constexpr const char* kTitle = "QEV Accounts Receivable";
constexpr long kWhite = 0xFFFFFF;
constexpr long kNoColour = -1;
constexpr long kWindowColour = 0x80000005;      // the system's window background
constexpr long kButtonFaceColour = 0x8000000F;  // the system's button face

rt::ui::Binding bindChar(char& c) {
  return {[&c] { return rt::Value(std::string(1, c)); },
          [&c](const rt::Value& v) {
            const std::string s = v.toString();
            c = s.empty() ? ' ' : s.front();
          }};
}

rt::ui::Binding bindDate(rt::Date& d) {
  return {[&d] { return rt::Value(d); }, [&d](const rt::Value& v) { d = static_cast<rt::Date>(v.toInt()); }};
}

rt::ui::Binding bindDecimal(rt::Decimal& d) {
  return {[&d] { return rt::Value(d); }, [&d](const rt::Value& v) { d = v.toDecimal(); }};
}

bool blank(const std::string& s) { return rt::clip(s).empty(); }

// A looked-up range: its controls, the select list's Run number, and the file, key and field
// the lookup fetches by and copies from.
struct Lookup {
  int start, startButton, end, endButton;
  int run;
  glo::FileObject* file;
  const char* key;
  const char* field;
  std::string StatementModule::*startVar;
  std::string StatementModule::*endVar;
  bool startButtonFillsEnd;
};

const Lookup* findLookup(int control) {
  static const Lookup lookups[] = {
      {kStartCustType, kStartCustTypeLookup, kEndCustType, kEndCustTypeLookup, 1, &glo::AR15CUSTOMERTYPE,
       "PKCUSTOMERTYPE", "CustomerType", &StatementModule::StartCustType, &StatementModule::EndCustType, true},
      {kStartCustCode, kStartCustCodeLookup, kEndCustCode, kEndCustCodeLookup, 3, &glo::AR02CUSTOMER, "UKCustCode",
       "CustCode", &StatementModule::StartCustCode, &StatementModule::EndCustCode, true},
      {kStartCustName, kStartCustNameLookup, kEndCustName, kEndCustNameLookup, 5, &glo::AR02CUSTOMER, "AKCustName",
       "CustName", &StatementModule::StartCustName, &StatementModule::EndCustName, false},
      {kStartSortName, kStartSortNameLookup, kEndSortName, kEndSortNameLookup, 7, &glo::AR02CUSTOMER, "AKSortName",
       "SortName", &StatementModule::StartSortName, &StatementModule::EndSortName, true},
      {kStartZipCode, kStartZipCodeLookup, kEndZipCode, kEndZipCodeLookup, 3, &glo::AR02CUSTOMER, "AKBillZip",
       "BillZip", &StatementModule::StartZipCode, &StatementModule::EndZipCode, true},
  };
  for (const Lookup& l : lookups)
    if (control == l.start || control == l.startButton || control == l.end || control == l.endButton) return &l;
  return nullptr;
}

// The controls each statement order enables: its entries, "through" and lookup buttons.
struct RangeGroup {
  char code;
  int first, last;  // a run of field numbers
};
constexpr RangeGroup kRangeGroups[] = {{'C', kStartCustCode, kEndCustCodeLookup},
                                       {'N', kStartCustName, kEndCustNameLookup},
                                       {'S', kStartSortName, kEndSortNameLookup},
                                       {'Z', kStartZipCode, kEndZipCodeLookup}};

cmn::ProcedureSettings settingsFor(CriteriaKind kind) {
  cmn::ProcedureSettings s;
  s.name = kind == CriteriaKind::Statement ? "CriteriaForStatement" : "CriteriaForPreliminaryStatement";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kOrder;
  s.navigator = false;  // built with the window, never switched on
  s.helpButton = kHelp;
  s.files = {&glo::AR01COMPANY, &glo::AR02CUSTOMER, &glo::AR15CUSTOMERTYPE};
  return s;
}

}  // namespace

const rt::ErrorBlock& criteriaErrorBlock() {
  static const rt::ErrorBlock block = [] {
    rt::ErrorBlock b;
    const std::pair<int, const char*> texts[] = {
        {99, "%Field is invalid. Please Re-enter."},
        {100, "%Field is Required. Please Enter."},
        {101, "INTERNAL ERROR: %Message (%Field)"},
        {102, "Please Enter Complete Range for %Field."},
        {103, "Ending %Field Is less Than Starting %Field. Please Re-enter."},
        {104, "Current Statement Date Is Not Later Than Last Statement Date. Please Correct."},
        {105, "Invalid Aging Periods. %Field Must Be Less Than Following Aging Period. Please Correct."},
        {106, "Cannot Run More Than One Statement At A Time."},
    };
    for (const auto& [id, text] : texts) {
      rt::ErrorEntry e;
      e.id = id;
      e.title = kTitle;
      e.text = text;
      b.entries.push_back(e);
    }
    return b;
  }();
  return block;
}

StatementCriteriaWindow::StatementCriteriaWindow(CriteriaKind kind)
    : cmn::WindowProcedure(zorpelFrame(), settingsFor(kind)),
      kind_(kind),
      def_(criteriaWindowDef(kind)),
      m_(statementModule().snapshot()) {}

StatementCriteriaWindow::~StatementCriteriaWindow() {
  if (blockAdded_)
    if (rt::ErrorClass* e = errors()) e->RemoveErrors(criteriaErrorBlock());
}

rt::ui::Bindings StatementCriteriaWindow::bindings() {
  using rt::ui::bindInt;
  using rt::ui::bindString;
  return {
      {"SOQ:ORDERDESCRIPTION", bindString(orderDescription_)},
      {"DOQ:ORDERDESCRIPTION", bindString(detailDescription_)},
      {"APQ:TYPE", bindString(m_.ApqType)},
      {"MOD:AgingPeriod1", bindInt(m_.AgingPeriod1)},
      {"MOD:AgingPeriod2", bindInt(m_.AgingPeriod2)},
      {"MOD:AgingPeriod3", bindInt(m_.AgingPeriod3)},
      {"MOD:AgingPeriod4", bindInt(m_.AgingPeriod4)},
      {"MOD:StatementDate", bindDate(m_.StatementDate)},
      {"MOD:LastStatementDate", bindDate(m_.LastStatementDate)},
      {"MOD:ImageName", bindString(m_.ImageName)},
      {"MOD:ZeroBalanceFlag", bindChar(m_.ZeroBalanceFlag)},
      {"MOD:MinBalanceFlag", bindChar(m_.MinBalanceFlag)},
      {"MOD:MinBalanceAmount", bindDecimal(m_.MinBalanceAmount)},
      {"MOD:OICust", bindChar(m_.OICust)},
      {"MOD:BFCust", bindChar(m_.BFCust)},
      {"MOD:StartBillingCycle", bindString(m_.StartBillingCycle)},
      {"MOD:EndBillingCycle", bindString(m_.EndBillingCycle)},
      {"MOD:StartCustType", bindString(m_.StartCustType)},
      {"MOD:EndCustType", bindString(m_.EndCustType)},
      {"MOD:StartCustCode", bindString(m_.StartCustCode)},
      {"MOD:EndCustCode", bindString(m_.EndCustCode)},
      {"MOD:StartCustName", bindString(m_.StartCustName)},
      {"MOD:EndCustName", bindString(m_.EndCustName)},
      {"MOD:StartSortName", bindString(m_.StartSortName)},
      {"MOD:EndSortName", bindString(m_.EndSortName)},
      {"MOD:StartZipCode", bindString(m_.StartZipCode)},
      {"MOD:EndZipCode", bindString(m_.EndZipCode)},
      {"MOD:Message", bindString(m_.Message)},
      {"LOC:PRINTERNAME", bindString(printerName_)},
  };
}

void StatementCriteriaWindow::InitResponses() {
  if (rt::ErrorClass* e = errors()) {
    e->AddErrors(criteriaErrorBlock());
    blockAdded_ = true;
  }
  printerName_ = "Selected Printer: " + rt::report::DefaultPrinterService::configuredPrinter();
  AddItem(kCancel, rt::ui::response::RequestCancelled);
}

void StatementCriteriaWindow::readCompany() {
  auto& company = glo::AR01COMPANY;
  company.Access.SetFirst("PKCompAID");
  const int result = company.Access.TryNext();
  companyRead_ = result == 0;
  if (!companyRead_) {
    form_ = ' ';
    if (rt::ErrorClass* e = errors()) {
      e->SetField(std::to_string(company.Access.ErrorCode() ? company.Access.ErrorCode() : result));
      e->ThrowMessage(criteria_error::kInternal, "Retrieval of Company");
    }
    return;
  }
  const std::string form = company.StatementForm.clipped();
  form_ = form.empty() ? ' ' : form.front();
  m_.LastStatementDate = company.LastStatementDate;
  companyMessage_ = company.StatementMessage.clipped();
}

void StatementCriteriaWindow::InitAfterPosition() {
  rt::ui::Window& w = win();
  readCompany();
  if (statement()) {
    if (form_ == 'C') {
      w.unhide(kAlign);
      w.hide(kMaskHint);
    } else {
      w.hide(kAlign);
      w.unhide(kMaskHint);
    }
    if (form_ == 'D') {
      w.unhide(kImagePrompt);
      w.unhide(kImage);
      w.unhide(kPdf);
    } else {
      w.hide(kImagePrompt);
      w.hide(kImage);
      w.hide(kPdf);
    }
    m_.ImageName = readImageName();
  }
  if (companyRead_ && form_ == 'A')
    w.hide(kAgingGroup);
  else
    w.unhide(kAgingGroup);
  w.setProperty(kType, rt::ui::prop::Items, rt::Value([&] {
                  std::string items;
                  for (const auto& t : includeTexts(form_)) items += (items.empty() ? "" : "|") + t;
                  return items;
                }()));

  m_.StatementDate = rt::today();
  m_.OICust = 'N';
  m_.BFCust = 'N';
  if (statement()) {
    for (auto var : {&StatementModule::StartBillingCycle, &StatementModule::EndBillingCycle,
                     &StatementModule::StartCustType, &StatementModule::EndCustType, &StatementModule::StartCustCode,
                     &StatementModule::EndCustCode, &StatementModule::StartCustName, &StatementModule::EndCustName,
                     &StatementModule::StartSortName, &StatementModule::EndSortName, &StatementModule::StartZipCode,
                     &StatementModule::EndZipCode})
      (m_.*var).clear();
  }
  readCriteria(statement() ? kStatementSection : kPreliminarySection, m_);
  for (const auto& o : statementOrders())
    if (o.code == m_.ReportOrderCode) orderDescription_ = o.description;
  for (const auto& o : detailOrders())
    if (o.code == m_.DetailOrderCode) detailDescription_ = o.description;
  setRangeGroups();
  // The company's standing statement message, when it has one, replaces the last one typed.
  if (statement() && companyRead_ && !companyMessage_.empty()) m_.Message = companyMessage_;
  takeCheckBoxes(kMin);
  takeCheckBoxes(kOICust);
  takeCheckBoxes(kBFCust);
  w.display();
  w.select(kOrder);
}

void StatementCriteriaWindow::setRangeGroups() {
  rt::ui::Window& w = win();
  for (const RangeGroup& g : kRangeGroups) {
    const bool on = g.code == m_.ReportOrderCode;
    for (int f = g.first; f <= g.last; ++f) {
      if (on)
        w.enable(f);
      else
        w.disable(f);
    }
    const Lookup* l = findLookup(g.first);
    for (int entry : {l->start, l->end}) w.setProperty(entry, rt::ui::prop::Background, on ? kWhite : kNoColour);
  }
}

void StatementCriteriaWindow::takeCheckBoxes(int control) {
  rt::ui::Window& w = win();
  if (control == kMin) {
    if (m_.MinBalanceFlag == 'Y') {
      w.enable(kMinAmount);
      w.setProperty(kMinAmount, rt::ui::prop::Background, kWindowColour);
    } else {
      w.disable(kMinAmount);
      w.setProperty(kMinAmount, rt::ui::prop::Background, kButtonFaceColour);
    }
  } else if (control == kOICust || control == kBFCust) {
    const char flag = control == kOICust ? m_.OICust : m_.BFCust;
    const int other = control == kOICust ? kBFCust : kOICust;
    if (flag == 'Y')
      w.disable(other);
    else
      w.enable(other);
  }
}

Level StatementCriteriaWindow::takeLookupEntry(int control) {
  const Lookup* l = findLookup(control);
  std::string& value = m_.*(control == l->start ? l->startVar : l->endVar);
  const bool required = win().property(control, rt::ui::prop::Required).isTrue();
  if (!blank(value) || required) {
    l->file->set(l->field, rt::Value(value));
    if (l->file->Access.TryFetch(l->key) != 0) {
      l->file->set(l->field, rt::Value(value));  // the list starts at what was typed
      if (Run(l->run, rt::ui::request::SelectRecord) != rt::ui::response::RequestCompleted) {
        win().select(control);
        return Level::Notify;
      }
      value = rt::clip(l->file->get(l->field).toString());
    }
  }
  if (control == l->start && blank(m_.*(l->endVar))) m_.*(l->endVar) = value;
  win().display();
  return Level::Benign;
}

void StatementCriteriaWindow::takeLookupButton(int control) {
  const Lookup* l = findLookup(control);
  const bool start = control == l->startButton;
  std::string& value = m_.*(start ? l->startVar : l->endVar);
  Update();
  l->file->set(l->field, rt::Value(value));
  if (Run(l->run, rt::ui::request::SelectRecord) == rt::ui::response::RequestCompleted)
    value = rt::clip(l->file->get(l->field).toString());
  if (start && l->startButtonFillsEnd && blank(m_.*(l->endVar))) m_.*(l->endVar) = value;
  win().display();
  win().select(start ? l->start : l->end);
}

Level StatementCriteriaWindow::takeDateEntry(int control) {
  rt::Date& date = control == kStatementDate ? m_.StatementDate : m_.LastStatementDate;
  if (date != 0) return Level::Benign;
  const rt::Date chosen = WQ::CalendarZorpel(0);
  if (chosen == 0) {
    win().select(control);
    return Level::Notify;
  }
  date = chosen;
  win().display(control);
  return Level::Benign;
}

void StatementCriteriaWindow::takeCalendarButton(int control) {
  const int entry = control == kStatementDateCalendar ? kStatementDate : kLastDate;
  rt::Date& date = entry == kStatementDate ? m_.StatementDate : m_.LastStatementDate;
  Update();
  const rt::Date chosen = WQ::CalendarZorpel(date);
  if (chosen != 0) {
    date = chosen;
    win().display(entry);
  }
  win().select(entry);
}

void StatementCriteriaWindow::CallProcedure(int number) {
  switch (number) {
    case 1:
    case 2: glo::BROWSEAR15CUSTOMERTYPE(); break;
    case 3:
    case 4:
    case 9:
    case 10: glo::BROWSEAR02CUSTOMERS(); break;
    case 5:
    case 6: glo::BROWSEAR02CUSTOMERSNAME(); break;
    case 7:
    case 8: glo::BROWSEAR02CUSTOMERSORTNAME(); break;
    default: break;
  }
}

Level StatementCriteriaWindow::TakeAccepted() {
  Level level = WindowProcedure::TakeAccepted();
  const int control = win().accepted();
  switch (control) {
    case kOrder:
      for (const auto& o : statementOrders())
        if (orderDescription_ == o.description) m_.ReportOrderCode = o.code;
      setRangeGroups();
      break;
    case kDetail:
      for (const auto& o : detailOrders())
        if (detailDescription_ == o.description) m_.DetailOrderCode = o.code;
      break;
    case kMin:
      takeCheckBoxes(kMin);
      if (m_.MinBalanceFlag == 'Y') win().select(kMinAmount);
      break;
    case kOICust:
    case kBFCust: takeCheckBoxes(control); break;
    case kStatementDate:
    case kLastDate: return takeDateEntry(control);
    case kStatementDateCalendar:
    case kLastDateCalendar: takeCalendarButton(control); break;
    case kPrint:
    case kPreview:
    case kPdf: takeRun(control); break;
    case kAlign: takeAlign(); break;
    default:
      if (const Lookup* l = findLookup(control)) {
        if (control == l->start || control == l->end) return takeLookupEntry(control);
        takeLookupButton(control);
      }
      break;
  }
  return level;
}

void StatementCriteriaWindow::takeRun(int button) {
  Update();
  m_.PreviewFlag = button == kPreview ? 1 : 0;
  m_.PDFFlag = button == kPdf ? 'Y' : 'N';
  const auto failure = validateCriteria(m_, kind_);
  win().display();
  if (failure) {
    if (rt::ErrorClass* e = errors()) {
      e->SetField(failure->field);
      e->Throw(failure->id);
    }
    win().select(failure->focus);
    return;
  }
  if (statement() && (form_ < 'A' || form_ > 'D')) {
    saveCriteria(kStatementSection, m_);  // no report for this form: nothing runs
    return;
  }
  // The PDF file is reserved here, before the run, and handed to the report, which owns it.
  m_.PDFFileName.clear();
  const char* pdfStem = nullptr;
  if (statement() && ((button == kPreview && form_ == 'D') || button == kPdf)) pdfStem = "REPORTS\\AR\\PRTSTATEMNT";
  if (!statement() && button != kPrint) pdfStem = "REPORTS\\AR\\PRELIMSTATE";
  std::optional<cmn::ReservedPdf> pdf;
  if (pdfStem) {
    pdf = cmn::ReservedPdf::reserve(pdfStem, glo::GLO_CURRENTCODE.clipped(), rt::today());
    if (!pdf) return;  // "Max Reached" was shown: nothing runs
    m_.PDFFileName = pdf->path().string();
  }
  CriteriaReportRequest request;
  request.report = statement() ? statementReportForForm(form_) : CriteriaReport::Preliminary;
  request.call.choices = publish();
  request.call.pdf = std::move(pdf);
  request.call.callerWritesDate = statement();  // afterRun writes it
  runCriteriaReport(std::move(request));
  afterRun();
}

void StatementCriteriaWindow::afterRun() {
  saveCriteria(statement() ? kStatementSection : kPreliminarySection, m_);
  if (!statement()) return;
  // The report may have written the company row: it is fetched again before the date is set.
  writeCompanyLastStatementDate(m_.StatementDate, 0, CompanyWriteFailure::Reported);
}

void StatementCriteriaWindow::takeAlign() {
  Update();
  publish();
  CriteriaForStatementAdjustments();
  statementModule().update([](StatementModule& v) {
    v.ColLeft = 0;
    v.LineUp = 0;
  });
  m_.ColLeft = 0;
  m_.LineUp = 0;
  RESPONSE = rt::ui::response::RequestCompleted;
  PostClose();
}

StatementModule StatementCriteriaWindow::publish() {
  StatementModule published;
  statementModule().update([this, &published](StatementModule& v) {
    const char running = v.StatementRunning;
    const short left = v.ColLeft, up = v.LineUp;
    v = m_;
    v.StatementRunning = running;
    v.ColLeft = left;  // the offsets belong to the alignment window
    v.LineUp = up;
    published = v;
  });
  return published;
}

Level StatementCriteriaWindow::Kill() {
  if (hasWindow()) {
    if (statement()) saveImageName(m_.ImageName);
    publish();
  }
  Level level = WindowProcedure::Kill();
  if (blockAdded_) {
    if (rt::ErrorClass* e = errors()) e->RemoveErrors(criteriaErrorBlock());
    blockAdded_ = false;
  }
  return level;
}

}  // namespace zorpel
