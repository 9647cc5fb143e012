#pragma once
// The register's data: the files a run opens, the view of checks with their employees in the
// order and filter the choices give, and each check's department, deduction and earning rows.
// Everything reads the calling thread's record buffers; one run on one thread.

#include <map>
#include <memory>
#include <string>

#include "common/report/report_record_source.h"
#include "travune/layouts/check_record.h"
#include "travune/layouts/register_choices.h"

namespace rt {
class View;
}

namespace travune {

// Which rows of a check a layout needs.
struct LinesWanted {
  bool departments = false;
  bool deductions = false;
  bool earnings = false;
  bool ranks = false;   // each earning's rank from the earning list
  bool ssBase = false;  // the deduction and earning definitions behind the Social Security base
};

// Opens the register's files for a run and closes them when it ends.
class RegisterFiles {
 public:
  RegisterFiles();
  ~RegisterFiles();
  RegisterFiles(const RegisterFiles&) = delete;
  RegisterFiles& operator=(const RegisterFiles&) = delete;
};

// The check and employee in the record buffers as a plain record.
CheckRecord checkFromBuffers();

// The company name of the page heading: the first company record (blank when there is none).
std::string payrollCompanyName();

// Reads a check's rows, in key order, every row the files hold. Earning ranks and definitions
// are looked up once per title or id for the whole run.
class CheckLineReader {
 public:
  explicit CheckLineReader(LinesWanted wanted) : wanted_(wanted) {}
  CheckLines read(const CheckRecord& check);

 private:
  char rankOf(const std::string& title);
  bool deductionReducesBase(int32_t deductId);
  bool earningExcluded(int32_t empAid, int32_t earnId);

  LinesWanted wanted_;
  std::map<std::string, char> ranks_;
  std::map<int32_t, bool> reducing_;
  std::map<int32_t, std::pair<char, char>> earningDefinitions_;  // default tax code, SS exempt flag
};

// The checks of a run: PA05CHECKHIST with each check's employee, filtered and ordered by the
// choices, from the order's start value to the end of its range. Only checks that pass the
// status and type tests are delivered; a check past the range ends the data.
// Thread-safety: one run on one thread.
class CheckRecords : public cmn::ReportRecordSource {
 public:
  explicit CheckRecords(RegisterChoices choices);
  ~CheckRecords() override;

  bool open() override;
  cmn::RecordFetch next() override;
  int64_t progressTotal() override;
  std::string fileText() const override { return "PA02Employee"; }
  void close() override;

  // The check delivered last.
  const CheckRecord& current() const { return current_; }
  // The data ended at a check past the end of the range (not at the end of the file).
  bool rangeEnded() const { return rangeEnded_; }

 private:
  cmn::RecordTest test();
  int startValues();

  RegisterChoices choices_;
  std::unique_ptr<rt::View> view_;
  std::unique_ptr<cmn::ViewRecordSource> source_;
  CheckRecord current_;
  bool rangeEnded_ = false;
};

}  // namespace travune
