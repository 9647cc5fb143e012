#pragma once
// CriteriaForCollectionLetter: the window "Print A/R Collection Letter". It keeps its choices in
// the report criteria file (section ARLTR), offers the overdue classes of the company's aging
// periods, checks that a letter text and a company record exist and runs the letters to print,
// preview or write a PDF. One letter window at a time.
// Thread-safety: one object per window, used on the thread that opened it.

#include <string>

#include "common/report/output_plan.h"
#include "common/window/criteria_window_procedure.h"
#include "common/work_outcome.h"
#include "zorpel/letters/collection_letter_module.h"

namespace zorpel {

class CollectionLetterWindow : public cmn::CriteriaWindowProcedure {
 public:
  CollectionLetterWindow();

  rt::ui::Level TakeAccepted() override;
  rt::ui::Level Kill() override;

 protected:
  const rt::ui::WindowDef& windowDef() const override;
  rt::ui::Bindings bindings() override;
  void InitResponses() override;
  void InitAfterPosition() override;
  void CallProcedure(int number) override;

 private:
  void readSettings();
  void saveSettings();
  void setRangeGroups();
  void takeMinimum();
  rt::ui::Level takeLookupEntry(int control);
  void takeLookupButton(int control);
  rt::ui::Level takeDateEntry();
  void takeCalendar();
  void takeRun(int button);
  void takePrint(cmn::OutputPlan plan);

  CollectModule m_;
  std::array<int, 3> periods_{};
  std::string orderDescription_, classDescription_;
  std::string minFlag_ = "N", nameFlag_ = "N";
  int letterDate_ = 0;
};

cmn::WorkOutcome CriteriaForCollectionLetter();

}  // namespace zorpel
