/*
 * Opens the register's payroll files for a run, turns the check and employee in the record buffers
 * into a CheckRecord, and reads each check's department, deduction and earning rows. CheckRecords
 * wraps a view of PA05CHECKHIST outer-joined to PA02EMPLOYEE. The view's source calls startValues
 * to seed the starting key, then calls test on each fetched record; test copies the buffers into
 * current_ and decides take, skip or stop. CheckLineReader then reads rows keyed by the check's
 * CHECKHISTAID and keeps earning ranks and definitions in maps across checks. Everything works
 * through shared global file buffers, so each lookup clears and refills a buffer before fetching.
 */
#include "travune/layouts/register_records.h"

#include "globaldata/pa_records.h"
#include "runtime/core/strings.h"
#include "runtime/data/view.h"
#include "travune/layouts/line_folding.h"
#include "travune/layouts/register_selection.h"

namespace travune {

namespace {

// An empty field gives a space rather than indexing an empty string, so flags can be compared with
// 'Y' safely; for example, a blank VoidCheckFlag yields ' '.
char firstChar(const rt::StringField& f) {
  const std::string s = f.str();
  return s.empty() ? ' ' : s[0];
}

// Applies f to each of the ten files the register reads, in the listed order; both opening and
// closing go through this one list, so the two always cover the same files.
template <typename F>
void forEachFile(F&& f) {
  for (glo::FileObject* file : std::initializer_list<glo::FileObject*>{
           &glo::PA01COMPANY, &glo::PA02EMPLOYEE, &glo::PA05CHECKHIST, &glo::PA05CHECKHISTDEPT,
           &glo::PA05CHECKHISTDEDUCT, &glo::PA05CHECKHISTEARNING, &glo::PA06EARNINGLIST,
           &glo::PA06PAYROLLDEDUCT, &glo::PA06PAYROLLEARNING, &glo::PA02EMPEARNING})
    f(*file);
}

}  // namespace

// The files stay open for the object's lifetime. runRegisterReport declares it before the records
// and readers, so it is destroyed last and the files close after everything that reads them.
RegisterFiles::RegisterFiles() {
  forEachFile([](glo::FileObject& f) { f.Access.Open(); });
}

RegisterFiles::~RegisterFiles() {
  forEachFile([](glo::FileObject& f) { f.Access.Close(); });
}

// Reads whatever PA05CHECKHIST and PA02EMPLOYEE hold at the moment of the call, so it is
// meaningful only right after the view has fetched a record. Text fields are copied out with
// str(), and one-character flags with firstChar.
CheckRecord checkFromBuffers() {
  const auto& h = glo::PA05CHECKHIST;
  const auto& e = glo::PA02EMPLOYEE;
  CheckRecord c;
  c.CheckHistAID = h.CHECKHISTAID;
  c.EmpAID = h.EMPAID;
  c.CheckNo = h.CheckNo;
  c.EmpID = h.EmpID.str();
  c.PayrollID = h.PayrollID.str();
  c.MainDeptID = h.MainDeptID.str();
  c.CheckIssueDate = h.CheckIssueDate;
  c.PeriodEndDate = h.PeriodEndDate;
  c.StateCode = h.StateCode.str();
  c.LocalCode = h.LocalCode.str();
  c.CashAccount = h.CashAccount.str();
  c.VoidCheckFlag = firstChar(h.VoidCheckFlag);
  c.CheckStatus = firstChar(h.CheckStatus);
  c.DirectDepositFlag = firstChar(h.DirectDepositFlag);
  c.ManualCheckFlag = firstChar(h.ManualCheckFlag);
  c.GrossAmount = h.GrossAmount;
  c.NetAmount = h.NetAmount;
  c.SSFICAAmount = h.SSFICAAmount;
  c.MedFICAAmount = h.MedFICAAmount;
  c.ExtraMedFICAAmount = h.ExtraMedFICAAmount;
  c.FWTAmount = h.FWTAmount;
  c.SWTAmount = h.SWTAmount;
  c.LWTAmount = h.LWTAmount;
  c.EICAmount = h.EICAmount;
  c.LastName = e.LastName.str();
  c.FirstName = e.FirstName.str();
  c.MiddleName = e.MiddleName.str();
  return c;
}

// SetFileOrder followed by TryNext fetches the first company record in file order; an empty
// company file gives an empty name.
std::string payrollCompanyName() {
  auto& company = glo::PA01COMPANY;
  company.Access.SetFileOrder();
  if (!company.Access.TryNext().found()) return {};
  return company.COMPANYNAME.clipped();
}

// Each section runs only when wanted_ asks for it. A section seeds the key with the check's
// CHECKHISTAID, positions the file there, and reads forward until the file ends or the key belongs
// to another check.
CheckLines CheckLineReader::read(const CheckRecord& check) {
  CheckLines lines;
  // Rows beyond kDepartmentRows are left unread even when the check has more.
  if (wanted_.departments) {
    auto& f = glo::PA05CHECKHISTDEPT;
    // clear() empties the whole buffer first, so no value from the previous check's rows stays in
    // the other key fields when Set positions the file.
    f.clear();
    f.CheckHistAID = check.CheckHistAID;
    f.Access.Set("PKCHECKHISTAIDDEPTID");
    while (lines.departments.size() < static_cast<size_t>(kDepartmentRows) &&
           f.Access.TryNext().found() && f.CheckHistAID == check.CheckHistAID)
      lines.departments.push_back({f.DeptID.str(), f.Percent});
  }
  if (wanted_.deductions) {
    auto& f = glo::PA05CHECKHISTDEDUCT;
    f.clear();
    f.CheckHistAID = check.CheckHistAID;
    f.Access.Set("PKCHECKNODEDUCTAID");
    // Set only positions the file and does not bound the reading, so the CheckHistAID comparison
    // is what stops the loop at the next check's first row.
    while (f.Access.TryNext().found() && f.CheckHistAID == check.CheckHistAID) {
      PayLine l;
      l.id = f.DeductAID;
      l.title = f.DeductTitle.str();
      l.amount = f.Amount;
      lines.deductions.push_back(std::move(l));
    }
    // Each deduction is marked only when ssBase is wanted. The answer per id is cached, so a
    // deduction that repeats across checks is fetched once per run.
    if (wanted_.ssBase)
      for (PayLine& l : lines.deductions) l.ssReducing = deductionReducesBase(l.id);
  }
  if (wanted_.earnings) {
    auto& f = glo::PA05CHECKHISTEARNING;
    f.clear();
    f.CheckHistAID = check.CheckHistAID;
    f.Access.Set("PKCHECKHISTAIDEARNAID");
    while (f.Access.TryNext().found() && f.CheckHistAID == check.CheckHistAID) {
      PayLine l;
      l.id = f.EarnAID;
      l.title = f.EarnTitle.str();
      l.hours = f.Hours;
      // A rate shows only beside hours: a flat amount prints no rate.
      if (!l.hours.isZero()) l.rate = f.Rate;
      l.amount = f.Amount;
      lines.earnings.push_back(std::move(l));
    }
    // Ranks and exclusions are filled after all rows are read, and both go through caches keyed by
    // title or earning id.
    for (PayLine& l : lines.earnings) {
      if (wanted_.ranks) l.rank = rankOf(l.title);
      if (wanted_.ssBase) l.ssExcluded = earningExcluded(check.EmpAID, l.id);
    }
  }
  return lines;
}

// The cache is keyed by the clipped title, so titles that differ only in trailing blanks share one
// entry. An uncached title is fetched from the earning list, and the first character of its
// EarnType is mapped through earningRank.
char CheckLineReader::rankOf(const std::string& title) {
  const std::string key = rt::clip(title);
  auto it = ranks_.find(key);
  if (it != ranks_.end()) return it->second;
  auto& list = glo::PA06EARNINGLIST;
  list.clear();
  list.EarnTitle = key;
  // A title the list does not hold ranks last.
  const char rank =
      list.Access.TryFetch("PKEARNTITLE").found() ? earningRank(firstChar(list.EarnType)) : '7';
  ranks_.emplace(key, rank);
  return rank;
}

// The result per deduction id is cached for the whole run, including the false result for a
// missing definition.
bool CheckLineReader::deductionReducesBase(int32_t deductId) {
  auto it = reducing_.find(deductId);
  if (it != reducing_.end()) return it->second;
  auto& d = glo::PA06PAYROLLDEDUCT;
  d.clear();
  d.DeductAID = deductId;
  // A deduction without a definition leaves the base as it is.
  const bool reduces =
      d.Access.TryFetch("PKDEDUCTAID").found() && firstChar(d.SSWageReductionFlag) == 'Y';
  reducing_.emplace(deductId, reduces);
  return reduces;
}

// Only the earning definition is cached; the employee's own earning row depends on empAid and is
// fetched on every call. For example, with the definition exempt 'Y' the answer is true. With
// employee code 'A' and default 'Z' it is false, because the employee's code wins. With no
// employee row (code ' ') and default 'Z' it is true.
bool CheckLineReader::earningExcluded(int32_t empAid, int32_t earnId) {
  auto it = earningDefinitions_.find(earnId);
  if (it == earningDefinitions_.end()) {
    auto& d = glo::PA06PAYROLLEARNING;
    d.clear();
    d.EarnAID = earnId;
    // An earning without a definition counts in the base.
    std::pair<char, char> def{' ', ' '};
    if (d.Access.TryFetch("PKEARNAID").found())
      def = {firstChar(d.DefaultTaxCode), firstChar(d.SSExemptFlag)};
    it = earningDefinitions_.emplace(earnId, def).first;
  }
  const auto [defaultCode, exempt] = it->second;
  if (exempt == 'Y') return true;
  auto& emp = glo::PA02EMPEARNING;
  emp.clear();
  emp.EmpAID = empAid;
  emp.EarnAID = earnId;
  const char code = emp.Access.TryFetch("PKEMPAIDEARNAID").found() ? firstChar(emp.TaxCode) : ' ';
  if (code == 'Z') return true;
  return code == ' ' && defaultCode == 'Z';
}

// Checks are outer-joined to employees on EmpID, so a check with no employee row is still read.
// The MOD: names are bound to lambdas over choices_, which lets the filter text refer to the
// choices. Those lambdas capture this, so the object must stay at its address while the view
// lives.
CheckRecords::CheckRecords(RegisterChoices choices)
    : choices_(std::move(choices)), view_(std::make_unique<rt::View>(glo::PA05CHECKHIST)) {
  view_->join(glo::PA02EMPLOYEE, {{"PACH:EmpID", "PAEMP:EmpID"}}, rt::JoinKind::Outer);
  view_->bind("MOD:CashAccount", [this] { return rt::Value(choices_.CashAccount); });
  view_->bind("MOD:EmployeeFrom", [this] { return rt::Value(choices_.EmployeeFrom); });
  view_->bind("MOD:IssueDateFrom", [this] { return rt::Value(choices_.IssueDateFrom); });
  view_->bind("MOD:IssueDateTo", [this] { return rt::Value(choices_.IssueDateTo); });
  view_->bind("MOD:PayEndFrom", [this] { return rt::Value(choices_.PayEndFrom); });
  view_->bind("MOD:PayEndTo", [this] { return rt::Value(choices_.PayEndTo); });
  view_->bind("MOD:State", [this] { return rt::Value(choices_.State); });
  // The source calls startValues before reading and test for each fetched record.
  cmn::ViewRecordSource::Setup setup;
  setup.filter = registerFilter(choices_);
  setup.order = registerViewOrder(choices_.order());
  setup.startValues = [this] { return startValues(); };
  setup.test = [this] { return test(); };
  source_ = std::make_unique<cmn::ViewRecordSource>(*view_, glo::PA02EMPLOYEE.Access,
                                                    "PA02Employee", setup);
}

// Closing here releases the source even when a run ends without calling close.
CheckRecords::~CheckRecords() {
  close();
}

// Clears both buffers, then fills only the leading key field of the chosen order with its From
// value. For example, PayrollId with PayFrom "BW1" starts reading at the first check of payroll
// BW1.
int CheckRecords::startValues() {
  auto& h = glo::PA05CHECKHIST;
  auto& e = glo::PA02EMPLOYEE;
  h.clear();
  e.clear();
  switch (choices_.order()) {
    case RegisterOrder::PayrollId:
      h.PayrollID = choices_.PayFrom;
      break;
    case RegisterOrder::DeptCheck:
    case RegisterOrder::DeptLastName:
      h.MainDeptID = choices_.DeptFrom;
      break;
    case RegisterOrder::EmployeeId:
      h.EmpID = choices_.EmployeeFrom;
      break;
    case RegisterOrder::LastName:
      e.LastName = choices_.LastNameFrom;
      break;
    case RegisterOrder::CheckNumber:
      h.CheckNo = choices_.CheckFrom;
      break;
    case RegisterOrder::IssueDate:
      h.CheckIssueDate = choices_.IssueDateFrom;
      break;
  }
  return 1;
}

// current_ is set before the range test, so it holds the record just tested whatever the result.
// Stop sets rangeEnded_, which lets the end of data tell a range end apart from the end of the
// file.
cmn::RecordTest CheckRecords::test() {
  current_ = checkFromBuffers();
  if (pastRange(choices_.order(), current_, choices_)) {
    rangeEnded_ = true;
    return cmn::RecordTest::Stop;
  }
  return printsCheck(current_, choices_) ? cmn::RecordTest::Take : cmn::RecordTest::Skip;
}

bool CheckRecords::open() {
  return source_->open();
}

cmn::RecordFetch CheckRecords::next() {
  return source_->next();
}

int64_t CheckRecords::progressTotal() {
  return source_->progressTotal();
}

void CheckRecords::close() {
  source_->close();
}

}  // namespace travune
